/*
 * Tests the user file kept in the folder above the program folder. It holds a fixed header line,
 * the nick and an enciphered password, separated by line breaks. Reading reports Missing, Read,
 * Damaged or Unreadable. Saving refuses bad input or a failing write and leaves the old file
 * untouched, and deleting succeeds even when no file is there.
 */
#include "online/user_file.h"

#include <gtest/gtest.h>

#include "platform/file_system_test_support.h"

namespace tarnel {
namespace {

using testing::FaultyFileSystem;
using testing::ReadBytes;
using testing::TempFolder;
using testing::WriteBytes;

TEST(UserFile, LiesAboveTheProgramFolder) {
  // A trailing separator on the program folder does not change which parent is used.
  EXPECT_EQ(UserFilePath("/games/Tarnel"), std::filesystem::path("/games/QelUser.qel"));
  EXPECT_EQ(UserFilePath("/games/Tarnel/"), std::filesystem::path("/games/QelUser.qel"));
}

TEST(UserFile, PasswordsComeBackAsTheyWereAndNeverStandInPlain) {
  TempFolder folder;
  FaultyFileSystem files;
  const std::filesystem::path path = folder / "QelUser.qel";
  // The passwords include spaces, the separator signs, non-ASCII bytes and a twelve-character one,
  // to check that every one of them comes back unchanged.
  for (const std::string pw :
       {"abcd", "pass word", "a#b$c", " #$ ", "\xCF\xE0\xF0\xEE\xEB\xFC", "abcdefghijkl"}) {
    ASSERT_TRUE(SaveUserFile(files, path, "vera", EncipherPassword(pw)));
    const std::string bytes = ReadBytes(path);
    EXPECT_EQ(bytes.find(pw), std::string::npos) << pw;
    // The header line and the nick are written in plain text with CR LF endings.
    EXPECT_EQ(bytes.rfind("Qel User File\r\nvera\r\n", 0), 0u);
    const UserFileContent read = ReadUserFile(files, path);
    ASSERT_TRUE(read.Ok()) << pw;
    EXPECT_EQ(read.Nick, "vera");
    EXPECT_EQ(DecipherPassword(read.PwC), pw);
  }
  // For logging in, spaces, # and $ are each replaced by a dash.
  EXPECT_EQ(PasswordForLogIn("a b#c$d"), "a-b-c-d");
}

TEST(UserFile, DamagedOrMissingFilesGiveAClearResult) {
  TempFolder folder;
  FaultyFileSystem files;
  const std::filesystem::path path = folder / "QelUser.qel";
  EXPECT_EQ(ReadUserFile(files, path).Status, UserFileStatus::Missing);

  const std::string pwc = EncipherPassword("abcd");
  struct Case {
    std::string Bytes;
    UserFileStatus Status;
  };
  // Bare LF line ends and a missing final line end are both accepted. The header must match in
  // case, the nick must not be empty, and the third line must decipher in full.
  const Case cases[] = {
      {"Qel User File\r\nvera\r\n" + pwc + "\r\n", UserFileStatus::Read},
      {"Qel User File\nvera\n" + pwc, UserFileStatus::Read},
      {"", UserFileStatus::Damaged},
      {"Qel User File\r\nvera\r\n", UserFileStatus::Damaged},
      {"QEL USER FILE\r\nvera\r\n" + pwc + "\r\n", UserFileStatus::Damaged},
      {"Qel User File\r\n\r\n" + pwc + "\r\n", UserFileStatus::Damaged},
      {"Qel User File\r\nvera\r\nnot a cipher\r\n", UserFileStatus::Damaged},
      {"Qel User File\r\nvera\r\n" + pwc.substr(1) + "\r\n", UserFileStatus::Damaged},
      {std::string(8000, 'x'), UserFileStatus::Unreadable},
      {std::string("Qel User File\r\n\0\0\0", 18), UserFileStatus::Damaged},
  };
  for (const Case& c : cases) {
    WriteBytes(path, c.Bytes);
    EXPECT_EQ(ReadUserFile(files, path).Status, c.Status) << c.Bytes.substr(0, 40);
  }
  std::filesystem::remove(path);
  // A folder standing where the file should be gives Unreadable, not Damaged.
  std::filesystem::create_directory(path);
  EXPECT_EQ(ReadUserFile(files, path).Status, UserFileStatus::Unreadable);
}

TEST(UserFile, AFailedSaveKeepsTheOldFileAndDeleteRemovesIt) {
  TempFolder folder;
  FaultyFileSystem files;
  const std::filesystem::path path = folder / "QelUser.qel";
  ASSERT_TRUE(SaveUserFile(files, path, "vera", EncipherPassword("abcd")));
  const std::string before = ReadBytes(path);
  // With writes failing, the save reports false and the earlier bytes stay as they were.
  files.FailWrites = true;
  EXPECT_FALSE(SaveUserFile(files, path, "anna", EncipherPassword("wxyz")));
  EXPECT_EQ(ReadBytes(path), before);
  files.FailWrites = false;
  // A nick holding a line break is refused before anything is written.
  EXPECT_FALSE(SaveUserFile(files, path, "an\r\nna", EncipherPassword("wxyz")));
  EXPECT_EQ(ReadBytes(path), before);
  EXPECT_TRUE(DeleteUserFile(files, path));
  EXPECT_FALSE(std::filesystem::exists(path));
  EXPECT_TRUE(DeleteUserFile(files, path));  // already gone
}

}  // namespace
}  // namespace tarnel
