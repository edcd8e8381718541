// The host's one configuration file: sections per server, what one section implies for another,
// each server's earlier section-less files, and the refusals both servers share.
#include <gtest/gtest.h>

#include <string>

#include "config_lines.h"
#include "host_config.h"

namespace tarnel::host {
namespace {

using namespace std::literals;

// One host file using every section; the first test reads it as each server and expects the same
// values, so no section is read only by the server it names.
constexpr char kHostFile[] = R"(# a club host
[shared]
secret = s3cret

[club]
listen = 0.0.0.0
port = 8033
data = /var/lib/tarnel-server/club
storage = postgresql
postgresql = host=/run/postgresql dbname=tarnel
music = /usr/share/tarnel-server/club-media/musik

[tournament]
listen = 0.0.0.0
base_port = 8040
address = club.example
data = /var/lib/tarnel-server/tournament

[photo_ftp]
listen = 0.0.0.0
port = 2121
passive_ports = 30000-30010
passive_address = club.example

[radio]
port = 8000
)";

TEST(HostConfig, OneFileConfiguresBothServersAndTheScripts) {
  // Both roles must come out identical: the club's fields, the tournament's fields and the script
  // settings are all checked for each.
  for (const HostRole role : {HostRole::kClub, HostRole::kTournament}) {
    std::string error;
    const std::optional<HostConfig> c = ParseHostConfig(kHostFile, role, error);
    ASSERT_TRUE(c) << error;
    EXPECT_EQ(c->ClubListen, "0.0.0.0");
    EXPECT_EQ(c->ClubPort, 8033);
    EXPECT_EQ(c->ClubData, "/var/lib/tarnel-server/club");
    EXPECT_EQ(c->Club.Storage, "postgresql");
    EXPECT_EQ(c->Club.PostgresConnInfo, "host=/run/postgresql dbname=tarnel");
    // The shared secret reaches both; the tournament's ports and address reach the club.
    EXPECT_EQ(c->Club.Club.TourSecret, "s3cret");
    EXPECT_EQ(c->Tour.Secret, "s3cret");
    EXPECT_EQ(c->Club.Club.TourPortBase, 8040);
    EXPECT_EQ(c->Club.Club.TourAddress, "club.example");
    EXPECT_EQ(c->TourBasePort, 8040);
    EXPECT_EQ(c->Tour.Listen, "0.0.0.0");
    // A club on every interface is reached on the loopback.
    EXPECT_EQ(c->TourClub, "http://127.0.0.1:8033");
    EXPECT_EQ(c->TourData, "/var/lib/tarnel-server/tournament");
    // The radio section names no media, so it comes from the club's music path with its last part
    // dropped: .../club-media/musik gives .../club-media.
    EXPECT_EQ(c->Radio.Media, "/usr/share/tarnel-server/club-media");
    EXPECT_EQ(ScriptSettings(*c),
              "photos=/var/lib/tarnel-server/club/photos\n"
              "ftp_listen=0.0.0.0\nftp_port=2121\nftp_passive_first=30000\n"
              "ftp_passive_last=30010\nftp_passive_address=club.example\n"
              "radio_listen=127.0.0.1\nradio_port=8000\n"
              "radio_media=/usr/share/tarnel-server/club-media\n");
  }
}

// Keys in the club's own section beat what the shared and tournament sections imply, and the
// tournament's club key beats the URL built from the club section.
TEST(HostConfig, OwnSettingsWinOverWhatOtherSectionsImply) {
  std::string error;
  const std::optional<HostConfig> c = ParseHostConfig(
      "[shared]\nsecret = both\n[club]\nport = 9000\nlisten = 10.1.2.3\ntour_secret = mine\n"
      "tour_port_base = 7000\ntour_address = other.example\n"
      "[tournament]\nbase_port = 8040\naddress = club.example\nclub = none\n",
      HostRole::kClub, error);
  ASSERT_TRUE(c) << error;
  EXPECT_EQ(c->Club.Club.TourSecret, "mine");
  // The tournament section sets no secret, so the shared one still reaches it.
  EXPECT_EQ(c->Tour.Secret, "both");
  EXPECT_EQ(c->Club.Club.TourPortBase, 7000);
  EXPECT_EQ(c->Club.Club.TourAddress, "other.example");
  EXPECT_EQ(c->TourClub, "none");

  // Without a club section's port the tournament has no club unless it names one.
  const std::optional<HostConfig> bare =
      ParseHostConfig("[tournament]\nbase_port = 8040\n", HostRole::kTournament, error);
  ASSERT_TRUE(bare) << error;
  EXPECT_EQ(bare->TourClub, "");
  const std::optional<HostConfig> own =
      ParseHostConfig("[club]\nport = 9000\nlisten = 10.1.2.3\n", HostRole::kTournament, error);
  ASSERT_TRUE(own) << error;
  EXPECT_EQ(own->TourClub, "http://10.1.2.3:9000");
}

// Keys before any header belong to the reading server's own section, so the same text passes for
// one role and fails for the other.
TEST(HostConfig, SectionlessFilesReadAsEachServerOwn) {
  std::string error;
  const std::optional<HostConfig> club = ParseHostConfig(
      "downloads = /srv/stage\nphotos = /srv/photos\ntour_secret = x\n", HostRole::kClub, error);
  ASSERT_TRUE(club) << error;
  EXPECT_EQ(club->Club.Downloads, "/srv/stage");
  EXPECT_EQ(club->Club.Club.TourSecret, "x");
  // The first 19 characters are exactly the photos line with its newline; here photos is set
  // directly, not derived from a data directory.
  EXPECT_EQ(ScriptSettings(*club).substr(0, 19), "photos=/srv/photos\n");
  // No port given leaves ClubPort empty rather than defaulted.
  EXPECT_FALSE(club->ClubPort);

  const std::optional<HostConfig> tour = ParseHostConfig(
      "secret = abc\nround_gap_ms = 0\nmax_connections = 64\n", HostRole::kTournament, error);
  ASSERT_TRUE(tour) << error;
  EXPECT_EQ(tour->Tour.Secret, "abc");
  EXPECT_EQ(tour->Tour.MaxConnections, 64u);
  // One server's section-less keys are the other's unknown ones.
  EXPECT_FALSE(ParseHostConfig("round_gap_ms = 0\n", HostRole::kClub, error));
  EXPECT_FALSE(ParseHostConfig("downloads = /srv\n", HostRole::kTournament, error));
}

TEST(HostConfig, RefusesWhatEitherServerCouldNotUse) {
  struct Case {
    // A string_view, so the sv literals keep their embedded NUL byte instead of ending there.
    std::string_view text;
    const char* error;
  };
  // Errors give the one-based line, blank lines counted, and the refused key, or the whole line
  // when no key stands before a sign or a header is malformed or miscased; an unknown section is
  // reported at its first key.
  const Case cases[] = {
      {"[club]\nport = 70000\n"sv, "line 2: bad port"},
      {"[club]\nport = 80x\n"sv, "line 2: bad port"},
      {"[club]\nlisten = a b\n"sv, "line 2: bad listen"},
      {"[club]\nstorage = mysql\n"sv, "line 2: bad storage"},
      {"[tournament]\nbase_port = 65530\n"sv, "line 2: bad base_port"},
      {"[tournament]\nclub = ftp://x\n"sv, "line 2: bad club"},
      {"[tournament]\nmax_connections = 2\n"sv, "line 2: bad max_connections"},
      {"[shared]\nsecret =\n"sv, "line 2: bad secret"},
      {"[shared]\nport = 1\n"sv, "line 2: bad port"},
      {"[photo_ftp]\npassive_ports = 9000-8000\n"sv, "line 2: bad passive_ports"},
      {"[photo_ftp]\npassive_ports = 9000\n"sv, "line 2: bad passive_ports"},
      {"[radio]\nmedia = relative/path\n"sv, "line 2: bad media"},
      {"[radio]\nmedia = /srv/../etc\n"sv, "line 2: bad media"},
      {"[radio]\nmedia = /srv/a\"b\n"sv, "line 2: bad media"},
      {"[colour]\nred = 1\n"sv, "line 2: bad section"},
      {"\n[club\n"sv, "line 2: bad [club"},
      {"[Club]\n"sv, "line 1: bad [Club]"},
      {"[club]\nport\n"sv, "line 2: bad port"},
      {"[club]\n= 8033\n"sv, "line 2: bad = 8033"},
      {"[club]\nport = 80\x01\n"sv, "line 2: control character"},
      {"[club]\nport = 80\0\n"sv, "line 2: control character"},
  };
  for (const Case& c : cases) {
    // Both servers refuse a file either could not use, with the same line named.
    for (const HostRole role : {HostRole::kClub, HostRole::kTournament}) {
      std::string error;
      // The error is compared whole, so both roles must word each refusal alike.
      EXPECT_FALSE(ParseHostConfig(c.text, role, error)) << c.text;
      EXPECT_EQ(error, c.error) << c.text;
    }
  }
}

// Comments, even indented, and blank lines yield nothing; CR and spaces around key, value and
// section name are trimmed, only the first sign splits, and an unterminated last line still
// counts.
TEST(ConfigLines, CommentsBlankLinesAndSpacesAroundTheSign) {
  std::string error;
  const auto lines = SplitConfigLines(
      "# top\r\n\n  key =  a value = with sign \r\n\t[ radio ]\n  # inside\nport=8000", error);
  ASSERT_TRUE(lines) << error;
  ASSERT_EQ(lines->size(), 2u);
  EXPECT_EQ((*lines)[0].Section, "");
  EXPECT_EQ((*lines)[0].Key, "key");
  EXPECT_EQ((*lines)[0].Value, "a value = with sign");
  EXPECT_EQ((*lines)[0].Number, 3);
  EXPECT_EQ((*lines)[1].Section, "radio");
  EXPECT_EQ((*lines)[1].Value, "8000");
  EXPECT_EQ((*lines)[1].Number, 6);
}

}  // namespace
}  // namespace tarnel::host
