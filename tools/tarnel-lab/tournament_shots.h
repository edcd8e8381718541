// The tournament's pictures for the shots command.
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

// The tables window with free, taken and own seats, the tournament's top ten, and a tournament
// game on the main window with its move clock running and about to run out; in English and
// Russian, in both looks of the dialogs. A sample table script stands in for the club.
void TournamentShots(const std::filesystem::path& folder, FileSystem& files, UserMessages& messages,
                     SoundCues& cues,
                     const std::function<void(const QPixmap&, const std::string&)>& save);

}  // namespace tarnel::lab
