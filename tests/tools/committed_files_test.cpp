// What the repository may hold: no file over 1 MB, and no PNG, JPEG or GIF outside the tests'
// fixture folders, since every picture the program shows is drawn by code at build time.
#include <gtest/gtest.h>
#include <stdio.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "temp_folder.h"

namespace tarnel {
namespace {

namespace fs = std::filesystem;

constexpr std::uintmax_t kLargestFile = 1 << 20;

// tests/<anything>/data/... and tests/<anything>/fixtures/...: small inputs a test reads.
bool InTestFixtures(const fs::path& file) {
  auto part = file.begin();
  if (part == file.end() || *part != "tests") return false;
  for (; part != file.end() && std::next(part) != file.end(); ++part)
    if (*part == "data" || *part == "fixtures") return true;
  return false;
}

bool PictureByName(const fs::path& file) {
  std::string ext = file.extension().string();
  std::transform(ext.begin(), ext.end(), ext.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return ext == ".png" || ext == ".jpg" || ext == ".jpeg" || ext == ".gif";
}

bool PictureByContent(const fs::path& file) {
  std::array<char, 8> head{};
  std::ifstream(file, std::ios::binary).read(head.data(), head.size());
  const std::string start(head.data(), head.size());
  return start == "\x89PNG\r\n\x1A\n" || start.rfind("\xFF\xD8\xFF", 0) == 0 ||
         start.rfind("GIF87a", 0) == 0 || start.rfind("GIF89a", 0) == 0;
}

// Why `file` (relative to `tree`) may not be committed, or "" when it may.
std::string Objection(const fs::path& tree, const fs::path& file) {
  std::error_code ec;
  const fs::file_status status = fs::symlink_status(tree / file, ec);
  if (ec || !fs::is_regular_file(status)) return "";  // a link, or deleted and not yet staged
  const std::uintmax_t size = fs::file_size(tree / file, ec);
  if (!ec && size > kLargestFile) return "over 1 MB (" + std::to_string(size) + " bytes)";
  if (!InTestFixtures(file) && (PictureByName(file) || PictureByContent(tree / file)))
    return "a picture outside the test fixtures (artwork is drawn by code)";
  return "";
}

// The output of a shell command and whether it succeeded.
std::optional<std::string> Output(const std::string& command) {
  FILE* pipe = ::popen(command.c_str(), "r");
  if (!pipe) return std::nullopt;
  std::string text;
  std::array<char, 4096> chunk{};
  for (std::size_t n; (n = std::fread(chunk.data(), 1, chunk.size(), pipe)) > 0;)
    text.append(chunk.data(), n);
  if (::pclose(pipe) != 0) return std::nullopt;
  return text;
}

std::string Quoted(const fs::path& path) {
  std::string quoted = "'";
  for (char c : path.string())
    quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

// The files git tracks in `tree`, or nothing when `tree` is not the top of a git checkout (a
// source archive) or git is not there.
std::optional<std::vector<fs::path>> TrackedFiles(const fs::path& tree) {
  const auto top = Output("git -C " + Quoted(tree) + " rev-parse --show-toplevel 2>/dev/null");
  std::error_code ec;
  if (!top || !fs::equivalent(top->substr(0, top->find('\n')), tree, ec)) return std::nullopt;
  const auto listed = Output("git -C " + Quoted(tree) + " ls-files -z 2>/dev/null");
  if (!listed) return std::nullopt;
  std::vector<fs::path> files;
  for (std::size_t at = 0, end; (end = listed->find('\0', at)) != std::string::npos; at = end + 1)
    files.emplace_back(listed->substr(at, end - at));
  return files;
}

TEST(CommittedFiles, NoLargeFileAndNoPictureOutsideTheTestFixtures) {
  const fs::path tree = TARNEL_SOURCE_DIR;
  const auto files = TrackedFiles(tree);
  if (!files) GTEST_SKIP() << tree << " is not a git checkout";
  ASSERT_FALSE(files->empty());
  int refused = 0;
  for (const fs::path& file : *files) {
    const std::string why = Objection(tree, file);
    if (why.empty()) continue;
    if (++refused <= 20) ADD_FAILURE() << file.string() << ": " << why;
  }
  EXPECT_EQ(refused, 0) << "files that should not be committed";
}

// The rule itself, on files made here.
TEST(CommittedFiles, PicturesAreKnownByNameAndByContentAndLargeFilesBySize) {
  const testing::TempFolder tree("tarnel-committed");
  const struct {
    std::string Path;
    std::string Bytes;
    bool Refused;
  } cases[] = {
      {"src/ui/painting/felt.cpp", "// draws the felt\n", false},
      {"resources/Felt.PNG", "not really a picture", true},
      {"resources/photo.JPEG", "", true},
      {"resources/moving.gif", "", true},
      {"docs/notes.txt", std::string("\x89PNG\r\n\x1A\n", 8) + "IHDR", true},
      {"docs/scan.bin", "\xFF\xD8\xFF\xE0", true},
      {"docs/old.dat", "GIF89a....", true},
      {"tests/platform/data/tiny.png", std::string("\x89PNG\r\n\x1A\n", 8), false},
      {"tests/ui/fixtures/broken.GIF", "GIF8", false},
      {"tests/data.png", "", true},        // a file named like a fixture folder is not one
      {"tools/data/sheet.png", "", true},  // fixtures live under tests/
      {"tests/core/data/big.txt", std::string(kLargestFile + 1, 'x'), true},
      {"tests/core/data/just.txt", std::string(kLargestFile, 'x'), false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Path);
    fs::create_directories((tree / c.Path).parent_path());
    std::ofstream(tree / c.Path, std::ios::binary) << c.Bytes;
    EXPECT_EQ(!Objection(tree.path(), c.Path).empty(), c.Refused) << Objection(tree.path(), c.Path);
  }
  // A link is judged by what it points to where that is committed, not twice.
  fs::create_symlink("Felt.PNG", tree / "resources/link.png");
  EXPECT_EQ(Objection(tree.path(), "resources/link.png"), "");
}

}  // namespace
}  // namespace tarnel
