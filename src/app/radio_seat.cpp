/*
 * Sets up internet radio and web music for the main window. The constructor builds an
 * InternetRadio over the program's file system and data folder, a WebMusic player, the radio panel
 * and the music buttons, and connects them and the window's signals. StartUp, on the window's late
 * start-up, loads the station list and the playlist, draws both widgets and starts a half-second
 * tick. Screen signals (title left, menu placed or shown, options closed) decide where and whether
 * the panel and buttons show, and Closing stops the tick and closes both players. Club requests go
 * through Get, which prefers a given ClubGet over the account's club transport.
 */
#include "app/radio_seat.h"

#include <QAction>
#include <filesystem>

#include "app/account_seat.h"
#include "app/t_form1.h"
#include "core/cp1251.h"
#include "platform/audio_output.h"
#include "platform/clock_random.h"
#include "platform/file_system.h"
#include "platform/sound_cues.h"
#include "radio/internet_radio.h"
#include "radio/web_music.h"
#include "radio/windows/music_buttons.h"
#include "radio/windows/radio_panel.h"
#include "radio/windows/t_form_radio.h"
#include "ui/messages/user_messages.h"
#include "ui/words/qt_word.h"
#include "ui/words/word_rows.h"

namespace tarnel {
namespace {

// Half a second between WebMusic ticks.
constexpr int kMusicTickMs = 500;
// The panel keeps this far from the window's right and bottom edges by default.

std::filesystem::path CurrentFolder() {
  // The error_code overload is used, so an unreadable current folder yields an empty path instead
  // of an exception.
  std::error_code ec;
  std::filesystem::path here = std::filesystem::current_path(ec);
  return ec ? std::filesystem::path() : here;
}

}  // namespace

RadioSeat::RadioSeat(TForm1& form, AudioOutput& output, ClubGet get,
                     std::unique_ptr<RandomSource> random)
    : form_(form), get_(std::move(get)), random_(random ? std::move(random) : MakeClockRandom()) {
  const ProgramServices& services = form_.Services();
  // A window without a Files service uses the real file system.
  FileSystem& files = services.Files ? *services.Files : RealFileSystem();
  radio_ =
      std::make_unique<InternetRadio>(files, output, services.DataFolderInUse(), CurrentFolder());
  music_ = std::make_unique<WebMusic>(output, *random_);

  // The panel has the window as its Qt parent and stays hidden until the menu shows.
  panel_ = new RadioPanel(form_.Locator(), &form_);
  panel_->hide();
  connect(panel_, &RadioPanel::Toggled, this, &RadioSeat::PanelToggle);
  connect(panel_, &RadioPanel::WindowAsked, this, &RadioSeat::OpenRadioWindow);
  buttons_ = new MusicButtons(form_.Locator(), form_);
  // Each button acts on the player and then redraws at once, without waiting for the tick.
  connect(buttons_, &MusicButtons::PlayClicked, this, [this] {
    music_->Toggle();
    DrawButtons();
  });
  connect(buttons_, &MusicButtons::NextClicked, this, [this] {
    music_->Next();
    DrawButtons();
  });
  connect(buttons_, &MusicButtons::VolumeClicked, this, [this](int x) {
    music_->VolumeClick(x);
    DrawButtons();
  });
  musicTimer_.setInterval(kMusicTickMs);
  connect(&musicTimer_, &QTimer::timeout, this, &RadioSeat::MusicTick);

  connect(&form_, &TForm1::LateStartUpDone, this, &RadioSeat::StartUp);
  connect(&form_, &TForm1::TitleLeft, this, &RadioSeat::TitleLeft);
  connect(&form_, &TForm1::MenuPlaced, this, &RadioSeat::MenuPlaced);
  connect(&form_, &TForm1::MenuShown, this, &RadioSeat::MenuShown);
  connect(&form_, &TForm1::OptionsClosed, this, &RadioSeat::OptionsClosed);
  connect(&form_, &TForm1::Closing, this, &RadioSeat::Closing);
  connect(form_.RadioItem(), &QAction::triggered, this, &RadioSeat::OpenRadioWindow);
}

RadioSeat::~RadioSeat() = default;

std::optional<std::string> RadioSeat::Get(const std::string& address) {
  // A given ClubGet replaces the club transport for every request, the radio list and the playlist
  // alike.
  if (get_) return get_(address);
  return form_.Account().Club().Transport().Get(address);
}

void RadioSeat::StartUp() {
  const Settings& settings = form_.Session().settings;
  const ClubAddresses& addresses = form_.Account().Club().Addresses();
  listFromServer_ = settings.RadioFromServer;
  // The radio counts as available only when the radio library opens. The list source follows the
  // setting, which is kept in listFromServer_ so that OptionsClosed can detect a change.
  radio_->StartUp(form_.Locator().OpenLibrary(kRadioLibrary) != nullptr, listFromServer_,
                  addresses.RadioListAddress,
                  [this](const std::string& address) { return Get(address); });
  DrawPanel();
  // The playlist is fetched from the music address followed by the playlist document name; a
  // failed fetch reaches WebMusic as std::nullopt.
  music_->StartUp(Get(addresses.MusicAddress + kPlaylistDocument), addresses.MusicAddress);
  DrawButtons();
  ShowButtons();
  musicTimer_.start();
}

QString RadioSeat::RadioHint() const {
  const int language = form_.Session().settings.LanguageIndex;
  // The hint is the translated label, a colon and the station's name, converted from CP1251 to
  // UTF-8.
  return QWord(rows::kQelInternetRadio, language) + QStringLiteral(": ") +
         QString::fromStdString(Cp1251ToUtf8(radio_->State().Name));
}

void RadioSeat::DrawPanel() {
  panel_->Draw(radio_->Available(), radio_->State().On);
  panel_->setToolTip(RadioHint());
}

void RadioSeat::DrawButtons() {
  const TMyMediaPL& pl = music_->Player();
  buttons_->Draw(pl.Play, pl.Volume, QString::fromStdString(music_->TrackCaption()));
}

void RadioSeat::ShowButtons() {
  const WindowScale& scale = form_.Scale();
  buttons_->Place(scale.WindowHeight);
  // The buttons show only after the title is left, once the player is created, and at window
  // scales of at least kMusicButtonsScale.
  buttons_->SetVisible(titleLeft_ && music_->Player().Create && scale.K >= kMusicButtonsScale);
}

void RadioSeat::TitleLeft() {
  titleLeft_ = true;
  Settings& settings = form_.Session().settings;
  // Clearing MusicOn and emitting the window's signal makes MenuMusic stop the menu song before
  // the saved station starts.
  if (radio_->Available() && radio_->State().On) {
    // The radio plays instead of the menu music.
    settings.MusicOn = false;
    emit form_.MusicOptionSwitched();
    radio_->StartSavedStation();
  }
  DrawPanel();
}

void RadioSeat::PlacePanel(int left, int top) {
  // Once moved by hand, the panel keeps its place; MenuPlaced no longer re-centres it.
  panelPlacedByHand_ = true;
  panel_->move(left, top);
}

void RadioSeat::MenuPlaced() {
  const WindowScale& scale = form_.Scale();
  if (!panelPlacedByHand_) {
    // On its shelf above the right side panel, mirroring the news and chat shelf on the left.
    const Rect& side = form_.MenuLayout().RightPanel;
    // Centred over the right panel and resting on its top edge. For example, a side panel at Left
    // 600, Width 200, Top 300 with a 100 by 40 radio panel puts the radio panel at (650, 260).
    panel_->move(side.Left + side.Width / 2 - kRadioPanelWidth / 2, side.Top - kRadioPanelHeight);
  }
  // Visible only while the menu shows and the scale reaches kRadioPanelScale; raised so that it
  // sits above its sibling widgets.
  panel_->setVisible(menuShown_ && scale.K >= kRadioPanelScale);
  if (panel_->isVisible()) panel_->raise();
  DrawPanel();
  ShowButtons();
}

void RadioSeat::MenuShown(bool shown) {
  menuShown_ = shown;
  panel_->setVisible(shown && form_.Scale().K >= kRadioPanelScale);
  if (panel_->isVisible()) panel_->raise();
  ShowButtons();
}

void RadioSeat::OptionsClosed() {
  const Settings& settings = form_.Session().settings;
  // Only a change of the list-source setting reloads the station list.
  if (settings.RadioFromServer == listFromServer_) return;
  listFromServer_ = settings.RadioFromServer;
  radio_->ListSourceChanged(listFromServer_, form_.Account().Club().Addresses().RadioListAddress,
                            [this](const std::string& address) { return Get(address); });
  DrawPanel();
}

void RadioSeat::SayUnavailable() {
  const int language = form_.Session().settings.LanguageIndex;
  // Without a message service the user is not told.
  if (const ProgramServices& services = form_.Services(); services.Messages)
    services.Messages->Inform(
        &form_, QWord(rows::kCantFind, language) + QString::fromLatin1(kLocalStationList) +
                    QStringLiteral(" + ") + QString::fromLatin1(kRadioLibrary));
}

void RadioSeat::PanelToggle() {
  if (!radio_->Available()) {
    SayUnavailable();
    return;
  }
  radio_->Toggle();
  DrawPanel();
}

void RadioSeat::OpenRadioWindow() {
  if (!radio_->Available()) {
    SayUnavailable();
    return;
  }
  const ProgramServices& services = form_.Services();
  // The opening sound plays only with sounds on and a Cues service present.
  if (form_.Session().settings.SoundOn && services.Cues) services.Cues->PlaySoundCue("WOpenFo");
  TFormRadio dialog(*radio_, form_.Session().settings, form_.Locator(), &form_);
  // The panel redraws while the dialog is open whenever the radio changes, and once more after the
  // dialog closes.
  connect(&dialog, &TFormRadio::RadioChanged, this, &RadioSeat::DrawPanel);
  services.RunDialog(dialog);
  DrawPanel();
}

void RadioSeat::MusicTick() {
  // Play state and track are captured before the tick, so the buttons redraw only when Tick
  // changed either of them.
  const bool wasPlaying = music_->Player().Play;
  const int track = music_->Player().N;
  music_->Tick();
  if (music_->Player().Play != wasPlaying || music_->Player().N != track) DrawButtons();
}

void RadioSeat::Closing() {
  // The timer stops first, so no tick reaches the players after they close.
  musicTimer_.stop();
  music_->Close();
  radio_->Close();
}

}  // namespace tarnel
