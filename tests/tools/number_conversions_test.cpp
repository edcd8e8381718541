// Numbers in files, wire messages and command lines are read through core/number_text.h, which
// answers bad text with an empty optional. std::sto* throw on it (one hand-edited settings file
// ended the program that way) and the C ato* read it as 0 or worse; neither may come back.
#include <gtest/gtest.h>

#include <algorithm>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "source_scan.h"

namespace tarnel {
namespace {

// Lines (1-based) that call a throwing or unchecked conversion, outside comments and texts.
std::vector<int> LinesWithBareConversions(const std::string& source) {
  static const std::regex kCall(R"(\b(sto(i|l|ul|ll|ull|f|d|ld)|ato(i|l|ll|f))\s*\()");
  const std::string code = testing::CodeOnly(source);
  std::set<int> lines;
  for (std::sregex_iterator m(code.begin(), code.end(), kCall), end; m != end; ++m)
    lines.insert(1 +
                 static_cast<int>(std::count(code.begin(), code.begin() + m->position(), '\n')));
  return {lines.begin(), lines.end()};
}

TEST(NumberConversions, TheScanFindsEveryThrowingOrUncheckedCall) {
  EXPECT_EQ(
      LinesWithBareConversions("int a = std::stoi(text);\n"
                               "auto b = std::stoul (port) > 65535;\n"
                               "using namespace std; long c = stol(s, &used);\n"
                               "double d = std::stod(cell);\n"
                               "int e = std::atoi(port.c_str());\n"
                               "long long f = atoll(p);\n"
                               "try { g = std::stoull(PQgetvalue(r, 0, 0)); } catch (...) {}\n"),
      (std::vector<int>{1, 2, 3, 4, 5, 6, 7}));
  // Comments, texts and names that merely contain the letters are not calls.
  EXPECT_EQ(LinesWithBareConversions("// std::stoi(text) would throw here\n"
                                     "/* atoi(x) */ s = \"std::stod(cell)\";\n"
                                     "auto v = ParseInteger<int>(text); Restore(x); stoid = 1;\n"
                                     "int histoi(int); x = std::strtol(p, &end, 10);\n"),
            std::vector<int>{});
}

// The program, its servers and tools, and the build's generators.
TEST(NumberConversions, NoSourceCallsAThrowingOrUncheckedConversion) {
  const auto files = testing::CodeFiles(TARNEL_SOURCE_DIR, {"src", "server", "tools", "resources"});
  EXPECT_GT(files.size(), 50u);  // the sources were really read
  for (const testing::SourceFile& file : files) {
    for (int line : LinesWithBareConversions(file.Text)) {
      ADD_FAILURE() << file.Name << ":" << line
                    << ": a std::sto* or ato* call; read numbers with core/number_text.h";
    }
  }
}

}  // namespace
}  // namespace tarnel
