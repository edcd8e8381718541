/*
 * Decides the player dialog's state and verdicts without its window. SetUpPlayerDialog picks the
 * proposed name, the name limit and the focus, and ConfirmPlayerDialog checks OK's name and
 * passwords and builds the Admission. The remaining functions filter and check the network
 * section's address and port and fill the address boxes. Slots 1 to kMemberSlots are club members,
 * whose name comes from their club line and whose password is compared with the stored one; any
 * other slot is a new player, who must type the password twice.
 */
#include "net/player_dialog.h"

#include <algorithm>

#include "core/number_text.h"
#include "records/club_file.h"
#include "records/fixed_text.h"
#include "ui/words/word_rows.h"

namespace tarnel {

std::string PadRight(std::string text, std::size_t width) {
  // Text at or beyond the width comes back as it is and is never cut; for example, "Ann" padded to
  // 5 gives "Ann  ".
  if (text.size() < width) text.append(width - text.size(), ' ');
  return text;
}

PlayerDialogSetup SetUpPlayerDialog(const PlayerDialogInput& input) {
  PlayerDialogSetup setup;
  setup.NameLimit = input.NetworkMode ? kNetNameLimit : kNameLimit;
  setup.NetworkSection = input.NetworkMode;
  setup.ClientHeight = input.NetworkMode ? kPlayerDialogNetworkHeight : kPlayerDialogHeight;
  // A member's name is fixed by the club line, so the name and repeat fields are closed and the
  // focus goes to the password.
  if (input.SelectedPlayer >= 1 && input.SelectedPlayer <= kMemberSlots) {
    setup.Name = fixed::TrimSpaces(MemberName(input.MemberLine));
    setup.NameEditable = setup.RepeatEditable = false;
    setup.Focus = PlayerField::Password;
    return setup;
  }
  if (input.Renaming) {
    setup.Name = fixed::TrimSpaces(input.PlayerName);
  } else {
    // A remembered name longer than the limit is replaced by MrX rather than cut; for example, a
    // 12-character name in network mode (limit 9) proposes MrX.
    const bool fits = input.LastTypedName.size() <= setup.NameLimit;
    setup.Name = fixed::TrimSpaces(fits ? input.LastTypedName : input.MrX);
  }
  setup.Focus = PlayerField::Name;
  return setup;
}

PlayerDialogVerdict ConfirmPlayerDialog(const PlayerDialogInput& input,
                                        const PlayerDialogEntry& entry,
                                        const std::optional<std::string>& storedPassword) {
  PlayerDialogVerdict verdict;
  // An empty name is refused before anything is set, so no LastTypedName is kept.
  if (entry.Name.empty()) {
    verdict.MessageRow = rows::kIncorrectName;
    verdict.Focus = PlayerField::Name;
    return verdict;
  }
  // From here on the name is kept for the settings, even if a later check refuses.
  verdict.LastTypedName = entry.Name;
  const bool member = input.SelectedPlayer >= 1 && input.SelectedPlayer <= kMemberSlots;
  // Only new players compare the two entries, because a member's repeat field is closed.
  if (!member && entry.Password != entry.Repeat) {
    verdict.MessageRow = rows::kPasswordsDoNotCoincide;
    verdict.Focus = PlayerField::Password;
    return verdict;
  }
  // A typed password longer than the stored five characters can never match.
  const std::string typed = PadRight(entry.Password, kPasswordLength);
  if (member) {
    // The padded text is compared whole: "ab" becomes "ab   " and matches only a stored "ab   ".
    if (!storedPassword || typed != *storedPassword) {
      verdict.MessageRow = rows::kIncorrectPassword;
      verdict.Focus = PlayerField::Password;
      return verdict;
    }
    const std::string_view line = input.MemberLine;
    verdict.Admitted.PlayerName = std::string(MemberName(line));
    verdict.Admitted.EncodedPassword = std::string(MemberPasswordText(line));
    verdict.Admitted.GamesText = std::string(MemberGamesText(line));
    verdict.Admitted.ScoreText = std::string(MemberScoreText(line));
    verdict.Admitted.MemberLine = input.MemberLine;
  } else {
    // A new player's name is cut to 20 and padded to 20; for example, "Ann" becomes "Ann" followed
    // by 17 spaces.
    verdict.Admitted.PlayerName = PadRight(entry.Name.substr(0, kNameLimit), kNameLimit);
    // `typed` is longer than kPasswordLength when more was typed, so only its first
    // kPasswordLength characters are encoded.
    verdict.Admitted.EncodedPassword = EncodePassword(typed.substr(0, kPasswordLength));
    verdict.Admitted.GamesText = "  0";
    verdict.Admitted.ScoreText = "     0";
  }
  verdict.Accepted = true;
  return verdict;
}

namespace {

bool OnlyOf(const std::string& text, bool allowDot) {
  for (const char c : text) {
    if (c >= '0' && c <= '9') continue;
    if (allowDot && c == '.') continue;
    return false;
  }
  return true;
}

}  // namespace

std::string FilterAddressField(const std::string& text, int role, std::string& serverAddress) {
  // An empty text passes this test and is returned, but it never overwrites the stored address.
  if (!OnlyOf(text, true)) return serverAddress;
  if (role == kClientRole && !text.empty()) serverAddress = text;
  return text;
}

std::string FilterPortField(const std::string& text, std::string& serverPort) {
  // An empty text counts as all digits here, so an emptied port field is kept and stored as empty.
  const std::string kept = OnlyOf(text, false) ? text : serverPort;
  serverPort = kept;
  return kept;
}

bool IsAcceptedAddress(const std::string& text) {
  int dots = 0;
  std::size_t group = 0;
  for (const char c : text) {
    if (c == '.') {
      // Each dot must close a group of 1 to 3 characters, so a leading or doubled dot fails; for
      // example, "1..2.3" fails at the second dot.
      if (group < 1 || group > 3) return false;
      ++dots;
      group = 0;
    } else {
      ++group;
    }
  }
  return dots == 3 && group >= 1 && group <= 3;
}

NetworkVerdict ConfirmNetworkSection(int role, const std::string& address,
                                     const std::string& port) {
  NetworkVerdict verdict;
  // Only the client role checks the address; in the server role the address is not looked at.
  if (role == kClientRole && !IsAcceptedAddress(address)) {
    verdict.MessageRow = rows::kIncorrectIpAddress;
    verdict.Focus = PlayerField::Address;
    return verdict;
  }
  // Port 0 or one beyond 65535 cannot be listened on or reached; it is refused like an empty one,
  // and so is text that is no number at all (the stored port may come from a hand-edited file).
  if (!ParsePort(port)) {
    // The address check returns first, so at most one message is given, and the Port focus
    // replaces the default Address focus only here.
    verdict.MessageRow = rows::kIncorrectPort;
    verdict.Focus = PlayerField::Port;
  }
  return verdict;
}

std::vector<AddressBox> FillAddressBoxes(const std::vector<std::string>& local,
                                         const std::string& external, const std::string& clubServer,
                                         const std::string& loopHint) {
  std::vector<AddressBox> boxes(kAddressBoxes);
  // Local addresses beyond the six boxes are not shown.
  const std::size_t count = std::min(local.size(), boxes.size());
  for (std::size_t i = 0; i < count; ++i)
    boxes[i].Text = local[i];
  // The external and loop-back entries take the boxes after the local ones; with five local
  // addresses both fall into the last box (the loop-back stays), with six neither is shown, so a
  // local address is never covered.
  if (count < boxes.size()) {
    // For example, with three local addresses the external entry goes to box 3, the loop-back
    // entry to box 4, and box 5 stays empty.
    boxes[count] = {external, clubServer};
    boxes[std::min(count + 1, boxes.size() - 1)] = {kLoopbackAddress, loopHint};
  }
  return boxes;
}

}  // namespace tarnel
