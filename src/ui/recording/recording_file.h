// Where a round recording goes: the folder "GIFGame" of the program folder, one file per round,
// named by the date and time the round ended.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "platform/file_system.h"
#include "records/local_time.h"

namespace tarnel {

inline constexpr const char* kGifFolderName = "GIFGame";

// The formats a recording switches the program to, for the rest of the run.
inline constexpr std::string_view kRecordingDateFormat = "yyyy mm dd";
inline constexpr std::string_view kRecordingTimeFormat = "hh nn ss";

inline std::filesystem::path RecordingFolder(const std::filesystem::path& programFolder) {
  return programFolder / kGifFolderName;
}

// "2022.10.18-14.05.33": the date and the time in `formats`, their spaces made dots.
std::string RecordingFileStem(const DateTimeFormats& formats, const LocalTime& now);

struct RecordingWrite {
  std::filesystem::path Path;  // the file written, or the one that could not be
  std::string Error;           // empty on success
  bool Ok() const { return Error.empty(); }
};

// Writes `bytes` as `stem` + ".gif" in `folder`, whole or not at all. A name already taken (a
// round that ended in the same second) gets "-2", "-3", ... before ".gif": no recording ever
// replaces another.
RecordingWrite WriteRecordingFile(FileSystem& files, const std::filesystem::path& folder,
                                  const std::string& stem, std::string_view bytes);

}  // namespace tarnel
