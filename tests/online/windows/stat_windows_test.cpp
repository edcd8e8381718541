// The "Statistics" window and the main window's indicator, on the club server's real counters.
#include <gtest/gtest.h>

#include <QLabel>
#include <QPainter>
#include <QTest>
#include <filesystem>
#include <memory>

#include "build_folders.h"
#include "offscreen_app.h"
#include "online/http_club_transport.h"
#include "online/windows/stat_indicator.h"
#include "online/windows/t_f_stat.h"
#include "server/club_server_process.h"
#include "temp_folder.h"
#include "ui/button/t_qel_cards_button.h"
#include "ui/pictures/country_flags.h"
#include "ui/pictures/picture_image.h"
#include "ui/settings/settings.h"
#include "ui/words/word_table.h"

namespace tarnel {
namespace {

using testing::TempFolder;

// Each test builds its own StatisticsClient and Settings and opens windows through Open.
class StatWindows : public ::testing::Test {
 protected:
  // The offscreen application must exist before any widget is made.
  void SetUp() override { testing::OffscreenApp(); }

  // The window in the look the settings ask for, with nicks typed from `typed` (an empty entry
  // cancels the prompt).
  std::unique_ptr<TFStat> Open(StatisticsClient& client, Settings& settings,
                               std::vector<QString> typed = {}) {
    // The prompt lambda lives on inside the window after Open returns, so the answers sit on the
    // heap, shared with it, and are used up front first.
    auto answers = std::make_shared<std::vector<QString>>(std::move(typed));
    // Reset per window, so counts after an Open belong to that window alone.
    prompts_ = 0;
    auto window = std::make_unique<TFStat>(
        client, settings, ResourceLocator{build::ProgramFolder()}, [this] { ++saves_; }, nullptr,
        [this, answers](QWidget*, const QString&) -> std::optional<QString> {
          ++prompts_;
          // An exhausted list or an empty entry answers nullopt, the cancel; otherwise the front
          // nick is taken and removed, so each prompt gets the next one.
          if (answers->empty() || answers->front().isEmpty()) return std::nullopt;
          QString nick = answers->front();
          answers->erase(answers->begin());
          return nick;
        });
    window->show();
    return window;
  }

  // Counts every call of the save callback over the whole test; unlike prompts_, it is not reset
  // by Open.
  int saves_ = 0;
  int prompts_ = 0;
};

// English, not yet liked, and the nick Incognito, under which the like asks for a nick first, as
// the first test shows.
Settings FreshSettings() {
  Settings s;
  s.LanguageIndex = kEnglish;
  s.Liked = false;
  s.PassportNick = "Incognito";
  return s;
}

TEST_F(StatWindows, ShowsTheServersCountersAndALikeCountsOnce) {
  TempFolder folder;
  // A real club server in its own temp folder, stopped when the test ends.
  test::ClubServerProcess server(folder / "club");
  ClubAddresses addresses = ClubAddressesFor(server.Base());
  HttpClubTransport wire;
  StatisticsClient client(wire, addresses, 33);
  // A finished twentieth game won by 150 and a start.
  FinishedStatGame game;
  game.GameNo = 20;
  game.GameScore = 150;
  // Reported before any window opens, so the first window already reads one start, one PC game and
  // the score 150.
  ASSERT_TRUE(client.ReportGame(GameReportCounters(game)));
  ASSERT_TRUE(client.ReportStart(true));

  // Both looks must show the same counters; only Look() tells them apart.
  for (bool purple : {false, true}) {
    SCOPED_TRACE(purple ? "decorated" : "plain");
    Settings settings = FreshSettings();
    settings.PurpleDialogs = purple;
    std::unique_ptr<TFStat> w = Open(client, settings);
    EXPECT_EQ(w->Look(), purple ? DialogLook::Purple : DialogLook::GrayAristocratic);
    EXPECT_EQ(w->Label(1)->text(), "Number of starts:");
    EXPECT_EQ(w->Value(1)->text(), "1");
    EXPECT_EQ(w->Label(5)->text(), "Games played with PC:");
    EXPECT_EQ(w->Value(5)->text(), "1");
    EXPECT_EQ(w->Value(6)->text(), "1");
    EXPECT_EQ(w->Value(7)->text(), "150");
    EXPECT_EQ(w->Value(8)->text(), "0");
    EXPECT_EQ(w->Label(10)->text(), "Games played Online:");
    EXPECT_TRUE(w->Button1()->isEnabled());
  }

  // The nick prompt repeats past a nick the passport refuses; the like then counts.
  Settings settings = FreshSettings();
  // The passport refuses two words, so the prompt comes back and takes Vera on its second round.
  std::unique_ptr<TFStat> w = Open(client, settings, {"two words", "Vera"});
  QTest::mouseClick(w->Button1(), Qt::LeftButton);
  EXPECT_EQ(prompts_, 2);
  EXPECT_EQ(settings.PassportNick, "Vera");
  EXPECT_TRUE(settings.Liked);
  // One save stores the new nick and the Liked flag together.
  EXPECT_EQ(saves_, 1);
  EXPECT_FALSE(w->Button1()->isEnabled());
  // The like count read back from the server is now 1, next to the nick that liked.
  EXPECT_EQ(w->Value(3)->text(), "1");
  EXPECT_EQ(w->Value(4)->text(), "Vera");
  // Liked already: a new window offers no like.
  std::unique_ptr<TFStat> again = Open(client, settings);
  EXPECT_FALSE(again->Button1()->isEnabled());
  EXPECT_EQ(again->Value(3)->text(), "1");
  EXPECT_EQ(again->Value(4)->text(), "Vera");

  // Cancelling the prompt sends nothing.
  Settings other = FreshSettings();
  // prompts_ is reset here, so the 1 below is this window's single cancelled prompt.
  std::unique_ptr<TFStat> cancelled = Open(client, other, {""});
  QTest::mouseClick(cancelled->Button1(), Qt::LeftButton);
  EXPECT_EQ(prompts_, 1);
  EXPECT_FALSE(other.Liked);
  EXPECT_TRUE(cancelled->Button1()->isEnabled());
  TQelStat now;
  // Read straight from the server: Stat3 is still the one earlier like, so the cancel sent
  // nothing.
  ASSERT_TRUE(client.Read(now));
  EXPECT_EQ(now.Stat3, 1);
}

TEST_F(StatWindows, AStoppedServerShowsNoConnectAndKeepsTheLikeOffered) {
  TempFolder folder;
  // Started only to learn its address, then destroyed at once, so the client talks to a stopped
  // server.
  auto server = std::make_unique<test::ClubServerProcess>(folder / "club");
  ClubAddresses addresses = ClubAddressesFor(server->Base());
  server.reset();
  HttpClubTransport wire;
  StatisticsClient client(wire, addresses, 33);
  Settings settings = FreshSettings();
  settings.PassportNick = "Vera";
  std::unique_ptr<TFStat> w = Open(client, settings);
  EXPECT_EQ(w->Value(1)->text(), "No Connect");
  // Only the first value line says No Connect; every other line up to kStatLines stays empty.
  for (int line = 2; line <= kStatLines; ++line)
    EXPECT_EQ(w->Value(line)->text(), "") << line;
  // With Vera in the passport no prompt is needed, yet the failed send leaves the like unset,
  // unsaved and still offered.
  QTest::mouseClick(w->Button1(), Qt::LeftButton);
  EXPECT_EQ(prompts_, 0) << "the passport has a nick";
  EXPECT_FALSE(settings.Liked);
  EXPECT_EQ(saves_, 0);
  EXPECT_TRUE(w->Button1()->isEnabled());
  EXPECT_EQ(w->Value(3)->text(), "");
}

TEST_F(StatWindows, IndicatorDrawsTheMinutesFigureInItsOwnColour) {
  std::vector<int> asked;
  TQelStat stat;
  stat.StatX[0] = 1'234'567;
  // Records each figure asked for; figures 1 and 2 get the stat, 7 the member count, and any other
  // figure an empty read, which counts as a failure.
  auto reads = [&](int figure) {
    asked.push_back(figure);
    IndicatorReads r;
    if (figure <= 2) r.Stat = stat;
    if (figure == 7) r.MemberCount = 42;
    return r;  // boards fail
  };
  TStatIndicator indicator(ResourceLocator{build::ProgramFolder()}, kEnglish, reads);
  indicator.ShowMinute(1);
  // StatX[0] of 1,234,567 is drawn as the number 1 with the letter M.
  EXPECT_EQ(indicator.View().Number, "1");
  EXPECT_EQ(indicator.View().Letter, 'M');
  EXPECT_EQ(indicator.Hint(), "Games played with PC");
  // The repeat is visible in asked below: minute 1 asks only once.
  indicator.ShowMinute(1);  // the same minute reads nothing again
  indicator.ShowMinute(3);
  // Figure 4 gets an empty read, so the hint says NO CONNECT and the number falls back to 0.
  EXPECT_EQ(indicator.Hint(), "Best Android Player: NO CONNECT");
  EXPECT_EQ(indicator.View().Number, "0");
  indicator.ShowMinute(5);
  EXPECT_EQ(indicator.Hint(), "Club members: ");
  EXPECT_EQ(indicator.View().Number, "42");
  indicator.Refresh(5);  // laid out anew
  // Minute 1 asked figure 2, minute 3 figure 4, and both minute 5 and Refresh(5) figure 7.
  EXPECT_EQ(asked, (std::vector<int>{2, 4, 7, 7}));

  // The digits are the figure's colour: orange for the members, green-cyan for the games.
  auto hasInk = [&](QColor ink) {
    // Returns true at the first pixel within 30 of the ink on every channel.
    const QImage& s = indicator.Surface();
    for (int y = 0; y < s.height(); ++y)
      for (int x = 0; x < s.width(); ++x) {
        QColor c = s.pixelColor(x, y);
        if (std::abs(c.red() - ink.red()) < 30 && std::abs(c.green() - ink.green()) < 30 &&
            std::abs(c.blue() - ink.blue()) < 30)
          return true;
      }
    return false;
  };
  EXPECT_TRUE(hasInk(QColor(255, 150, 20)));
  indicator.ShowMinute(1);
  EXPECT_TRUE(hasInk(QColor(0, 220, 230)));
  // The orange digits of the member count are gone after the switch, so the surface is drawn anew
  // rather than over the old digits.
  EXPECT_FALSE(hasInk(QColor(255, 150, 20)));

  // Each figure's 16-pixel icon stands in the panel's top left corner: Windows, Android, account.
  const QImage panel = LoadPngImage(ResourceLocator{build::ProgramFolder()}, "GClockBG");
  ASSERT_FALSE(panel.isNull());
  for (int minute : {0, 3, 4}) {
    indicator.ShowMinute(minute);
    // Converted to the panel's format so pixel() gives comparable values on both images.
    const QImage shown = indicator.Surface().convertToFormat(panel.format());
    int changed = 0;
    // Compares the 16 by 16 square at 8 to 23 in both directions; more than 60 of its 256 pixels
    // must differ from the bare panel for an icon to count as drawn.
    for (int y = 8; y < 24; ++y)
      for (int x = 8; x < 24; ++x)
        changed += shown.pixel(x, y) != panel.pixel(x, y);
    EXPECT_GT(changed, 60) << "minute " << minute;
  }
}

TEST_F(StatWindows, TheBestDesktopPlayerComesWithTheFlagOfHisCountry) {
  auto reads = [](int figure) {
    IndicatorReads r;
    // Every figure reports Vera as leader; only figure 3 gets the code 1-001, whose flag the test
    // expects.
    r.Leader = {true, false, "Vera", 1250, figure == 3 ? "1-001" : "1-002"};
    return r;
  };
  const ResourceLocator locator{build::ProgramFolder()};
  TStatIndicator indicator(locator, kEnglish, reads);
  // The flag sits 8 pixels from the right and top edges, kFlagWidth by kFlagHeight.
  const QRect corner(indicator.width() - 8 - kFlagWidth, 8, kFlagWidth, kFlagHeight);
  auto cornerOf = [&](const QImage& image) {
    // Both sides go to one format so that QImage equality compares pixels alone.
    return image.copy(corner).convertToFormat(QImage::Format_ARGB32_Premultiplied);
  };
  const QImage bare = cornerOf(LoadPngImage(locator, "GClockBG"));
  // The leader's flag over the bare panel.
  QImage flagged = bare;
  {
    QPainter p(&flagged);
    // The expected corner is the flag painted at the corner's origin over the bare panel.
    p.drawImage(0, 0, CountryFlag(locator, "1-001"));
  }
  // Without a visible difference, the two checks below could not tell flag from no flag.
  ASSERT_NE(flagged, bare);
  indicator.ShowMinute(2);
  EXPECT_EQ(cornerOf(indicator.Surface()), flagged) << "figure 3 shows the leader's flag";
  // The leader here is the same as before, yet this board draws no flag at all.
  indicator.ShowMinute(3);
  EXPECT_EQ(cornerOf(indicator.Surface()), bare) << "the Android board shows none";
}

}  // namespace
}  // namespace tarnel
