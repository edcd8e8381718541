// Reading the program's own sources, for tests that hold the code to a rule (rows named through
// word_rows.h, no throwing number conversions): each C++ file with its comments and literals
// blanked, so a rule looks at code only and a match's line number is the source's.
#pragma once

#include <cctype>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <sstream>
#include <string>
#include <vector>

namespace tarnel::testing {

// The source text with comments and the contents of string and character literals blanked out
// (line breaks kept), so what is left is code and a match's line is the source's.
inline std::string CodeOnly(const std::string& source) {
  std::string code = source;
  auto blank = [&](size_t from, size_t to) {
    for (size_t i = from; i < to && i < code.size(); ++i)
      if (code[i] != '\n') code[i] = ' ';
  };
  auto identifierChar = [](char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
  };
  size_t i = 0;
  while (i < code.size()) {
    if (source.compare(i, 2, "//") == 0) {
      size_t end = source.find('\n', i);
      if (end == std::string::npos) end = source.size();
      blank(i, end);
      i = end;
    } else if (source.compare(i, 2, "/*") == 0) {
      size_t end = source.find("*/", i + 2);
      end = end == std::string::npos ? source.size() : end + 2;
      blank(i, end);
      i = end;
    } else if (source.compare(i, 2, "R\"") == 0 &&
               (i == 0 || !identifierChar(source[i - 1]) || source[i - 1] == '8' ||
                source[i - 1] == 'u' || source[i - 1] == 'U' || source[i - 1] == 'L')) {
      size_t open = source.find('(', i + 2);
      if (open == std::string::npos) break;
      std::string close = ")" + source.substr(i + 2, open - i - 2) + "\"";
      size_t end = source.find(close, open);
      end = end == std::string::npos ? source.size() : end + close.size();
      blank(i + 2, end - 1);
      i = end;
    } else if (source[i] == '"' ||
               (source[i] == '\'' && (i == 0 || !identifierChar(source[i - 1])))) {
      // A quote right after a digit or letter is a digit separator, not a character literal.
      const char quote = source[i];
      size_t end = i + 1;
      while (end < source.size() && source[end] != quote && source[end] != '\n')
        end += source[end] == '\\' ? 2 : 1;
      blank(i + 1, end);
      i = end + 1;
    } else {
      ++i;
    }
  }
  return code;
}

struct SourceFile {
  std::string Name;  // relative to the source tree
  std::string Text;
};

// Every C++ file (.cpp, .h) under the named folders of the source tree `top`.
inline std::vector<SourceFile> CodeFiles(const std::filesystem::path& top,
                                         std::initializer_list<const char*> folders) {
  std::vector<SourceFile> files;
  for (const char* folder : folders) {
    if (!std::filesystem::exists(top / folder)) continue;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(top / folder)) {
      std::string ext = entry.path().extension().string();
      if (!entry.is_regular_file() || (ext != ".cpp" && ext != ".h")) continue;
      std::ifstream in(entry.path());
      std::stringstream text;
      text << in.rdbuf();
      files.push_back({std::filesystem::relative(entry.path(), top).string(), text.str()});
    }
  }
  return files;
}

}  // namespace tarnel::testing
