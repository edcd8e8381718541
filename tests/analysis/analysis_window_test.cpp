/*
 * Drives the analysis window offscreen with games played by the test helper. The fixture starts
 * the offscreen application, loads card faces and builds each window's context from Settings, with
 * a chosen sample count and a single analysis thread. Most tests show a TFormAnalysis, act through
 * keys, mouse clicks or ShowStep, then read its view, heading, buttons, round table and board
 * picture; PumpUntil lets results from the analysis thread arrive. The last tests go through
 * OpenAnalysis, which reports an unreadable log as a message, and through the history window's
 * Analyse button.
 */
#include "analysis/windows/t_form_analysis.h"

#include <gtest/gtest.h>

#include <QHeaderView>
#include <QLabel>
#include <QProgressBar>
#include <QTableWidget>
#include <QTest>
#include <chrono>
#include <fstream>
#include <memory>

#include "analysis/logged_game.h"
#include "build_folders.h"
#include "offscreen_app.h"
#include "platform/file_system.h"
#include "records/history_file.h"
#include "records/t_f_history.h"
#include "temp_folder.h"
#include "ui/button/t_qel_cards_button.h"
#include "ui/messages/user_messages.h"
#include "ui/painting/picture_box.h"
#include "ui/pictures/picture_loader.h"
#include "ui/settings/settings.h"
#include "ui/words/word_table.h"

namespace tarnel {
namespace {

namespace fs = std::filesystem;
using analysis::GameLog;

// Answers the picture loader's callbacks with nothing, so loading pictures in a test shows no
// notice.
class QuietHost : public PictureHost {
 public:
  void ShowAttention(const std::string&, const std::string&, const std::string&) override {}
  void SwitchOffPurpleDesigns() override {}
};

// The events of the window's thread until `done` holds; false when it never did.
template <class Condition>
bool PumpUntil(Condition done, std::chrono::seconds limit = std::chrono::seconds(120)) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  while (!done()) {
    if (std::chrono::steady_clock::now() >= deadline) return false;
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  }
  return true;
}

// Counts pixels of exactly this colour; the tests find the coloured frames around cards this way.
int CountColour(const QImage& image, QColor colour) {
  int n = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      n += QColor(image.pixel(x, y)) == colour;
  return n;
}

class AnalysisWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    // The application must exist before any widget is made, and the geometry is set before the
    // card faces are loaded.
    testing::OffscreenApp();
    loader.SetGeometry({1.0, true, kBaseWidth, kBaseHeight});
    loader.LoadCardFaces();
  }

  // One thread and a small default sample count keep the analysis short; a large count is passed
  // where the analysis must still be running.
  AnalysisWindowContext Context(int samples = 24, int language = kEnglish) {
    Settings settings;
    settings.LanguageIndex = static_cast<std::uint8_t>(language);
    AnalysisWindowContext context =
        AnalysisContextFor(settings, WindowScale{}, loader, locator, QImage());
    context.Options.Samples = samples;
    context.Options.Threads = 1;
    return context;
  }

  // EXPECT rather than ASSERT, since ASSERT cannot be used in a function that returns a value; a
  // failed game yields an empty log and later checks fail.
  static GameLog Game(int hand = 6, std::uint64_t seed = 3) {
    const std::optional<testing::LoggedGame> game = testing::PlayLoggedGame(hand, seed);
    EXPECT_TRUE(game);
    return game ? game->Log : GameLog{};
  }

  // Members are built in declaration order, so locator, choice and host already exist when loader
  // is constructed from them.
  ResourceLocator locator{build::ProgramFolder()};
  PictureChoice choice;
  QuietHost host;
  PictureLoader loader{locator, choice, host};
};

TEST_F(AnalysisWindow, KeysAndButtonsStepThroughTheGame) {
  TFormAnalysis window(Game(), Context());
  window.show();
  const analysis::AnalysisView& view = window.View();
  const std::vector<analysis::RoundRow> rounds = view.Rounds();
  // At least three rounds, since the cases use rounds[2].
  ASSERT_GE(rounds.size(), 3u);
  auto key = [&](Qt::Key k) { QTest::keyClick(&window, k); };
  auto click = [&](TFormAnalysis::ButtonIndex b) {
    QTest::mouseClick(window.Button(b), Qt::LeftButton);
  };
  struct Case {
    const char* Name;
    std::function<void()> Act;
    int Step;
  };
  // The cases share one window and run in order, each starting where the last ended. Example:
  // after PgDn to round 2's start, Next round goes to round 3's start, two Rights add 2, and Home
  // returns to that start.
  const Case cases[] = {
      {"Right", [&] { key(Qt::Key_Right); }, 1},
      {"Forward", [&] { click(TFormAnalysis::kForward); }, 2},
      {"Left", [&] { key(Qt::Key_Left); }, 1},
      {"Back", [&] { click(TFormAnalysis::kBack); }, 0},
      {"Left at the start", [&] { key(Qt::Key_Left); }, 0},
      {"PgDn", [&] { key(Qt::Key_PageDown); }, rounds[1].FirstStep},
      {"Next round", [&] { click(TFormAnalysis::kNextRound); }, rounds[2].FirstStep},
      {"Right twice", [&] { key(Qt::Key_Right), key(Qt::Key_Right); }, rounds[2].FirstStep + 2},
      {"Home", [&] { key(Qt::Key_Home); }, rounds[2].FirstStep},
      {"Right, then Round start", [&] { key(Qt::Key_Right), click(TFormAnalysis::kRoundStart); },
       rounds[2].FirstStep},
      {"PgUp", [&] { key(Qt::Key_PageUp); }, rounds[1].FirstStep},
      {"Previous round", [&] { click(TFormAnalysis::kPreviousRound); }, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    // copy() keeps the board as it was before the action, for the comparison below.
    const QImage before = window.Board()->Surface().copy();
    const int from = view.Current();
    c.Act();
    EXPECT_EQ(view.Current(), c.Step);
    const analysis::ReplayStep& step = view.Step();
    // The heading and the picture follow the step.
    EXPECT_TRUE(window.Heading()->text().contains(QStringLiteral("Round %1/").arg(step.Round)));
    EXPECT_TRUE(window.Heading()->text().contains(QStringLiteral("Trick %1 ").arg(step.Trick)));
    // Steps are shown counted from 1: step 3 of 57 would end the heading with "4/57".
    EXPECT_TRUE(window.Heading()->text().endsWith(
        QStringLiteral("%1/%2").arg(c.Step + 1).arg(view.StepCount())));
    // Only a move that changed the step must change the picture; Left at the start does not.
    if (from != c.Step) {
      EXPECT_NE(window.Board()->Surface(), before);
    }
  }
  // The first step cannot go back; the last cannot go on.
  EXPECT_FALSE(window.Button(TFormAnalysis::kBack)->isEnabled());
  EXPECT_FALSE(window.Button(TFormAnalysis::kPreviousRound)->isEnabled());
  window.ShowStep(view.StepCount() - 1);
  EXPECT_FALSE(window.Button(TFormAnalysis::kForward)->isEnabled());
  EXPECT_FALSE(window.Button(TFormAnalysis::kNextRound)->isEnabled());
  EXPECT_TRUE(window.Button(TFormAnalysis::kBack)->isEnabled());
}

TEST_F(AnalysisWindow, AClickOnARoundJumpsToItsFirstCard) {
  TFormAnalysis window(Game(10), Context());
  window.show();
  QTableWidget& table = *window.RoundTable();
  const std::vector<analysis::RoundRow> rounds = window.View().Rounds();
  ASSERT_EQ(table.rowCount(), static_cast<int>(rounds.size()));
  ASSERT_GE(rounds.size(), 2u);
  // Rows are clicked out of order, ending with the last; scrolling first puts the row's cell on
  // screen where the click lands.
  for (int row : {1, 0, static_cast<int>(rounds.size()) - 1}) {
    SCOPED_TRACE(row);
    table.scrollToItem(table.item(row, 0));
    QTest::mouseClick(table.viewport(), Qt::LeftButton, {},
                      table.visualItemRect(table.item(row, 0)).center());
    EXPECT_EQ(window.View().Current(), rounds[row].FirstStep);
    EXPECT_EQ(window.View().Round(), rounds[row].Round);
    EXPECT_EQ(table.selectionModel()->selectedRows().size(), 1);
    EXPECT_EQ(table.selectionModel()->selectedRows().first().row(), row);
  }
  // Stepping into another round moves the list's selection along.
  window.ShowStep(rounds[1].FirstStep);
  EXPECT_EQ(table.selectionModel()->selectedRows().first().row(), 1);
}

// The real analysis arrives from its thread: the list gets its losses, a mistake is told in its
// colour, and the best card is framed on the board beside the card played.
TEST_F(AnalysisWindow, TheAnalysisMarksTheMistakesOfTheGame) {
  TFormAnalysis window(Game(), Context());
  window.show();
  // Right after show the analysis is running and the points-lost column of the first row shows a
  // dash.
  EXPECT_TRUE(window.Analysing());
  EXPECT_EQ(window.RoundTable()->item(0, 2)->text(), QStringLiteral("\u2014"));
  ASSERT_TRUE(PumpUntil([&] { return !window.Analysing(); }));
  ASSERT_TRUE(window.View().Analysis());
  const analysis::GameAnalysis& result = *window.View().Analysis();
  EXPECT_EQ(result.Error, "");
  EXPECT_FALSE(window.Progress()->isVisible());
  EXPECT_TRUE(window.Summary()->text().contains(
      QStringLiteral("Accuracy: %1%").arg(std::lround(result.Accuracy))));

  const analysis::DecisionAnalysis* mistake = nullptr;
  for (const analysis::DecisionAnalysis& d : result.Decisions)
    if (d.Verdict == analysis::Verdict::Mistake && !mistake) mistake = &d;
  ASSERT_NE(mistake, nullptr) << "the random player made no mistake in this game";
  // Table rows are rounds counted from 0; column 2 shows the round's points lost with one decimal,
  // column 4 its mistake count.
  const QString lost = window.RoundTable()->item(mistake->Round - 1, 2)->text();
  EXPECT_EQ(lost, QString::number(result.Rounds[mistake->Round - 1].PointsLost, 'f', 1));
  EXPECT_EQ(window.RoundTable()->item(mistake->Round - 1, 4)->text().toInt(),
            result.Rounds[mistake->Round - 1].Mistakes);

  window.ShowStep(mistake->Step);
  EXPECT_TRUE(window.Info()->text().contains(QStringLiteral("Mistake")));
  EXPECT_TRUE(window.Info()->text().contains(QStringLiteral("Best:")));
  const QImage board = window.Board()->Surface();
  EXPECT_GT(CountColour(board, QColor(255, 70, 70)), 100);  // the card played
  EXPECT_GT(CountColour(board, QColor(90, 220, 90)), 100);  // the best card
  // A card of the opponent is neither judged nor compared.
  for (int i = 0; i < window.View().StepCount(); ++i) {
    if (window.View().Replay().Steps[i].Played.Seat != kSeatCo) continue;
    window.ShowStep(i);
    EXPECT_EQ(CountColour(window.Board()->Surface(), QColor(90, 220, 90)), 0);
    EXPECT_FALSE(window.Info()->text().contains(QStringLiteral("Best:")));
    break;
  }
}

// Closing or destroying the window while its analysis runs: the analysis is asked to stop, no
// result is shown afterwards and nothing is left running.
TEST_F(AnalysisWindow, ClosingDuringTheAnalysisStopsIt) {
  const GameLog game = Game(10, 5);
  {
    // 20000 samples keep the analysis running long enough for close() to arrive while it works.
    TFormAnalysis window(game, Context(20000));
    window.show();
    ASSERT_TRUE(window.Analysing());
    window.close();
    EXPECT_FALSE(window.isVisible());
    // Once stopped, no analysis is set and the summary says it was stopped.
    ASSERT_TRUE(PumpUntil([&] { return !window.Analysing(); }));
    EXPECT_FALSE(window.View().Analysis());
    EXPECT_EQ(window.Summary()->text(), QStringLiteral("The analysis was stopped."));
  }
  // The window is destroyed without close(): once right after show, once after the progress bar
  // reached 1.
  for (const bool waitForProgress : {false, true}) {
    SCOPED_TRACE(waitForProgress);
    auto window = std::make_unique<TFormAnalysis>(game, Context(2000));
    window->show();
    if (waitForProgress) {
      ASSERT_TRUE(PumpUntil([&] { return window->Progress()->value() >= 1; }));
    }
    window.reset();  // mid-analysis, without closing first
    // Signals the thread sent before it ended have nowhere left to go.
    QCoreApplication::processEvents();
  }
}

TEST_F(AnalysisWindow, AGameThatBreaksTheRulesIsShownButNotAnalysed) {
  GameLog game = Game();
  ASSERT_GE(game.Rounds[0].Plays.size(), 4u);
  // Playing the same card twice breaks the replay, so the window shows the game but starts no
  // analysis.
  game.Rounds[0].Plays[2].Card = game.Rounds[0].Plays[0].Card;  // the same card twice
  for (int language : {kEnglish, kRussian}) {
    TFormAnalysis window(game, Context(24, language));
    window.show();
    EXPECT_FALSE(window.Analysing());
    EXPECT_FALSE(window.Progress()->isVisible());
    // The summary holds the localised text HTML-escaped, while the title is the plain localised
    // word; both are checked in English and Russian.
    EXPECT_TRUE(window.Summary()->text().contains(
        QString::fromUtf8(Word(rows::kGameBreaksRules, language).data()).toHtmlEscaped()));
    EXPECT_EQ(window.windowTitle(), QString::fromUtf8(Word(rows::kAnalysisTitle, language).data()));
  }
}

TEST_F(AnalysisWindow, ALogThatCannotBeReadIsRefusedWithItsReason) {
  const testing::TempFolder folder("tarnel-analysis-window");
  const fs::path file = folder / "G00000001.tgl";
  std::string text = analysis::WriteGameLogText(Game());
  // Cutting the text in half makes the log unreadable.
  text.resize(text.size() / 2);
  std::ofstream(file, std::ios::binary) << text;
  RecordedMessages messages;
  int shown = 0;
  // The runner counts dialogs shown; for the broken file it must never be called, and one error
  // message ('e') must give the reason after the fixed lead.
  OpenAnalysis(
      file, Context(), nullptr, [&](QDialog&) { return ++shown, 0; }, messages);
  EXPECT_EQ(shown, 0);
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0].Kind, 'e');
  const QString lead = QStringLiteral("The record of this game cannot be read:\n");
  EXPECT_TRUE(messages.shown[0].Text.startsWith(lead));
  EXPECT_GT(messages.shown[0].Text.size(), lead.size());  // the reason follows

  // std::ofstream truncates, so the whole log now replaces the half one; the dialog is then shown
  // once, as a TFormAnalysis, with no messages.
  std::ofstream(file, std::ios::binary) << analysis::WriteGameLogText(Game());
  messages.shown.clear();
  OpenAnalysis(
      file, Context(), nullptr,
      [&](QDialog& dialog) {
        ++shown;
        EXPECT_NE(dynamic_cast<TFormAnalysis*>(&dialog), nullptr);
        return 0;
      },
      messages);
  EXPECT_EQ(shown, 1);
  EXPECT_TRUE(messages.shown.empty());
}

// "Analyse" in the history window: enabled on the lines whose game left a log, and only when the
// program gave the window a way to open the analysis.
TEST_F(AnalysisWindow, TheHistoryOffersTheAnalysisOnlyForGamesWithALog) {
  const testing::TempFolder root("tarnel-analysis-history");
  const fs::path folder = root / "Tarnel";
  // Three history lines are written, and only Boris's game gets a saved log whose HistoryLine
  // matches his line.
  fs::create_directories(folder / kHistoryFolder);
  const LocalTime when{2027, 1, 2, 9, 5, 0};
  std::vector<std::string> lines;
  for (const char* name : {"Anna", "Boris", "Vera"})
    lines.push_back(BuildHistoryLine({name, 1, 70, 0.7, HistoryKind::Local}, when, "dd.mm.yyyy"));
  std::ofstream(HistoryFilePath(folder, 1), std::ios::binary) << BuildHistoryFile(lines);
  GameLog game = Game();
  game.HistoryLine = lines[1];  // Boris's game
  PosixFileSystem files;
  ASSERT_TRUE(analysis::SaveGameLog(files, folder, game));

  Settings settings;
  int selected = 0;
  std::vector<fs::path> opened;
  TFHistory history(files, folder, settings, selected, locator);
  history.show();
  QTableWidget& grid = *history.Grid();
  ASSERT_EQ(grid.rowCount(), 3);
  // The button stays disabled until SetAnalysisOpener gives the window a way to open a log.
  EXPECT_FALSE(history.AnalyseButton()->isEnabled());  // no way to open it yet
  history.SetAnalysisOpener([&](const fs::path& log) { opened.push_back(log); });
  struct Case {
    int Line;
    bool Enabled;
  };
  // Each line is selected, the button clicked and the line double-clicked; on lines without a log
  // neither the disabled button nor the double click opens anything.
  for (const Case c : {Case{2, false}, Case{1, true}, Case{0, false}}) {
    SCOPED_TRACE(c.Line);
    grid.selectRow(c.Line);
    EXPECT_EQ(history.AnalyseButton()->isEnabled(), c.Enabled);
    EXPECT_EQ(history.SelectedLog().has_value(), c.Enabled);
    QTest::mouseClick(history.AnalyseButton(), Qt::LeftButton);
    // A double click on the line: its first press, then the second.
    const QPoint line = grid.visualItemRect(grid.item(c.Line, 2)).center();
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, line);
    QTest::mouseDClick(grid.viewport(), Qt::LeftButton, {}, line);
  }
  // The click and the double click on Boris's line, nothing for the others.
  ASSERT_EQ(opened.size(), 2u);
  // The button and the double click on Boris's line open the same log, the one saved for his
  // history line.
  EXPECT_EQ(opened[0], opened[1]);
  EXPECT_EQ(analysis::ReadGameLog(opened[0]).Log->HistoryLine, lines[1]);
}

}  // namespace
}  // namespace tarnel
