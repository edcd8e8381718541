/*
 * Opens the "World Top Ten" read window. Both entry points play the "WOpenFo" cue and set the
 * selection's board, then hand over to Run. Run combines the board client's reads with the
 * context's rating and club readers and builds a TFormServerRead. It then passes the dialog to the
 * context's runner. The decorated test asks an AuxiliaryLook built for this window whether its
 * purple design is in use.
 */
#include "online/windows/world_top_ten.h"

#include "online/windows/t_form_passport.h"
#include "online/windows/t_form_server_read.h"
#include "ui/options/dialog_look.h"
#include "ui/settings/settings.h"
#include "ui/words/qt_word.h"
#include "ui/words/word_rows.h"

namespace tarnel {
namespace {

void Run(const WorldTopTenContext& context, WorldSelection& selection, bool decorated,
         QWidget* parent) {
  Settings& settings = *context.ProgramSettings;
  WorldBoardReads reads = BoardClientReads(*context.Boards);
  reads.RatingTopTen = context.RatingTopTen;
  reads.ClubTopTen = context.ClubTopTen;
  // The window looks its own entries up under the Passport as it stands after an edit.
  auto passport = std::make_shared<Passport>(SettingsPassport(settings));
  ServerReadContext window;
  window.LanguageIndex = settings.LanguageIndex;
  window.Locator = context.Locator;
  window.PlayCue = context.PlayCue;
  // Captures the context and settings by reference; both outlive the dialog, which exists only
  // inside Run.
  window.EditPassport = [&context, &settings, passport](QWidget* owner) {
    if (context.EditPassport) context.EditPassport(owner);
    *passport = SettingsPassport(settings);
  };
  window.Decorated = decorated;
  window.AnimationsOn = settings.AnimationsOn;
  TFormServerRead dialog(std::move(reads),
                         {passport.get(), context.AccountNick, context.AccountCity}, selection,
                         std::move(window), parent);
  // Without a runner the dialog is built, reading its first view, and then destroyed without being
  // shown.
  if (context.RunDialog) context.RunDialog(dialog);
}

}  // namespace

bool WorldDecoratedLook(Settings& settings, const ResourceLocator& locator) {
  const AuxiliaryLook look(settings, locator,
                           {"GFormWorld", "WorldTopTen1", "GWorldRefresh", rows::kWorldTopTen});
  return look.Purple();
}

void OpenWorldTopTen(const WorldTopTenContext& context, WorldSelection& selection,
                     QWidget* parent) {
  if (context.PlayCue) context.PlayCue("WOpenFo");
  if (!context.BoardsEnabled) {
    if (context.Inform)
      context.Inform(parent,
                     QWord(rows::kWorldTopTenUnavailable, context.ProgramSettings->LanguageIndex));
    return;
  }
  const bool decorated = WorldDecoratedLook(*context.ProgramSettings, context.Locator);
  // Only the decorated look resets the board through OpeningBoard; the plain look leaves
  // selection.Board as it was.
  if (decorated) selection.Board = OpeningBoard(selection.Board);
  Run(context, selection, decorated, parent);
}

bool OpenWorldBoard(const WorldTopTenContext& context, WorldSelection& selection, int board,
                    QWidget* parent) {
  // Returns before playing the cue or touching the selection, so the caller's own plain window is
  // the only thing that opens.
  if (!WorldDecoratedLook(*context.ProgramSettings, context.Locator)) return false;
  if (context.PlayCue) context.PlayCue("WOpenFo");
  selection.Board = board;
  Run(context, selection, true, parent);
  return true;
}

}  // namespace tarnel
