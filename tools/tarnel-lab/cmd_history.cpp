// history: show a history file in readable form, or add one game to a program folder's history.
#include <filesystem>
#include <iostream>

#include "command.h"
#include "ui/words/word_table.h"
#include "core/cp1251.h"
#include "platform/file_system.h"
#include "records/fixed_text.h"
#include "records/history_file.h"
#include "ui/words/word_rows.h"

namespace tarnel::lab {
namespace {

// The tool speaks English.
std::string EnglishWords(int row) { return std::string(Word(row, kEnglish)); }

// Reads at most 4 << 20 bytes (4 MiB), with Oversize::kKeepStart for a longer file. Returns 1 when
// the file cannot be read or does not parse as intact, and 0 after listing every record line.
int Show(const std::string& file, std::ostream& out) {
  PosixFileSystem fs;
  FileRead read = fs.ReadFile(file, 4 << 20, Oversize::kKeepStart);
  if (!read) {
    out << MessageText({RecordsMessageKind::FileMissing, file}, EnglishWords) << "\n";
    return 1;
  }
  HistoryParse parse = ParseHistoryFile(read.Bytes);
  // When the parse is not intact, only the message and the parser's reason are printed, and none
  // of the records.
  if (!parse.Intact) {
    out << MessageText({RecordsMessageKind::IncorrectFile, file}, EnglishWords) << "\nreason: " << parse.Reason
        << "\n";
    return 1;
  }
  out << file << ": intact, " << parse.RecordCount << " records\n";
  out << "Time |   Date   | Player                                            |Gms|"
         "  Result  |  Rating  | Type\n";
  // The text fields of each record are held in Windows-1251 and converted to UTF-8 for the
  // terminal. Games, result and rating print as SplitHistoryLine gives them.
  for (const std::string& line : parse.RecordLines) {
    HistoryRow row = SplitHistoryLine(line);
    out << Cp1251ToUtf8(row.Time) << "|" << Cp1251ToUtf8(row.Date) << "|"
        << Cp1251ToUtf8(row.Player) << "|" << row.Games << "|" << row.Result << "|" << row.Rating
        << "| " << HistoryKindName(row.Kind) << "\n";
  }
  return 0;
}

// Only the four uppercase letters are accepted. Lowercase, empty or longer text is a usage error.
HistoryKind KindOf(const std::string& letter) {
  if (letter == "L") return HistoryKind::Local;
  if (letter == "A") return HistoryKind::Account;
  if (letter == "T") return HistoryKind::Tournament;
  if (letter == "N") return HistoryKind::Network;
  throw UsageError{"--kind needs L, A, T or N"};
}

// Checks the range before narrowing. For example, --result 3000000000 is refused rather than
// wrapping to a negative int32.
std::int32_t Int32Flag(const Args& args, const std::string& flag, long long fallback) {
  long long v = FlagInt(args, flag, fallback);
  if (v < INT32_MIN || v > INT32_MAX) throw UsageError{flag + " is out of range"};
  return static_cast<std::int32_t>(v);
}

// args[1] is the folder that follows "add". Returns 2 when it is not a directory, 1 when
// WriteHistory fails, and 0 after writing. --games defaults to 1 and --kind to L.
int Add(const Args& args, std::ostream& out, std::ostream& err) {
  std::filesystem::path folder = args[1];
  if (!std::filesystem::is_directory(folder)) {
    err << "tarnel-lab history add: " << folder.string() << " is not a folder\n";
    return 2;
  }
  if (!FindFlag(args, "--name") || !FindFlag(args, "--result") || !FindFlag(args, "--rating")) {
    throw UsageError{"needs --name, --result and --rating"};
  }
  HisStr record;
  record.HName = Utf8ToCp1251(FlagValue(args, "--name", ""));
  record.HRes = Int32Flag(args, "--result", 0);
  record.HKon = Int32Flag(args, "--games", 1);
  std::string ratingText = FlagValue(args, "--rating", "");
  std::optional<double> rating = fixed::ParseDecimal(ratingText);
  // A rating that fixed::ParseDecimal cannot read stops the command before any file is touched.
  if (!rating) throw UsageError{"--rating needs a number, not '" + ratingText + "'"};
  record.HRei = *rating;
  record.Ac = KindOf(FlagValue(args, "--kind", "L"));
  std::string dateFormat = FlagValue(args, "--date-format", std::string(kDefaultShortDateFormat));

  PosixFileSystem fs;
  // The single record is passed as a one-element span, stamped with the current local time and the
  // chosen date format.
  HistoryWriteResult written =
      WriteHistory(fs, folder, std::span<const HisStr>(&record, 1), LocalNow(), dateFormat);
  // This is printed before the Ok check, so a kept damaged copy is reported even when the write
  // then fails.
  if (written.DamagedCopy)
    out << EnglishWords(rows::kDamagedHistoryKept) << " " << written.DamagedCopy->string() << "\n";
  if (!written.Ok) {
    err << MessageText(*written.Message, EnglishWords) << "\n";
    return 1;
  }
  // The printed path is rebuilt from the folder and the file number that WriteHistory reports.
  out << "wrote " << HistoryFilePath(folder, written.FileNumber).string() << "\n";
  return 0;
}

int RunHistory(const Args& args, std::ostream& out, std::ostream& err) {
  const std::string& action = Positional(args, 0, "show FILE or add FOLDER ...");
  // Both positionals are demanded before dispatch. Only the wording of the second depends on
  // whether the action is "add".
  const std::string& place = Positional(args, 1, action == "add" ? "a folder" : "a history file");
  if (action == "show") return Show(place, out);
  if (action == "add") return Add(args, out, err);
  throw UsageError{"unknown history command '" + action + "'"};
}

Registrar history("history",
                  "history show FILE | history add FOLDER --name TEXT --result N --rating X "
                  "[--kind L|A|T|N] [--games N] [--date-format F]",
                  RunHistory);

}  // namespace
}  // namespace tarnel::lab
