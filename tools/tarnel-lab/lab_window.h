// The program's window for the tools that look at it or time it: opened on a scratch program
// folder, through the same services the program uses, with a recording message box.
#pragma once

#include <QRect>
#include <filesystem>
#include <functional>
#include <memory>

#include "app/t_form1.h"

namespace tarnel::lab {

// The services every lab window starts with: a full-HD screen and no "Attention" window.
inline ProgramServices LabServices(const std::filesystem::path& folder, FileSystem& files,
                                   UserMessages& messages, SoundCues& cues) {
  ProgramServices services;
  services.ProgramFolder = folder;
  services.Messages = &messages;
  services.Cues = &cues;
  services.Files = &files;
  services.Screen = QRect(0, 0, 1920, 1080);
  services.Attention = [](const QString&, const QString&, const QString&) {};
  // The player dialog as a person fills it for a new player: "Vera", password "1".
  services.RunPlayerDialog = [](const PlayerDialogInput& input, std::optional<std::string>& typed) {
    typed = "Vera";
    const PlayerDialogVerdict verdict = ConfirmPlayerDialog(input, {"Vera", "1", "1"}, {});
    return verdict.Accepted ? std::optional<Admission>(verdict.Admitted) : std::nullopt;
  };
  return services;
}

inline std::unique_ptr<TForm1> OpenLabWindow(const std::filesystem::path& folder, FileSystem& files,
                                             UserMessages& messages, SoundCues& cues,
                                             std::function<void(QDialog&)> showDialog = {}) {
  ProgramServices services = LabServices(folder, files, messages, cues);
  // A tool looks at a dialog and closes it; none waits for a person.
  services.RunDialog = [showDialog = std::move(showDialog)](QDialog& dialog) {
    if (showDialog) showDialog(dialog);
    return dialog.result();
  };
  auto form = std::make_unique<TForm1>(services);
  form->show();
  return form;
}

}  // namespace tarnel::lab
