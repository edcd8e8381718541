// The account window's pages without the window: the top ten's rows and the President's links.
#include "online/account_pages.h"

#include <gtest/gtest.h>

#include <map>

#include "online/account_requests.h"

namespace tarnel {
namespace {

// Three places are filled and the other seven keep their defaults. Place text is the index plus
// one with a dot. Ratings show three decimals with a comma, so 150.05 becomes "150,050" and 7
// becomes "7,000". 'W' and also the unrecognised 'X' show as a woman; 'M' does not.
TEST(TopTenRows, FilledPlacesShowTheMemberAndEmptyPlacesStayBlank) {
  OnlineAccount a;
  a.TopTenRead = true;
  // Entry fields in order are nick, city, country code, sex letter and rating.
  a.TopTen[0] = {"vera", "Oslo", "1-035", 'W', 150.05};
  a.TopTen[1] = {"boris", "Kyiv", "1-046", 'M', -999.95};
  a.TopTen[2] = {"kim", "Seoul", "2-040", 'X', 7};
  const auto rows = TopTenRows(a);
  struct Case {
    int Index;
    const char* Place;
    const char* Nick;
    bool Woman;
    const char* Rating;
  };
  for (const Case c :
       {Case{0, "1.", "vera", true, "150,050"}, Case{1, "2.", "boris", false, "-999,950"},
        Case{2, "3.", "kim", true, "7,000"}}) {
    SCOPED_TRACE(c.Nick);
    const TopTenRow& row = rows[c.Index];
    EXPECT_FALSE(row.Blank);
    EXPECT_FALSE(row.NoConnect);
    EXPECT_EQ(row.Place, c.Place);
    EXPECT_EQ(row.Nick, c.Nick);
    EXPECT_EQ(row.Woman, c.Woman);
    EXPECT_EQ(row.Rating, c.Rating);
  }
  EXPECT_EQ(rows[1].Country, "1-046");
  EXPECT_EQ(rows[1].City, "Kyiv");
  // Places 4 to 10 are blank and carry no place text.
  for (int i = 3; i < kTopTenSize; ++i) {
    EXPECT_TRUE(rows[i].Blank) << i;
    EXPECT_TRUE(rows[i].Place.empty()) << i;
  }
}

// With TopTenRead false, every row says NoConnect and shows no nick, even where an entry from an
// earlier read is still stored.
TEST(TopTenRows, AnUnreadListSaysNoConnectInEveryRowEvenOverOldEntries) {
  OnlineAccount a;
  a.TopTen[0] = {"vera", "Oslo", "1-035", 'W', 150.05};  // left from an earlier read
  a.TopTenRead = false;
  for (const TopTenRow& row : TopTenRows(a)) {
    EXPECT_TRUE(row.NoConnect);
    EXPECT_TRUE(row.Nick.empty());
  }
}

// The map is keyed by the row's name, so the test does not depend on the order of kProfileTexts.
// expected.at throws on an unlisted name, which fails the test. Indexes -1 and 14 must give None
// rather than reading past the rows.
TEST(PresidentRows, ContactsAreCopiedAndAddressesOpened) {
  const std::map<std::string, ProfileClick> expected = {
      {"Name1", ProfileClick::None},      {"Name2", ProfileClick::None},
      {"About", ProfileClick::Copy},      {"Telephone", ProfileClick::Copy},
      {"EMailO", ProfileClick::Copy},     {"WebSite", ProfileClick::Open},
      {"Skype", ProfileClick::Copy},      {"OK", ProfileClick::Open},
      {"VK", ProfileClick::Open},         {"Telegram", ProfileClick::Copy},
      {"FaceBook", ProfileClick::Open},   {"Twitter", ProfileClick::Open},
      {"Instagramm", ProfileClick::Open}, {"YouTube", ProfileClick::Open}};
  for (int i = 0; i < static_cast<int>(kProfileTexts.size()); ++i)
    EXPECT_EQ(PresidentRowClick(i), expected.at(kProfileTexts[i].Name)) << kProfileTexts[i].Name;
  EXPECT_EQ(PresidentRowClick(-1), ProfileClick::None);
  EXPECT_EQ(PresidentRowClick(14), ProfileClick::None);
}

TEST(PresidentRows, AnAddressWithoutSchemeGetsHttpsAndForeignSchemesNeverOpen) {
  struct Case {
    const char* Text;
    std::optional<std::string> Address;
  };
  const Case cases[] = {
      {"vk.com/id42", "https://vk.com/id42"},
      {"  t.me/vera ", "https://t.me/vera"},
      {"http://example.org/a", "http://example.org/a"},
      {"HTTPS://Example.org", "HTTPS://Example.org"},
      {"example.org:8080/x", "https://example.org:8080/x"},
      {"", std::nullopt},
      {"   ", std::nullopt},
      {"file:///etc/passwd", std::nullopt},
      {"javascript:alert(1)", std::nullopt},
      {"skype:vera?call", std::nullopt},
      {"smb://host/share", std::nullopt},
  };
  for (const Case& c : cases)
    EXPECT_EQ(WebAddress(c.Text), c.Address) << c.Text;
}

}  // namespace
}  // namespace tarnel
