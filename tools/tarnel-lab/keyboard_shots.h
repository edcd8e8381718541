// Keyboard play's pictures for the shots command.
#pragma once

#include <QPixmap>
#include <filesystem>
#include <functional>
#include <string>

namespace tarnel {
class FileSystem;
class SoundCues;
class UserMessages;
}  // namespace tarnel

namespace tarnel::lab {

// In window modes 1 and 5: the table with the frame around a card chosen by the keys, the same
// after a refused card, and the main menu with a button chosen by the arrows.
void KeyboardShots(const std::filesystem::path& programFolder, FileSystem& files,
                   UserMessages& messages, SoundCues& cues,
                   const std::function<void(const QPixmap&, const std::string&)>& save);

}  // namespace tarnel::lab
