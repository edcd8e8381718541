// Round recording's pictures for the shots command.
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

// The table in the small window with the notice "Creating a GIF..." over it, in English and
// Russian, and the notice alone.
void RecordingShots(const std::filesystem::path& programFolder, FileSystem& files,
                    UserMessages& messages, SoundCues& cues,
                    const std::function<void(const QPixmap&, const std::string&)>& save);

}  // namespace tarnel::lab
