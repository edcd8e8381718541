// The top ten, the history and the verdict in each design of the auxiliary windows.
#include <gtest/gtest.h>

#include <set>

#include <QLabel>
#include <QListWidget>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>

#include "build_folders.h"
#include "offscreen_app.h"
#include "platform/file_system.h"
#include "records/club_file.h"
#include "records/history_file.h"
#include "records/t_f_history.h"
#include "records/t_form_end_game.h"
#include "records/t_form_top_ten.h"
#include "records/verdict.h"
#include "temp_folder.h"
#include "ui/button/t_qel_cards_button.h"
#include "ui/settings/settings.h"
#include "ui/words/word_table.h"

namespace tarnel {
namespace {

namespace fs = std::filesystem;

// What every auxiliary window shows of its design.
struct Opened {
  // The dialog owns its widgets; the raw pointers below point into it and are valid only while
  // Dialog lives.
  std::unique_ptr<QDialog> Dialog;
  DialogLook Look;
  QLabel* Image0;
  QWidget* Panel1;
  QPushButton* Button1;
  QTimer* Timer48;
};

// One file system object shared by every history dialog in these tests.
PosixFileSystem& Files() {
  static PosixFileSystem files;
  return files;
}

// A program folder without libraries or history.
fs::path EmptyFolder() {
  // Static, so the temporary folder lasts until the program ends. It holds no design library,
  // which makes the windows fall back to the built-in design.
  static const testing::TempFolder root("tarnel-records-windows");
  static const fs::path folder = [] {
    const fs::path p = root / "Tarnel";
    fs::create_directories(p);
    return p;
  }();
  return folder;
}

Opened TopTen(Settings& settings, const ResourceLocator& locator) {
  auto d =
      std::make_unique<TFormTopTen>(ParseClubFile(NewClubFile("001")).Lines, settings, locator);
  TFormTopTen& w = *d;
  // The pointers are read through w before the unique_ptr is moved into the result; the dialog
  // stays at the same heap address, so they remain valid.
  return {std::move(d), w.Look(), w.Image0(), w.Panel1(), w.Button1(), &w.Timer48()};
}

Opened History(Settings& settings, const ResourceLocator& locator) {
  // Kept static, one variable shared by every history dialog these tests open.
  static int selected = 0;
  auto d = std::make_unique<TFHistory>(Files(), EmptyFolder(), settings, selected, locator);
  TFHistory& w = *d;
  return {std::move(d), w.Look(), w.Image0(), w.Panel1(), w.Button1(), &w.Timer48()};
}

Opened Verdict(Settings& settings, const ResourceLocator& locator) {
  auto d = std::make_unique<TFormEndGame>(MakeVerdict(1, 1230, VerdictPlay::LocalNotLoggedIn),
                                          settings, locator);
  TFormEndGame& w = *d;
  return {std::move(d), w.Look(), w.Image0(), w.Panel1(), w.OkButton(), &w.Timer48()};
}

using Opener = std::function<Opened(Settings&, const ResourceLocator&)>;
// Each test loops over these openers, so every check runs once per window.
const std::pair<const char*, Opener> kWindows[] = {
    {"top ten", TopTen}, {"history", History}, {"verdict", Verdict}};

// Counts pixels of area, clipped to the image, for which test holds; each true result adds 1.
int CountPixels(const QImage& image, const QRect& area, const std::function<bool(QRgb)>& test) {
  int n = 0;
  const QRect inside = area.intersected(image.rect());
  for (int y = inside.top(); y <= inside.bottom(); ++y)
    for (int x = inside.left(); x <= inside.right(); ++x)
      n += test(image.pixel(x, y));
  return n;
}

class RecordsWindows : public ::testing::Test {
 protected:
  // The offscreen application must exist before any widget is created.
  void SetUp() override { testing::OffscreenApp(); }
};

TEST_F(RecordsWindows, EachWindowWearsTheGrayDesignChosen) {
  struct Case {
    int Design;
    DialogLook Look;
    int HeaderHeight;
  };
  for (const auto& [name, open] : kWindows) {
    // Designs 1, 2 and 3 give the concise, aristocratic and ribbon looks with header heights 48,
    // 64 and 90.
    for (const Case c :
         {Case{1, DialogLook::GrayConcise, 48}, Case{2, DialogLook::GrayAristocratic, 64},
          Case{3, DialogLook::GrayRibbons, 90}}) {
      SCOPED_TRACE(std::string(name) + " design " + std::to_string(c.Design));
      Settings settings;
      settings.DialogDesign = c.Design;
      Opened w = open(settings, ResourceLocator{build::ProgramFolder()});
      w.Dialog->show();
      EXPECT_EQ(w.Look, c.Look);
      ASSERT_TRUE(w.Image0->isVisible());
      EXPECT_EQ(w.Image0->height(), c.HeaderHeight);
      // The header carries its picture or word, not just the face colour it was filled with.
      const QImage header = w.Image0->pixmap().toImage();
      const QRgb face = header.pixel(0, 0);
      // More than 500 header pixels must differ from the corner pixel, so something was drawn over
      // the fill.
      EXPECT_GT(CountPixels(header, header.rect(), [face](QRgb p) { return p != face; }), 500);
      // The red line lies under the header and nothing covers it.
      ASSERT_TRUE(w.Panel1->isVisible());
      EXPECT_GE(w.Panel1->y(), c.HeaderHeight);
      const QImage shown = w.Dialog->grab().toImage();
      // The centre of the red line in the grabbed dialog must be pure red, proving no widget
      // covers it.
      EXPECT_EQ(QColor(shown.pixel(w.Panel1->geometry().center())), QColor(255, 0, 0));
      auto* ok = static_cast<TQelCardsButton*>(w.Button1);
      EXPECT_EQ(ok->ColorSB(), TColorSB::DRed);
      EXPECT_EQ(ok->FontColor(), QColor(Qt::white));
      EXPECT_EQ(ok->ColorMouse(), QColor(255, 255, 0));
      // The gray designs leave the timer stopped; the purple design starts it.
      EXPECT_FALSE(w.Timer48->isActive());
    }
  }
}

TEST_F(RecordsWindows, EachWindowInPurpleIsPaintedFromTheDesignLibrary) {
  for (const auto& [name, open] : kWindows) {
    SCOPED_TRACE(name);
    Settings settings;
    settings.PurpleDialogs = true;
    settings.NewButtons = true;
    Opened w = open(settings, ResourceLocator{build::ProgramFolder()});
    w.Dialog->show();
    EXPECT_EQ(w.Look, DialogLook::Purple);
    // In purple the header label and red line are hidden and the button takes the DCards colours.
    EXPECT_FALSE(w.Image0->isVisible());
    EXPECT_FALSE(w.Panel1->isVisible());
    auto* ok = static_cast<TQelCardsButton*>(w.Button1);
    EXPECT_EQ(ok->ColorSB(), TColorSB::DCards);
    EXPECT_EQ(ok->FontColor(), QColor(200, 175, 50));
    EXPECT_TRUE(ok->Nata());
    EXPECT_TRUE(w.Timer48->isActive());
    // The dialog's own picture with its word: the golden header letters over deep violet.
    const QImage shown = w.Dialog->grab().toImage();
    EXPECT_GT(
        CountPixels(shown, QRect(90, 12, 220, 70),
                    [](QRgb p) { return qRed(p) > 200 && qGreen(p) > 160 && qBlue(p) < 140; }),
        100);
    // The strip is 20 x 200 = 4000 pixels, and more than 3000 of them must be bluish violet.
    EXPECT_GT(
        CountPixels(shown, QRect(0, 0, 20, 200), [](QRgb p) { return qBlue(p) > qGreen(p) + 10; }),
        3000);
  }
}

TEST_F(RecordsWindows, WithoutTheDesignLibraryEachWindowFallsBackToTheAristocraticDesign) {
  for (const auto& [name, open] : kWindows) {
    for (const bool purple : {true, false}) {
      SCOPED_TRACE(std::string(name) + (purple ? " purple" : " ribbons"));
      Settings settings;
      settings.PurpleDialogs = purple;
      settings.DialogDesign = 3;
      // Without the design library both the purple and the ribbon settings fall back to design 2.
      // The Settings object itself is changed, with PurpleDialogs cleared and DialogDesign set to
      // 2.
      Opened w = open(settings, ResourceLocator{EmptyFolder()});
      EXPECT_EQ(w.Look, DialogLook::GrayAristocratic);
      EXPECT_FALSE(settings.PurpleDialogs);
      EXPECT_EQ(settings.DialogDesign, 2);
      // "GCap300" and the word are built in: the header is still drawn.
      const QImage header = w.Image0->pixmap().toImage();
      EXPECT_GT(
          CountPixels(header, header.rect(),
                      [](QRgb p) { return qRed(p) > 200 && qGreen(p) > 200 && qBlue(p) < 80; }),
          50);
    }
  }
}

TEST_F(RecordsWindows, TheVerdictOnPurpleWritesYellowWithTheResultInGreen) {
  // A pixel counts as the colour when each channel lies within 30 of it and alpha is above 200.
  const auto ink = [](const QImage& picture, const QRect& area, QColor colour) {
    return CountPixels(picture, area, [colour](QRgb p) {
      return std::abs(qRed(p) - colour.red()) < 30 && std::abs(qGreen(p) - colour.green()) < 30 &&
             std::abs(qBlue(p) - colour.blue()) < 30 && qAlpha(p) > 200;
    });
  };
  // The first and third text lines of the verdict picture, in picture pixels.
  const QRect line1(50, 55, 350, 50), line3(50, 215, 350, 40);
  Settings gray;
  TFormEndGame plain(MakeVerdict(1, 1230, VerdictPlay::LocalNotLoggedIn), gray,
                     ResourceLocator{build::ProgramFolder()});
  // On gray the first line is purple and the result line green; on purple they turn yellow and
  // bright green, with none of the other colour left.
  EXPECT_GT(ink(plain.Picture(), line1, QColor(128, 0, 128)), 100);
  EXPECT_GT(ink(plain.Picture(), line3, QColor(0, 128, 0)), 100);

  Settings purple;
  purple.PurpleDialogs = true;
  TFormEndGame backed(MakeVerdict(1, 1230, VerdictPlay::LocalNotLoggedIn), purple,
                      ResourceLocator{build::ProgramFolder()});
  ASSERT_EQ(backed.Look(), DialogLook::Purple);
  EXPECT_GT(ink(backed.Picture(), line1, QColor(255, 255, 0)), 100);
  EXPECT_EQ(ink(backed.Picture(), line1, QColor(128, 0, 128)), 0);
  EXPECT_GT(ink(backed.Picture(), line3, QColor(0, 255, 0)), 100);
  EXPECT_EQ(ink(backed.Picture(), line3, QColor(255, 255, 0)), 0);
}

TEST_F(RecordsWindows, ARatedVerdictShowsTheAccountPictureAndNoOtherDoes) {
  Settings gray;
  const QRect corner(358, 70, 32, 32);
  // Counts distinct colours in the 32 x 32 corner: an account picture brings many, the plain
  // picture only a few.
  const auto drawn = [&](VerdictPlay play) {
    TFormEndGame dialog(MakeVerdict(11, 900, play), gray, ResourceLocator{build::ProgramFolder()});
    const QImage picture = dialog.Picture().copy(corner);
    std::set<QRgb> colours;
    for (int y = 0; y < picture.height(); ++y)
      for (int x = 0; x < picture.width(); ++x)
        colours.insert(picture.pixel(x, y));
    return colours.size();
  };
  EXPECT_GT(drawn(VerdictPlay::Rated), 20u);
  EXPECT_LT(drawn(VerdictPlay::LocalLoggedIn), 5u) << "the corner stays the plain picture";
}

TEST_F(RecordsWindows, ALongHeaderWordShrinksToItsCaptionBar) {
  // "THE COMPLETION OF GAME" at the aristocratic height would run far past the 300 pixels of
  // "GCap300", which stands in the middle of the 430-pixel header.
  Settings settings;
  settings.DialogDesign = 2;
  TFormEndGame dialog(MakeVerdict(0, -40, VerdictPlay::Network), settings,
                      ResourceLocator{build::ProgramFolder()});
  const QImage header = dialog.Image0()->pixmap().toImage();
  // Records the leftmost and rightmost near-yellow pixels of the header word.
  int left = header.width(), right = -1;
  for (int y = 0; y < header.height(); ++y)
    for (int x = 0; x < header.width(); ++x) {
      const QRgb p = header.pixel(x, y);
      if (qRed(p) > 230 && qGreen(p) > 230 && qBlue(p) < 40)
        left = std::min(left, x), right = std::max(right, x);
    }
  ASSERT_GE(right, 0);
  // The 300-pixel caption bar centred in a 430-pixel header spans (430 - 300) / 2 = 65 to 365, and
  // the word must stay inside it.
  EXPECT_GT(left, 65);
  EXPECT_LT(right, 365);
}

TEST_F(RecordsWindows, ThePurpleHistoryListsItsFilesInPurpleAndKeepsTheGridLight) {
  Settings settings;
  settings.PurpleDialogs = true;
  int selected = 0;
  TFHistory dialog(Files(), EmptyFolder(), settings, selected,
                   ResourceLocator{build::ProgramFolder()});
  dialog.show();
  const QImage list = dialog.FileList()->viewport()->grab().toImage();
  // The file list's bottom-right pixel shows the purple list background, while the grid's stays
  // white.
  EXPECT_EQ(QColor(list.pixel(list.width() - 4, list.height() - 4)), QColor(136, 0, 226));
  const QImage grid = dialog.Grid()->viewport()->grab().toImage();
  EXPECT_EQ(QColor(grid.pixel(grid.width() - 4, grid.height() - 4)), QColor(Qt::white));
}

// A damaged file ends the list. The window moves it aside, says where its copy lies in the
// user's language, and the intact files before it show as ever.
TEST_F(RecordsWindows, TheHistorySaysWhereADamagedFileWasKept) {
  // File 1 is intact with three records; file 2 loses its last 40 bytes, so the list ends before
  // it.
  const testing::TempFolder root("tarnel-history-window");
  const fs::path folder = root / "Tarnel";
  fs::create_directories(folder / kHistoryFolder);
  const LocalTime when{2026, 3, 7, 9, 5, 0};
  std::vector<std::string> lines;
  for (const char* name : {"Anna", "Boris", "Vera"})
    lines.push_back(BuildHistoryLine({name, 1, 70, 0.7, HistoryKind::Local}, when, "dd.mm.yyyy"));
  std::ofstream(HistoryFilePath(folder, 1), std::ios::binary) << BuildHistoryFile(lines);
  std::string damaged = BuildHistoryFile(lines);
  damaged.resize(damaged.size() - 40);  // a torn end
  std::ofstream(HistoryFilePath(folder, 2), std::ios::binary) << damaged;

  struct Case {
    int Language;
    const char* Lead;
  };
  // The same folder is opened once per language. The second dialog finds the copy made by the
  // first, so exactly one copy exists both times.
  for (const Case c : {Case{kEnglish, "A damaged history file was kept as:"},
                       Case{kRussian, "Повреждённый файл истории сохранён как:"}}) {
    SCOPED_TRACE(c.Lead);
    Settings settings;
    settings.LanguageIndex = static_cast<std::uint8_t>(c.Language);
    int selected = 0;
    TFHistory dialog(Files(), folder, settings, selected, ResourceLocator{build::ProgramFolder()});
    dialog.show();
    // Opened twice, the file is kept once.
    const std::vector<fs::path> copies = DamagedHistoryCopies(Files(), folder);
    ASSERT_EQ(copies.size(), 1u);
    EXPECT_EQ(copies[0].parent_path(), folder / kHistoryFolder);
    EXPECT_TRUE(copies[0].filename().string().starts_with("Tarnel_I0002.hst."));
    EXPECT_TRUE(copies[0].filename().string().ends_with(".bad"));
    // The damaged file itself is gone from its place; its copy keeps its exact bytes.
    EXPECT_FALSE(fs::exists(HistoryFilePath(folder, 2)));
    std::ifstream in(copies[0], std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), damaged);

    ASSERT_NE(dialog.DamagedNote(), nullptr);
    EXPECT_TRUE(dialog.DamagedNote()->isVisible());
    // The note is the translated lead, a line break, then the full path of the copy.
    EXPECT_EQ(dialog.DamagedNote()->text(),
              QString::fromUtf8(c.Lead) + "\n" + QString::fromStdString(copies[0].string()));
    const QRect note = dialog.DamagedNote()->geometry();
    EXPECT_TRUE(dialog.rect().contains(note));
    // The note must fit inside the dialog and lie below the grid.
    EXPECT_GE(note.top(), dialog.Grid()->geometry().bottom());
    // Only the intact file 1 is listed, and its three records fill the grid, with the player name
    // in column 2.
    EXPECT_EQ(dialog.FileList()->count(), 1);
    EXPECT_EQ(dialog.Grid()->rowCount(), 3);
    EXPECT_EQ(dialog.Grid()->item(2, 2)->text(), "Vera");
  }

  // Without copies there is nothing to say.
  Settings settings;
  int selected = 0;
  TFHistory plain(Files(), EmptyFolder(), settings, selected,
                  ResourceLocator{build::ProgramFolder()});
  // With no damaged copy the dialog makes no note widget at all.
  EXPECT_EQ(plain.DamagedNote(), nullptr);
}

}  // namespace
}  // namespace tarnel
