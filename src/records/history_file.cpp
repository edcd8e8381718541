/*
 * Builds, checks and writes the numbered history files, and lists them for the viewer. A record
 * line is a 99-byte body followed by its three sums as five-digit text. A file is its record
 * lines, then a trailer line starting with '$', then a 30-digit line of the totals of every line's
 * sums. BuildHistoryFile writes that layout and ParseHistoryFile checks it. WriteHistory parses
 * the files in number order, takes the first that is missing, damaged or not full, moves a damaged
 * one aside, and replaces the chosen file with its old records plus the new ones.
 */
#include "records/history_file.h"

#include <algorithm>
#include <cmath>

#include "core/scoring.h"
#include "records/club_file.h"
#include "records/fixed_text.h"

namespace tarnel {
namespace {

// 840 records of 116 bytes are under 100 KB; a file far larger is not one of ours.
constexpr std::size_t kHistoryFileMaxBytes = 2 * 1024 * 1024;

// Three sums of five digits make 15 characters, so 99 + 15 = 114, the line width.
std::string SumsText(const std::array<long, 3>& sums) {
  return fixed::ThreeSumsText(sums, 5);
}

// The file's line: the sums of all its lines, ten digits each.
std::string TotalsText(const std::array<long, 3>& totals) {
  return fixed::ThreeSumsText(totals, 10);
}

// Local, and any value outside the enum, give 'L'.
char KindLetter(HistoryKind kind) {
  switch (kind) {
    case HistoryKind::Account:
      return 'A';
    case HistoryKind::Tournament:
      return 'T';
    case HistoryKind::Network:
      return 'N';
    case HistoryKind::Local:
      break;
  }
  return 'L';
}

// Expects a body of exactly 99 bytes, since the sums cover only positions 1..99.
std::string WithLineSum(std::string body) {
  return body + SumsText(HistoryLineSum(body));
}

// More copies of one file on one day than anybody keeps: past this the file stays where it is.
constexpr int kMaxCopiesADay = 100;

// A file under a history file's name that holds something and is not intact: worth keeping.
bool DamagedWithBytes(const FileRead& read, const HistoryParse& parse) {
  // An oversize file counts as damaged though it was never read; a readable empty file does not,
  // as it holds nothing to keep.
  return read.Error == FileError::kTooLarge || (read && !read.Bytes.empty() && !parse.Intact);
}

// With the size cap and kRefuse, an oversize file comes back as a failed read with kTooLarge
// instead of its bytes.
FileRead ReadHistoryBytes(FileSystem& fs, const std::filesystem::path& path) {
  return fs.ReadFile(path, kHistoryFileMaxBytes, Oversize::kRefuse);
}

}  // namespace

std::string HistoryFileName(int number) {
  std::string club = kClubFileName;
  // Drops the club file name's last four characters and adds "_I", four digits and ".hst". For
  // example, 12 gives "..._I0012.hst", and numbers above 9999 keep all their digits.
  return club.substr(0, club.size() - 4) + "_I" + fixed::ZeroPadded(number, 4) + ".hst";
}

std::filesystem::path HistoryFilePath(const std::filesystem::path& programFolder, int number) {
  return programFolder / kHistoryFolder / HistoryFileName(number);
}

std::string JoinHistoryNames(std::string_view own, std::string_view opponent) {
  // The cut applies to the joined text, so a long own name can push the opponent's name out
  // entirely.
  return (fixed::TrimRight(own) + "/" + fixed::TrimRight(opponent)).substr(0, kHistoryNameWidth);
}

std::array<long, 3> HistoryLineSum(std::string_view line) {
  // Positions past 99, where the stored sums sit, are left out; a shorter line is summed whole.
  return fixed::ThreeSums(line.substr(0, kHistoryBodyWidth));
}

std::string FormatHistoryRating(double rating) {
  // Clamped so the text always fits its ten characters.
  if (std::isnan(rating)) rating = 0.0;
  // -999999,99 and 9999999,99 are both exactly ten characters, the widest values the field can
  // hold.
  return FormatRating(10, std::clamp(rating, -999999.99, 9999999.99));
}

std::string BuildHistoryLine(const HisStr& record, const LocalTime& when,
                             std::string_view shortDateFormat) {
  // The hour is right-aligned without a zero (" 9:05"), and the minute is zero-padded, so a valid
  // time is always five characters.
  std::string time =
      fixed::Right(std::to_string(when.Hour), 2) + ":" + fixed::ZeroPadded(when.Minute, 2);
  std::string date = fixed::Printable(FormatShortDate(shortDateFormat, when));
  // The widths are 5+10+51+3+10+10+1+9 = 99, which is the body width and matches
  // SplitHistoryLine's fields. The date is right-aligned in ten and then cut to ten, so a longer
  // date keeps only its first ten characters.
  std::string body = fixed::Left(time, 5) + fixed::Left(fixed::Right(date, 10), 10) +
                     fixed::Left(fixed::Printable(record.HName), kHistoryNameWidth) +
                     fixed::Number(record.HKon, 3) + fixed::Number(record.HRes, 10) +
                     FormatHistoryRating(record.HRei) + KindLetter(record.Ac) + std::string(9, '#');
  return WithLineSum(std::move(body));
}

std::string BuildHistoryTrailer() {
  // ParseHistoryFile takes the first line starting with '$' as the trailer; '#' fills it to 99
  // bytes.
  std::string body = "$";
  body += static_cast<char>(kStampByte);
  body += '}';
  body.resize(kHistoryBodyWidth, '#');
  return WithLineSum(std::move(body));
}

std::string BuildHistoryFile(const std::vector<std::string>& recordLines) {
  std::array<long, 3> totals{0, 0, 0};
  std::string bytes;
  // Each line, the trailer included, adds its sums to the totals before it is appended, so the
  // totals line covers every line above it.
  auto add = [&](const std::string& line) {
    std::array<long, 3> sums = HistoryLineSum(line);
    for (int k = 0; k < 3; ++k)
      totals[k] += sums[k];
    bytes += line + "\r\n";
  };
  for (const std::string& line : recordLines)
    add(line);
  add(BuildHistoryTrailer());
  // The totals line has no sums of its own.
  bytes += TotalsText(totals) + "\r\n";
  return bytes;
}

HistoryParse ParseHistoryFile(std::string_view bytes) {
  HistoryParse parse;
  // Checked before splitting, so an oversize buffer is refused without scanning it.
  if (bytes.size() > kHistoryFileMaxBytes) {
    parse.Reason = "the file is far too long";
    return parse;
  }
  std::vector<std::string_view> lines = fixed::SplitLines(bytes);
  std::array<long, 3> totals{0, 0, 0};
  for (std::size_t i = 0; i < lines.size(); ++i) {
    std::string_view line = lines[i];
    std::string number = std::to_string(i + 1);
    // Every line up to and including the trailer must be exactly 114 characters.
    if (line.size() != kHistoryLineWidth) {
      parse.Reason =
          "line " + number + " has " + std::to_string(line.size()) + " characters, not 114";
      return parse;
    }
    std::array<long, 3> sums = HistoryLineSum(line);
    // The stored sums are checked too, so no byte of a line goes unguarded.
    if (line.substr(kHistoryBodyWidth) != SumsText(sums)) {
      parse.Reason = "the checksum of line " + number + " does not match";
      return parse;
    }
    for (int k = 0; k < 3; ++k)
      totals[k] += sums[k];
    // A record line starts with a space or an hour digit, so only the trailer starts with '$'.
    if (line.front() != '$') continue;

    if (i + 1 >= lines.size()) {
      parse.Reason = "the file checksum line is missing";
      return parse;
    }
    std::string_view check = lines[i + 1];
    // The totals must be 30 digits and equal the running totals, which by now include the
    // trailer's sums.
    if (check.size() != kHistoryChecksumLineWidth || !fixed::AllDigits(check) ||
        check != TotalsText(totals)) {
      parse.Reason = "the file checksum does not match";
      return parse;
    }
    // Only empty lines may follow the checksum line.
    for (std::size_t j = i + 2; j < lines.size(); ++j) {
      if (!lines[j].empty()) {
        parse.Reason = "text follows the file checksum";
        return parse;
      }
    }
    parse.Intact = true;
    // The trailer's index equals the number of record lines before it.
    parse.RecordCount = static_cast<int>(i);
    for (std::size_t j = 0; j < i; ++j)
      parse.RecordLines.emplace_back(lines[j]);
    return parse;
  }
  parse.Reason = "the file ends before its trailer";
  return parse;
}

HistoryFileCheck CheckHistoryFile(FileSystem& fs, const std::filesystem::path& programFolder,
                                  int number, std::string_view shortDateFormat) {
  HistoryFileCheck check;
  std::filesystem::path path = HistoryFilePath(programFolder, number);
  FileRead read = ReadHistoryBytes(fs, path);
  // A file far too long is there, only damaged: it keeps its date.
  if (!read && read.Error != FileError::kTooLarge) return check;
  if (std::optional<long long> changed = fs.ModificationTime(path)) {
    check.FileDate = FormatShortDate(shortDateFormat, LocalTimeOf(*changed));
  }
  // An oversize file keeps its date but stays not intact.
  if (!read) return check;
  HistoryParse parse = ParseHistoryFile(read.Bytes);
  check.Intact = parse.Intact;
  check.RecordCount = parse.RecordCount;
  return check;
}

std::string DamagedHistoryCopyName(int number, const LocalTime& day, int attempt) {
  // The date part is always yyyy-mm-dd, whatever the user's format; the first attempt carries no
  // number.
  std::string name = HistoryFileName(number) + "." + FormatShortDate("yyyy-mm-dd", day);
  if (attempt > 1) name += "." + std::to_string(attempt);
  return name + ".bad";
}

std::optional<std::filesystem::path> MoveDamagedHistoryAside(
    FileSystem& fs, const std::filesystem::path& programFolder, int number, const LocalTime& day) {
  const std::filesystem::path file = HistoryFilePath(programFolder, number);
  for (int attempt = 1; attempt <= kMaxCopiesADay; ++attempt) {
    const std::filesystem::path copy =
        file.parent_path() / DamagedHistoryCopyName(number, day, attempt);
    // Names already in use are skipped.
    if (fs.Exists(copy)) continue;
    if (fs.MoveToNewName(file, copy)) return copy;
    // Taken between the look and the move: the move never replaces it, try the next name.
    if (!fs.Exists(copy)) return std::nullopt;
  }
  // All of the day's names are taken: the file stays, and the caller must not write under its
  // name.
  return std::nullopt;
}

std::optional<std::filesystem::path> KeepDamagedHistoryFile(
    FileSystem& fs, const std::filesystem::path& programFolder, int number, const LocalTime& day) {
  const FileRead read = ReadHistoryBytes(fs, HistoryFilePath(programFolder, number));
  // An unread file gets a default parse, which is not intact.
  const HistoryParse parse = read ? ParseHistoryFile(read.Bytes) : HistoryParse{};
  // Missing files, readable empty files and intact files are left where they are.
  if (!DamagedWithBytes(read, parse)) return std::nullopt;
  return MoveDamagedHistoryAside(fs, programFolder, number, day);
}

std::vector<std::filesystem::path> DamagedHistoryCopies(
    FileSystem& fs, const std::filesystem::path& programFolder) {
  const std::filesystem::path folder = programFolder / kHistoryFolder;
  // "Tarnel_I" + four digits + ".hst." ... ".bad", as DamagedHistoryCopyName makes them.
  const std::string first = HistoryFileName(1);
  // Removes the last eight characters, "0001.hst", which leaves the prefix that the four digits
  // follow.
  const std::string prefix = first.substr(0, first.size() - 8);
  const std::size_t nameLength = first.size();
  std::vector<std::string> names;
  for (const std::string& name : fs.FileNames(folder)) {
    // The name must be longer than the plain name plus ".bad" and have the prefix, four digits,
    // ".hst." and a ".bad" ending.
    if (name.size() <= nameLength + 4 || name.compare(0, prefix.size(), prefix) != 0 ||
        !fixed::AllDigits(std::string_view(name).substr(prefix.size(), 4)) ||
        name.compare(prefix.size() + 4, 5, ".hst.") != 0 || !name.ends_with(".bad")) {
      continue;
    }
    names.push_back(name);
  }
  // Plain string order, so copies group by file number and then by their yyyy-mm-dd day.
  std::sort(names.begin(), names.end());
  std::vector<std::filesystem::path> copies;
  for (const std::string& name : names)
    copies.push_back(folder / name);
  return copies;
}

HistoryWriteResult WriteHistory(FileSystem& fs, const std::filesystem::path& programFolder,
                                std::span<const HisStr> records, const LocalTime& now,
                                std::string_view shortDateFormat, HistoryLimits limits) {
  HistoryWriteResult result;
  std::filesystem::path folder = programFolder / kHistoryFolder;
  // Marks the result failed with HistoryNotSaved and the path, and returns a copy of it.
  auto failed = [&](const std::filesystem::path& path) {
    result.Ok = false;
    result.Message = RecordsMessage{RecordsMessageKind::HistoryNotSaved, path.string()};
    return result;
  };

  std::vector<std::string> lines;
  // The loop stops as soon as a file number is chosen.
  for (int number = 1; number <= limits.MaxFiles && result.FileNumber == 0; ++number) {
    std::filesystem::path path = HistoryFilePath(programFolder, number);
    FileRead read = ReadHistoryBytes(fs, path);
    // A file that is there but cannot be read may well be intact: never overwrite it blindly.
    // One far too long is damaged like any other damaged file.
    if (!read && read.Error != FileError::kTooLarge && fs.Exists(path)) return failed(path);
    HistoryParse parse = read ? ParseHistoryFile(read.Bytes) : HistoryParse{};
    // Full intact files are passed over; a shorter intact file is chosen and its records kept.
    if (parse.Intact && parse.RecordCount >= limits.RecordsPerFile) continue;
    result.FileNumber = number;
    // A missing or empty file leaves lines empty, so the chosen file starts anew.
    if (parse.Intact) {
      lines = std::move(parse.RecordLines);
    } else if (DamagedWithBytes(read, parse)) {
      // Its intact records may still be wanted: the new file starts only once it is kept.
      result.DamagedCopy = MoveDamagedHistoryAside(fs, programFolder, number, now);
      if (!result.DamagedCopy) return failed(path);
    }
  }
  // Every file is full: keep them all as they are rather than overwrite the oldest games.
  if (result.FileNumber == 0) return failed(folder);

  // Every record goes into the one chosen file, even past RecordsPerFile.
  for (const HisStr& record : records)
    lines.push_back(BuildHistoryLine(record, now, shortDateFormat));
  std::filesystem::path path = HistoryFilePath(programFolder, result.FileNumber);
  // The whole file is rewritten with the old and new lines, trailer and totals rebuilt.
  if (!fs.MakeFolder(folder) || !fs.ReplaceFile(path, BuildHistoryFile(lines))) {
    return failed(path);
  }
  result.Ok = true;
  return result;
}

HistoryRow SplitHistoryLine(std::string_view line) {
  HistoryRow row;
  // A line shorter than the body gives an empty row.
  if (line.size() < kHistoryBodyWidth) return row;
  row.Time = fixed::Field(line, 1, 5);
  row.Date = fixed::Field(line, 6, 15);
  row.Player = fixed::Field(line, 16, 66);
  row.Games = fixed::Field(line, 67, 69);
  row.Result = fixed::Field(line, 70, 79);
  row.Rating = fixed::Field(line, 80, 89);
  // Position 90, the kind letter.
  row.Kind = line[89];
  return row;
}

std::string_view HistoryKindName(char kind) {
  switch (kind) {
    case 'L':
      return "Local";
    case 'N':
      return "Net";
    case 'A':
      return "Account";
    case 'T':
      return "Tourney";
    default:
      return {};
  }
}

std::vector<HistoryListEntry> ListHistoryFiles(FileSystem& fs,
                                               const std::filesystem::path& programFolder,
                                               std::string_view shortDateFormat, int maxFiles) {
  std::vector<HistoryListEntry> entries;
  for (int number = 1; number <= maxFiles; ++number) {
    HistoryFileCheck check = CheckHistoryFile(fs, programFolder, number, shortDateFormat);
    // Listing stops at the first missing or damaged file, so later files are not shown.
    if (!check.Intact) break;
    entries.push_back({number, "File I" + fixed::ZeroPadded(number, 4) + " " + check.FileDate});
  }
  return entries;
}

}  // namespace tarnel
