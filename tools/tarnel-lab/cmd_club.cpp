// club: show a club file in readable form, or write a fresh installation club file.
#include <filesystem>
#include <iomanip>
#include <iostream>

#include "command.h"
#include "ui/words/word_table.h"
#include "core/cp1251.h"
#include "platform/file_system.h"
#include "records/club_file.h"

namespace tarnel::lab {
namespace {

// The tool speaks English.
std::string EnglishWords(int row) { return std::string(Word(row, kEnglish)); }

// Checks the file first. When it fails the check, prints the message and the parser's reason, read
// from at most the first 64 KiB, and returns 1. Only a file that passes is read again as lines for
// the listing.
int Show(const std::string& file, std::ostream& out) {
  PosixFileSystem fs;
  ClubState state;
  RecordsResult verified = VerifyClubFile(fs, file, state);
  if (!verified.Ok) {
    out << MessageText(*verified.Message, EnglishWords) << "\n";
    if (FileRead read = fs.ReadFile(file, 1 << 16, Oversize::kKeepStart)) {
      out << "reason: " << ParseClubFile(read.Bytes).Reason << "\n";
    }
    return 1;
  }
  // A file can pass the check and still carry a message; it is printed and the listing goes on.
  if (verified.Message) out << MessageText(*verified.Message, EnglishWords) << "\n";
  std::optional<ClubLines> lines = ReadClubFile(fs, file);
  if (!lines) {  // changed between the two reads
    out << MessageText({RecordsMessageKind::IncorrectFile, file}, EnglishWords) << "\n";
    return 1;
  }
  out << file << ": intact, label \"" << Cp1251ToUtf8(state.InstallationLabel) << "\""
      << (state.ClubReadOnly ? ", read-only" : "") << "\n\nmembers:\n";
  // Member slot N is line N-1; the top-ten entries follow the member lines.
  for (int slot = 1; slot <= kMemberSlots; ++slot) {
    const std::string& line = (*lines)[slot - 1];
    out << "  " << slot << ". ";
    if (IsEmptySlot(line)) {
      out << "(empty)\n";
      continue;
    }
    // A member whose password text does not decode is still listed, with a note.
    out << Cp1251ToUtf8(MemberName(line)) << "  rating " << MemberRatingText(line) << "  games "
        << MemberGamesText(line) << "  score " << MemberScoreText(line)
        << (DecodePassword(MemberPasswordText(line)) ? "" : "  (password unreadable)") << "\n";
  }
  out << "\ntop ten:\n";
  for (int place = 1; place <= kTopTenPlaces; ++place) {
    // Place 1 is line kMemberSlots, the first line after the members.
    const std::string& entry = (*lines)[kMemberSlots + place - 1];
    out << std::setw(4) << place << ". " << Cp1251ToUtf8(TopTenName(entry)) << "  "
        << TopTenScore(entry) << "\n";
  }
  return 0;
}

// Without --label, the label follows the extension: "x.net" gets "NET", any other name "LOC".
int New(const Args& args, std::ostream& out, std::ostream& err) {
  // RunClub has already asked for this positional, so it is present here.
  std::string file = args[1];
  std::string label = FlagValue(args, "--label", "");
  if (label.empty()) {
    label = std::filesystem::path(file).extension() == ".net" ? "NET" : "LOC";
  }
  // The length is counted in CP1251 bytes, so three Cyrillic letters pass even though they take
  // six bytes in UTF-8.
  if (Utf8ToCp1251(label).size() != 3) throw UsageError{"--label needs three characters"};
  PosixFileSystem fs;
  // An existing file without --force gives exit 2; a failed write gives exit 1.
  if (fs.Exists(file) && !FindFlag(args, "--force")) {
    err << "tarnel-lab club new: " << file << " exists (use --force to replace it)\n";
    return 2;
  }
  if (!fs.ReplaceFile(file, NewClubFile(Utf8ToCp1251(label)))) {
    err << MessageText({RecordsMessageKind::DiskWriteError, file}, EnglishWords) << "\n";
    return 1;
  }
  out << "wrote " << file << "\n";
  return 0;
}

// Both positionals are read before the action is chosen, so each action needs a file.
int RunClub(const Args& args, std::ostream& out, std::ostream& err) {
  const std::string& action = Positional(args, 0, "show FILE or new FILE");
  const std::string& file = Positional(args, 1, "a club file");
  if (action == "show") return Show(file, out);
  if (action == "new") return New(args, out, err);
  throw UsageError{"unknown club command '" + action + "'"};
}

Registrar club("club", "club show FILE | club new FILE [--label ABC] [--force]", RunClub);

}  // namespace
}  // namespace tarnel::lab
