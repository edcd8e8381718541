/*
 * Photographs the game analysis window for the shots command, in English and Russian and in window
 * modes 1 and 3. For each pair it loads card faces and the background at that mode's scale, builds
 * an analysis context from them, and plays careless games with seeds 3 to 8. The first game whose
 * analysis finds a Mistake is shown at that step and saved. For English it also saves a shot while
 * analysis is still running. All windows share one button skin cache served through a common owner
 * widget.
 */
#include "analysis_shots.h"

#include <QApplication>
#include <QProgressBar>
#include <chrono>
#include <optional>

#include "analysis/careless_game.h"
#include "analysis/game_log.h"
#include "analysis/windows/t_form_analysis.h"
#include "core/cp1251.h"
#include "ui/button/t_qel_cards_button.h"
#include "ui/pictures/picture_image.h"
#include "ui/pictures/picture_loader.h"
#include "ui/settings/settings.h"
#include "ui/words/word_table.h"

namespace tarnel::lab {
namespace {

// Discards the loader's attention messages and design-switch requests, so picture loading runs
// with no one to answer.
class QuietHost : public PictureHost {
 public:
  void ShowAttention(const std::string&, const std::string&, const std::string&) override {}
  void SwitchOffPurpleDesigns() override {}
};

// Processes events in slices of at most 20 ms until `done` holds; returns false if the deadline
// passes first, and true at once if `done` already holds.
bool PumpUntil(const std::function<bool()>& done, std::chrono::seconds limit) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  while (!done()) {
    if (std::chrono::steady_clock::now() >= deadline) return false;
    QApplication::processEvents(QEventLoop::AllEvents, 20);
  }
  return true;
}

}  // namespace

void AnalysisShots(const std::filesystem::path& programFolder,
                   const std::function<void(const QPixmap&, const std::string&)>& save) {
  const ResourceLocator locator{programFolder};
  // The buttons take their skins from the program folder, as on the main window.
  ButtonSkinCache skins(programFolder);
  QWidget owner;
  skins.ServeWindow(owner);
  const std::pair<int, const char*> languages[] = {{kEnglish, "en"}, {kRussian, "ru"}};
  for (const auto& [language, code] : languages) {
    for (const int mode : {1, 3}) {
      Settings settings;
      settings.LanguageIndex = static_cast<std::uint8_t>(language);
      settings.WindowMode = mode;
      const WindowScale scale = WindowScale::ForMode(mode, 0, 0);
      PictureChoice choice;
      QuietHost host;
      PictureLoader pictures(locator, choice, host);
      pictures.SetGeometry(
          {scale.K, mode == kSmallWindowMode, scale.WindowWidth, scale.WindowHeight});
      pictures.LoadCardFaces();
      pictures.LoadBackground(false);
      // copy() gives the cloth its own pixel data instead of sharing the image PictureImage
      // returns.
      const QImage cloth = PictureImage(pictures.Pictures().Background).copy();
      const AnalysisWindowContext context =
          AnalysisContextFor(settings, scale, pictures, locator, cloth);
      const std::string tag = std::string(code) + "-mode" + std::to_string(mode);
      // Player names go into the game in cp1251.
      const std::string player1 = Utf8ToCp1251(language == kRussian ? "Компьютер" : "Computer");
      const std::string player2 = Utf8ToCp1251(language == kRussian ? "Вера" : "Vera");
      // The smaller hands in the small window, the larger ones in the other.
      const int hand = mode == kSmallWindowMode ? 6 : 10;
      // Tries seeds 3 to 8 and stops at the first that yields a mistake; if none does, this
      // language and mode get no finished-analysis picture.
      for (std::uint64_t seed = 3; seed < 9; ++seed) {
        const std::optional<analysis::CarelessGame> game =
            analysis::PlayCarelessGame(hand, seed, player1, player2);
        if (!game) continue;
        TFormAnalysis window(game->Log, context, &owner);
        window.show();
        window.ShowStep(3);
        // The result is not checked: the running shot is taken even if progress never reaches 2
        // within 60 seconds.
        PumpUntil([&] { return window.Progress()->value() >= 2; }, std::chrono::seconds(60));
        if (language == kEnglish) save(window.grab(), "analysis-running-" + tag + ".png");
        // An analysis still running after 300 seconds drops this seed.
        if (!PumpUntil([&] { return !window.Analysing(); }, std::chrono::seconds(300))) continue;
        const analysis::DecisionAnalysis* mistake = nullptr;
        // Keeps the first decision judged a Mistake, in the order the analysis lists them.
        for (const analysis::DecisionAnalysis& d : window.View().Analysis()->Decisions)
          if (!mistake && d.Verdict == analysis::Verdict::Mistake) mistake = &d;
        if (!mistake) continue;
        window.ShowStep(mistake->Step);
        PumpUntil([] { return true; }, std::chrono::seconds(1));
        save(window.grab(), "analysis-" + tag + ".png");
        break;
      }
    }
  }
}

}  // namespace tarnel::lab
