/*
 * Decides where the program reads its own files and where it writes. FindProgramFolders tests the
 * program folder by creating a file in it and takes the user's data base from the two environment
 * values. It then passes both to ChooseProgramFolders, which keeps the data beside the program or
 * moves it under that base.
 */
#include "platform/program_folders.h"

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <string>

namespace tarnel {

bool FolderWritable(const std::filesystem::path& folder) {
  std::string probe = (folder / ".tarnel-probe.XXXXXX").string();
  // mkostemp replaces the six X's with a unique suffix and creates the file exclusively, so the
  // probe never collides with an existing file. O_CLOEXEC keeps the descriptor out of any child
  // process.
  const int fd = ::mkostemp(probe.data(), O_CLOEXEC);
  if (fd < 0) return false;
  ::close(fd);
  ::unlink(probe.c_str());
  return true;
}

std::filesystem::path UserDataHome(const char* xdgDataHome, const char* home) {
  // A relative XDG_DATA_HOME is invalid and ignored, as the base directory rules ask.
  if (xdgDataHome && *xdgDataHome == '/') return std::filesystem::path(xdgDataHome);
  if (home && *home == '/') return std::filesystem::path(home) / ".local" / "share";
  return {};
}

ProgramFolders ChooseProgramFolders(const std::filesystem::path& programFolder,
                                    bool programFolderWritable,
                                    const std::filesystem::path& userDataHome) {
  if (programFolderWritable || userDataHome.empty()) return {programFolder, programFolder};
  // Example: a read-only program folder with base /home/u/.local/share gives Data
  // /home/u/.local/share/tarnel/Tarnel, while Program stays unchanged.
  return {programFolder, userDataHome / kUserDataFolder / kUserProgramFolder};
}

ProgramFolders FindProgramFolders(const std::filesystem::path& programFolder,
                                  const char* xdgDataHome, const char* home) {
  return ChooseProgramFolders(programFolder, FolderWritable(programFolder),
                              UserDataHome(xdgDataHome, home));
}

}  // namespace tarnel
