/*
 * Takes the round-recording pictures once per language. Before each window opens, the settings and
 * both club files are rewritten, then a seeded game is played a few steps on. The grabbed window
 * gets the recorder's notice painted on at its place, and `save` receives both that picture and
 * the bare notice, under names ending in the language code.
 */
#include "recording_shots.h"

#include <QApplication>
#include <QPainter>

#include "app/round_recorder_seat.h"
#include "core/random_source.h"
#include "lab_window.h"
#include "ui/words/word_table.h"
#include "window_play.h"

namespace tarnel::lab {

void RecordingShots(const std::filesystem::path& programFolder, FileSystem& files,
                    UserMessages& messages, SoundCues& cues,
                    const std::function<void(const QPixmap&, const std::string&)>& save) {
  const std::pair<int, const char*> languages[] = {{kEnglish, "en"}, {kRussian, "ru"}};
  for (const auto& [language, code] : languages) {
    Settings settings;
    settings.LanguageIndex = language;
    settings.FlyCards = false;
    files.ReplaceFile(programFolder / SettingsFileName, SettingsFileBytes(settings));
    files.ReplaceFile(programFolder / kClubFileName, NewClubFile("001"));
    files.ReplaceFile(programFolder / kNetClubFileName, NewClubFile("001"));
    auto form = OpenLabWindow(programFolder, files, messages, cues);
    for (int i = 0; i < 20; ++i)
      QApplication::processEvents();
    form->LeaveTitle();
    // The score dialog is swapped for a no-op so nothing modal stops the play steps.
    form->Table().OpenScoreDialog = [](const TCount&) {};
    form->NewPlayerButton()->click();
    // A few tricks into the round: the notice stands over the table while a GIF is written.
    SeededRandom random(7);
    for (int step = 0; step < 12; ++step)
      PlayWindowStep(*form, random);
    QApplication::processEvents();
    const RoundRecorderSeat& recorder = form->Table().Recorder();
    QPixmap table = form->grab();
    {
      QPainter p(&table);
      p.drawImage(recorder.NoticePlace().topLeft(), recorder.Notice());
    }
    save(table, std::string("table-creating-gif-") + code + ".png");
    save(QPixmap::fromImage(recorder.Notice()),
         std::string("notice-creating-gif-") + code + ".png");
    form->hide();
  }
}

}  // namespace tarnel::lab
