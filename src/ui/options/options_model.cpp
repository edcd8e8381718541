/*
 * Window-free rules behind the options dialog: tab captions, the state of the back-mode radios,
 * the two-way mapping between the auxiliary design list and the PurpleDialogs and DialogDesign
 * settings, the enabling rules, and the expert file read and written through FileSystem.
 */
#include "ui/options/options_model.h"

#include "ui/settings/settings.h"
#include "ui/words/word_rows.h"

namespace tarnel {

int OptionsTabCaption(OptionsTab tab) {
  switch (tab) {
    case OptionsTab::General:
      return rows::kTabGeneral;
    case OptionsTab::Cards:
      return rows::kTabCards;
    case OptionsTab::Decks:
      return rows::kTabDecks;
    case OptionsTab::Game:
      return rows::kTabGame;
    case OptionsTab::Fonts:
      return rows::kTabFonts;
    case OptionsTab::Background:
      return rows::kTabBackground;
    case OptionsTab::SaveGames:
      return rows::kSaveGames;
    case OptionsTab::Library:
      // The library tab falls through to rows::kNone; the dialog shows "DLL" for it.
      break;
    case OptionsTab::Design:
      return rows::kTabDesign;
  }
  return rows::kNone;
}

bool BackSetIsRandomOnly(int backSet) {
  // Bounds inclusive: sets 8, 9, 10 and 11.
  return backSet >= 8 && backSet <= 11;
}

BackModeChoice BackModesOnOpening(int backSet, bool alwaysOneBack) {
  // AlwaysOneBack becomes item 1 and anything else item 0, then the same rules apply as for a
  // change.
  return BackModesAfterChange(backSet, alwaysOneBack ? 1 : 0);
}

BackModeChoice BackModesAfterChange(int backSet, int current) {
  BackModeChoice choice;
  if (BackSetIsRandomOnly(backSet)) {
    choice.Item = 2;
    choice.Enabled[0] = choice.Enabled[1] = false;
  } else {
    // The random item is never kept outside the random-only sets: a current 2 becomes 0.
    choice.Item = current == 1 ? 1 : 0;
    choice.Enabled[2] = false;
  }
  return choice;
}

// The inverse of SetDialogDesignItem. Purple is checked first, so its DialogDesign value is
// ignored.
int DialogDesignItem(const Settings& settings) {
  if (settings.PurpleDialogs) return 3;
  if (settings.DialogDesign == 1) return 1;
  if (settings.DialogDesign == 3) return 2;
  return 0;
}

void SetDialogDesignItem(Settings& settings, int item) {
  // Item 3 sets only the purple flag and leaves DialogDesign as it was. An item outside 0 to 3
  // clears the flag and changes nothing else.
  settings.PurpleDialogs = item == 3;
  if (item == 1)
    settings.DialogDesign = 1;
  else if (item == 2)
    settings.DialogDesign = 3;
  else if (item == 0)
    settings.DialogDesign = 2;
}

bool DialogDesignItemNeedsLibrary(int item) {
  return item != 0;
}

bool BackgroundListsEnabled(const Settings& settings) {
  return !(settings.MainMenuDesign == 1 && settings.TableDesign == 1);
}

bool GifSavingEnabled(int windowMode) {
  return windowMode == 1;
}

std::filesystem::path ExpertOptionPath(const std::filesystem::path& programFolder) {
  return programFolder / ExpertOptionFileName;
}

bool ReadExpertOption(FileSystem& fs, const std::filesystem::path& file) {
  // At most 16 bytes are read, and a longer file keeps its start.
  const FileRead read = fs.ReadFile(file, 16, Oversize::kKeepStart);
  if (!read.Ok() || read.Bytes.empty()) return false;
  const std::string_view bytes(read.Bytes);
  const std::size_t end = bytes.find_first_of("\r\n");
  // Only a first line of exactly "1", ended by CR, LF or the file's end, reads as on: "10" or " 1"
  // read as off. With no line break, npos takes the whole read.
  return bytes.substr(0, end) == "1";
}

FileResult WriteExpertOption(FileSystem& fs, const std::filesystem::path& file, bool on) {
  return fs.ReplaceFile(file, on ? "1\r\n" : "0\r\n");
}

}  // namespace tarnel
