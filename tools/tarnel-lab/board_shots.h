// The world lists' pictures for the shots command.
#pragma once

#include <QPixmap>
#include <filesystem>
#include <functional>
#include <string>

namespace tarnel::lab {

// The "World Top Ten" window on every board in both looks (and with "No Connect"), the Passport,
// the write window before and after a send, and the main menu with its globe in window modes 1
// and 5, in English and Russian. The boards answer from sample replies; `programFolder` holds
// the built-in pictures and the design library.
void BoardShots(const std::filesystem::path& programFolder,
                const std::function<void(const QPixmap&, const std::string&)>& save);

}  // namespace tarnel::lab
