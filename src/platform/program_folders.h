// Where the program reads its own files and where it writes. A portable program folder that may
// be written holds both; an installed one is read-only, and everything the program writes then
// goes to the user's data folder, whose parent stands for the folder shared with the maker's
// other games.
#pragma once

#include <filesystem>

namespace tarnel {

struct ProgramFolders {
  std::filesystem::path Program;  // the executable, its libraries, the installed club files, Help
  std::filesystem::path Data;     // settings, club files, history, round recordings
};

// The user's data folder under the base folder: <base>/tarnel/Tarnel.
inline constexpr const char* kUserDataFolder = "tarnel";
inline constexpr const char* kUserProgramFolder = "Tarnel";

// True when a file can be made in `folder` now. It makes and removes a file rather than asking
// access(), which says yes to root on a read-only mount or an immutable folder.
bool FolderWritable(const std::filesystem::path& folder);

// The base of the user's data: XDG_DATA_HOME when it is an absolute path, else
// HOME/.local/share; empty when neither is usable. Either argument may be null.
std::filesystem::path UserDataHome(const char* xdgDataHome, const char* home);

// The program folder holds the data when it may be written, or when there is no user data home
// to go to; otherwise the data lies in the user's folder.
ProgramFolders ChooseProgramFolders(const std::filesystem::path& programFolder,
                                    bool programFolderWritable,
                                    const std::filesystem::path& userDataHome);

// The choice made once at start-up: probes the program folder, then reads the two variables
// (main passes getenv's values).
ProgramFolders FindProgramFolders(const std::filesystem::path& programFolder,
                                  const char* xdgDataHome, const char* home);

}  // namespace tarnel
