#include "app/world_boards_panel.h"

#include <QPainter>
#include <QWidget>

#include "app/account_seat.h"
#include "online/online_account.h"
#include "online/windows/t_form_passport.h"
#include "online/windows/t_form_server_write.h"
#include "online/windows/world_top_ten.h"
#include "platform/sound_cues.h"
#include "records/club_file.h"
#include "ui/messages/user_messages.h"
#include "ui/painting/picture_box.h"
#include "ui/pictures/picture_image.h"
#include "ui/words/qt_word.h"
#include "ui/words/word_rows.h"

namespace tarnel {

WorldBoardsPanel::WorldBoardsPanel(QWidget& window, ProgramSession& session,
                                   const ProgramServices& services, const ResourceLocator& locator,
                                   AccountSeat& account, const QImage& background,
                                   std::function<void()> saveSettings)
    : QObject(&window),
      window_(window),
      session_(session),
      services_(services),
      locator_(locator),
      account_(account),
      background_(background),
      saveSettings_(std::move(saveSettings)),
      boards_(account.Club().Transport(), account.Club().Addresses()) {
  globe_ = new PictureBox(&window);
  globe_->setCursor(Qt::PointingHandCursor);
  globe_->hide();
  connect(globe_, &PictureBox::Clicked, this, [this](int, int) { OpenWorldTopTen(); });
}

WorldBoardsPanel::~WorldBoardsPanel() = default;

void WorldBoardsPanel::PlayCue(const std::string& cue) const {
  if (session_.settings.SoundOn && services_.Cues) services_.Cues->PlaySoundCue(cue);
}

void WorldBoardsPanel::Place(const Rect& rect) {
  globe_->Place(rect);
  Draw();
}

void WorldBoardsPanel::Draw() {
  QImage& surface = globe_->Surface();
  if (surface.isNull()) return;
  globe_->CopyBackground(background_);
  {
    QPainter p(&surface);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    const QImage globe = LoadPngImage(locator_, "GWorld64");
    if (!globe.isNull()) p.drawImage(surface.rect(), globe);
  }
  globe_->setToolTip(QWord(rows::kWorldTopTen, session_.settings.LanguageIndex));
  globe_->Refresh();
}

void WorldBoardsPanel::SetVisible(bool shown) {
  globe_->setVisible(shown);
}

WorldTopTenContext WorldBoardsPanel::Context() {
  WorldTopTenContext c;
  c.ProgramSettings = &session_.settings;
  c.Locator = locator_;
  c.Boards = &boards_;
  c.BoardsEnabled = account_.Club().Addresses().BoardsEnabled;
  c.RatingTopTen = [this](TopTenList& top) {
    ReadTopTen(session_.online, account_.Club().Client());
    top = session_.online.TopTen;
    return session_.online.TopTenRead;
  };
  c.ClubTopTen = [this](bool network) -> std::optional<std::vector<std::string>> {
    const std::optional<ClubLines> lines =
        ReadClubFile(*services_.Files, ClubFileInUse(services_.DataFolderInUse(), network));
    if (!lines) return std::nullopt;
    return std::vector<std::string>(lines->begin() + kMemberSlots,
                                    lines->begin() + kMemberSlots + kTopTenPlaces);
  };
  // Logged out, the account board's own entries are asked for nobody and come back empty.
  if (session_.online.AccountState != kNotLoggedIn) {
    c.AccountNick = session_.online.CurrentUser.Nick;
    c.AccountCity = session_.online.CurrentUser.City;
  }
  c.PlayCue = [this](const std::string& cue) { PlayCue(cue); };
  c.Inform = [this](QWidget* parent, const QString& text) {
    services_.Messages->Inform(parent, text);
  };
  c.EditPassport = [this](QWidget* parent) { EditPassport(parent); };
  c.RunDialog = services_.RunDialog;
  return c;
}

void WorldBoardsPanel::OpenWorldTopTen() {
  if (!session_.screen.MenuShowing()) return;
  if (services_.RunWorldTopTen) {
    PlayCue("WOpenFo");
    services_.RunWorldTopTen(selection_, 0);
    return;
  }
  tarnel::OpenWorldTopTen(Context(), selection_, &window_);
}

bool WorldBoardsPanel::OpenLocalBoard() {
  const int board = session_.settings.NetworkMode ? kBoardNetGames : kBoardLocalGames;
  if (!WorldDecoratedLook(session_.settings, locator_)) return false;
  if (services_.RunWorldTopTen) {
    PlayCue("WOpenFo");
    services_.RunWorldTopTen(selection_, board);
    return true;
  }
  return OpenWorldBoard(Context(), selection_, board, &window_);
}

bool WorldBoardsPanel::OpenTournamentBoard() {
  if (!WorldDecoratedLook(session_.settings, locator_)) return false;
  if (services_.RunWorldTopTen) {
    PlayCue("WOpenFo");
    services_.RunWorldTopTen(selection_, kBoardTournament);
    return true;
  }
  return OpenWorldBoard(Context(), selection_, kBoardTournament, &window_);
}

void WorldBoardsPanel::EditPassport(QWidget* parent) {
  PlayCue("WOpenFo");
  if (services_.RunPassportDialog) {
    services_.RunPassportDialog(session_.settings);
    return;
  }
  TFormPassport dialog(session_.settings, locator_, saveSettings_, parent);
  services_.RunDialog(dialog);
}

void WorldBoardsPanel::OfferCycleScore(long long score) {
  if (services_.RunServerWrite) {
    services_.RunServerWrite(score);
    return;
  }
  ServerWriteContext context;
  context.EditPassport = [this](QWidget* parent) { EditPassport(parent); };
  context.ShowError = [this](QWidget* parent, const QString& text) {
    services_.Messages->Error(parent, text);
  };
  context.ShownBefore = &writeShownBefore_;
  PlayCue("WOpenFo");
  TFormServerWrite dialog(boards_, session_.settings, locator_, score, std::move(context),
                          &window_);
  services_.RunDialog(dialog);
}

}  // namespace tarnel
