#include "radio_shots.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QPainter>
#include <chrono>

#include "app/radio_seat.h"
#include "core/cp1251.h"
#include "lab_window.h"
#include "platform/audio_output.h"
#include "platform/file_system.h"
#include "platform/sound_cues.h"
#include "radio/internet_radio.h"
#include "radio/web_music.h"
#include "radio/windows/music_buttons.h"
#include "radio/windows/radio_panel.h"
#include "radio/windows/t_form_radio.h"
#include "records/club_file.h"
#include "ui/messages/user_messages.h"
#include "ui/pictures/picture_names.h"
#include "ui/settings/settings.h"
#include "ui/words/word_table.h"

namespace tarnel::lab {
namespace {

namespace fs = std::filesystem;

void Settle(int ms) {
  // Runs the event loop for `ms` of wall-clock time, in slices of up to 10 ms, so timers and
  // queued work get a chance to run. A fixed count of processEvents calls would not guarantee
  // that.
  const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
  while (std::chrono::steady_clock::now() < until)
    QApplication::processEvents(QEventLoop::AllEvents, 10);
}

// A station list like the club's, Windows-1251 as on the wire.
std::string SampleStations() {
  const char* lines[] = {
      "# Sample stations",
      "RUS#TARNEL1#Tarnel Radio#Tarnel Club#http://127.0.0.1:9/tarnel.mp3#RRADIO_LOGO_TARNEL#",
      "RUS#QELVALS#Qel Вальс#Москва#http://127.0.0.1:9/waltz.mp3#RRADIO_LOGO_WALTZ#",
      "UA0#KYIVNIT#Kyiv Nights#Київ#http://127.0.0.1:9/night.mp3#RRADIO_LOGO_NIGHT#",
      "DE0#KARTEN1#Kartenradio#Hamburg#http://127.0.0.1:9/waltz.mp3#RRADIO_LOGO_KARTEN#",
      "USA#JACKFM1#Jack of Trumps FM#New York#http://127.0.0.1:9/tarnel.mp3#RRADIO_LOGO_JACK#",
      "CZ0#TRUMF01#Radio Trumf#Praha#http://127.0.0.1:9/tarnel.mp3#RRADIO_LOGO_RADIOUN#",
  };
  // Each UTF-8 line is converted on its own and ended with CR LF.
  std::string text;
  for (const char* line : lines)
    text += Utf8ToCp1251(line) + "\r\n";
  return text;
}

// Returned by the fetcher for any address ending in kPlaylistDocument: newline-separated file
// names.
const char kPlaylist[] =
    "Qel_Ensemble~Trump_Waltz.mp3\nThe_Stock_Players~Last_Trick_Polka.mp3\n"
    "Nina_Bottom~Night_at_the_Club.mp3\nJack_of_Trumps_Band~March_of_the_Jacks.mp3\n"
    "Autumn_Deal_Trio~Autumn_Deal.mp3\nRio_Six~Six_to_Ace.mp3\n";

// Seat is declared after Form, so it is destroyed first, while the form it was built on still
// exists.
struct RadioWindow {
  std::unique_ptr<TForm1> Form;
  std::unique_ptr<RadioSeat> Seat;
};

// A program window with its radio, left on the main menu. With `radio` the radio library and the
// local station list are there.
RadioWindow OpenRadioMenu(const fs::path& folder, FileSystem& files, UserMessages& messages,
                          SoundCues& cues, AudioOutput& output, int language, int mode, bool purple,
                          std::function<void(QDialog&)> showDialog = {}) {
  Settings settings;
  settings.LanguageIndex = static_cast<std::uint8_t>(language);
  settings.WindowMode = mode;
  settings.RadioFromServer = false;
  settings.PurpleDialogs = purple;
  // All three files are rewritten for every window, so each opens with exactly these settings and
  // empty clubs.
  files.ReplaceFile(folder / SettingsFileName, SettingsFileBytes(settings));
  files.ReplaceFile(folder / kClubFileName, NewClubFile("001"));
  files.ReplaceFile(folder / kNetClubFileName, NewClubFile("001"));
  RadioWindow w;
  w.Form = OpenLabWindow(folder, files, messages, cues, std::move(showDialog));
  // Connected before the late start-up runs at the first turn of the event loop.
  w.Seat = std::make_unique<RadioSeat>(
      *w.Form, output, [](const std::string& address) -> std::optional<std::string> {
        // Any other address yields nothing.
        if (address.ends_with(kPlaylistDocument)) return std::string(kPlaylist);
        return std::nullopt;
      });
  // The first wait lets the late start-up run; the second lets the menu settle after leaving the
  // title.
  Settle(150);
  w.Form->LeaveTitle();
  Settle(150);
  return w;
}

// The dialog with its open list drawn where the list lies over it.
QPixmap WithPopup(QWidget& dialog, QComboBox& combo) {
  // An open list is a separate top-level window, so the dialog's own grab lacks it. Both pictures
  // are placed by their screen positions on a sheet covering their union, grey where neither lies.
  // Example: a 400×300 dialog at (100,100) and a 200×100 list at (150,380) give a 400×380 sheet.
  // The dialog is drawn at (0,0) and the list at (50,280).
  QWidget* popup = combo.view()->window();
  const QPixmap under = dialog.grab();
  const QPixmap list = popup->grab();
  const QRect dialogRect(dialog.mapToGlobal(QPoint(0, 0)), under.size());
  const QRect listRect(popup->mapToGlobal(QPoint(0, 0)), list.size());
  const QRect all = dialogRect.united(listRect);
  QPixmap sheet(all.size());
  sheet.fill(QColor(60, 60, 60));
  QPainter p(&sheet);
  p.drawPixmap(dialogRect.topLeft() - all.topLeft(), under);
  p.drawPixmap(listRect.topLeft() - all.topLeft(), list);
  return sheet;
}

}  // namespace

void RadioShots(const fs::path& source, const fs::path& scratch,
                const std::function<void(const QPixmap&, const std::string&)>& save) {
  // The radio's files lie in the folder above the program's: a folder of its own.
  const fs::path shared = scratch / "radio-shots";
  const fs::path folder = shared / "Tarnel";
  // The error_code overloads report failures in `ec` instead of throwing.
  std::error_code ec;
  fs::create_directories(folder, ec);
  for (const char* library : {kBuiltinLibrary, kGraphicsLibrary})
    fs::copy_file(source / library, folder / library, fs::copy_options::overwrite_existing, ec);
  PosixFileSystem files;
  RecordedMessages messages;
  SilentSoundCues cues;
  NullAudioOutput output;
  files.ReplaceFile(shared / kLocalStationList, SampleStations());

  for (const auto& [language, code] : {std::pair{kEnglish, "en"}, std::pair{kRussian, "ru"}}) {
    for (int mode : {1, 5}) {
      const std::string tag = std::string(code) + "-mode" + std::to_string(mode);
      // Without the radio library: the grey lamp, and the message a click brings.
      fs::remove(folder / kRadioLibrary, ec);
      {
        // The inner block destroys this window before the library is copied back and the next
        // window opens.
        RadioWindow w = OpenRadioMenu(folder, files, messages, cues, output, language, mode, false);
        save(w.Form->grab(), "radio-menu-unavailable-" + tag + ".png");
        w.Form->hide();
      }
      // Restored on each pass, because every pass removes it first.
      fs::copy_file(source / kRadioLibrary, folder / kRadioLibrary,
                    fs::copy_options::overwrite_existing, ec);
      RadioWindow w = OpenRadioMenu(folder, files, messages, cues, output, language, mode, false);
      save(w.Form->grab(), "radio-menu-off-" + tag + ".png");
      // Turns the radio on and shows the balloon; the short wait lets both draw before the grab.
      w.Seat->PanelToggle();
      w.Seat->Buttons().ShowBalloon();
      Settle(60);
      save(w.Form->grab(), "radio-menu-playing-" + tag + ".png");
      if (mode == 5) {
        // The panel's three lamps side by side, at their own size.
        QPixmap sheet(3 * kRadioPanelWidth + 40, kRadioPanelHeight + 20);
        sheet.fill(QColor(30, 90, 40));
        QPainter p(&sheet);
        const std::pair<bool, bool> states[] = {{false, false}, {true, false}, {true, true}};
        for (int i = 0; i < 3; ++i) {
          // Each state is drawn on the same panel surface, so it is copied at once, before the
          // next Draw replaces it.
          w.Seat->Panel().Draw(states[i].first, states[i].second);
          p.drawImage(10 + i * (kRadioPanelWidth + 10), 10, w.Seat->Panel().Surface());
        }
        // The painter is ended before the sheet is saved.
        p.end();
        save(sheet, "radio-panel-states-" + std::string(code) + ".png");
      }
      w.Form->hide();
    }
    for (const bool purple : {false, true}) {
      const std::string tag = std::string(code) + (purple ? "-purple" : "-gray");
      // All shots of the radio window are taken inside this hook, while the dialog is being run.
      // The cast is unchecked, so the radio window must be the only dialog run through this
      // window.
      RadioWindow w = OpenRadioMenu(
          folder, files, messages, cues, output, language, 5, purple, [&](QDialog& dialog) {
            auto& radio = static_cast<TFormRadio&>(dialog);
            radio.show();
            Settle(80);
            save(radio.grab(), "radio-window-" + tag + ".png");
            // The list is opened for the composite picture and closed again before the filter
            // changes.
            radio.ComboBoxFilter()->showPopup();
            Settle(120);
            save(WithPopup(radio, *radio.ComboBoxFilter()), "radio-window-filters-" + tag + ".png");
            radio.ComboBoxFilter()->hidePopup();
            // The Czech stations only, the first of them chosen and playing.
            radio.ComboBoxFilterChange(22);
            Settle(60);
            save(radio.grab(), "radio-window-czech-" + tag + ".png");
            radio.close();
          });
      w.Seat->PanelToggle();
      // Opening the radio window runs the hook above; the form is hidden once the dialog has
      // closed.
      w.Seat->OpenRadioWindow();
      w.Form->hide();
    }
  }
  // Removes everything written under the shared folder: libraries, station list, settings and club
  // files.
  fs::remove_all(shared, ec);
}

}  // namespace tarnel::lab
