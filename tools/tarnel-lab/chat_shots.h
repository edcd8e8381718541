// The chat window and the news and chat indicators for the shots command.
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

// The chat window with sample messages in Russian and English (bands, flags, faces, new marks),
// plain and decorated, newest at the top and at the bottom, and with "No Connect"; then the main
// menu in window modes 1 and 5 with news and chat waiting (the sirens, the shelf), in English and
// Russian. The folder is a scratch program folder holding the design library.
void ChatShots(const std::filesystem::path& folder, FileSystem& files, UserMessages& messages,
               SoundCues& cues,
               const std::function<void(const QPixmap&, const std::string&)>& save);

}  // namespace tarnel::lab
