// Where a recording goes: its name from the date and time, a suffix instead of replacing the
// file of a round that ended in the same second, and failures that leave nothing behind.
#include "ui/recording/recording_file.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "platform/file_system_test_support.h"

namespace tarnel {
namespace {

using testing::FaultyFileSystem;
using testing::ReadBytes;
using testing::TempFolder;

// The default formats give a day-first date with dots and a time with colons. With the recording
// formats swapped in, both use spaces, and RecordingFileStem joins date and time with dots and a
// hyphen. The second stem shows single digits padded to two.
TEST(RecordingFile, IsNamedByTheDateAndTimeInTheRecordingFormats) {
  DateTimeFormats formats;
  const LocalTime t{2022, 10, 18, 14, 5, 33};
  EXPECT_EQ(formats.Date(t), "18.10.2022");
  EXPECT_EQ(formats.Time(t), "14:05:33");
  formats.ShortDate = kRecordingDateFormat;
  formats.LongTime = kRecordingTimeFormat;
  EXPECT_EQ(formats.Date(t), "2022 10 18");
  EXPECT_EQ(formats.Time(t), "14 05 33");
  EXPECT_EQ(RecordingFileStem(formats, t), "2022.10.18-14.05.33");
  EXPECT_EQ(RecordingFileStem(formats, {2023, 1, 2, 3, 4, 5}), "2023.01.02-03.04.05");
}

// Sorted so the comparison does not depend on the order in which FileNames lists them.
std::vector<std::string> Names(const std::filesystem::path& folder) {
  std::vector<std::string> names = PosixFileSystem().FileNames(folder);
  std::sort(names.begin(), names.end());
  return names;
}

TEST(RecordingFile, ARoundEndingInTheSameSecondGetsASuffix) {
  TempFolder folder;
  PosixFileSystem files;
  const std::string stem = "2022.10.18-14.05.33";
  // Three writes with the same stem: the first takes the plain name and the next ones take -2 and
  // -3; no -1 is ever produced.
  const RecordingWrite first = WriteRecordingFile(files, folder.path(), stem, "GIF89a one");
  const RecordingWrite second = WriteRecordingFile(files, folder.path(), stem, "GIF89a two");
  const RecordingWrite third = WriteRecordingFile(files, folder.path(), stem, "GIF89a three");
  ASSERT_TRUE(first.Ok() && second.Ok() && third.Ok()) << second.Error;
  EXPECT_EQ(first.Path, folder / (stem + ".gif"));
  EXPECT_EQ(second.Path, folder / (stem + "-2.gif"));
  EXPECT_EQ(third.Path, folder / (stem + "-3.gif"));
  EXPECT_EQ(ReadBytes(first.Path), "GIF89a one");
  EXPECT_EQ(ReadBytes(second.Path), "GIF89a two");
  // '-' sorts before '.', so the suffixed names come before the plain one.
  EXPECT_EQ(Names(folder.path()),
            (std::vector<std::string>{stem + "-2.gif", stem + "-3.gif", stem + ".gif"}));
}

TEST(RecordingFile, AFailedWriteSaysWhyAndLeavesNothing) {
  TempFolder folder;
  // The first pass fails while writing the bytes, the second while moving them to the final name.
  // In both, the fake file system's error text is passed on, Path still names the intended file,
  // and the folder is left empty.
  for (const bool failMoves : {false, true}) {
    SCOPED_TRACE(failMoves ? "the final name" : "the bytes");
    FaultyFileSystem files;
    files.FailWrites = !failMoves;
    files.FailMoves = failMoves;
    const RecordingWrite w = WriteRecordingFile(files, folder.path(), "2022.10.18-14.05.33", "x");
    EXPECT_FALSE(w.Ok());
    EXPECT_NE(w.Error.find("in this test"), std::string::npos) << w.Error;
    EXPECT_EQ(w.Path, folder / "2022.10.18-14.05.33.gif");
    EXPECT_TRUE(Names(folder.path()).empty());
  }
  // A folder that is not there.
  PosixFileSystem files;
  // Writing into a folder that does not exist must fail as well.
  EXPECT_FALSE(WriteRecordingFile(files, folder / "missing", "a", "x").Ok());
}

}  // namespace
}  // namespace tarnel
