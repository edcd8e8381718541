// The club's chat and news as the main window keeps them for the run: the checks after each game
// and on the calendar timer, the indicators of the main menu (two sirens on the smaller windows,
// the shelf with the newspaper and the speech bubbles on the larger ones), the chat window and the
// news page they open, and the club's announcement at start-up.
#pragma once

#include <QImage>
#include <QObject>
#include <QTimer>
#include <functional>
#include <vector>

#include "app/program_services.h"
#include "app/program_session.h"
#include "online/chat_news.h"
#include "online/club_connection.h"
#include "platform/resource_library.h"
#include "ui/layout/chat_news_places.h"

class QWidget;

namespace tarnel {

class PictureBox;

class ChatNewsSeat : public QObject {
  Q_OBJECT
 public:
  // The calendar timer's turns between two checks.
  static constexpr int kNewsCheckTicks = 3;
  static constexpr int kChatCheckTicks = 90;

  // `background` is the window's, drawn at its origin: the indicators stand on it. `club` is the
  // run's connection, whose directory was read at start-up.
  ChatNewsSeat(QWidget& window, ProgramSession& session, const ProgramServices& services,
               const ResourceLocator& locator, ClubConnection& club, const QImage& background);

  // After the directory read at start-up: the club's announcement, once.
  void StartUp();
  // The main menu was laid out: the indicators' places and hints.
  void Place(const MainMenuLayout& menu, const WindowScale& scale);
  // The menu is shown or hidden.
  void SetVisible(bool shown);
  // The menu is back after a game: both checks, and the indicators follow them.
  void MenuReturned();
  // The calendar timer's tick (10 s).
  void TimerCalTimer();
  // Draws the indicators for what is pending (the window's background changed, or the state).
  void DrawIndicators();

  // The news page in the browser, the chat window (MChat, the indicators, a new message).
  void OpenNews();
  void OpenChat();
  // The Passport dialog the chat window's Passport button opens; none: the button does nothing.
  void SetEditPassport(std::function<void(QWidget* parent)> edit) {
    editPassport_ = std::move(edit);
  }

  ChatNewsState& State() { return state_; }
  const ChatNewsPlaces& Places() const { return places_; }
  bool ChatWindowOpen() const { return chatOpen_; }
  PictureBox& NewsSiren() { return *newsSiren_; }
  PictureBox& ChatSiren() { return *chatSiren_; }
  PictureBox& Shelf() { return *shelf_; }
  PictureBox& NewsIcon() { return *newsIcon_; }
  PictureBox& ChatIcon() { return *chatIcon_; }
  QTimer& SirenTimer() { return sirenTimer_; }

 private:
  ChatNewsContext Context() const;
  void PlayCue(const char* name) const;
  void LoadPictures();
  void DrawSiren(PictureBox& box, const std::vector<QImage>& frames);
  void DrawShelf();
  void NextSirenFrame();

  QWidget& window_;
  ProgramSession& session_;
  const ProgramServices& services_;
  const ResourceLocator& locator_;
  ClubConnection& club_;
  const QImage& background_;
  ChatNewsState state_;
  ChatNewsPlaces places_;
  int ticks_ = 0;
  bool shown_ = false;
  bool chatOpen_ = false;
  bool announced_ = false;
  std::function<void(QWidget*)> editPassport_;
  PictureBox* newsSiren_ = nullptr;
  PictureBox* chatSiren_ = nullptr;
  PictureBox* shelf_ = nullptr;
  PictureBox* newsIcon_ = nullptr;
  PictureBox* chatIcon_ = nullptr;
  std::vector<QImage> newsFrames_, chatFrames_;
  int sirenFrame_ = 0;
  QTimer sirenTimer_;
  QImage shelfPicture_, newsPicture_, chatPicture_;
  bool picturesLoaded_ = false;
};

}  // namespace tarnel
