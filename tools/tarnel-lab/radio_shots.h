// The radio's pictures for the shots command.
#pragma once

#include <QPixmap>
#include <filesystem>
#include <functional>
#include <string>

namespace tarnel::lab {

// The main menu in window modes 1 and 5 with the radio panel in its three states (no radio, off,
// playing) and the web music's buttons with their balloon, and the radio window with its filter
// list open, gray and purple, in English and Russian. `source` is the build's program folder
// (the radio and design libraries come from there); `scratch` a folder the shots may fill.
void RadioShots(const std::filesystem::path& source, const std::filesystem::path& scratch,
                const std::function<void(const QPixmap&, const std::string&)>& save);

}  // namespace tarnel::lab
