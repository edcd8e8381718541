/*
 * Takes the keyboard pictures in window modes 1 and 5. For each mode it writes fresh settings and
 * club files, opens the lab window and leaves the title. It then presses Down until "New Player"
 * is chosen and grabs the menu. Finally it plays six seeded steps, presses 3 and grabs the table.
 */
#include "keyboard_shots.h"

#include <QApplication>
#include <QKeyEvent>

#include "app/table_keys.h"
#include "core/random_source.h"
#include "lab_window.h"
#include "window_play.h"

namespace tarnel::lab {
namespace {

void Press(QWidget& window, Qt::Key key) {
  // sendEvent delivers each event at once, so the window has handled both the press and the
  // release before Press returns.
  QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
  QApplication::sendEvent(&window, &press);
  QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
  QApplication::sendEvent(&window, &release);
}

}  // namespace

void KeyboardShots(const std::filesystem::path& programFolder, FileSystem& files,
                   UserMessages& messages, SoundCues& cues,
                   const std::function<void(const QPixmap&, const std::string&)>& save) {
  for (int mode : {1, 5}) {
    Settings settings;
    settings.WindowMode = mode;
    settings.FlyCards = false;
    settings.SoundOn = false;
    files.ReplaceFile(programFolder / SettingsFileName, SettingsFileBytes(settings));
    files.ReplaceFile(programFolder / kClubFileName, NewClubFile("001"));
    files.ReplaceFile(programFolder / kNetClubFileName, NewClubFile("001"));
    auto form = OpenLabWindow(programFolder, files, messages, cues);
    // Turns the event loop repeatedly so the window's queued start-up work runs before the title
    // is left.
    for (int i = 0; i < 20; ++i)
      QApplication::processEvents();
    form->LeaveTitle();
    QApplication::processEvents();
    // A do-nothing handler, so no score dialog opens while the steps below are played.
    form->Table().OpenScoreDialog = [](const TCount&) {};
    const std::string suffix = "-mode" + std::to_string(mode) + ".png";

    // The menu: the arrows walk to "New Player".
    for (int i = 0; i < 20 && form->Keys().ChosenMenuButton() != form->NewPlayerButton(); ++i)
      Press(*form, Qt::Key_Down);
    QApplication::processEvents();
    save(form->grab(), "keys-menu" + suffix);
    Press(*form, Qt::Key_Return);

    // A few tricks in, the third card chosen.
    SeededRandom random(11);
    for (int step = 0; step < 6; ++step)
      PlayWindowStep(*form, random);
    Press(*form, Qt::Key_3);
    QApplication::processEvents();
    save(form->grab(), "keys-table-card3" + suffix);
    // Hidden before the next mode; the window itself is destroyed when `form` leaves the loop
    // body.
    form->hide();
  }
}

}  // namespace tarnel::lab
