/*
 * Tests the option helpers that hold no widgets. One helper maps a back set and the current item
 * to the offered back-mode items, another maps dialog-design list items to Settings fields and
 * back, and a third pair reads and writes the expert-opponent flag in its own file. The first two
 * take plain values or a Settings and are checked directly. The file tests go through a
 * PosixFileSystem in a temporary folder that each test creates and then removes.
 */
#include "ui/options/options_model.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/file_system.h"
#include "temp_folder.h"
#include "ui/settings/settings.h"

namespace tarnel {
namespace {

TEST(BackModes, RandomOnlySetsForceRandomAndTheOthersNeverOfferIt) {
  struct Case {
    int BackSet;
    int Current;
    int Item;
    bool Enabled[3];
  };
  // Sets 0, 7 and 12 offer items 0 and 1 and keep the current item unless it was 2, which falls
  // back to 0. Sets 8 and 11 offer only item 2 and move to it.
  const Case cases[] = {
      {0, 0, 0, {true, true, false}},  {7, 1, 1, {true, true, false}},
      {12, 2, 0, {true, true, false}},  // "Random" left over from a series falls back
      {8, 0, 2, {false, false, true}}, {11, 1, 2, {false, false, true}},
  };
  for (const Case& c : cases) {
    const BackModeChoice choice = BackModesAfterChange(c.BackSet, c.Current);
    EXPECT_EQ(choice.Item, c.Item) << c.BackSet;
    for (int i = 0; i < 3; ++i)
      EXPECT_EQ(choice.Enabled[i], c.Enabled[i]) << c.BackSet << " " << i;
  }
  // On opening, the flag picks item 1 for the ordinary set 3, while set 9 lands on item 2.
  EXPECT_EQ(BackModesOnOpening(3, true).Item, 1);
  EXPECT_EQ(BackModesOnOpening(9, false).Item, 2);
}

TEST(DialogDesignList, ItemsMapBothWaysAndPurpleKeepsTheGrayChoice) {
  // List items 0, 1 and 2 stand for gray designs 2, 1 and 3, so the mapping is not the identity.
  const std::pair<int, int> grays[] = {{0, 2}, {1, 1}, {2, 3}};
  for (const auto& [item, design] : grays) {
    Settings s;
    s.PurpleDialogs = true;
    SetDialogDesignItem(s, item);
    EXPECT_FALSE(s.PurpleDialogs);
    EXPECT_EQ(s.DialogDesign, design);
    EXPECT_EQ(DialogDesignItem(s), item);
  }
  // Item 3 sets only the purple flag and keeps design number 3. Item 3 therefore reads back
  // through the flag, not through the number, which gray item 2 shares.
  Settings s;
  s.DialogDesign = 3;
  SetDialogDesignItem(s, 3);
  EXPECT_TRUE(s.PurpleDialogs);
  EXPECT_EQ(s.DialogDesign, 3);
  EXPECT_EQ(DialogDesignItem(s), 3);
}

// Each test gets a fresh temporary folder, so a file left by one test never reaches the next.
class ExpertOptionFile : public ::testing::Test {
 protected:
  void SetUp() override { folder_ = testing::MakeTempFolder("tarnel-expert"); }
  void TearDown() override { std::filesystem::remove_all(folder_); }
  std::filesystem::path folder_;
  PosixFileSystem fs_;
};

TEST_F(ExpertOptionFile, RoundTripsBesideTheSettingsAndLeavesTheSettingsFileAlone) {
  const std::filesystem::path file = ExpertOptionPath(folder_);
  EXPECT_EQ(file.filename(), "Tarnel.expert");
  EXPECT_FALSE(ReadExpertOption(fs_, file));  // missing: off
  ASSERT_TRUE(WriteExpertOption(fs_, file, true).Ok());
  EXPECT_TRUE(ReadExpertOption(fs_, file));
  ASSERT_TRUE(WriteExpertOption(fs_, file, false).Ok());
  EXPECT_FALSE(ReadExpertOption(fs_, file));
  // The flag lives in its own file; writing it never creates the settings file.
  EXPECT_FALSE(std::filesystem::exists(folder_ / SettingsFileName));
}

TEST_F(ExpertOptionFile, DamagedContentsReadAsOff) {
  const std::filesystem::path file = ExpertOptionPath(folder_);
  // Only a lone "1" counts as on. "0", other numbers, words and empty or odd bytes all read as
  // off.
  for (const char* bytes : {"", "2\r\n", "10\r\n", "yes", "\x01\xff", "0"}) {
    ASSERT_TRUE(fs_.ReplaceFile(file, bytes).Ok());
    EXPECT_FALSE(ReadExpertOption(fs_, file)) << bytes;
  }
  ASSERT_TRUE(fs_.ReplaceFile(file, "1").Ok());  // without its line end
  EXPECT_TRUE(ReadExpertOption(fs_, file));
  std::filesystem::remove(file);
  // A folder at the file's path must read as off rather than fail.
  std::filesystem::create_directory(file);  // not a file at all
  EXPECT_FALSE(ReadExpertOption(fs_, file));
}

}  // namespace
}  // namespace tarnel
