// Where the program writes: beside itself when its folder may be written, else in the user's
// data folder; and the probe that tells the two apart, for root as well.
#include "platform/program_folders.h"

#include <gtest/gtest.h>

#include <fstream>

#include "read_only_folder.h"
#include "temp_folder.h"

namespace tarnel {
namespace {

using testing::ReadOnlyFolder;
using testing::TempFolder;

// Each case passes both variables as raw C strings, with nullptr for an unset one, so the table
// covers unset, empty, relative and absolute values of each; an empty expected path means no data
// home could be found at all.
TEST(UserDataHome, FollowsTheBaseDirectoryRules) {
  struct Case {
    const char* Xdg;
    const char* Home;
    const char* Expected;
  };
  for (const Case c : {
           Case{"/srv/data", "/home/ann", "/srv/data"},
           Case{nullptr, "/home/ann", "/home/ann/.local/share"},
           Case{"", "/home/ann", "/home/ann/.local/share"},
           Case{"data", "/home/ann", "/home/ann/.local/share"},  // relative: ignored
           Case{nullptr, "ann", ""},
           Case{nullptr, nullptr, ""},
           Case{"/srv/data", nullptr, "/srv/data"},
       }) {
    EXPECT_EQ(UserDataHome(c.Xdg, c.Home), std::filesystem::path(c.Expected))
        << (c.Xdg ? c.Xdg : "(unset)") << " " << (c.Home ? c.Home : "(unset)");
  }
}

// Writable is handed in directly, so only the choice is tested here, not the probe; the program
// path is never looked at on disk.
TEST(ChooseProgramFolders, WritesBesideAWritableFolderElseInTheUsersFolder) {
  const std::filesystem::path program = "/usr/lib/tarnel/Tarnel";
  struct Case {
    bool Writable;
    const char* DataHome;
    const char* Data;
  };
  for (const Case c : {
           Case{true, "/home/ann/.local/share", "/usr/lib/tarnel/Tarnel"},
           Case{false, "/home/ann/.local/share", "/home/ann/.local/share/tarnel/Tarnel"},
           Case{false, "", "/usr/lib/tarnel/Tarnel"},  // nowhere else to go
       }) {
    // The third case shows that an empty data home falls back to the program folder even though
    // that folder is not writable.
    const ProgramFolders folders = ChooseProgramFolders(program, c.Writable, c.DataHome);
    EXPECT_EQ(folders.Program, program);
    EXPECT_EQ(folders.Data, std::filesystem::path(c.Data)) << c.Writable << " " << c.DataHome;
  }
}

// The probe has to leave the folder empty again, so whatever it creates to test writing must be
// removed. A plain file, a missing path and /proc all give false.
TEST(FolderWritable, MakesAFileToKnowAndLeavesNothingBehind) {
  TempFolder temp("tarnel-probe");
  EXPECT_TRUE(FolderWritable(temp.path()));
  EXPECT_TRUE(std::filesystem::is_empty(temp.path()));

  std::ofstream(temp / "file") << "x";
  EXPECT_FALSE(FolderWritable(temp / "file"));     // a file where the folder should be
  EXPECT_FALSE(FolderWritable(temp / "missing"));  // no folder at all
  // A folder no one may add a file to, root included, whatever access() says.
  EXPECT_FALSE(FolderWritable("/proc"));
}

// When ReadOnlyFolder cannot take effect the test skips rather than passes. The parent staying
// writable shows the probe judges the named folder only.
TEST(FolderWritable, SeesAReadOnlyFolderEvenForRoot) {
  TempFolder temp("tarnel-probe");
  std::filesystem::create_directory(temp / "Tarnel");
  ReadOnlyFolder readOnly(temp / "Tarnel");
  if (!readOnly.Made()) GTEST_SKIP() << "this file system cannot make a folder read-only for root";
  EXPECT_FALSE(FolderWritable(temp / "Tarnel"));
  EXPECT_TRUE(FolderWritable(temp.path()));
}

// create_directories leaves the program folder writable, so Data first equals Program. Once it is
// read-only, Data moves to the XDG folder plus tarnel/Tarnel, or to home/.local/share when XDG is
// unset. Neither xdg nor home is ever created, so the choice does not need them to exist.
TEST(FindProgramFolders, AnInstalledFolderSendsTheDataToXdgDataHome) {
  TempFolder temp("tarnel-folders");
  const std::filesystem::path program = temp / "lib" / "tarnel" / "Tarnel";
  std::filesystem::create_directories(program);
  // The strings are kept in named variables so that their c_str() pointers stay valid across all
  // three FindProgramFolders calls.
  const std::string xdg = (temp / "xdg").string();
  const std::string home = (temp / "home").string();

  const ProgramFolders portable = FindProgramFolders(program, xdg.c_str(), home.c_str());
  EXPECT_EQ(portable.Data, program);

  ReadOnlyFolder readOnly(program);
  if (!readOnly.Made()) GTEST_SKIP() << "this file system cannot make a folder read-only for root";
  const ProgramFolders installed = FindProgramFolders(program, xdg.c_str(), home.c_str());
  EXPECT_EQ(installed.Program, program);
  EXPECT_EQ(installed.Data, temp / "xdg" / "tarnel" / "Tarnel");
  EXPECT_EQ(FindProgramFolders(program, nullptr, home.c_str()).Data,
            temp / "home" / ".local" / "share" / "tarnel" / "Tarnel");
}

}  // namespace
}  // namespace tarnel
