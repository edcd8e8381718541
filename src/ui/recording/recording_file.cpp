#include "ui/recording/recording_file.h"

#include <algorithm>

namespace tarnel {
namespace {

// Names tried before giving up: far more rounds than end in one second.
constexpr int kMaxSuffix = 999;

}  // namespace

std::string RecordingFileStem(const DateTimeFormats& formats, const LocalTime& now) {
  std::string date = formats.Date(now), time = formats.Time(now);
  std::replace(date.begin(), date.end(), ' ', '.');
  std::replace(time.begin(), time.end(), ' ', '.');
  return date + "-" + time;
}

RecordingWrite WriteRecordingFile(FileSystem& files, const std::filesystem::path& folder,
                                  const std::string& stem, std::string_view bytes) {
  RecordingWrite result;
  result.Path = folder / (stem + ".gif");
  // Written whole under a name of its own first, then given its final name without replacing.
  const std::filesystem::path part = folder / ("." + stem + ".gif.part");
  if (const FileResult written = files.ReplaceFile(part, bytes); !written) {
    result.Error = written.Message;
    return result;
  }
  for (int n = 1; n <= kMaxSuffix; ++n) {
    result.Path = folder / (n == 1 ? stem + ".gif" : stem + "-" + std::to_string(n) + ".gif");
    const FileResult moved = files.MoveToNewName(part, result.Path);
    if (moved) return result;
    if (!files.Exists(result.Path)) {
      result.Error = moved.Message;
      files.RemoveFile(part);
      return result;
    }
  }
  result.Error = result.Path.string() + ": every name is taken";
  files.RemoveFile(part);
  return result;
}

}  // namespace tarnel
