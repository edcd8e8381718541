/*
 * Parses the tab-separated flag table into FlagRow records, from text or from a file.
 * ParseFlagTable walks the text line by line, skips blank and "#" lines, splits the rest with
 * SplitTabs and checks all four fields before it keeps a row. The first bad line stops the parse,
 * with an error naming its line number. ReadFlagTable loads the whole file, hands it to
 * ParseFlagTable and puts the file name in front of any error.
 */
#include "flag_table.h"

#include <fstream>
#include <iterator>

#include "core/number_text.h"

namespace tarnel {
namespace {

std::vector<std::string_view> SplitTabs(std::string_view line) {
  std::vector<std::string_view> fields;
  for (std::size_t start = 0;;) {
    const std::size_t tab = line.find('\t', start);
    // When no tab follows, the length npos takes the rest of the line. A trailing tab still yields
    // an empty last field, so "a\t" gives two fields and a line with no tab gives one.
    fields.push_back(line.substr(start, tab == std::string_view::npos ? tab : tab - start));
    if (tab == std::string_view::npos) return fields;
    start = tab + 1;
  }
}

// Only exactly two ASCII letters a-z pass, so upper case and longer codes are rejected.
bool IsCode(std::string_view code) {
  return code.size() == 2 && code[0] >= 'a' && code[0] <= 'z' && code[1] >= 'a' && code[1] <= 'z';
}

}  // namespace

std::optional<std::vector<FlagRow>> ParseFlagTable(std::string_view text, std::string& error) {
  std::vector<FlagRow> rows;
  int lineNumber = 0;
  while (!text.empty()) {
    ++lineNumber;
    const std::size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    // With no newline left, the whole rest is consumed and the loop ends. A final newline leaves
    // the text empty, so it does not count as an extra line.
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    // Drops the carriage return of CRLF files so it does not end up in the name field.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.empty() || line.front() == '#') continue;
    const std::vector<std::string_view> fields = SplitTabs(line);
    // Any field count other than four leaves region empty, and that fails the check below before
    // fields[2] or fields[3] is read.
    const std::optional<int> region =
        fields.size() == 4 ? ParseInteger<int>(fields[0]) : std::nullopt;
    const std::optional<int> index =
        fields.size() == 4 ? ParseInteger<int>(fields[1]) : std::nullopt;
    if (!region || *region < 1 || *region > 6 || !index || *index < 0 || *index > 999 ||
        (fields[2] != "-" && !IsCode(fields[2])) || fields[3].empty()) {
      error = "line " + std::to_string(lineNumber) +
              ": want region 1-6, index 0-999, a two-letter code or \"-\" and a name, "
              "separated by tabs";
      return std::nullopt;
    }
    // "-" is stored as an empty Code.
    rows.push_back({*region, *index, fields[2] == "-" ? std::string() : std::string(fields[2]),
                    std::string(fields[3])});
  }
  return rows;
}

std::optional<std::vector<FlagRow>> ReadFlagTable(const std::filesystem::path& file,
                                                  std::string& error) {
  std::ifstream in(file, std::ios::binary);
  // An unopened stream reads as empty text, so the open check that follows still catches a missing
  // file.
  const std::string text(std::istreambuf_iterator<char>(in), {});
  if (!in.is_open() || in.bad()) {
    error = "cannot read " + file.string();
    return std::nullopt;
  }
  std::optional<std::vector<FlagRow>> rows = ParseFlagTable(text, error);
  if (!rows) error = file.string() + ", " + error;
  return rows;
}

}  // namespace tarnel
