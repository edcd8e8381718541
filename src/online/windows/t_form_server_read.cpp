/*
 * Shows the world top-ten boards in one of two looks, chosen by Decorated(). The decorated look
 * has board medallions down the left, a list panel, and a side panel that holds either the
 * player's own entries or, on the tournament board, the order tabs. The plain look is a scroll
 * with three club buttons, a top list and the player's own lines. ReadView fetches the data
 * through the reads_ callbacks and calls DrawPicture, which renders everything into picture_;
 * paintEvent only copies that image. Clicks are hit-tested against the static rectangles. A
 * single-shot timer brings the refresh picture back after a click. The animation timer redraws
 * only the chosen medallion into picture_.
 */
#include "online/windows/t_form_server_read.h"

#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QToolTip>

#include "core/cp1251.h"
#include "ui/button/t_qel_cards_button.h"
#include "ui/options/dialog_look.h"
#include "ui/painting/program_fonts.h"
#include "ui/painting/text_helpers.h"
#include "ui/pictures/country_flags.h"
#include "ui/pictures/picture_image.h"
#include "ui/pictures/picture_names.h"
#include "ui/words/qt_word.h"
#include "ui/words/word_rows.h"

namespace tarnel {
namespace {

constexpr const char* kFace = "Comic Sans MS";
constexpr int kButtonStripHeight = 50;
constexpr int kFaceSize = 16;
const QColor kInk(60, 30, 10);
const QColor kOwnInk(0, 0, 160);

// The decorated look: board buttons down the left, the list's panel, the side panel, the heading
// row above them; the medallions' strip holds a still frame and twelve moving ones per board.
constexpr int kMedal = 60;
// The medallion strip has one row per board. Column 0 is the still frame and columns 1 to 12 are
// the moving frames.
constexpr int kMedalFrames = 12;
constexpr QPoint kListOrigin(90, 66);
constexpr QSize kListSize(530, 364);
constexpr QPoint kSideOrigin(634, 66);
constexpr QSize kSideSize(350, 464);
constexpr QRect kCorner(22, 8, 48, 48);
constexpr QRect kHeading(90, 8, 480, 50);
constexpr QRect kSideHeading(634, 8, 350, 50);
// Inside the side panel: where the own entries' columns start, their "No Connect", the big
// emblem's middle.
constexpr QPoint kOwnOrigin(15, 58);
constexpr int kSideNoConnectY = 60;
constexpr int kEmblemSize = 120;
constexpr QSize kTab(260, 40);
const QColor kGold(255, 214, 90);
// Gold, silver and bronze inks for positions 1 to 3 in the decorated list.
const QColor kPlaceColours[3] = {QColor(255, 215, 40), QColor(226, 226, 240), QColor(236, 150, 80)};
const QColor kLineInk(238, 224, 190);
const QColor kNickInk(255, 250, 225);
const QColor kWhereInk(205, 192, 235);
const QColor kValueInk(255, 255, 120);

QString Text(const std::string& cp1251) {
  return QString::fromStdString(Cp1251ToUtf8(cp1251));
}

// A picture the resources lack is a plain box in its place.
void DrawImageOrBox(QPainter& p, const QRect& place, const QImage& image) {
  if (image.isNull()) {
    p.setPen(QPen(kInk, 1));
    p.setBrush(Qt::NoBrush);
    // The box is shrunk by one pixel so its one-pixel pen stays inside `place`.
    p.drawRect(place.adjusted(0, 0, -1, -1));
    return;
  }
  p.drawImage(place, image);
}

QImage ClubPicture(const ResourceLocator& locator, BoardPicture picture) {
  switch (picture) {
    case BoardPicture::Windows:
      return LoadPngImage(locator, "Windows");
    case BoardPicture::Android:
      return LoadPngImage(locator, "Android");
    case BoardPicture::Account:
      break;
  }
  // Account, and any value the switch does not list, fall through to the Account48 picture.
  return LoadPngImage(locator, "Account48");
}

// Every club other than Android and Account shows the Windows picture.
BoardPicture PictureOfClub(BoardClub club) {
  if (club == BoardClub::Android) return BoardPicture::Android;
  if (club == BoardClub::Account) return BoardPicture::Account;
  return BoardPicture::Windows;
}

QImage LibraryJpeg(const ResourceLocator& locator, const std::string& name) {
  Picture picture;
  // A failed load gives a null image, which the drawing code treats as absent.
  if (!LoadJpegResource(locator, name, kGraphicsLibrary, picture)) return {};
  // copy() makes a deep copy of the image before the local picture goes out of scope.
  return PictureImage(picture).copy();
}

// Gold text with a dark edge, centred in `box` and made smaller until it fits.
void GoldHeading(QPainter& p, const QRect& box, const QString& text, int size) {
  QFont font = PixelFont(kFace, size, true);
  // The size drops one pixel at a time until the text fits within the box less 8 pixels, but not
  // below 12. Text too wide even at 12 pixels is drawn anyway and overflows.
  while (font.pixelSize() > 12 && QFontMetrics(font).horizontalAdvance(text) > box.width() - 8)
    font.setPixelSize(font.pixelSize() - 1);
  const QFontMetrics m(font);
  // The baseline sits half of (ascent − descent) below the box's centre, which centres the glyphs
  // vertically.
  const QPointF at(box.center().x() - m.horizontalAdvance(text) / 2.0,
                   box.center().y() + (m.ascent() - m.descent()) / 2.0);
  QPainterPath path;
  path.addText(at, font, text);
  // The dark outline is stroked first and the gradient fill is drawn over it, so only the outer
  // half of the 3.5-pixel edge shows.
  p.setPen(QPen(QColor(50, 10, 30), 3.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  p.setBrush(Qt::NoBrush);
  p.drawPath(path);
  p.setPen(Qt::NoPen);
  QLinearGradient fill(0, box.top() + 8, 0, box.bottom() - 8);
  fill.setColorAt(0, QColor(255, 246, 190));
  fill.setColorAt(1, QColor(236, 170, 40));
  p.setBrush(fill);
  p.drawPath(path);
}

int Baseline(const QPainter& p, int top) {
  // The baseline is two pixels lower than a line starting at `top`, which leaves a small gap above
  // the glyphs.
  return top + p.fontMetrics().ascent() + 2;
}

}  // namespace

QRect TFormServerRead::ClubButtonRect(BoardClub club) {
  // A club whose value is n sits at y = 300 + 50(n − 1), so consecutive clubs are 50 pixels apart.
  return QRect(105, 300 + 50 * (static_cast<int>(club) - 1), 48, 48);
}

QRect TFormServerRead::RefreshRect() {
  return QRect(552, 40, 36, 36);
}

QRect TFormServerRead::DecoratedRefreshRect() {
  return QRect(580, 15, 36, 36);
}

QRect TFormServerRead::BoardButtonRect(int board) {
  // Board n sits at y = 72 + 66(n − 1). For example, board 3 is at 204.
  return QRect(16, 72 + 66 * (board - 1), kMedal, kMedal);
}

QRect TFormServerRead::OrderRect(TournamentOrder order) {
  // An order whose value is k sits at the side panel's origin plus (45, 76 + 56k). Order 0 is at
  // (679, 142).
  return QRect(kSideOrigin + QPoint(45, 76 + 56 * static_cast<int>(order)), kTab);
}

QRect TFormServerRead::ListRect() {
  return QRect(kListOrigin, kListSize);
}

QRect TFormServerRead::SideRect() {
  return QRect(kSideOrigin, kSideSize);
}

TFormServerRead::TFormServerRead(WorldBoardReads reads, ServerReadPlayer player,
                                 WorldSelection& selection, ServerReadContext context,
                                 QWidget* parent)
    : QDialog(parent),
      reads_(std::move(reads)),
      player_(std::move(player)),
      selection_(selection),
      context_(std::move(context)) {
  const int language = context_.LanguageIndex;
  setWindowTitle(QWord(rows::kWorldTopTen, language));
  setModal(true);
  setAttribute(Qt::WA_OpaquePaintEvent);
  const ResourceLocator& locator = context_.Locator;
  if (Decorated()) {
    setFixedSize(kDecoratedWidth, kDecoratedHeight);
    background_ = LibraryJpeg(locator, "GFormWorld");
    buttons_ = LoadPngImage(locator, "GWorldBoards", kGraphicsLibrary);
    listPanel_ = LoadPngImage(locator, "GWorldList", kGraphicsLibrary);
    sidePanel_ = LoadPngImage(locator, "GWorldSide", kGraphicsLibrary);
    refresh_ = LoadPngImage(locator, "GWorldRefresh", kGraphicsLibrary);
    tabs_ = LoadPngImage(locator, "GWorldTab", kGraphicsLibrary);
    // The board number picks a row of the medallion strip, so a stored value outside 1 to
    // kWorldBoards is reset to kBoardWindowsScore.
    if (selection_.Board < 1 || selection_.Board > kWorldBoards)
      selection_.Board = kBoardWindowsScore;
    auto button = [this, language](int row, int left) {
      auto* b = new TQelCardsButton(QWord(row, language), this);
      b->SetColorSB(TColorSB::DCards);
      b->SetFontColor(kPurpleDialogText);
      b->SetColorMouse(QColor(255, 255, 0));
      b->SetLightFont(true);
      b->setFont(WholeTextFont(PixelFont(kFace, 18, true), b->text()));
      // Both decorated buttons share the row at y 462 and are 180 × 40 pixels, at x 140 and x 380.
      b->setGeometry(left, 462, 180, 40);
      return b;
    };
    passportButton_ = button(rows::kPassport, 140);
    closeButton_ = button(rows::kClose, 380);
    animationTimer_.setInterval(kAnimationMs);
    connect(&animationTimer_, &QTimer::timeout, this, &TFormServerRead::AnimationTick);
    // Closing the dialog stops the animation. The timer starts only when animations are on.
    connect(this, &QDialog::finished, &animationTimer_, &QTimer::stop);
    if (context_.AnimationsOn) animationTimer_.start();
  } else {
    // The window is 50 pixels taller than the picture. The plain buttons sit in that strip, 10
    // pixels below the picture.
    setFixedSize(kPictureWidth, kPictureHeight + kButtonStripHeight);
    background_ = LoadPngImage(locator, "GWorldScroll");
    refresh_ = LoadPngImage(locator, "GRefresh36");
    passportButton_ = new QPushButton(QWord(rows::kPassport, language), this);
    passportButton_->setGeometry(170, kPictureHeight + 10, 140, 30);
    closeButton_ = new QPushButton(QWord(rows::kClose, language), this);
    closeButton_->setGeometry(330, kPictureHeight + 10, 140, 30);
  }
  connect(passportButton_, &QPushButton::clicked, this, &TFormServerRead::PassportClick);
  connect(closeButton_, &QPushButton::clicked, this, &QDialog::accept);
  // Enter presses Close.
  closeButton_->setDefault(true);

  // After a refresh, the picture stays hidden for kRefreshSeconds. When the timer fires, the whole
  // picture is redrawn with the refresh picture shown again.
  refreshTimer_.setSingleShot(true);
  refreshTimer_.setInterval(kRefreshSeconds * 1000);
  connect(&refreshTimer_, &QTimer::timeout, this, [this] {
    refreshShown_ = true;
    DrawPicture();
  });
  // The first board is read and drawn before the dialog is shown.
  ReadView();
}

void TFormServerRead::ClubClick(BoardClub club) {
  // Clubs exist only in the plain look. Clicking the club already chosen neither plays the cue nor
  // reads again.
  if (Decorated() || club == selection_.Club) return;
  if (context_.PlayCue) context_.PlayCue("WOpenFo");
  selection_.Club = club;
  ReadView();
}

void TFormServerRead::BoardClick(int board) {
  if (!Decorated() || board < 1 || board > kWorldBoards || board == selection_.Board) return;
  if (context_.PlayCue) context_.PlayCue("WOpenFo");
  selection_.Board = board;
  // A new board's medallion starts at the first moving frame.
  frame_ = 1;
  ReadView();
}

void TFormServerRead::OrderClick(TournamentOrder order) {
  // Order tabs respond only on the tournament board, and only to a different order.
  if (!Decorated() || selection_.Board != kBoardTournament || order == selection_.Order) return;
  selection_.Order = order;
  ReadView();
}

void TFormServerRead::RefreshClick() {
  // While the picture is hidden, further refresh clicks are ignored, so at most one re-read
  // happens per timer period.
  if (!refreshShown_) return;
  refreshShown_ = false;
  refreshTimer_.start();
  ReadView();
}

void TFormServerRead::PassportClick() {
  if (context_.EditPassport) context_.EditPassport(this);
  // The board is read again even without a hook, because the Passport's nick and city may have
  // changed.
  ReadView();
}

void TFormServerRead::mousePressEvent(QMouseEvent* event) {
  const QPoint at = event->position().toPoint();
  // The refresh place is tested before any button, so it wins wherever the areas overlap.
  if (RefreshPlace().contains(at)) return RefreshClick();
  if (Decorated()) {
    for (int board = 1; board <= kWorldBoards; ++board)
      if (BoardButtonRect(board).contains(at)) return BoardClick(board);
    // The order tabs can be clicked only on the tournament board, the only board that draws them.
    if (selection_.Board == kBoardTournament)
      for (int order = 0; order < kTournamentOrders; ++order)
        if (OrderRect(static_cast<TournamentOrder>(order)).contains(at))
          return OrderClick(static_cast<TournamentOrder>(order));
  } else {
    for (BoardClub club : {BoardClub::Desktop, BoardClub::Android, BoardClub::Account})
      if (ClubButtonRect(club).contains(at)) return ClubClick(club);
  }
  // A click on no button goes to the default handling.
  QDialog::mousePressEvent(event);
}

bool TFormServerRead::event(QEvent* event) {
  // A board button's hint is its board's heading.
  if (event->type() == QEvent::ToolTip && Decorated()) {
    auto* help = static_cast<QHelpEvent*>(event);
    for (int board = 1; board <= kWorldBoards; ++board) {
      if (!BoardButtonRect(board).contains(help->pos())) continue;
      QToolTip::showText(help->globalPos(), QWord(BoardHeadingRow(board), context_.LanguageIndex),
                         this);
      return true;
    }
    // Away from every board button, any shown hint is hidden. The event is still reported as
    // handled, so the dialog shows no hint of its own.
    QToolTip::hideText();
    event->ignore();
    return true;
  }
  return QDialog::event(event);
}

void TFormServerRead::ReadView() {
  const Passport none;
  // Without a current Passport, an empty one stands in, so the reads get empty nick and city.
  const Passport& passport = player_.PassportNow ? *player_.PassportNow : none;
  if (Decorated()) {
    // In the decorated look, ReadWorldBoard builds the whole view — list, own entries and size —
    // from the Passport pair and the account pair.
    view_ = ReadWorldBoard(selection_.Board, selection_.Order, {passport.Nick, passport.City},
                           {player_.AccountNick, player_.AccountCity}, reads_);
    DrawPicture();
    return;
  }
  const BoardClub club = selection_.Club;
  const int board = BoardOfClub(club);
  BoardList list;
  // A missing Board callback counts the same as a failed read. The top lines are then empty, and
  // "No Connect" is drawn.
  topRead_ = reads_.Board && reads_.Board(board, list);
  topLines_ = topRead_ ? TopListLines(list, club) : std::vector<TopListLine>{};
  // −1 marks an unknown size, and DrawPlain then leaves out the count of games.
  size_ = reads_.BoardSize ? reads_.BoardSize(board) : -1;
  const bool account = club == BoardClub::Account;
  // The account club is searched by the account's nick and city, and the other clubs by the
  // Passport's. The same list object is reused for this second read.
  ownRead_ = reads_.Around && reads_.Around(board, account ? player_.AccountNick : passport.Nick,
                                            account ? player_.AccountCity : passport.City, list);
  ownLines_ = ownRead_ ? OwnEntryLines(list) : std::vector<OwnEntryLine>{};
  DrawPicture();
}

void TFormServerRead::DrawPicture() {
  if (Decorated())
    DrawDecorated();
  else
    DrawPlain();
  update();
}

void TFormServerRead::paintEvent(QPaintEvent* event) {
  QPainter p(this);
  // The window is painted opaque, so the whole rectangle is filled first. This also covers the
  // strip below the picture in the plain look.
  p.fillRect(event->rect(), palette().window());
  p.drawImage(event->rect(), picture_, event->rect());
}

// --- the plain look --------------------------------------------------------------------------

void TFormServerRead::DrawPlain() {
  const int language = context_.LanguageIndex;
  // The picture is rebuilt from nothing on each draw, so the previous selection's marks never
  // linger.
  picture_ = QImage(kPictureWidth, kPictureHeight, QImage::Format_ARGB32_Premultiplied);
  picture_.fill(QColor(70, 45, 25));
  QPainter p(&picture_);
  p.setRenderHint(QPainter::Antialiasing);
  p.setRenderHint(QPainter::TextAntialiasing);
  if (!background_.isNull()) p.drawImage(0, 0, background_);

  // One face for the whole list, so a Cyrillic city is not set in a heavier stand-in than its
  // Latin neighbours.
  QString listed;
  for (const TopListLine& line : topLines_)
    listed += Text(line.Nick) + Text(line.Where);
  for (const OwnEntryLine& line : ownLines_)
    listed += Text(line.Nick);
  p.setFont(WholeTextFont(PixelFont(kFace, 15), listed));
  p.setPen(kInk);
  const QString noConnect = QWord(rows::kNoConnect, language);
  // A failed top read shows "No Connect" in place of the list. Lines, if any, are drawn
  // regardless.
  if (!topRead_) TextCentered(p, noConnect, 0, kPictureWidth, kTopNoConnectY);
  for (const TopListLine& line : topLines_) {
    p.drawText(kTopPlaceX, line.Y + p.fontMetrics().ascent(), Text(line.Place));
    if (!line.Country.empty())
      p.drawImage(kTopFlagX, line.Y + 3, CountryFlag(context_.Locator, line.Country));
    DrawImageOrBox(p, QRect(kTopFaceX, line.Y + 1, kFaceSize, kFaceSize),
                   LoadPngImage(context_.Locator, line.Woman ? "AccFaceW" : "AccFaceM"));
    p.drawText(kTopNickX, line.Y + p.fontMetrics().ascent(), Text(line.Nick));
    p.drawText(kTopWhereX, line.Y + p.fontMetrics().ascent(), Text(line.Where));
    TextRight(p, Text(line.Score), kTopScoreRight, line.Y);
  }
  // The count of games appears only when the size is known (not negative).
  if (size_ >= 0)
    TextCentered(p, QWord(rows::kNumberOfGames, language) + ": " + QString::number(size_), 0,
                 kPictureWidth, kBoardSizeY);

  p.setPen(kOwnInk);
  if (!ownRead_) TextCentered(p, noConnect, 0, kPictureWidth, kOwnNoConnectY);
  for (const OwnEntryLine& line : ownLines_) {
    p.drawText(kOwnPlaceX, line.Y + p.fontMetrics().ascent(), Text(line.Place));
    p.drawText(kOwnNickX, line.Y + p.fontMetrics().ascent(), Text(line.Nick));
    TextRight(p, Text(line.Score), kOwnScoreRight, line.Y);
  }

  for (BoardClub club : {BoardClub::Desktop, BoardClub::Android, BoardClub::Account}) {
    const QRect r = ClubButtonRect(club);
    DrawImageOrBox(p, r, ClubPicture(context_.Locator, PictureOfClub(club)));
    if (club == selection_.Club) {
      p.setPen(QPen(Qt::red, 3));
      p.setBrush(Qt::NoBrush);
      // The chosen club gets a red rounded ring 4 pixels outside its button.
      p.drawRoundedRect(QRectF(r).adjusted(-4, -4, 4, 4), 8, 8);
    }
  }
  if (refreshShown_) p.drawImage(RefreshRect(), refresh_);
}

// --- the decorated look ----------------------------------------------------------------------

void TFormServerRead::DrawDecorated() {
  const int language = context_.LanguageIndex;
  const int board = selection_.Board;
  // In the decorated look the buttons are child widgets over the picture, so the picture fills the
  // whole window.
  picture_ = QImage(kDecoratedWidth, kDecoratedHeight, QImage::Format_ARGB32_Premultiplied);
  picture_.fill(QColor(24, 6, 48));
  QPainter p(&picture_);
  p.setRenderHint(QPainter::Antialiasing);
  p.setRenderHint(QPainter::TextAntialiasing);
  p.setRenderHint(QPainter::SmoothPixmapTransform);
  if (!background_.isNull()) p.drawImage(0, 0, background_);

  // The board's picture in the corner, on a gold ring.
  p.setPen(QPen(kGold, 2));
  p.setBrush(QColor(255, 255, 255, 40));
  p.drawEllipse(QRectF(kCorner).adjusted(-3, -3, 3, 3));
  DrawImageOrBox(p, kCorner, ClubPicture(context_.Locator, BoardPictureOf(board)));
  // The board heading is centred in x 90 to 526. The 44 pixels trimmed from the box's right end
  // leave room on that side.
  GoldHeading(p, kHeading.adjusted(0, 0, -44, 0), QWord(BoardHeadingRow(board), language), 24);
  GoldHeading(p, kSideHeading, QWord(rows::kWorldTopTen, language), 26);
  if (refreshShown_) p.drawImage(DecoratedRefreshRect(), refresh_);
  for (int b = 1; b <= kWorldBoards; ++b)
    DrawBoardButton(p, b);
  DrawList(p);
  DrawSide(p);
}

void TFormServerRead::DrawBoardButton(QPainter& p, int board) const {
  const QRect r = BoardButtonRect(board);
  const bool chosen = board == selection_.Board;
  // What lay under the button first: each animation step draws it again.
  p.save();
  // Source mode replaces the pixels, alpha included. The margin is 6 pixels because the glow's
  // radius is 0.6 × 60 = 36, which reaches 6 past the medallion's 30-pixel half-width. This erases
  // the previous frame and glow completely.
  p.setCompositionMode(QPainter::CompositionMode_Source);
  if (!background_.isNull())
    p.drawImage(r.adjusted(-6, -6, 6, 6), background_, r.adjusted(-6, -6, 6, 6));
  else
    p.fillRect(r.adjusted(-6, -6, 6, 6), QColor(24, 6, 48));
  p.restore();
  if (chosen) {
    QRadialGradient glow(QRectF(r).center(), kMedal * 0.6);
    glow.setColorAt(0.7, QColor(255, 220, 110, 200));
    glow.setColorAt(1, QColor(255, 220, 110, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(glow);
    p.drawEllipse(QRectF(r).center(), kMedal * 0.6, kMedal * 0.6);
  }
  // Only the chosen board animates; every other board shows its still frame.
  const int column = chosen ? frame_ : 0;
  if (buttons_.isNull()) {
    DrawImageOrBox(p, r, QImage());
    return;
  }
  // Boards that are not chosen are drawn at 80% opacity.
  if (!chosen) p.setOpacity(0.8);
  // The source cell is column × 60 across and (board − 1) × 60 down.
  p.drawImage(r, buttons_, QRect(column * kMedal, (board - 1) * kMedal, kMedal, kMedal));
  p.setOpacity(1);
}

void TFormServerRead::DrawList(QPainter& p) const {
  const int language = context_.LanguageIndex;
  const int board = selection_.Board;
  const QPoint o = kListOrigin;
  if (!listPanel_.isNull()) p.drawImage(o, listPanel_);
  // The column titles.
  p.setFont(PixelFont(kFace, 14, true));
  p.setPen(QColor(236, 196, 84));
  const int titleY = o.y() + 14;
  p.drawText(o.x() + kWorldPlaceX, Baseline(p, titleY) - 2, QStringLiteral("№"));
  // The local and network boards list club names without a city, so the name title moves to the
  // club-name column and no city title is drawn.
  const bool local = board == kBoardLocalGames || board == kBoardNetGames;
  p.drawText(o.x() + (local ? kWorldClubNameX : kWorldNickX), Baseline(p, titleY) - 2,
             QWord(rows::kPassportNick, language));
  if (!local)
    p.drawText(o.x() + kWorldWhereX, Baseline(p, titleY) - 2, QWord(rows::kPassportCity, language));
  // The value: the rating, the tournament's order, or the score.
  const int valueRow = board == kBoardAccountRating ? rows::kRating
                       : board == kBoardTournament  ? OrderRow(selection_.Order)
                                                    : rows::kOrderScore;
  TextRight(p, QWord(valueRow, language), o.x() + kWorldValueRight, titleY);

  // With no list read, "No Connect" takes the middle of the panel, and no lines are drawn.
  if (!view_.ListRead) {
    p.setFont(PixelFont(kFace, 22, true));
    p.setPen(QColor(255, 120, 120));
    TextCentered(p, QWord(rows::kNoConnect, language), o.x(), o.x() + kListSize.width(),
                 o.y() + kListSize.height() / 2 - 12);
    return;
  }
  const QFont font = PixelFont(kFace, 16);
  const QFont bold = PixelFont(kFace, 16, true);
  for (const WorldListLine& line : view_.Lines) {
    const int y = o.y() + line.Y;
    p.setFont(bold);
    // Positions 1 to 3 take the place colours, indexed by position − 1. Other positions use the
    // ordinary line ink.
    p.setPen(line.Position <= 3 ? kPlaceColours[line.Position - 1] : kLineInk);
    p.drawText(o.x() + kWorldPlaceX, Baseline(p, y), Text(line.Place));
    if (!line.Country.empty())
      p.drawImage(o.x() + kWorldFlagX, y + 6, CountryFlag(context_.Locator, line.Country));
    if (line.Face)
      DrawImageOrBox(p, QRect(o.x() + kWorldFaceX, y + 4, kFaceSize, kFaceSize),
                     LoadPngImage(context_.Locator, line.Woman ? "AccFaceW" : "AccFaceM"));
    p.setFont(font);
    p.setPen(kNickInk);
    p.drawText(o.x() + line.NickX, Baseline(p, y), Text(line.Nick));
    p.setPen(kWhereInk);
    // The place column ends 90 pixels short of the value's right edge. Longer text is cut with an
    // ellipsis.
    const int whereRight = o.x() + kWorldValueRight - 90;
    const QString where = p.fontMetrics().elidedText(Text(line.Where), Qt::ElideRight,
                                                     whereRight - (o.x() + kWorldWhereX));
    p.drawText(o.x() + kWorldWhereX, Baseline(p, y), where);
    p.setFont(bold);
    p.setPen(kValueInk);
    TextRight(p, Text(line.Value), o.x() + kWorldValueRight, y + 2);
  }
}

void TFormServerRead::DrawSide(QPainter& p) const {
  const int language = context_.LanguageIndex;
  const int board = selection_.Board;
  const QPoint s = kSideOrigin;
  if (!sidePanel_.isNull()) p.drawImage(s, sidePanel_);
  // The board's medallion, large, where the panel has room.
  auto emblem = [&](int top) {
    if (buttons_.isNull()) return;
    const QRect place(s.x() + (kSideSize.width() - kEmblemSize) / 2, top, kEmblemSize, kEmblemSize);
    p.drawImage(place, buttons_, QRect(0, (board - 1) * kMedal, kMedal, kMedal));
  };

  // The tournament board's side panel holds the order tabs instead of the player's entries, with
  // the emblem 280 pixels down.
  if (board == kBoardTournament) {
    p.setFont(PixelFont(kFace, 17, true));
    for (int i = 0; i < kTournamentOrders; ++i) {
      const auto order = static_cast<TournamentOrder>(i);
      const QRect r = OrderRect(order);
      const bool chosen = order == selection_.Order;
      if (!tabs_.isNull())
        p.drawImage(r, tabs_, QRect(0, chosen ? kTab.height() : 0, kTab.width(), kTab.height()));
      p.setPen(chosen ? QColor(255, 255, 140) : QColor(200, 180, 150));
      // The label is centred between 30 pixels in from the tab's left edge and its right edge.
      TextCentered(p, QWord(OrderRow(order), language), r.left() + 30, r.right(),
                   r.top() + (r.height() - p.fontMetrics().height()) / 2);
    }
    emblem(s.y() + 280);
    return;
  }
  if (!view_.Side) {
    // With no side data, only the emblem shows, centred: (464 − 120) / 2 = 172 pixels down.
    emblem(s.y() + (kSideSize.height() - kEmblemSize) / 2);
    return;
  }
  // Whose entries these are: the account's on the account board, the Passport's otherwise.
  const QPoint own = s + kOwnOrigin;
  p.setFont(PixelFont(kFace, 15, true));
  p.setPen(QColor(236, 196, 84));
  TextCentered(p, QWord(rows::kYourPlace, language), s.x(), s.x() + kSideSize.width(), s.y() + 16);
  // A failed own read shows "No Connect", but any own lines are still drawn below it.
  if (!view_.OwnRead) {
    p.setFont(PixelFont(kFace, 18, true));
    p.setPen(QColor(255, 120, 120));
    TextCentered(p, QWord(rows::kNoConnect, language), s.x(), s.x() + kSideSize.width(),
                 own.y() + kSideNoConnectY);
  }
  for (const SideEntryLine& line : view_.Own) {
    const int y = own.y() + line.Y;
    p.setFont(PixelFont(kFace, 16, true));
    p.setPen(kLineInk);
    p.drawText(own.x() + kSidePlaceX, Baseline(p, y), Text(line.Place));
    p.setFont(PixelFont(kFace, 16));
    p.setPen(kNickInk);
    p.drawText(own.x() + kSideNickX, Baseline(p, y), Text(line.Nick));
    p.setFont(PixelFont(kFace, 16, true));
    p.setPen(kValueInk);
    TextRight(p, Text(line.Score), own.x() + kSideScoreRight, y + 2);
  }
  // A thin gold rule fades out at both ends, 14 pixels above the count of games.
  QLinearGradient rule(s.x() + 20, 0, s.x() + kSideSize.width() - 20, 0);
  rule.setColorAt(0, QColor(236, 196, 84, 0));
  rule.setColorAt(0.5, QColor(236, 196, 84, 220));
  rule.setColorAt(1, QColor(236, 196, 84, 0));
  p.setPen(Qt::NoPen);
  p.setBrush(rule);
  p.drawRect(QRectF(s.x() + 20, own.y() + kSideSizeY - 14, kSideSize.width() - 40, 1.5));
  if (view_.Size >= 0) {
    p.setFont(PixelFont(kFace, 17, true));
    p.setPen(kNickInk);
    TextCentered(p, QWord(rows::kNumberOfGames, language) + ": " + QString::number(view_.Size),
                 s.x(), s.x() + kSideSize.width(), own.y() + kSideSizeY);
  }
  // The emblem sits 24 pixels above the panel's bottom: 464 − 120 − 24 = 320 pixels down.
  emblem(s.y() + kSideSize.height() - kEmblemSize - 24);
}

void TFormServerRead::AnimationTick() {
  if (!Decorated()) return;
  // The frame cycles through 1 to 12: frame 12 gives 12 % 12 + 1 = 1. Frame 0, the still frame, is
  // never reached again.
  frame_ = frame_ % kMedalFrames + 1;
  const int board = selection_.Board;
  {
    // The painter is scoped, so it finishes with picture_ before the repaint is requested.
    QPainter p(&picture_);
    p.setRenderHint(QPainter::Antialiasing);
    DrawBoardButton(p, board);
  }
  // Only the medallion and its 6-pixel margin are repainted, matching the area that
  // DrawBoardButton restores.
  update(BoardButtonRect(board).adjusted(-6, -6, 6, 6));
}

}  // namespace tarnel
