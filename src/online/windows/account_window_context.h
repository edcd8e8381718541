// What the account window and the profile editor reach the world through. The main window fills
// it with the real services; tests and tarnel-lab put in their own.
#pragma once

#include <QString>
#include <filesystem>
#include <functional>
#include <string>

#include "platform/resource_library.h"
#include "ui/messages/dialog_runner.h"

class QUrl;

namespace tarnel {

class FileSystem;
class UserMessages;

struct AccountWindowContext {
  int LanguageIndex = 0;
  // The program's own pictures (flags, stars, lamps, silhouettes, icons).
  ResourceLocator Locator;
  FileSystem* Files = nullptr;
  std::filesystem::path ProgramFolder;  // the buttons' skins
  // The user file lies in its parent; empty: the program folder's parent.
  std::filesystem::path DataFolder = {};
  const std::filesystem::path& DataFolderInUse() const {
    return DataFolder.empty() ? ProgramFolder : DataFolder;
  }
  UserMessages* Messages = nullptr;
  // Every modal dialog the windows open (the profile editor, the picture-file dialog's caller).
  DialogRunner RunDialog = ExecDialog;
  // A named sound cue ("WOpenFo", "WWrongs"); empty: silence.
  std::function<void(const std::string& cue)> PlayCue;
  // Opens an address in the desktop's browser; empty: nothing opens.
  std::function<bool(const QUrl&)> OpenUrl;
  // Chooses a picture file for the photo; empty: the platform's file dialog. Returns "" on cancel.
  std::function<QString(QWidget* parent)> ChoosePhotoFile;
  // Today in the platform's short date format, for a new account's registration date.
  std::function<std::string()> Today;
};

}  // namespace tarnel
