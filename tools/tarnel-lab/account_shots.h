// The account window's pictures for the shots command.
#pragma once

#include <QPixmap>
#include <filesystem>
#include <functional>
#include <string>

namespace tarnel::lab {

// Every page of the account window logged out and logged in, and the country picker open, in
// English, Russian and German, against the club server at `clubUrl` (a few members with profiles
// are made there; a server that does not answer gives the "No Connect" pages). With
// `photoFolder` set, the members' photos are laid into the server's photo folder first.
void AccountShots(const std::filesystem::path& programFolder, const std::string& clubUrl,
                  const std::filesystem::path& photoFolder,
                  const std::function<void(const QPixmap&, const std::string&)>& save);

}  // namespace tarnel::lab
