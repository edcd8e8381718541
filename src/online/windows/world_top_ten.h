// The ways into the "World Top Ten" window: the main menu's world-list picture, which opens it
// in the look the settings choose, and the entry points that open one board directly in the
// decorated look (the local club files' boards, the online tournament's).
#pragma once

#include <QString>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "online/board_client.h"
#include "online/world_boards.h"
#include "platform/resource_library.h"
#include "ui/messages/dialog_runner.h"

class QWidget;

namespace tarnel {

struct Settings;

struct WorldTopTenContext {
  Settings* ProgramSettings = nullptr;  // language, animations, the look, the Passport
  ResourceLocator Locator;
  BoardClient* Boards = nullptr;
  // The service directory's switch ("WTGamesPause" turns it off).
  bool BoardsEnabled = true;
  // The rating top ten (kept as the account's too) and the club files' top tens.
  std::function<bool(TopTenList&)> RatingTopTen;
  std::function<std::optional<std::vector<std::string>>(bool network)> ClubTopTen;
  // The account whose entries the account board shows.
  std::string AccountNick, AccountCity;
  std::function<void(const std::string& cue)> PlayCue;
  // An information message (row 154).
  std::function<void(QWidget* parent, const QString& text)> Inform;
  // The Passport dialog, modal.
  std::function<void(QWidget* parent)> EditPassport;
  DialogRunner RunDialog;
};

// Whether the decorated look can be drawn and is chosen; without the design library the
// settings fall back to the gray designs, as for every auxiliary window.
bool WorldDecoratedLook(Settings& settings, const ResourceLocator& locator);

// The world-list picture: plays "WOpenFo"; with the boards switched off shows row 154 and stops;
// otherwise opens the window in the look the settings choose, the decorated one on board 3
// unless the last choice was a score board (2, 3 or 4).
void OpenWorldTopTen(const WorldTopTenContext& context, WorldSelection& selection, QWidget* parent);

// Opens the window on `board` in the decorated look (the local top ten's and the tournament top
// ten's buttons). False, having done nothing, when the decorated look cannot be drawn: the caller
// opens its own plain window then.
bool OpenWorldBoard(const WorldTopTenContext& context, WorldSelection& selection, int board,
                    QWidget* parent);

}  // namespace tarnel
