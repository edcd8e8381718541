// What the program keeps for its whole run, grouped by who needs it. The main window owns one
// ProgramSession and hands each part of the program the pieces it uses, by reference, so two
// windows in one process never share state.
#pragma once

#include <filesystem>
#include <optional>

#include "net/player_dialog.h"
#include "online/online_account.h"
#include "records/club_file.h"
#include "records/local_time.h"
#include "ui/settings/settings.h"

namespace tarnel {

// Which of its three faces the main window shows.
enum class Screen { Title, Menu, Game };

struct ScreenState {
  Screen Current = Screen::Title;

  bool TitleShowing() const { return Current == Screen::Title; }
  bool MenuShowing() const { return Current == Screen::Menu; }
  bool GameActive() const { return Current == Screen::Game; }
};

// The player at the table: a club member, a new player, the online account (7) or the
// tournament player (8).
struct AccountSession {
  int SelectedPlayer = kNewPlayerSlot;
  bool TournamentMode = false;

  bool ClubMember() const { return SelectedPlayer >= 1 && SelectedPlayer <= kMemberSlots; }
};

struct ProgramSession {
  Settings settings;
  ClubState club;
  std::optional<Admission> admitted;  // who sits at the table
  AccountSession account;
  // The online account: its state (not logged in, logged in, rated play) and records.
  OnlineAccount online;
  // Games against the computer are played by the expert; kept in its own file beside the settings.
  bool ExpertOpponentOn = false;
  ScreenState screen;
  // The date and time formats of the run (a round recording switches them).
  DateTimeFormats formats;
};

// The club file of the mode in use: network games have a club of their own.
inline std::filesystem::path ClubFileInUse(const std::filesystem::path& programFolder,
                                           bool networkMode) {
  return programFolder / (networkMode ? kNetClubFileName : kClubFileName);
}

}  // namespace tarnel
