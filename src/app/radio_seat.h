// The internet radio and the web music as the main window holds them for the run: the station
// list read at start-up, the saved station started on leaving the title, the radio panel of the
// larger windows, the radio window (from the panel and the popup menu), the web music's buttons
// with their 500 ms timer, and the radio state written when the window closes. Connected to
// TForm1's signals; nothing in TForm1 knows of it.
#pragma once

#include <QObject>
#include <QString>
#include <QTimer>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace tarnel {

class AudioOutput;
class InternetRadio;
class MusicButtons;
class RadioPanel;
class RandomSource;
class TForm1;
class WebMusic;

class RadioSeat : public QObject {
  Q_OBJECT
 public:
  // A GET of the club (the station list, the playlist): its bytes or nothing.
  using ClubGet = std::function<std::optional<std::string>(const std::string& address)>;

  // `get` empty: the club connection of the window's account. `random` empty: seeded from the
  // clock.
  RadioSeat(TForm1& form, AudioOutput& output, ClubGet get = {},
            std::unique_ptr<RandomSource> random = {});
  ~RadioSeat() override;

  // RadioStartUp and MusicStartUp, at the end of the late start-up (after the log-in).
  void StartUp();
  // MRadio and the panel's right click: the radio window, or row 1018 without the radio.
  void OpenRadioWindow();
  // The panel's left click: RadioToggle, or row 1018 without the radio.
  void PanelToggle();
  // The panel's top left corner on the main menu; by default the menu's lower right corner.
  void PlacePanel(int left, int top);

  // The hint of the radio: "Qel Internet-Radio: " and the station.
  QString RadioHint() const;

  InternetRadio& Radio() { return *radio_; }
  WebMusic& Music() { return *music_; }
  RadioPanel& Panel() { return *panel_; }
  MusicButtons& Buttons() { return *buttons_; }
  QTimer& MusicTimer() { return musicTimer_; }

 private:
  void TitleLeft();
  void MenuPlaced();
  void MenuShown(bool shown);
  void OptionsClosed();
  void Closing();
  void MusicTick();
  void DrawPanel();
  void DrawButtons();
  void ShowButtons();
  void SayUnavailable();
  std::optional<std::string> Get(const std::string& address);

  TForm1& form_;
  ClubGet get_;
  std::unique_ptr<RandomSource> random_;
  std::unique_ptr<InternetRadio> radio_;
  std::unique_ptr<WebMusic> music_;
  RadioPanel* panel_ = nullptr;
  MusicButtons* buttons_ = nullptr;
  QTimer musicTimer_;
  bool menuShown_ = false;
  bool titleLeft_ = false;
  bool panelPlacedByHand_ = false;
  bool listFromServer_ = true;
};

}  // namespace tarnel
