// Everything the main window reaches the world through. main.cpp fills it with the real
// services; tests and tarnel-lab put in their own.
#pragma once

#include <QRect>
#include <QString>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "core/cards.h"
#include "net/player_dialog.h"
#include "ui/messages/dialog_runner.h"

class QUrl;

namespace tarnel {

class AccountClient;
class CardVoice;
class FileSystem;
struct OnlineAccount;
struct Settings;
struct WorldSelection;
class SoundCues;
class UserMessages;

struct ProgramServices {
  std::filesystem::path ProgramFolder;  // ends without a separator; resources are read here
  // Where every file the program writes lies (settings, club files, history, round recordings;
  // its parent holds the files shared with other games). main.cpp sets the user's folder when
  // the program folder may not be written; empty: the program folder.
  std::filesystem::path DataFolder = {};
  const std::filesystem::path& DataFolderInUse() const {
    return DataFolder.empty() ? ProgramFolder : DataFolder;
  }
  UserMessages* Messages = nullptr;
  SoundCues* Cues = nullptr;
  // Spoken card names for a right click on a card: Voice->SpeakCard(card, LanguageIndex).
  CardVoice* Voice = nullptr;
  FileSystem* Files = nullptr;
  // The screen's available area; empty: the primary screen's.
  QRect Screen;
  // Opens a page in the desktop's browser.
  std::function<bool(const QUrl&)> OpenUrl;
  // Runs every modal dialog of the program. main.cpp gives ExecDialog; a window made without
  // one shows no dialog and takes each as cancelled.
  DialogRunner RunDialog;
  // Runs the player dialog; empty: the real TFormPassword through RunDialog.
  std::function<std::optional<Admission>(const PlayerDialogInput&,
                                         std::optional<std::string>& typedName)>
      RunPlayerDialog;
  // Says a card's name in a language; empty: the program keeps quiet.
  std::function<void(CardCode card, int languageIndex)> SpeakCard;
  // The "Attention" window (a missing library, the club's announcement); empty: the real one
  // through RunDialog.
  std::function<void(const QString& line1, const QString& line2, const QString& link)> Attention;
  // The club server's base address ("http://host:port"); empty: the program stays offline and
  // sends no club request.
  std::string ClubServer;
  // Runs the account window over the account; empty: the real TFAcc1 through RunDialog.
  std::function<void(OnlineAccount&, AccountClient&)> RunAccountWindow;
  // Runs the "World Top Ten" window over the run's selection: `board` 0 for the world-list
  // picture (the look the settings choose), else that board in the decorated look. Empty: the
  // real TFormServerRead through RunDialog.
  std::function<void(WorldSelection& selection, int board)> RunWorldTopTen;
  // Runs the Passport dialog over the settings; empty: the real TFormPassport through RunDialog.
  std::function<void(Settings& settings)> RunPassportDialog;
  // Offers a completed cycle's score to the desktop board; empty: the real TFormServerWrite
  // through RunDialog.
  std::function<void(long long score)> RunServerWrite;
};

}  // namespace tarnel
