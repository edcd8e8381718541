// TForm1 as the options dialog's host: each changed setting is applied to the main window here.
#include <QCursor>
#include <QPainter>

#include "app/t_form1.h"
#include "club/club_addresses.h"
#include "club/club_http.h"
#include "ui/messages/user_messages.h"
#include "ui/options/options_model.h"
#include "ui/painting/menu_model.h"
#include "ui/pictures/picture_image.h"
#include "ui/pictures/show_attention.h"
#include "ui/words/qt_word.h"
#include "ui/words/word_rows.h"

namespace tarnel {

// Runs only while the main menu shows; the options dialog works on the session's settings through
// services_.RunDialog, and OptionsClosed is emitted once that call has returned.
void TForm1::Button10Click() {
  if (!session_.screen.MenuShowing()) return;
  PlayCue("WOpenFo");
  TFormOptions dialog(session_.settings, *this, locator_, this);
  services_.RunDialog(dialog);
  emit OptionsClosed();
}

void TForm1::MusicSwitched() {
  emit MusicOptionSwitched();
}

void TForm1::AnimationsSwitched() {
  // Restarted from the first frame, or held on it.
  for (MenuAnimation& a : menuAnimations_) {
    a.Frame = 0;
    a.ElapsedMs = 0;
  }
  AdvanceMenuAnimations();
}

void TForm1::CursorsSwitched() {
  // The window itself goes back to the arrow, then every TQelCardsButton found among the window's
  // children gets the hand cursor, chosen by the OwnCursor setting.
  SetProgramCursor(ProgramCursor::Arrow);
  const QCursor hand = cursors_.Cursor(ProgramCursor::Hand, session_.settings.OwnCursor);
  for (TQelCardsButton* b : findChildren<TQelCardsButton*>())
    b->setCursor(hand);
}

void TForm1::ButtonsRestyled() {
  RepaintMenu();
}

void TForm1::NetworkModeSwitched() {
  // The menu's pictures and the club list are both redrawn for the new network mode.
  DrawMenuPictures();
  FillClubList();
}

void TForm1::WindowModeChosen() {
  // The mode is applied first so that the menu, rebuilt only while it shows, is laid out in the
  // new window.
  ApplyWindowMode();
  if (session_.screen.MenuShowing()) BuildMainMenu();
}

void TForm1::LanguageChosen() {
  ApplyLanguage();
}

void TForm1::FacesChosen() {
  // Each picture reload in this file is bracketed the same way: SyncPictureChoice(false) before
  // loading and SyncPictureChoice(true) after it.
  SyncPictureChoice(false);
  pictures_->LoadCardFaces();
  SyncPictureChoice(true);
}

void TForm1::BacksChosen() {
  SyncPictureChoice(false);
  pictures_->LoadCardBacks();
  // The current back is chosen again from the set just loaded.
  pictures_->ChooseCurrentBack();
  SyncPictureChoice(true);
}

void TForm1::BackgroundChosen(bool colourChanged) {
  // A purple menu draws its own background: only the setting changes.
  if (session_.settings.MainMenuDesign == 1) return;
  SyncPictureChoice(false);
  pictures_->LoadBackground(false);
  SyncPictureChoice(true);
  // The window colour changes only when the caller says the colour itself changed.
  if (colourChanged) SetWindowColour();
  RepaintMenu();
}

void TForm1::SetWindowColour() {
  // The colour comes from three settings and goes into the palette's Window role, so the window's
  // own background fill uses it.
  const std::uint32_t rgb =
      WindowColourRgb(session_.settings.BackgroundColour, session_.settings.BackgroundIndex,
                      session_.settings.MainMenuDesign);
  QPalette colours = palette();
  colours.setColor(QPalette::Window, QColor::fromRgb(rgb));
  setPalette(colours);
}

void TForm1::MainMenuDesignChosen() {
  SyncPictureChoice(false);
  // Design 1 asks LoadBackground for its own variant; background_ is then converted again to
  // premultiplied ARGB32 so the menu paints from the new picture.
  pictures_->LoadBackground(session_.settings.MainMenuDesign == 1);
  SyncPictureChoice(true);
  background_ = PictureImage(pictures_->Pictures().Background)
                    .convertToFormat(QImage::Format_ARGB32_Premultiplied);
  if (session_.screen.MenuShowing()) BuildMainMenu();
}

void TForm1::TableDesignChosen() {
  // The table takes its design when it is laid out for the next game.
}

void TForm1::FontsChosen() {
  RepaintMenu();
}

void TForm1::RepaintMenu() {
  // Converted again on every repaint, so a reloaded background is picked up; the menu parts are
  // placed and drawn only while the menu shows, but update() always schedules a repaint.
  background_ = PictureImage(pictures_->Pictures().Background)
                    .convertToFormat(QImage::Format_ARGB32_Premultiplied);
  if (session_.screen.MenuShowing()) {
    PlaceMainMenu();
    FillClubList();
    DrawMenuPictures();
  }
  update();
}

void TForm1::ExpertOpponentChosen(bool on) {
  // The flag is set before writing, so the choice holds for this run even when the file write
  // fails.
  session_.ExpertOpponentOn = on;
  const FileResult written =
      WriteExpertOption(*services_.Files, ExpertOptionPath(services_.DataFolderInUse()), on);
  // The choice holds for this run; the player hears that it could not be kept.
  if (!written && services_.Messages) services_.Messages->Error(this, Text(rows::kCantSaveOptions));
}

QImage TForm1::SmallFace(int cardIndex) const {
  // Indexes outside 0..35 give a null image; a small face with zero width falls back to the full
  // face, and copy() returns an image with data of its own.
  if (cardIndex < 0 || cardIndex >= 36) return {};
  const Picture& small = pictures_->Pictures().SmallFaces[cardIndex];
  const Picture& face = small.Width > 0 ? small : pictures_->Face(cardIndex);
  return PictureImage(face).copy();
}

bool TForm1::DownloadLibrary(const std::string& fileName) {
  // The file is saved under the same name in the parent of the data folder in use; the helper's
  // result is returned unchanged.
  return tarnel::DownloadLibrary(BuiltInClubServer(), fileName,
                                 services_.DataFolderInUse().parent_path() / fileName,
                                 *services_.Files);
}

void TForm1::Attention(const QString& line1, const QString& line2) {
  // Shows a two-line attention window, with an empty third line.
  AttentionWindow(line1, line2, QString());
}

}  // namespace tarnel
