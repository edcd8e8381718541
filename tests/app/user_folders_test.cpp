// The window of an installed program whose folder may not be written: every file it writes goes
// to the user's data folder, which the first start fills with the installation's club files.
#include <gtest/gtest.h>

#include <QPushButton>
#include <fstream>
#include <map>

#include "app/t_form1.h"
#include "app_test_support.h"
#include "platform/file_system.h"
#include "platform/program_folders.h"
#include "platform/sound_cues.h"
#include "records/club_file.h"
#include "records/history_file.h"
#include "records/installed_club_files.h"
#include "temp_folder.h"
#include "ui/messages/user_messages.h"
#include "ui/settings/settings.h"

namespace tarnel {
namespace {

using testing::ProgramFolder;
using testing::Spin;
using testing::TempFolder;

// Reads a whole file through the program's own file layer, capped at 1 << 26 bytes (64 MiB) with
// Oversize::kRefuse for anything larger, so the tests compare file contents the way the program
// itself reads them.
std::string Bytes(const std::filesystem::path& file) {
  PosixFileSystem files;
  return files.ReadFile(file, 1 << 26, Oversize::kRefuse).Bytes;
}

// Every file under a folder, with its size and a hash of its bytes.
std::map<std::string, std::string> Listing(const std::filesystem::path& folder) {
  // Keyed by path relative to the folder, for example "sub/a.txt"; std::map keeps keys ordered, so
  // two listings compare equal exactly when they hold the same files with the same sizes and
  // hashes.
  std::map<std::string, std::string> listing;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
    // Directories and other non-regular entries are skipped, so only a changed, added or removed
    // file alters the listing.
    if (!entry.is_regular_file()) continue;
    const std::string bytes = Bytes(entry.path());
    listing[std::filesystem::relative(entry.path(), folder).string()] =
        std::to_string(bytes.size()) + " bytes, hash " +
        std::to_string(std::hash<std::string>{}(bytes));
  }
  return listing;
}

// Each test gets its own program folder and its own root for the user's folders; the data path is
// derived from both when the fixture is built.
class Installed : public ::testing::Test {
 protected:
  void SetUp() override { testing::App(); }

  // Each call builds a new window and replaces `form`, so a reference returned by an earlier call
  // must not be used after the next one.
  TForm1& Start() {
    ProgramServices services = TestServices(program, messages, cues, files);
    // Pointing the window at the data folder chosen below is what makes it write there and not
    // into the program folder.
    services.DataFolder = data;
    // Every ordinary dialog is rejected at once, so no step waits on a person.
    services.RunDialog = [](QDialog&) { return int(QDialog::Rejected); };
    // The player dialog answers as a new player, "Vera" with password "pw" typed twice and no
    // stored password; a refused verdict admits nobody.
    services.RunPlayerDialog = [](const PlayerDialogInput& input,
                                  std::optional<std::string>& typed) {
      typed = "Vera";
      PlayerDialogVerdict v = ConfirmPlayerDialog(input, {"Vera", "pw", "pw"}, std::string());
      return v.Accepted ? std::optional<Admission>(v.Admitted) : std::nullopt;
    };
    form = std::make_unique<TForm1>(services);
    form->show();
    Spin();
    return *form;
  }

  ProgramFolder program{"Tarnel"};
  TempFolder xdg{"tarnel-xdg"};
  // As main decides it for a program folder that may not be written.
  const std::filesystem::path data = ChooseProgramFolders(program.path(), false, xdg.path()).Data;
  PosixFileSystem files;
  RecordedMessages messages;
  RecordedSoundCues cues;
  // Resetting it destroys the window, which the loop in the second test does between its cases.
  std::unique_ptr<TForm1> form;
};

TEST_F(Installed, AGameAndItsSettingsAreKeptInTheUsersFolderAndTheProgramFolderIsUntouched) {
  // Snapshot taken before the window starts, for the check at the end that the program folder is
  // unchanged.
  const auto installed = Listing(program.path());
  // The user's settings, read from the user's folder: no card flights, to keep the game short.
  Settings settings;
  settings.FlyCards = false;
  // The settings are written into the data folder before the window starts, so FlyCards being
  // false afterwards shows they were read from there.
  std::filesystem::create_directories(data);
  std::ofstream(data / SettingsFileName, std::ios::binary) << SettingsFileBytes(settings);
  TForm1& window = Start();
  EXPECT_FALSE(window.Session().settings.FlyCards);
  EXPECT_TRUE(messages.shown.empty());
  ASSERT_EQ(window.ExitStatus(), 0);
  // The data folder sits two levels below the user root, under "tarnel" and then "Tarnel".
  EXPECT_EQ(data, xdg / "tarnel" / "Tarnel");
  for (const char* name : {kClubFileName, kNetClubFileName})
    EXPECT_EQ(Bytes(data / name), program.Read(name)) << name;

  window.LeaveTitle();
  QTest::mouseClick(window.NewPlayerButton(), Qt::LeftButton);
  ASSERT_TRUE(window.Session().screen.GameActive());
  // The predicate never returns true, so the game is played until it is over.
  testing::PlayUntil(window, [] { return false; });
  ASSERT_TRUE(window.Table().State().GameOver);
  // Button7 can be disabled at the end of a game, so it is clicked only when enabled; Button8 then
  // leads back to the menu.
  if (window.Table().Button7()->isEnabled())
    QTest::mouseClick(window.Table().Button7(), Qt::LeftButton);
  QTest::mouseClick(window.Table().Button8(), Qt::LeftButton);
  ASSERT_TRUE(window.Session().screen.MenuShowing());
  EXPECT_TRUE(window.close());

  const std::optional<ClubLines> club = ReadClubFile(files, data / kClubFileName);
  ASSERT_TRUE(club);
  // Comparing five characters checks that the first member is "Vera" followed by a space, which a
  // longer name such as "Veral" would fail.
  EXPECT_EQ(MemberName((*club)[0]).substr(0, 5), "Vera ");
  EXPECT_EQ(CheckHistoryFile(files, data, 1, kDefaultShortDateFormat).RecordCount, 1);
  EXPECT_EQ(Bytes(data / SettingsFileName), SettingsFileBytes(window.Session().settings));
  EXPECT_EQ(Listing(program.path()), installed);
  EXPECT_TRUE(messages.shown.empty());
}

// Runs four cases: each club file removed, then each club file damaged.
TEST_F(Installed, AMissingClubFileIsCopiedAgainAndADamagedOneStillEndsTheProgram) {
  struct Case {
    const char* Name;
    bool Damaged;
  };
  for (const Case c : {Case{kClubFileName, false}, Case{kNetClubFileName, false},
                       Case{kClubFileName, true}, Case{kNetClubFileName, true}}) {
    SCOPED_TRACE(std::string(c.Name) + (c.Damaged ? " damaged" : " missing"));
    // Each case starts from an empty data folder that the copy then fills, so no earlier case's
    // removal or damage carries over.
    std::filesystem::remove_all(data);
    ASSERT_TRUE(CopyInstalledClubFiles(files, program.path(), data));
    if (c.Damaged) {
      std::string bytes = program.Read(c.Name);
      // The byte is set to 'A', or to 'B' when it already is 'A', so it always changes.
      bytes[3] = bytes[3] == 'A' ? 'B' : 'A';  // a hand edit the checksum catches
      std::ofstream(data / c.Name, std::ios::binary) << bytes;
    } else {
      std::filesystem::remove(data / c.Name);
    }
    // Cleared so only this start's messages are counted.
    messages.shown.clear();
    TForm1& window = Start();
    if (c.Damaged) {
      ASSERT_EQ(messages.shown.size(), 1u);
      EXPECT_EQ(messages.shown[0].Kind, 'e');
      EXPECT_EQ(messages.shown[0].Text,
                QString::fromStdString("The incorrect file \"" + (data / c.Name).string() + "\"!"));
      EXPECT_EQ(window.ExitStatus(), 1);
      // No settings file means the damaged file stopped the program before its settings were
      // saved.
      EXPECT_FALSE(files.Exists(data / SettingsFileName));
    } else {
      EXPECT_TRUE(messages.shown.empty());
      EXPECT_EQ(window.ExitStatus(), 0);
      EXPECT_EQ(Bytes(data / c.Name), program.Read(c.Name));
    }
    // The window is destroyed before the next case deletes the folder it uses.
    form.reset();
  }
}

}  // namespace
}  // namespace tarnel
