/*
 * Tests the history record format and the writer that keeps history files on disk. Helpers stamp
 * every record with the fixed moment kMorning, so an expected line or whole file can be rebuilt
 * byte for byte with BuildHistoryLine and BuildHistoryFile and compared with what was written.
 * Format tests check the fixed-width fields, clamping and the trailing checksum that
 * ParseHistoryFile verifies. The HistoryOnDisk fixture runs WriteHistory against a
 * FaultyFileSystem in a temporary folder. That way it covers filling and starting files, gaps in
 * the numbering, keeping damaged files aside as ".bad" copies, and refusing to overwrite when
 * moving, reading or writing fails.
 */
#include "records/history_file.h"

#include <gtest/gtest.h>

#include "ui/words/word_rows.h"
#include "ui/words/word_table.h"

#include "core/cp1251.h"
#include "platform/file_system_test_support.h"
#include "records/fixed_text.h"

namespace tarnel {
namespace {

// Looks up the English word of a word-table row as a string; it is the lookup handed to
// MessageText when a message's English text is compared.
std::string English(int row) { return std::string(Word(row, kEnglish)); }

using testing::FaultyFileSystem;
using testing::ReadBytes;
using testing::TempFolder;
using testing::WriteBytes;

// The single moment stamped on every record in these tests, so the time and date columns are known
// in advance.
const LocalTime kMorning{2026, 3, 7, 9, 5, 0};

// The second field is always 1, which shows as "  1" in columns 66 to 68; the defaults give an
// ordinary local result of 70 with rating 0.7.
HisStr Record(std::string name, std::int32_t result = 70, double rating = 0.7,
              HistoryKind kind = HistoryKind::Local) {
  return HisStr{std::move(name), 1, result, rating, kind};
}

// Builds a record line at kMorning, by default with the day-first date format the fixture also
// uses.
std::string Line(const HisStr& record, std::string_view format = "dd.mm.yyyy") {
  return BuildHistoryLine(record, kMorning, format);
}

// A history file with n records, as the writer would leave it.
std::string FileWith(int n, const std::string& name = "P") {
  // n copies of one line; BuildHistoryFile then adds the trailer that ParseHistoryFile checks.
  std::vector<std::string> lines(n, Line(Record(name)));
  return BuildHistoryFile(lines);
}

TEST(HistoryFormat, RecordLineFields) {
  std::string line = Line(Record("Ivan", -10, -0.05, HistoryKind::Network));
  ASSERT_EQ(line.size(), kHistoryLineWidth);
  EXPECT_EQ(line.substr(0, 5), " 9:05");
  EXPECT_EQ(line.substr(5, 10), "07.03.2026");
  EXPECT_EQ(line.substr(15, 51), fixed::Left("Ivan", 51));
  EXPECT_EQ(line.substr(66, 3), "  1");
  EXPECT_EQ(line.substr(69, 10), std::string(7, ' ') + "-10");
  EXPECT_EQ(line.substr(79, 10), std::string(5, ' ') + "-0,05");
  EXPECT_EQ(line.substr(89, 10), "N#########");
  // The checksum is the three sums of HistoryLineSum, each printed as five zero-padded digits, 3 x
  // 5 = 15 characters filling the line from column 99.
  std::array<long, 3> sums = HistoryLineSum(line);
  char expected[16];
  std::snprintf(expected, sizeof expected, "%05ld%05ld%05ld", sums[0], sums[1], sums[2]);
  EXPECT_EQ(line.substr(99), expected);

  struct Case {
    double Rating;
    const char* Text;
  };
  // Ratings are rounded to two decimals with a comma and right-aligned in ten columns; values that
  // round to zero from either side show as "0,00", with no minus sign.
  for (Case c : {Case{0, "      0,00"}, Case{0.001, "      0,00"}, Case{-0.001, "      0,00"},
                 Case{0.07, "      0,07"}, Case{1.5, "      1,50"}, Case{-12.345678, "    -12,35"},
                 Case{99.99, "     99,99"}}) {
    EXPECT_EQ(FormatHistoryRating(c.Rating), c.Text) << c.Rating;
  }
  // Each kind writes its letter in column 89, the first of the ten kind columns, which are
  // otherwise filled with '#'.
  for (auto [kind, letter] : {std::pair{HistoryKind::Local, 'L'},
                              {HistoryKind::Account, 'A'},
                              {HistoryKind::Tournament, 'T'},
                              {HistoryKind::Network, 'N'}}) {
    EXPECT_EQ(Line(Record("x", 0, 0, kind))[89], letter);
  }
}

TEST(HistoryFormat, FieldsKeepTheirWidths) {
  std::string longName(60, 'n');
  // A 60-character name is cut to the 51 name columns rather than widening the line.
  EXPECT_EQ(Line(Record(longName)).substr(15, 51), std::string(51, 'n'));
  // JoinHistoryNames drops the trailing spaces of both names and joins them with '/'; two names of
  // 40 characters (81 with the slash) are cut to 51.
  EXPECT_EQ(Line(Record(JoinHistoryNames("Ivan      ", "PC   "))).substr(15, 51),
            fixed::Left("Ivan/PC", 51));
  EXPECT_EQ(JoinHistoryNames(std::string(40, 'a'), std::string(40, 'b')).size(), 51u);
  // A date format longer than ten characters is cut; "yyyy mm dd" as round recording sets it.
  EXPECT_EQ(Line(Record("x"), "dd.mm.yyyy 'y.'").substr(5, 10), "07.03.2026");
  EXPECT_EQ(Line(Record("x"), "yyyy mm dd").substr(5, 10), "2026 03 07");
  // "d.m.yy" yields the six characters "7.3.26", right-aligned with four leading spaces.
  EXPECT_EQ(Line(Record("x"), "d.m.yy").substr(5, 10), "    7.3.26");
  // A two-digit hour fills all five time columns; hour 9 gets a leading space instead, as in "
  // 9:05".
  EXPECT_EQ(BuildHistoryLine(Record("x"), {2026, 1, 1, 23, 59, 0}, "dd").substr(0, 5), "23:59");
  // Extreme numbers are clamped, never widening the line.
  HisStr extreme{"a\r\nb", INT32_MAX, INT32_MIN, -1e300, HistoryKind::Local};
  // The CR and LF in the name become spaces, so "a\r\nb" cannot split the line. The second field
  // clamps to 999 and the result to -999999999, the widest values that fit 3 and 10 columns.
  std::string line = Line(extreme);
  EXPECT_EQ(line.size(), kHistoryLineWidth);
  EXPECT_EQ(line.substr(15, 4), "a  b");
  EXPECT_EQ(line.substr(66, 3), "999");
  EXPECT_EQ(line.substr(69, 10), "-999999999");
}

TEST(HistoryFormat, WrittenFilesReadBack) {
  // Zero, one and three records each parse back as intact with the same count, so an empty file
  // with only its trailer is valid.
  for (int n : {0, 1, 3}) {
    HistoryParse parse = ParseHistoryFile(FileWith(n));
    EXPECT_TRUE(parse.Intact) << n << ": " << parse.Reason;
    EXPECT_EQ(parse.RecordCount, n);
  }
  std::string file = FileWith(2);
  // One empty line after the checksum is tolerated, but any other text there damages the file.
  EXPECT_TRUE(ParseHistoryFile(file + "\r\n").Intact);  // an empty line after the checksum
  EXPECT_FALSE(ParseHistoryFile(file + "x\r\n").Intact);
  // A cp1251 name survives the round trip padded to 51 columns, and the kind letter parses back to
  // the Tournament kind, named "Tourney".
  HistoryRow row =
      SplitHistoryLine(Line(Record(Utf8ToCp1251("Пётр/PC"), 5, 2, HistoryKind::Tournament)));
  EXPECT_EQ(row.Player, fixed::Left(Utf8ToCp1251("Пётр/PC"), 51));
  EXPECT_EQ(row.Result, "         5");
  EXPECT_EQ(HistoryKindName(row.Kind), "Tourney");
}

// Changing any byte other than a line break, to '7', or to '8' where it already is '7', must make
// the file fail its check. So the checksums cover every field of every line and the trailer.
TEST(HistoryFormat, EveryOneCharacterEditDamagesTheFile) {
  std::string file = FileWith(3, "Bob");
  for (std::size_t i = 0; i < file.size(); ++i) {
    if (file[i] == '\r' || file[i] == '\n') continue;
    std::string edited = file;
    edited[i] = file[i] == '7' ? '8' : '7';
    EXPECT_FALSE(ParseHistoryFile(edited).Intact) << "byte " << i;
  }
  // Every truncation of the file is rejected except those that drop only part of the final line
  // break; n + 2 < size stops before those, which the loop does not test.
  for (std::size_t n = 0; n + 2 < file.size(); ++n) {
    EXPECT_FALSE(ParseHistoryFile(file.substr(0, n)).Intact) << "first " << n << " bytes";
  }
}

// Each test gets a fresh temporary program folder and a FaultyFileSystem whose FailMoves,
// FailWrites and Unreadable switches and Writes/WriteAttempts counters the tests use.
class HistoryOnDisk : public ::testing::Test {
 protected:
  std::filesystem::path File(int number) { return HistoryFilePath(folder.path(), number); }
  void Put(int number, const std::string& bytes) {
    // Put writes a file directly, so it makes the history folder itself first.
    std::filesystem::create_directories(folder / kHistoryFolder);
    WriteBytes(File(number), bytes);
  }
  // WriteHistory takes a span of records; a single record is passed as a span of one.
  HistoryWriteResult Write(const HisStr& record, HistoryLimits limits = {}) {
    return WriteHistory(fs, folder.path(), std::span<const HisStr>(&record, 1), kMorning,
                        "dd.mm.yyyy", limits);
  }
  int Count(int number) {
    // Counts the records of one file as CheckHistoryFile parses it.
    return CheckHistoryFile(fs, folder.path(), number, "dd.mm.yyyy").RecordCount;
  }

  TempFolder folder;
  FaultyFileSystem fs;
};

TEST_F(HistoryOnDisk, FirstWriteCreatesTheFolderAndLaterWritesAppend) {
  HistoryWriteResult first = Write(Record("Ann"));
  ASSERT_TRUE(first.Ok);
  EXPECT_EQ(first.FileNumber, 1);
  EXPECT_EQ(File(1).filename(), "Tarnel_I0001.hst");
  ASSERT_TRUE(Write(Record("Bob", -30, 0.2)).Ok);
  HistoryParse parse = ParseHistoryFile(ReadBytes(File(1)));
  ASSERT_TRUE(parse.Intact);
  ASSERT_EQ(parse.RecordCount, 2);
  EXPECT_EQ(parse.RecordLines[0], Line(Record("Ann")));
  EXPECT_EQ(parse.RecordLines[1], Line(Record("Bob", -30, 0.2)));
  // CheckHistoryFile formats the file's date with the format it is given: "yyyy mm dd" gives ten
  // characters with a space at index 4.
  HistoryFileCheck check = CheckHistoryFile(fs, folder.path(), 1, "yyyy mm dd");
  EXPECT_TRUE(check.Intact);
  EXPECT_EQ(check.FileDate.size(), 10u);
  EXPECT_EQ(check.FileDate[4], ' ');
}

TEST_F(HistoryOnDisk, The840thRecordFillsAFileAndThe841stStartsTheNext) {
  // A file of 839 records takes one more, reaching the default limit of 840, and the next record
  // opens file 2 while file 1 stays at 840.
  Put(1, FileWith(839));
  EXPECT_EQ(Write(Record("A")).FileNumber, 1);
  EXPECT_EQ(Count(1), 840);
  EXPECT_EQ(Write(Record("B")).FileNumber, 2);
  EXPECT_EQ(Count(1), 840);
  EXPECT_EQ(Count(2), 1);
}

// Files are listed in number order and the list stops at the first missing number. After file 2 is
// removed only file 1 is listed, the next write recreates file 2, and file 3 is left byte for
// byte.
TEST_F(HistoryOnDisk, AMissingMiddleFileEndsTheListAndIsRecreated) {
  Put(1, FileWith(840));
  Put(2, FileWith(840));
  Put(3, FileWith(5));
  EXPECT_EQ(ListHistoryFiles(fs, folder.path(), "dd.mm.yyyy").size(), 3u);
  std::string third = ReadBytes(File(3));
  std::filesystem::remove(File(2));

  std::vector<HistoryListEntry> list = ListHistoryFiles(fs, folder.path(), "dd.mm.yyyy");
  ASSERT_EQ(list.size(), 1u);
  EXPECT_EQ(list[0].Caption.substr(0, 11), "File I0001 ");
  EXPECT_EQ(Write(Record("C")).FileNumber, 2);
  EXPECT_EQ(Count(2), 1);
  EXPECT_EQ(ReadBytes(File(3)), third);
}

// Each kind of damage makes file 1 unlisted. The next write moves it aside as a ".bad" copy named
// after the file and kMorning, and starts a new file 1 holding only the new record.
TEST_F(HistoryOnDisk, ADamagedFileIsKeptBesideTheNewOne) {
  const std::string intact = FileWith(10);
  std::string flipped = intact;
  // Byte 20 lies in the name columns of the first record.
  flipped[20] ^= 0x04;  // one bit of the first record
  struct Case {
    const char* What;
    std::string Bytes;
    bool Kept;
  };
  // 9 * 116 + 50 is nine whole lines and 50 characters of the tenth; 10 * 116 is all ten lines
  // without the trailer. An empty file counts as damaged but yields no copy.
  const Case cases[] = {
      {"one flipped bit", flipped, true},
      {"a torn last record", intact.substr(0, 9 * 116 + 50), true},
      {"no trailer", intact.substr(0, 10 * 116), true},
      {"text after the checksum", intact + "x\r\n", true},
      {"far too long", std::string(3 * 1024 * 1024, '0'), true},
      {"empty, nothing to keep", "", false},
  };
  const std::filesystem::path copy = folder / kHistoryFolder / "Tarnel_I0001.hst.2026-03-07.bad";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    // Clearing the history folder between cases keeps copies from one case out of the next case's
    // count.
    std::filesystem::remove_all(folder / kHistoryFolder);
    Put(1, c.Bytes);
    EXPECT_TRUE(ListHistoryFiles(fs, folder.path(), "dd.mm.yyyy").empty());
    HistoryWriteResult written = Write(Record("D"));
    ASSERT_TRUE(written.Ok);
    EXPECT_EQ(written.FileNumber, 1);
    EXPECT_EQ(Count(1), 1);
    EXPECT_EQ(written.DamagedCopy, c.Kept ? std::optional(copy) : std::nullopt);
    EXPECT_EQ(DamagedHistoryCopies(fs, folder.path()),
              c.Kept ? std::vector{copy} : std::vector<std::filesystem::path>{});
    if (c.Kept) {
      EXPECT_EQ(ReadBytes(copy), c.Bytes);
    }
  }
}

TEST_F(HistoryOnDisk, AnIntactFileIsReadAndExtendedAsBeforeWithNoCopy) {
  const std::vector<std::string> lines(3, Line(Record("Ann")));
  Put(1, BuildHistoryFile(lines));
  HistoryWriteResult written = Write(Record("Bob", -30, 0.2));
  ASSERT_TRUE(written.Ok);
  EXPECT_FALSE(written.DamagedCopy);
  std::vector<std::string> longer = lines;
  longer.push_back(Line(Record("Bob", -30, 0.2)));
  // The intact file grows to exactly what BuildHistoryFile gives for all four lines, so the
  // trailer is rebuilt over the old records and the new one.
  EXPECT_EQ(ReadBytes(File(1)), BuildHistoryFile(longer));
  EXPECT_TRUE(DamagedHistoryCopies(fs, folder.path()).empty());
  // Keeping looks at intact and missing files and leaves them be.
  EXPECT_FALSE(KeepDamagedHistoryFile(fs, folder.path(), 1, kMorning));
  EXPECT_FALSE(KeepDamagedHistoryFile(fs, folder.path(), 2, kMorning));
  EXPECT_EQ(ReadBytes(File(1)), BuildHistoryFile(longer));
}

TEST_F(HistoryOnDisk, AnEarlierCopyIsNeverOverwritten) {
  std::string damaged = FileWith(4);
  // '#' in column 3 spoils the time field of the first record; byte 5 then differs each round, so
  // every copy has its own contents.
  damaged[3] = '#';
  std::vector<std::string> kept;
  for (int round = 1; round <= 3; ++round) {
    damaged[5] = static_cast<char>('0' + round);  // each copy its own bytes
    Put(1, damaged);
    HistoryWriteResult written = Write(Record("E"));
    ASSERT_TRUE(written.Ok) << round;
    ASSERT_TRUE(written.DamagedCopy) << round;
    EXPECT_EQ(written.DamagedCopy->filename(), DamagedHistoryCopyName(1, kMorning, round));
    kept.push_back(damaged);
  }
  // The round number goes between the date and ".bad" in the copy's name.
  EXPECT_EQ(DamagedHistoryCopyName(1, kMorning, 2), "Tarnel_I0001.hst.2026-03-07.2.bad");
  const std::vector<std::filesystem::path> copies = DamagedHistoryCopies(fs, folder.path());
  ASSERT_EQ(copies.size(), 3u);
  for (int round = 1; round <= 3; ++round) {
    const std::filesystem::path copy =
        folder / kHistoryFolder / DamagedHistoryCopyName(1, kMorning, round);
    EXPECT_EQ(ReadBytes(copy), kept[round - 1]) << round;
  }
  // Other files in the folder are no copies.
  for (const char* name : {"Tarnel_I0001.hst", "Tarnel_I0001.hst.bak", "Other_I0001.hst.x.bad",
                           "Tarnel_I00x1.hst.2026-03-07.bad", "Tarnel_I0001.hstx2026.bad"})
    WriteBytes(folder / kHistoryFolder / name, "x");
  EXPECT_EQ(DamagedHistoryCopies(fs, folder.path()), copies);
}

TEST_F(HistoryOnDisk, ADamagedFileThatCannotBeKeptIsNotOverwritten) {
  std::string damaged = FileWith(10);
  damaged[20] = 'X';
  Put(1, damaged);
  // With moves failing, the damaged file cannot be set aside. The write then fails without a
  // single write attempt, so the damaged bytes stay in place, and KeepDamagedHistoryFile fails
  // too.
  fs.FailMoves = true;
  HistoryWriteResult written = Write(Record("F"));
  EXPECT_FALSE(written.Ok);
  EXPECT_EQ(written.Message->Kind, RecordsMessageKind::HistoryNotSaved);
  EXPECT_EQ(ReadBytes(File(1)), damaged);
  EXPECT_EQ(fs.WriteAttempts, 0);
  EXPECT_FALSE(KeepDamagedHistoryFile(fs, folder.path(), 1, kMorning));
  EXPECT_TRUE(DamagedHistoryCopies(fs, folder.path()).empty());

  // Once it can be moved, the next game keeps it and starts the file anew.
  fs.FailMoves = false;
  ASSERT_TRUE(Write(Record("F")).Ok);
  EXPECT_EQ(Count(1), 1);
  EXPECT_EQ(DamagedHistoryCopies(fs, folder.path()).size(), 1u);
}

TEST_F(HistoryOnDisk, AFileFarTooLongIsDamagedButThere) {
  // A 3 MiB file is rejected as damaged, yet CheckHistoryFile still gives it a ten-character date,
  // and the next write replaces it like any other damaged file.
  Put(1, std::string(3 * 1024 * 1024, '0'));
  HistoryFileCheck check = CheckHistoryFile(fs, folder.path(), 1, "dd.mm.yyyy");
  EXPECT_FALSE(check.Intact);
  EXPECT_EQ(check.FileDate.size(), 10u);  // listed with its date like any damaged file
  EXPECT_EQ(Write(Record("D")).FileNumber, 1);
  EXPECT_EQ(Count(1), 1);
}

TEST_F(HistoryOnDisk, WhenEveryFileIsFullNothingIsLost) {
  // With these limits six records fill files 1 to 3, two each. The seventh has nowhere to go, so
  // it is refused and every file keeps its bytes, with no file 4 made.
  HistoryLimits small{2, 3};
  for (int i = 0; i < 6; ++i)
    ASSERT_TRUE(Write(Record("E"), small).Ok) << i;
  std::string files[3] = {ReadBytes(File(1)), ReadBytes(File(2)), ReadBytes(File(3))};
  HistoryWriteResult full = Write(Record("F"), small);
  EXPECT_FALSE(full.Ok);
  // The refusal carries a message whose English text is looked up through English.
  EXPECT_EQ(MessageText(*full.Message, English), "Cann`t save history!");
  for (int n = 1; n <= 3; ++n)
    EXPECT_EQ(ReadBytes(File(n)), files[n - 1]);
  EXPECT_FALSE(std::filesystem::exists(File(4)));
}

TEST_F(HistoryOnDisk, FailedSavesAreReportedAndKeepTheOldFile) {
  ASSERT_TRUE(Write(Record("G")).Ok);
  std::string before = ReadBytes(File(1));
  // A failed write is reported and leaves the previous file exactly as it was.
  fs.FailWrites = true;
  HistoryWriteResult failed = Write(Record("H"));
  EXPECT_FALSE(failed.Ok);
  EXPECT_EQ(failed.Message->Kind, RecordsMessageKind::HistoryNotSaved);
  EXPECT_EQ(ReadBytes(File(1)), before);

  // A file that is there but cannot be read is not taken for a damaged one and overwritten.
  fs.FailWrites = false;
  // An unreadable file makes the write fail. The Writes counter stays at the single successful
  // save, so the file was not taken for damaged and rewritten.
  fs.Unreadable.insert(File(1));
  EXPECT_FALSE(Write(Record("H")).Ok);
  EXPECT_EQ(fs.Writes, 1);
  fs.Unreadable.clear();
  EXPECT_EQ(ReadBytes(File(1)), before);

  // A folder "History" that cannot be created: a plain file stands in its way.
  TempFolder other;
  // A plain file named like the history folder keeps the folder from being made, and the write
  // reports HistoryNotSaved.
  WriteBytes(other / kHistoryFolder, "not a folder");
  HisStr record = Record("I");
  HistoryWriteResult blocked =
      WriteHistory(fs, other.path(), std::span<const HisStr>(&record, 1), kMorning, "dd.mm.yyyy");
  EXPECT_FALSE(blocked.Ok);
  EXPECT_EQ(blocked.Message->Kind, RecordsMessageKind::HistoryNotSaved);
}

// Tokens match in either case, a single letter prints without padding, and text in single quotes
// is copied literally.
TEST(ShortDateFormat, Tokens) {
  LocalTime t{2026, 3, 7, 9, 5, 0};
  EXPECT_EQ(FormatShortDate("dd.mm.yyyy", t), "07.03.2026");
  EXPECT_EQ(FormatShortDate("d/m/yy", t), "7/3/26");
  EXPECT_EQ(FormatShortDate("YYYY MM DD", t), "2026 03 07");
  EXPECT_EQ(FormatShortDate("'day' d", t), "day 7");
}

// "nn" is the minute token; a single "h" prints the hour without padding.
TEST(LongTimeFormat, Tokens) {
  const LocalTime t{2026, 3, 7, 9, 5, 0};
  EXPECT_EQ(FormatLongTime("hh:nn:ss", t), "09:05:00");
  EXPECT_EQ(FormatLongTime("hh nn ss", t), "09 05 00");
  EXPECT_EQ(FormatLongTime("h.n.s", {2026, 3, 7, 23, 59, 58}), "23.59.58");
  EXPECT_EQ(FormatLongTime("'at' H:NN", t), "at 9:05");
}

}  // namespace
}  // namespace tarnel
