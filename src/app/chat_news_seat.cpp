/*
 * Keeps the club's chat and news indicators on the main menu and opens the chat window or the news
 * page from them. The pictures are loaded once on the first Place, which also lays out the five
 * boxes; DrawIndicators then works out from the shown flag, the layout's shelf choice and the
 * pending flags in state_ which boxes are visible, paints them over the window's background and
 * starts or stops the siren timer. The news and chat checks run from MenuReturned and from the
 * calendar tick, and each updates state_ through the online layer with a context built from the
 * shared club connection. StartUp shows the club's announcement once per run.
 */
#include "app/chat_news_seat.h"

#include <QApplication>
#include <QDesktopServices>
#include <QPainter>
#include <QUrl>
#include <QWidget>
#include <algorithm>

#include "core/cp1251.h"
#include "online/windows/t_form_chat.h"
#include "platform/sound_cues.h"
#include "ui/messages/user_messages.h"
#include "ui/painting/picture_box.h"
#include "ui/pictures/picture_image.h"
#include "ui/pictures/show_attention.h"
#include "ui/words/qt_word.h"
#include "ui/words/word_rows.h"

namespace tarnel {
namespace {

QString Text(const std::string& cp1251) {
  // The club's strings come as Windows-1251 bytes and are converted to UTF-8 before they become a
  // QString.
  return QString::fromStdString(Cp1251ToUtf8(cp1251));
}

// The frames of a siren's animation, and the delay of its first.
std::vector<QImage> SirenFrames(const ResourceLocator& locator, const char* name, int& delayMs) {
  std::vector<QImage> frames;
  Animation animation;
  // A missing or unreadable animation gives no frames and leaves delayMs as it was.
  if (!LoadGifResource(locator, name, "", animation)) return frames;
  for (const AnimationFrame& frame : animation.Frames)
    frames.push_back(PictureImage(frame.Image).copy());
  // Only the first frame's delay is read, and it serves as the pace of the whole animation.
  if (!animation.Frames.empty()) delayMs = animation.Frames.front().DelayMs;
  return frames;
}

}  // namespace

ChatNewsSeat::ChatNewsSeat(QWidget& window, ProgramSession& session,
                           const ProgramServices& services, const ResourceLocator& locator,
                           ClubConnection& club, const QImage& background)
    : QObject(&window),
      window_(window),
      session_(session),
      services_(services),
      locator_(locator),
      club_(club),
      background_(background) {
  // Each indicator is a hidden PictureBox on the window; among these siblings a box made later
  // stacks above those made earlier.
  auto box = [&] {
    auto* b = new PictureBox(&window);
    b->setCursor(Qt::PointingHandCursor);
    b->hide();
    return b;
  };
  newsSiren_ = box();
  chatSiren_ = box();
  shelf_ = box();
  // Only the pictures on the shelf open anything, so the shelf keeps the normal cursor.
  shelf_->unsetCursor();
  // The pictures stand on the shelf: made after it, so above it.
  newsIcon_ = box();
  chatIcon_ = box();
  for (PictureBox* news : {newsSiren_, newsIcon_})
    connect(news, &PictureBox::Clicked, this, [this] { OpenNews(); });
  for (PictureBox* chat : {chatSiren_, chatIcon_})
    connect(chat, &PictureBox::Clicked, this, [this] { OpenChat(); });
  // The timer only advances the frame counter and redraws the visible sirens; DrawIndicators
  // decides when it runs.
  connect(&sirenTimer_, &QTimer::timeout, this, &ChatNewsSeat::NextSirenFrame);
}

ChatNewsContext ChatNewsSeat::Context() const {
  return {*services_.Files, services_.DataFolderInUse(), club_.Transport(), club_.Addresses()};
}

void ChatNewsSeat::PlayCue(const char* name) const {
  if (session_.settings.SoundOn && services_.Cues) services_.Cues->PlaySoundCue(name);
}

void ChatNewsSeat::StartUp() {
  // Set before the announcement is parsed, so a missing or unreadable announcement is not tried
  // again on a later call either.
  if (announced_) return;
  announced_ = true;
  const std::optional<Announcement> a = ParseAnnouncement(club_.Addresses().Announcement);
  if (!a) return;
  const QString title = Text(a->Title), text = Text(a->Text), link = Text(a->Link);
  // An Attention service from ProgramServices takes the announcement in place of the built-in
  // dialog.
  if (services_.Attention) {
    services_.Attention(title, text, link);
    return;
  }
  const auto open = services_.OpenUrl;
  ShowAttention(
      title, text, link, &window_,
      [open, link] {
        // fromUserInput also accepts a link written without a scheme and takes it as a web
        // address.
        const QUrl url = QUrl::fromUserInput(link);
        if (open)
          open(url);
        else
          QDesktopServices::openUrl(url);
        return false;
      },
      services_.RunDialog);
}

void ChatNewsSeat::LoadPictures() {
  if (picturesLoaded_) return;
  picturesLoaded_ = true;
  int delayMs = 0;
  // Both sirens share one pace: when the chat animation loads, its first delay overwrites the news
  // one.
  newsFrames_ = SirenFrames(locator_, "GSirenaB", delayMs);
  chatFrames_ = SirenFrames(locator_, "GSirenaR", delayMs);
  // Clamped to at least 20 ms, so a zero delay or no frames at all never makes the timer fire
  // constantly: a 100 ms first frame gives 100, a 0 gives 20.
  sirenTimer_.setInterval(std::max(20, delayMs));
  shelfPicture_ = LoadPngImage(locator_, "GPolkaNw");
  newsPicture_ = LoadPngImage(locator_, "GNews072");
  chatPicture_ = LoadPngImage(locator_, "GChat072");
}

void ChatNewsSeat::Place(const MainMenuLayout& menu, const WindowScale& scale) {
  // LoadPictures returns at once after its first call, so each new layout can call Place again
  // without reloading.
  LoadPictures();
  places_ = PlaceChatNewsIndicators(menu, scale);
  newsSiren_->Place(places_.NewsSiren);
  chatSiren_->Place(places_.ChatSiren);
  shelf_->Place(places_.ShelfPanel);
  newsIcon_->Place(places_.NewsIcon);
  chatIcon_->Place(places_.ChatIcon);
  const int language = session_.settings.LanguageIndex;
  for (PictureBox* news : {newsSiren_, newsIcon_})
    news->setToolTip(QWord(rows::kQelNews, language));
  for (PictureBox* chat : {chatSiren_, chatIcon_})
    chat->setToolTip(QWord(rows::kQelChat, language));
  DrawIndicators();
}

void ChatNewsSeat::SetVisible(bool shown) {
  shown_ = shown;
  DrawIndicators();
}

void ChatNewsSeat::DrawIndicators() {
  // places_.Shelf picks one of two styles: sirens alone, or the shelf with its pictures. The shelf
  // shows whenever the menu does, even with nothing pending; sirens and pictures only for what is
  // pending.
  const bool sirens = shown_ && !places_.Shelf;
  const bool shelf = shown_ && places_.Shelf;
  newsSiren_->setVisible(sirens && state_.NewsPending);
  chatSiren_->setVisible(sirens && state_.ChatPending);
  shelf_->setVisible(shelf);
  newsIcon_->setVisible(shelf && state_.NewsPending);
  chatIcon_->setVisible(shelf && state_.ChatPending);
  // Checked after the setVisible calls above, so only boxes that are now shown get painted.
  if (newsSiren_->isVisibleTo(&window_)) DrawSiren(*newsSiren_, newsFrames_);
  if (chatSiren_->isVisibleTo(&window_)) DrawSiren(*chatSiren_, chatFrames_);
  if (shelf) DrawShelf();
  // The animation runs only with animations switched on, sirens showing, something pending and
  // news frames loaded; a running timer is not started again, so a redraw does not reset its
  // interval.
  const bool turning = session_.settings.AnimationsOn && sirens &&
                       (state_.NewsPending || state_.ChatPending) && !newsFrames_.empty();
  if (turning && !sirenTimer_.isActive())
    sirenTimer_.start();
  else if (!turning)
    sirenTimer_.stop();
}

void ChatNewsSeat::DrawSiren(PictureBox& box, const std::vector<QImage>& frames) {
  // A box that has not been placed has no surface and nothing is drawn.
  if (box.Surface().isNull()) return;
  box.CopyBackground(background_);
  if (!frames.empty()) {
    QPainter p(&box.Surface());
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    // One counter serves both sirens, taken modulo each siren's own frame count, so animations of
    // different lengths each loop: tick 7 with 5 frames shows frame 2. The frame is scaled to fill
    // the box.
    p.drawImage(box.Surface().rect(), frames[sirenFrame_ % frames.size()]);
  }
  box.Refresh();
}

void ChatNewsSeat::NextSirenFrame() {
  ++sirenFrame_;
  if (newsSiren_->isVisibleTo(&window_)) DrawSiren(*newsSiren_, newsFrames_);
  if (chatSiren_->isVisibleTo(&window_)) DrawSiren(*chatSiren_, chatFrames_);
}

void ChatNewsSeat::DrawShelf() {
  if (shelf_->Surface().isNull()) return;
  // The window's background goes under the shelf picture.
  shelf_->CopyBackground(background_);
  {
    QPainter p(&shelf_->Surface());
    if (!shelfPicture_.isNull()) p.drawImage(0, 0, shelfPicture_);
  }
  shelf_->Refresh();
  // Each picture's box shows the wall and the shelf behind it.
  auto icon = [&](PictureBox& box, const QImage& picture) {
    if (!box.isVisibleTo(&window_) || box.Surface().isNull()) return;
    box.CopyBackground(background_);
    QPainter p(&box.Surface());
    if (!shelfPicture_.isNull())
      p.drawImage(shelf_->x() - box.x(), shelf_->y() - box.y(), shelfPicture_);
    if (!picture.isNull()) p.drawImage(box.Surface().rect(), picture);
    // The painter is ended before Refresh, so the drawing is complete when the box is shown.
    p.end();
    box.Refresh();
  };
  icon(*newsIcon_, newsPicture_);
  icon(*chatIcon_, chatPicture_);
}

void ChatNewsSeat::MenuReturned() {
  const ChatNewsContext context = Context();
  // Both checks run whatever the pending flags say, unlike the timer tick, which skips a kind
  // already pending.
  CheckNews(state_, context);
  CheckChat(state_, context);
  DrawIndicators();
}

void ChatNewsSeat::TimerCalTimer() {
  ++ticks_;
  const bool menu = session_.screen.MenuShowing();
  const ChatNewsContext context = Context();
  // News is checked only while the menu shows, nothing is pending yet and on every third tick,
  // which is every 30 s with the 10 s calendar tick.
  if (menu && !state_.NewsPending && ticks_ % kNewsCheckTicks == 0) CheckNews(state_, context);
  // The chat is watched during a game too; only the menu shows it or opens the window.
  bool arrived = false;
  // The chat is checked every 90th tick, 15 minutes at 10 s a tick, and not again while a message
  // is pending.
  if (!state_.ChatPending && ticks_ % kChatCheckTicks == 0) arrived = CheckChat(state_, context);
  // During a game the indicators are hidden, so they are only redrawn on the menu.
  if (menu) DrawIndicators();
  if (!arrived) return;
  // The cue sounds for a new chat message even during a game.
  PlayCue("WToMenK");
  // Not over another dialog the player has open: the menu itself must be in front.
  if (menu && state_.Options.OpenOnNew && !chatOpen_ && !QApplication::activeModalWidget())
    OpenChat();
}

void ChatNewsSeat::OpenNews() {
  // The qualified call reaches the online layer's OpenNews, which returns the page's address as a
  // string and may update state_.
  const QUrl page(QString::fromStdString(tarnel::OpenNews(state_, Context())));
  PlayCue("WOpenFo");
  if (services_.OpenUrl)
    services_.OpenUrl(page);
  else
    QDesktopServices::openUrl(page);
  // Redrawn because the call above may have changed state_.
  DrawIndicators();
}

void ChatNewsSeat::OpenChat() {
  // The cue plays even when the window is already open and the click does nothing more.
  PlayCue("WOpenFo");
  // Guards against a second window while the first one's dialog runs, for instance when the
  // calendar tick finds a new message.
  if (chatOpen_) return;
  const ChatNewsContext context = Context();
  const std::optional<int> seenBefore = tarnel::OpenChat(state_, context);
  // No value means the chat could not be opened; the player is told so and chatOpen_ stays false.
  if (!seenBefore) {
    if (services_.Messages)
      services_.Messages->Inform(&window_,
                                 QWord(rows::kChatUnavailable, session_.settings.LanguageIndex));
    return;
  }
  // The chat indicators are hidden while the window is open.
  chatSiren_->hide();
  chatIcon_->hide();
  chatOpen_ = true;
  ChatWindowHooks hooks;
  hooks.PlayCue = [this](const std::string& cue) { PlayCue(cue.c_str()); };
  hooks.EditPassport = editPassport_;
  hooks.Messages = services_.Messages;
  {
    // The window lives only in this block, so it is destroyed before chatOpen_ clears and the
    // indicators are drawn again.
    TFormChat chat(state_, context, *seenBefore, session_.settings, locator_, std::move(hooks),
                   &window_);
    services_.RunDialog(chat);
  }
  chatOpen_ = false;
  // Closing the window counts as reading the chat: nothing stays pending.
  state_.ChatPending = false;
  DrawIndicators();
}

}  // namespace tarnel
