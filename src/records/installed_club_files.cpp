#include "records/installed_club_files.h"

#include "records/club_file.h"

namespace tarnel {
namespace {

// Far above an intact club file, so that a damaged installed one is still copied and refused by
// name at start-up.
constexpr std::size_t kCopyLimit = 64 * 1024;

}  // namespace

bool CopyInstalledClubFiles(FileSystem& files, const std::filesystem::path& programFolder,
                            const std::filesystem::path& dataFolder) {
  if (dataFolder.empty() || dataFolder == programFolder) return true;
  bool copied = files.MakeFolder(dataFolder);
  for (const char* name : {kClubFileName, kNetClubFileName}) {
    if (files.Exists(dataFolder / name)) continue;
    const FileRead installed = files.ReadFile(programFolder / name, kCopyLimit, Oversize::kRefuse);
    copied = installed.Ok() && files.ReplaceFile(dataFolder / name, installed.Bytes).Ok() && copied;
  }
  return copied;
}

}  // namespace tarnel
