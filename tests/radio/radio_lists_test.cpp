// The radio's and the web music's texts: the station list with its comments and filters, the
// radio state file, the volume pictures, the playlist and the music's volume button.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "radio/playlist.h"
#include "radio/radio_state.h"
#include "radio/station_list.h"

namespace tarnel {
namespace {

// Comments, a blank line, CR LF and bare LF endings, a line cut short, a Cyrillic name in
// Windows-1251, and one identifier on two lines.
const std::string kList =
    "# The stations\r\n"
    "RUS#TARNEL1#Tarnel Radio#Tarnel Club#http://127.0.0.1:8034/tarnel.mp3#RRADIO_LOGO_TARNEL#\r\n"
    "\r\n"
    "CZ0#PRAHA01#Radio Praha#Praha#http://cz.example/a.mp3#RRADIO_LOGO_RADIOUN#\r\n"
    "#CZ0#HIDDEN1#Commented out#Brno#http://cz.example/c.mp3#\r\n"
    "DE0#KARTEN1#Kartenradio#Hamburg#http://de.example/k.mp3#RRADIO_LOGO_KARTEN#\n"
    "CZ0#BRNO001#R\xe0\xe4\xe8\xee Brno#Brno#http://cz.example/b.mp3\n"
    "CZ0#PRAHA01#Radio Praha 2#Praha#http://cz.example/a2.mp3#RRADIO_LOGO_PRAHA#\r\n"
    "USA#SHORT";

std::vector<std::string> Names(const std::vector<StationEntry>& entries) {
  std::vector<std::string> names;
  for (const StationEntry& e : entries)
    names.push_back(e.Name);
  return names;
}

TEST(StationList, LinesSplitIntoCodeIdentifierAndFields) {
  const std::vector<StationLine> stations = ParseStationList(kList);
  ASSERT_EQ(stations.size(), 6u);  // comments and the blank line are no stations
  const StationLine& first = stations[0];
  EXPECT_EQ(first.Code, "RUS");
  EXPECT_EQ(first.Identifier, "TARNEL1");
  EXPECT_EQ(first.Name, "Tarnel Radio");
  EXPECT_EQ(first.Country, "Tarnel Club");
  EXPECT_EQ(first.Address, "http://127.0.0.1:8034/tarnel.mp3");
  EXPECT_EQ(first.Logo, "RRADIO_LOGO_TARNEL");
  // A line without its last "#" still has its address, and no logo.
  EXPECT_EQ(stations[3].Address, "http://cz.example/b.mp3");
  EXPECT_EQ(stations[3].Logo, "");
  // A line cut short keeps what it has.
  EXPECT_EQ(stations[5].Code, "USA");
  EXPECT_EQ(stations[5].Identifier, "SHORT");
  EXPECT_EQ(stations[5].Name, "");
}

TEST(StationList, FiltersListTheirCountryOnlyAndZeroListsAll) {
  const std::vector<StationLine> stations = ParseStationList(kList);
  struct Case {
    int Filter;
    std::vector<std::string> Names;
  } cases[] = {
      {0,
       {"Tarnel Radio", "Radio Praha", "Kartenradio", "R\xe0\xe4\xe8\xee Brno", "Radio Praha 2"}},
      {1, {"Tarnel Radio"}},
      {22, {"Radio Praha", "R\xe0\xe4\xe8\xee Brno", "Radio Praha 2"}},
      {17, {"Kartenradio"}},
      {13, {}},  // the USA line has no name to show
      {28, {}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Names(FilterStations(stations, c.Filter)), c.Names) << "filter " << c.Filter;
  EXPECT_EQ(FilterStations(stations, 22)[1].Identifier, "BRNO001");
  EXPECT_EQ(FilterStations(stations, 22)[1].Code, "CZ0");

  // The last line of an identifier is the station it plays.
  const StationLine* praha = FindStation(stations, "PRAHA01");
  ASSERT_NE(praha, nullptr);
  EXPECT_EQ(praha->Address, "http://cz.example/a2.mp3");
  EXPECT_EQ(FindStation(stations, "NOSUCH1"), nullptr);

  EXPECT_TRUE(FilterStations(ParseStationList("# only\r\n#comments\r\n"), 0).empty());
}

TEST(StationList, TheTwentyEightFilters) {
  EXPECT_EQ(FilterCode(0), "");
  EXPECT_EQ(FilterCode(1), "RUS");
  EXPECT_EQ(FilterCode(22), "CZ0");
  EXPECT_EQ(FilterCode(28), "SK0");
  EXPECT_EQ(FilterCode(29), "");
  EXPECT_EQ(FilterCode(-1), "");
  for (int f = 1; f <= kRadioFilters; ++f)
    EXPECT_EQ(FilterOfCode(FilterCode(f)), f);
  EXPECT_EQ(FilterOfCode("XXX"), 0);
}

TEST(RadioState, VolumePictureNames) {
  const std::pair<int, const char*> cases[] = {{0, "RRADIO_VOLUME00"},  {1, "RRADIO_VOLUME01"},
                                               {10, "RRADIO_VOLUME01"}, {11, "RRADIO_VOLUME02"},
                                               {30, "RRADIO_VOLUME03"}, {55, "RRADIO_VOLUME06"},
                                               {91, "RRADIO_VOLUME10"}, {100, "RRADIO_VOLUME10"},
                                               {-5, "RRADIO_VOLUME00"}, {250, "RRADIO_VOLUME10"}};
  for (const auto& [volume, name] : cases)
    EXPECT_EQ(VolumePictureName(volume), name) << volume;
  EXPECT_EQ(VolumeUp(95), 100);
  EXPECT_EQ(VolumeUp(100), 100);
  EXPECT_EQ(VolumeDown(5), 0);
  EXPECT_EQ(VolumeDown(30), 20);
}

TEST(RadioState, TheStateFileRoundTripsAndFallsBackToTheDefault) {
  RadioState s;
  s.Name = "Radio Praha";
  s.Address = "http://cz.example/a.mp3";
  s.Country = "Praha";
  s.Logo = "RRADIO_LOGO_RADIOUN";
  s.On = true;
  s.Volume = 70;
  s.Filter = 22;
  const std::string text = RadioStateText(s);
  EXPECT_EQ(text,
            "Radio Praha\r\nhttp://cz.example/a.mp3\r\nPraha\r\nRRADIO_LOGO_RADIOUN\r\n1\r\n70\r\n"
            "22\r\n");
  const RadioState back = ReadRadioState(text);
  EXPECT_EQ(back.Name, s.Name);
  EXPECT_EQ(back.Address, s.Address);
  EXPECT_EQ(back.Country, s.Country);
  EXPECT_EQ(back.Logo, s.Logo);
  EXPECT_TRUE(back.On);
  EXPECT_EQ(back.Volume, 70);
  EXPECT_EQ(back.Filter, 22);

  const RadioState fallback = DefaultRadioState();
  EXPECT_FALSE(fallback.On);
  EXPECT_EQ(fallback.Volume, 30);
  EXPECT_EQ(fallback.Filter, 0);
  EXPECT_FALSE(fallback.Name.empty());
  EXPECT_FALSE(fallback.Address.empty());
  // Too few lines, or an empty text among the four, give the default station.
  for (const std::string& bad : {std::string(), std::string("A\r\nB\r\nC\r\nD\r\n1\r\n70\r\n"),
                                 std::string("A\r\n\r\nC\r\nD\r\n1\r\n70\r\n3\r\n")}) {
    const RadioState r = ReadRadioState(bad);
    EXPECT_EQ(r.Name, fallback.Name);
    EXPECT_EQ(r.Address, fallback.Address);
    EXPECT_FALSE(r.On);
  }
  // A volume or filter that is no number in range keeps the default's.
  const RadioState odd = ReadRadioState("A\nB\nC\nD\nyes\n300\n-1\n");
  EXPECT_EQ(odd.Name, "A");
  EXPECT_FALSE(odd.On);
  EXPECT_EQ(odd.Volume, 30);
  EXPECT_EQ(odd.Filter, 0);

  // A line break inside a text cannot move the lines after it.
  s.Name = "Two\r\nLines";
  EXPECT_EQ(ReadRadioState(RadioStateText(s)).Volume, 70);
}

TEST(Playlist, ArtistTildeTitleWithUnderscoresForSpaces) {
  const std::string doc =
      "Qel_Ensemble~Trump_Waltz.mp3\r\n"
      "\r\n"
      "Rio_Six~Six_to_Ace.mp3\n"
      "No_Artist.mp3\n"
      "A~B~C.mp3\n"
      "Ансамбль~Вальс 1.mp3\n";
  const std::vector<MusicTrack> tracks = ParsePlaylist(doc, "http://club/musik/");
  ASSERT_EQ(tracks.size(), 5u);
  EXPECT_EQ(tracks[0].Artist, "Qel Ensemble");
  EXPECT_EQ(tracks[0].Song, "Trump Waltz");
  EXPECT_EQ(tracks[0].Url, "http://club/musik/Qel_Ensemble~Trump_Waltz.mp3");
  EXPECT_EQ(tracks[1].Artist, "Rio Six");
  EXPECT_EQ(tracks[1].Song, "Six to Ace");
  EXPECT_EQ(tracks[2].Artist, "");
  EXPECT_EQ(tracks[2].Song, "No Artist");
  EXPECT_EQ(tracks[3].Artist, "A");  // the first "~" divides
  EXPECT_EQ(tracks[3].Song, "B~C");
  EXPECT_EQ(tracks[4].Artist, "Ансамбль");
  EXPECT_EQ(tracks[4].Song, "Вальс 1");
  // What an address cannot carry is percent-encoded; the rest stays as the list has it.
  EXPECT_EQ(tracks[4].Url,
            "http://club/musik/%D0%90%D0%BD%D1%81%D0%B0%D0%BC%D0%B1%D0%BB%D1%8C~"
            "%D0%92%D0%B0%D0%BB%D1%8C%D1%81%201.mp3");
  EXPECT_EQ(AddressPart("a#b?c d"), "a%23b%3Fc%20d");
}

TEST(Playlist, AtMostAThousandTracksAreKept) {
  std::string doc;
  for (int i = 0; i < 1200; ++i)
    doc += "Artist~Song_" + std::to_string(i) + ".mp3\n";
  const std::vector<MusicTrack> tracks = ParsePlaylist(doc, "http://club/musik/");
  ASSERT_EQ(tracks.size(), 1000u);
  EXPECT_EQ(tracks.back().Song, "Song 999");
}

TEST(Playlist, TheVolumeButtonsHalves) {
  const std::tuple<int, int, int> cases[] = {{50, 35, 55}, {50, 60, 55}, {98, 50, 100},
                                             {50, 25, 45}, {50, 0, 45},  {3, 10, 0},
                                             {50, 26, 50}, {50, 34, 50}};
  for (const auto& [volume, x, after] : cases)
    EXPECT_EQ(MusicVolumeAfterClick(volume, x), after) << volume << " at x " << x;
}

}  // namespace
}  // namespace tarnel
