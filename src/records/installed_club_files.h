// The club files of a data folder kept apart from a read-only program folder.
#pragma once

#include <filesystem>

#include "platform/file_system.h"

namespace tarnel {

// Makes the data folder and copies in each club file it lacks from the program folder: the
// installation's files on the first start, and a fresh one for a file the user lost, which would
// otherwise end every start. A file that is there, damaged or not, is left to the start-up check.
// Nothing happens when the two folders are one. False when a missing file could not be copied
// (the start-up check then reports it as missing).
bool CopyInstalledClubFiles(FileSystem& files, const std::filesystem::path& programFolder,
                            const std::filesystem::path& dataFolder);

}  // namespace tarnel
