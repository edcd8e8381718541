// The servers' configuration files: "key = value" lines, "#" starts a comment line, and
// "[name]" opens a section that holds the lines below it. Both servers read their files through
// this one splitter, so a host can keep every setting of the club in one file.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tarnel::host {

struct ConfigLine {
  std::string_view Section;  // empty before the first "[name]"
  std::string_view Key;
  std::string_view Value;
  int Number = 0;  // from 1, for messages
};

// The setting lines of `text`, views into it. Nothing, with `error` as "line N: bad ...", when a
// line is neither a comment, a section nor a setting, a section name is not lower-case letters,
// digits and "_", or a line holds a control character.
std::optional<std::vector<ConfigLine>> SplitConfigLines(std::string_view text, std::string& error);

// "line N: bad KEY", the message for a setting its reader refuses.
std::string BadSetting(const ConfigLine& line);

// A whole decimal number within min..max, nothing around it.
std::optional<int> ConfigInteger(std::string_view value, int min, int max);
// yes/on/true/1 or no/off/false/0.
std::optional<bool> ConfigFlag(std::string_view value);

}  // namespace tarnel::host
