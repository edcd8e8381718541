// The club files of a user's data folder kept apart from a read-only installation.
#include "records/installed_club_files.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "records/club_file.h"
#include "temp_folder.h"

namespace tarnel {
namespace {

using testing::TempFolder;

// Reads the whole file as bytes; a missing file gives an empty string.
std::string Read(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

void Write(const std::filesystem::path& path, const std::string& bytes) {
  // The temporary stream writes the bytes and closes the file at the end of the statement.
  std::ofstream(path, std::ios::binary) << bytes;
}

// The installation folder gets fresh club files for both names, each made with its own tag, while
// the data folder lies elsewhere under the same temporary root and starts missing.
class InstalledClubFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    std::filesystem::create_directories(program);
    Write(program / kClubFileName, NewClubFile("LOC"));
    Write(program / kNetClubFileName, NewClubFile("NET"));
  }

  TempFolder temp{"tarnel-installed"};
  const std::filesystem::path program = temp / "lib" / "Tarnel";
  const std::filesystem::path data = temp / "share" / "tarnel" / "Tarnel";
  PosixFileSystem files;
};

TEST_F(InstalledClubFiles, TheFirstStartMakesTheFolderAndCopiesBothFiles) {
  // Both files are copied byte for byte, and each copy passes VerifyClubFile and opens writable.
  ASSERT_TRUE(CopyInstalledClubFiles(files, program, data));
  for (const char* name : {kClubFileName, kNetClubFileName}) {
    EXPECT_EQ(Read(data / name), Read(program / name)) << name;
    ClubState state;
    EXPECT_TRUE(VerifyClubFile(files, data / name, state).Ok) << name;
    EXPECT_FALSE(state.ClubReadOnly) << name;
  }
}

TEST_F(InstalledClubFiles, OnlyAMissingFileIsCopiedAgain) {
  struct Case {
    const char* Name;
    std::string UserBytes;  // empty: the user's copy is missing
  };
  // A valid club file that differs from the installed one: a member line is replaced and the
  // checksum recomputed, as after real play.
  const std::string played = [] {
    ClubLines lines = ParseClubFile(NewClubFile("LOC")).Lines;
    lines[0] = BuildMemberLine("Vera                ", 1.5, 3, 150, EncodePassword("pw"));
    UpdateClubChecksum(lines);
    return SerializeClubFile(lines);
  }();
  std::string damaged = played;
  // Changing byte 2 breaks the checksum; the test still expects this damaged copy to be left as it
  // is.
  damaged[2] = damaged[2] == 'r' ? 's' : 'r';
  for (const Case& c : {Case{kClubFileName, ""}, Case{kNetClubFileName, ""},
                        Case{kClubFileName, played}, Case{kNetClubFileName, damaged}}) {
    // Each case starts from a freshly copied data folder and then removes or replaces one file.
    // The second copy must restore only a missing file and keep a user's file, valid or damaged,
    // unchanged.
    std::filesystem::remove_all(data);
    ASSERT_TRUE(CopyInstalledClubFiles(files, program, data));
    if (c.UserBytes.empty())
      std::filesystem::remove(data / c.Name);
    else
      Write(data / c.Name, c.UserBytes);
    ASSERT_TRUE(CopyInstalledClubFiles(files, program, data)) << c.Name;
    EXPECT_EQ(Read(data / c.Name), c.UserBytes.empty() ? Read(program / c.Name) : c.UserBytes)
        << c.Name;
  }
}

TEST_F(InstalledClubFiles, OneFolderForBothIsLeftAlone) {
  std::filesystem::remove(program / kNetClubFileName);
  // When the data folder is the installation folder or empty, nothing is copied and the call still
  // succeeds, even with a file missing.
  EXPECT_TRUE(CopyInstalledClubFiles(files, program, program));
  EXPECT_TRUE(CopyInstalledClubFiles(files, program, {}));
  // The start-up check still finds it missing and ends the program.
  EXPECT_FALSE(std::filesystem::exists(program / kNetClubFileName));
}

TEST_F(InstalledClubFiles, AFailedCopyIsSaidAndLeftToTheStartUpCheck) {
  // The installation lacks a file; then the data folder cannot be made (a file stands there).
  std::filesystem::remove(program / kNetClubFileName);
  // A missing installed file makes the call fail, yet the other file is still copied.
  EXPECT_FALSE(CopyInstalledClubFiles(files, program, data));
  EXPECT_TRUE(std::filesystem::exists(data / kClubFileName));
  EXPECT_FALSE(std::filesystem::exists(data / kNetClubFileName));

  std::filesystem::remove_all(data);
  // With a plain file where the data folder belongs, copying fails and the club file then fails
  // verification.
  Write(data, "not a folder");
  EXPECT_FALSE(CopyInstalledClubFiles(files, program, data));
  ClubState state;
  const RecordsResult verified = VerifyClubFile(files, data / kClubFileName, state);
  EXPECT_FALSE(verified.Ok);
}

}  // namespace
}  // namespace tarnel
