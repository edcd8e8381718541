/*
 * Tests the pure logic behind the player dialog, with no widgets involved. SetUpPlayerDialog turns
 * a PlayerDialogInput into the proposed name, which fields are editable, the starting focus, the
 * name limit and the client height. ConfirmPlayerDialog judges a typed PlayerDialogEntry against
 * the password read from the club. It returns either a refusal, naming a message row and a field
 * to focus, or the admitted player's padded values. The network helpers filter address and port
 * text against a stored value, validate the network section in a fixed order, and lay addresses
 * out into boxes.
 */
#include "net/player_dialog.h"

#include <gtest/gtest.h>

#include "records/club_file.h"
#include "ui/words/word_rows.h"

namespace tarnel {
namespace {

// A member line with 27 games and a score of 340, as the padded texts checked in the admission
// test show. Its password is encoded from "abc  " with trailing spaces, the same value the tests
// pass in as the stored password.
const std::string kAnnaLine = BuildMemberLine("Anna", 12.5, 27, 340, EncodePassword("abc  "));

// The five cases trace the choice. A member slot with a line takes the name from that line and
// locks the name fields. "  Zed " is trimmed to "Zed". A name over the limit, 21 characters
// against 20 or 10 against the network limit of 9, falls back to "Mr.X". A rename trims the padded
// "Olga".
TEST(PlayerDialogSetup, TheProposedNameFollowsTheSlotTheModeAndTheLastTypedName) {
  struct Case {
    const char* What;
    PlayerDialogInput Input;
    std::string Name;
    bool Editable;
    PlayerField Focus;
    std::size_t Limit;
  };
  // One character over the ordinary limit of 20, so the last typed name is refused as a proposal.
  const std::string twentyOne(21, 'x');
  const Case cases[] = {
      {"member",
       {1, false, false, kAnnaLine, "", "Zed", "Mr.X"},
       "Anna",
       false,
       PlayerField::Password,
       20},
      {"new player",
       {6, false, false, "", "", "  Zed ", "Mr.X"},
       "Zed",
       true,
       PlayerField::Name,
       20},
      {"name too long",
       {6, false, false, "", "", twentyOne, "Mr.X"},
       "Mr.X",
       true,
       PlayerField::Name,
       20},
      {"network limit",
       {6, true, false, "", "", "Tenletters", "Mr.X"},
       "Mr.X",
       true,
       PlayerField::Name,
       9},
      {"renaming",
       {6, false, true, "", "Olga                ", "Zed", "Mr.X"},
       "Olga",
       true,
       PlayerField::Name,
       20},
  };
  for (const Case& c : cases) {
    const PlayerDialogSetup setup = SetUpPlayerDialog(c.Input);
    EXPECT_EQ(setup.Name, c.Name) << c.What;
    EXPECT_EQ(setup.NameEditable, c.Editable) << c.What;
    // The repeat field is always expected to be editable exactly when the name field is.
    EXPECT_EQ(setup.RepeatEditable, c.Editable) << c.What;
    EXPECT_EQ(setup.Focus, c.Focus) << c.What;
    EXPECT_EQ(setup.NameLimit, c.Limit) << c.What;
  }
  // Case 0 is the ordinary dialog and case 3 has the network flag set, so the two heights separate
  // the layouts.
  EXPECT_EQ(SetUpPlayerDialog(cases[0].Input).ClientHeight, kPlayerDialogHeight);
  EXPECT_EQ(SetUpPlayerDialog(cases[3].Input).ClientHeight, kPlayerDialogNetworkHeight);
}

TEST(PlayerDialogOk, EachRefusalNamesItsMessageAndField) {
  const PlayerDialogInput member{1, false, false, kAnnaLine, "", "", "Mr.X"};
  const PlayerDialogInput newcomer{6, false, false, "", "", "", "Mr.X"};
  struct Case {
    const char* What;
    const PlayerDialogInput* Input;
    PlayerDialogEntry Entry;
    // The password read from the club file for this slot. It is nullopt for a newcomer, and for a
    // member when the club could not be read.
    std::optional<std::string> Stored;
    int Row;
    PlayerField Focus;
  };
  // Every case is refused. An empty name puts focus on the name, and every password problem puts
  // focus on the password. A member whose club read failed (nullopt) is refused as a wrong
  // password rather than being let in.
  const Case cases[] = {
      {"empty name",
       &newcomer,
       {"", "a", "a"},
       std::nullopt,
       rows::kIncorrectName,
       PlayerField::Name},
      {"passwords differ",
       &newcomer,
       {"Zed", "abc", "abd"},
       std::nullopt,
       rows::kPasswordsDoNotCoincide,
       PlayerField::Password},
      {"wrong password",
       &member,
       {"Anna", "abd", ""},
       "abc  ",
       rows::kIncorrectPassword,
       PlayerField::Password},
      // Padding makes "abc" and "abc " the same, but not "abc" and "abcdef".
      {"longer password",
       &member,
       {"Anna", "abc  x", ""},
       "abc  ",
       rows::kIncorrectPassword,
       PlayerField::Password},
      {"unreadable club",
       &member,
       {"Anna", "abc", ""},
       std::nullopt,
       rows::kIncorrectPassword,
       PlayerField::Password},
  };
  for (const Case& c : cases) {
    // Only the refusal fields are checked here; the admitted values are covered by the next test.
    const PlayerDialogVerdict v = ConfirmPlayerDialog(*c.Input, c.Entry, c.Stored);
    EXPECT_FALSE(v.Accepted) << c.What;
    EXPECT_EQ(v.MessageRow, c.Row) << c.What;
    EXPECT_EQ(v.Focus, c.Focus) << c.What;
  }
  // A refused name is not remembered; a refused password keeps the typed name.
  EXPECT_FALSE(ConfirmPlayerDialog(newcomer, {"", "", ""}, std::nullopt).LastTypedName);
  EXPECT_EQ(ConfirmPlayerDialog(newcomer, {"Zed", "1", "2"}, std::nullopt).LastTypedName, "Zed");
}

// A member keeps the stored encoded password, games, score and the original line. The name is
// padded to 20 characters. Games are right-aligned to width 7 for a member but width 3 for a
// newcomer, and the score is width 6 for both.
TEST(PlayerDialogOk, AMemberSitsDownWithHisStoredValuesAndANewcomerFromZero) {
  const PlayerDialogVerdict member = ConfirmPlayerDialog(
      {1, false, false, kAnnaLine, "", "", "Mr.X"}, {"Anna", "abc", ""}, "abc  ");
  ASSERT_TRUE(member.Accepted);
  EXPECT_EQ(member.Admitted.PlayerName, "Anna                ");
  EXPECT_EQ(member.Admitted.EncodedPassword, EncodePassword("abc  "));
  EXPECT_EQ(member.Admitted.GamesText, "     27");
  EXPECT_EQ(member.Admitted.ScoreText, "   340");
  EXPECT_EQ(member.Admitted.MemberLine, kAnnaLine);

  const PlayerDialogVerdict newcomer =
      ConfirmPlayerDialog({6, false, false, "", "", "", "Mr.X"}, {"Zed", "pw", "pw"}, std::nullopt);
  ASSERT_TRUE(newcomer.Accepted);
  EXPECT_EQ(newcomer.Admitted.PlayerName, "Zed                 ");
  // The newcomer's "pw" is compared with the encoding of "pw" padded to five characters, matching
  // how the stored member password is written.
  EXPECT_EQ(newcomer.Admitted.EncodedPassword, EncodePassword("pw   "));
  EXPECT_EQ(newcomer.Admitted.GamesText, "  0");
  EXPECT_EQ(newcomer.Admitted.ScoreText, "     0");
  EXPECT_TRUE(newcomer.Admitted.MemberLine.empty());
}

// A client's address filter keeps valid text and writes it through to the stored value. A letter
// puts the stored value back, and empty text is shown but never stored. A server's text is shown
// but never stored.
TEST(PlayerDialogNetwork, TheFiltersPutBackTheStoredValueOnABadCharacter) {
  struct Case {
    const char* What;
    int Role;
    std::string Typed;
    std::string Shown;
    std::string Stored;
  };
  const Case addressCases[] = {
      {"client keeps and stores", kClientRole, "10.0.0.7", "10.0.0.7", "10.0.0.7"},
      {"a letter restores", kClientRole, "10.0.0.x", "192.168.1.2", "192.168.1.2"},
      {"empty is not stored", kClientRole, "", "", "192.168.1.2"},
      {"server never stores", kServerRole, "10.1", "10.1", "192.168.1.2"},
  };
  for (const Case& c : addressCases) {
    std::string stored = "192.168.1.2";
    EXPECT_EQ(FilterAddressField(c.Typed, c.Role, stored), c.Shown) << c.What;
    EXPECT_EQ(stored, c.Stored) << c.What;
  }
  // The same port string is reused across all calls, so order matters. After the empty entry
  // clears it, the stored value is "" until "4000" is accepted.
  std::string port = "25666";
  EXPECT_EQ(FilterPortField("2566a", port), "25666");
  // A dot counts as a bad character in a port, unlike in an address.
  EXPECT_EQ(FilterPortField("2.5", port), "25666");
  EXPECT_EQ(FilterPortField("", port), "");
  EXPECT_EQ(port, "");
  EXPECT_EQ(FilterPortField("4000", port), "4000");
  EXPECT_EQ(port, "4000");
}

TEST(PlayerDialogNetwork, OkChecksTheClientsAddressShapeThenThePort) {
  struct Case {
    int Role;
    std::string Address;
    std::string Port;
    int Row;
    PlayerField Focus;
  };
  const Case cases[] = {
      {kClientRole, "127.0.0.1", "25666", rows::kNone, PlayerField::Address},
      {kClientRole, "999.999.999.999", "1", rows::kNone, PlayerField::Address},
      {kClientRole, "1.2.3", "25666", rows::kIncorrectIpAddress, PlayerField::Address},
      {kClientRole, "1.2.3.4.", "25666", rows::kIncorrectIpAddress, PlayerField::Address},
      {kClientRole, "1.2.3.", "25666", rows::kIncorrectIpAddress, PlayerField::Address},
      {kClientRole, "1..3.4", "25666", rows::kIncorrectIpAddress, PlayerField::Address},
      {kClientRole, "1234.2.3.4", "25666", rows::kIncorrectIpAddress, PlayerField::Address},
      {kClientRole, "", "25666", rows::kIncorrectIpAddress, PlayerField::Address},
      {kClientRole, "1.2.3.4", "", rows::kIncorrectPort, PlayerField::Port},
      {kServerRole, "", "", rows::kIncorrectPort, PlayerField::Port},
      {kServerRole, "", "65536", rows::kIncorrectPort, PlayerField::Port},
      {kServerRole, "", "99999999999999999999", rows::kIncorrectPort, PlayerField::Port},
      {kServerRole, "", "65535", rows::kNone, PlayerField::Address},
      // A stored port typed by hand into the settings file reaches the field unfiltered.
      {kServerRole, "", "abc", rows::kIncorrectPort, PlayerField::Port},
      {kClientRole, "1.2.3.4", "8o", rows::kIncorrectPort, PlayerField::Port},
      {kServerRole, "", "-1", rows::kIncorrectPort, PlayerField::Port},
      {kServerRole, "", "0", rows::kIncorrectPort, PlayerField::Port},
      {kClientRole, "1.2.3.4", "1", rows::kNone, PlayerField::Address},
  };
  for (const Case& c : cases) {
    const NetworkVerdict verdict = ConfirmNetworkSection(c.Role, c.Address, c.Port);
    EXPECT_EQ(verdict.MessageRow, c.Row) << c.Address << " " << c.Port;
    // Focus is compared only for refusals, since an accepted verdict's focus is not specified.
    if (c.Row != rows::kNone) {
      EXPECT_EQ(verdict.Focus, c.Focus) << c.Address << " " << c.Port;
    }
  }
}

// There are always six boxes. Local addresses come first, then the external address with the club
// hint, then loopback with its hint. When room runs short, the external entry is dropped before
// loopback: five locals leave only loopback, and six locals leave neither.
TEST(PlayerDialogNetwork, TheExternalAndLoopBackEntriesFollowTheLocalAddresses) {
  // Joins text and hint with "|" so one vector comparison checks both.
  const auto texts = [](const std::vector<AddressBox>& boxes) {
    std::vector<std::string> out;
    for (const AddressBox& b : boxes)
      out.push_back(b.Text + "|" + b.Hint);
    return out;
  };
  using V = std::vector<std::string>;
  EXPECT_EQ(texts(FillAddressBoxes({}, "", "http://club", "Loop")),
            (V{"|http://club", "127.0.0.1|Loop", "|", "|", "|", "|"}));
  EXPECT_EQ(texts(FillAddressBoxes({"10.0.0.2", "172.16.0.9"}, "8.8.4.4", "http://club", "Loop")),
            (V{"10.0.0.2|", "172.16.0.9|", "8.8.4.4|http://club", "127.0.0.1|Loop", "|", "|"}));
  EXPECT_EQ(texts(FillAddressBoxes({"a", "b", "c", "d", "e"}, "x", "h", "Loop")),
            (V{"a|", "b|", "c|", "d|", "e|", "127.0.0.1|Loop"}));
  EXPECT_EQ(texts(FillAddressBoxes({"a", "b", "c", "d", "e", "f"}, "x", "h", "Loop")),
            (V{"a|", "b|", "c|", "d|", "e|", "f|"}));
}

}  // namespace
}  // namespace tarnel
