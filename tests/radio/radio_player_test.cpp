// The radio and the web music player against the null output, which records what is asked of
// the sound: start-up and availability, the stations a filter shows, switching and the state
// file; the playlist's tracks, play and pause, the next track and a club that stops serving.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "core/random_source.h"
#include "platform/audio_output.h"
#include "platform/file_system_test_support.h"
#include "radio/internet_radio.h"
#include "radio/web_music.h"

namespace tarnel {
namespace {

namespace fs = std::filesystem;
using testing::FaultyFileSystem;
using testing::ReadBytes;
using testing::TempFolder;
using testing::WriteBytes;

// There are four stations, two of them CZ0, so filter 22 lists exactly two entries, Praha before
// Brno, and every line carries a logo.
const std::string kList =
    "# Stations\r\n"
    "RUS#TARNEL1#Tarnel Radio#Tarnel Club#http://st/tarnel.mp3#RRADIO_LOGO_TARNEL#\r\n"
    "CZ0#PRAHA01#Radio Praha#Praha#http://st/praha.mp3#RRADIO_LOGO_RADIOUN#\r\n"
    "DE0#KARTEN1#Kartenradio#Hamburg#http://st/karten.mp3#RRADIO_LOGO_KARTEN#\r\n"
    "CZ0#BRNO001#Radio Brno#Brno#http://st/brno.mp3#RRADIO_LOGO_BRNO#\r\n";

// A program folder "Tarnel" under a shared folder, and a current folder beside them.
struct Folders {
  // Members are initialised in declaration order, and Shared, Program and Current are all built
  // from Root, so Root must stay first. Shared is the root itself, one level above the program
  // folder.
  TempFolder Root;
  fs::path Shared = Root.path();
  fs::path Program = Root / "Tarnel";
  fs::path Current = Root / "cwd";
  Folders() {
    fs::create_directories(Program);
    fs::create_directories(Current);
  }
};

// The returned Download answers only the club's list address, with list, which may itself be
// nullopt. Any other address gets nullopt. When calls is given, it counts every request, and the
// pointer is copied into the lambda, so the counter must outlive it.
InternetRadio::Download Serving(std::optional<std::string> list, int* calls = nullptr) {
  return [list, calls](const std::string& address) -> std::optional<std::string> {
    if (calls) ++*calls;
    if (address != "http://club/radio/QelRadio.rad") return std::nullopt;
    return list;
  };
}

bool Has(const std::vector<std::string>& calls, const std::string& call) {
  return std::find(calls.begin(), calls.end(), call) != calls.end();
}

// Being available needs the library and a station list. A list taken from the server must arrive
// during this start. A local list may lie in the shared folder or the current folder. The "no
// library" case has every list in place and still stays unavailable. On stays false after StartUp
// in every case.
TEST(InternetRadio, AvailableWithTheLibraryAndAListThatArrivedOrLiesOnDisk) {
  Folders f;
  FaultyFileSystem files;
  NullAudioOutput output;
  const std::string address = "http://club/radio/QelRadio.rad";
  struct Case {
    const char* What;
    bool Library, FromServer;
    std::optional<std::string> Served;
    bool LocalInCurrent, LocalInShared, Available;
  } cases[] = {
      {"server list arrives", true, true, kList, false, false, true},
      {"server list fails", true, true, std::nullopt, false, false, false},
      {"no library", false, true, kList, true, true, false},
      {"local list above the program", true, false, std::nullopt, false, true, true},
      {"local list in the current folder", true, false, std::nullopt, true, false, true},
      {"no local list", true, false, kList, false, false, false},
  };
  for (const Case& c : cases) {
    // All three list files are removed first so that one case's files cannot make the next case
    // available.
    fs::remove(f.Shared / kServerStationList);
    fs::remove(f.Shared / kLocalStationList);
    fs::remove(f.Current / kLocalStationList);
    if (c.LocalInCurrent) WriteBytes(f.Current / kLocalStationList, kList);
    if (c.LocalInShared) WriteBytes(f.Shared / kLocalStationList, kList);
    // A fresh radio for each case keeps one StartUp from carrying over into the next.
    InternetRadio radio(files, output, f.Program, f.Current);
    radio.StartUp(c.Library, c.FromServer, address, Serving(c.Served));
    EXPECT_EQ(radio.Available(), c.Available) << c.What;
    EXPECT_FALSE(radio.State().On) << c.What;
    // A list that arrived is stored in the shared folder as kServerStationList.
    if (c.FromServer && c.Available) {
      EXPECT_EQ(ReadBytes(f.Shared / kServerStationList), kList) << c.What;
    }
  }

  // An older downloaded list does not make up for a download that failed now.
  WriteBytes(f.Shared / kServerStationList, kList);
  // A kServerStationList left on disk by an earlier run does not count when today's download
  // fails. The same radio is then started again with FailWrites set, so the list arrives but
  // cannot be stored.
  InternetRadio radio(files, output, f.Program, f.Current);
  radio.StartUp(true, true, address, Serving(std::nullopt));
  EXPECT_FALSE(radio.Available());
  // Nor does a list that arrived but could not be stored.
  files.FailWrites = true;
  radio.StartUp(true, true, address, Serving(kList));
  EXPECT_FALSE(radio.Available());
}

// StartWith writes the station list, and the state when one is given, into the shared folder, then
// starts from the local list. ASSERT_TRUE inside this void helper only returns from the helper, so
// the test body still runs after a failed start.
class RadioFixture : public ::testing::Test {
 protected:
  void StartWith(const std::string& state) {
    WriteBytes(f.Shared / kLocalStationList, kList);
    if (!state.empty()) WriteBytes(f.Shared / kRadioStateFile, state);
    radio = std::make_unique<InternetRadio>(files, output, f.Program, f.Current);
    // The Download is empty because the list comes from disk; calling an empty std::function would
    // throw.
    radio->StartUp(true, false, "", {});
    ASSERT_TRUE(radio->Available());
  }

  Folders f;
  FaultyFileSystem files;
  NullAudioOutput output;
  // The radio is held in a unique_ptr so each test can create it after writing its own files.
  std::unique_ptr<InternetRadio> radio;
};

// The saved state has On set to 1, volume 60 and filter 0. StartUp restores On but opens nothing.
// StartSavedStation then opens the stream, sets the volume to 0.60, which is 60 divided by 100,
// and plays, in that order. A second call returns false.
TEST_F(RadioFixture, TheSavedStationIsSelectedAndStartsOnlyWhenTheTitleIsLeft) {
  StartWith(
      "Radio Praha\r\nhttp://st/praha.mp3\r\nPraha\r\nRRADIO_LOGO_RADIOUN\r\n1\r\n60\r\n0\r\n");
  EXPECT_TRUE(radio->State().On);
  EXPECT_TRUE(output.Calls.empty());
  EXPECT_TRUE(radio->StartSavedStation());
  EXPECT_EQ(output.Calls,
            (std::vector<std::string>{"open http://st/praha.mp3", "volume 0.60 http://st/praha.mp3",
                                      "play http://st/praha.mp3"}));
  EXPECT_FALSE(radio->StartSavedStation());  // already playing

  // FillStations(0) lists all four stations and selects index 1, Radio Praha, the saved station,
  // without opening a second stream.
  radio->FillStations(0);
  ASSERT_EQ(radio->Entries().size(), 4u);
  EXPECT_EQ(radio->Selected(), 1);
  EXPECT_EQ(output.OpenStreams(), 1);  // the station it found keeps playing
}

// With no state file the default state is used, and Toggle plays it. Filter 22 lists only Praha
// and Brno. The playing station is not among them, so the first entry is selected, copied into the
// state and played.
TEST_F(RadioFixture, AFilterWithoutTheStationPlaysItsFirstAndAnEmptyOnePlaysNothing) {
  StartWith("");
  radio->Toggle();  // on: the default station
  ASSERT_TRUE(radio->Playing());
  output.Calls.clear();

  radio->ChooseFilter(22);
  EXPECT_EQ(radio->State().Filter, 22);
  ASSERT_EQ(radio->Entries().size(), 2u);
  EXPECT_EQ(radio->Entries()[0].Name, "Radio Praha");
  EXPECT_EQ(radio->Entries()[1].Name, "Radio Brno");
  EXPECT_EQ(radio->Selected(), 0);
  EXPECT_EQ(radio->State().Name, "Radio Praha");
  EXPECT_EQ(radio->State().Address, "http://st/praha.mp3");
  EXPECT_TRUE(Has(output.Calls, "play http://st/praha.mp3"));
  EXPECT_EQ(output.OpenStreams(), 1);

  // PlayStation copies the entry's name, country and logo into the state, closes the old stream
  // and plays the new one.
  radio->PlayStation(1);
  EXPECT_EQ(radio->State().Name, "Radio Brno");
  EXPECT_EQ(radio->State().Country, "Brno");
  EXPECT_EQ(radio->State().Logo, "RRADIO_LOGO_BRNO");
  EXPECT_TRUE(Has(output.Calls, "close http://st/praha.mp3"));
  EXPECT_TRUE(Has(output.Calls, "play http://st/brno.mp3"));

  // Japan has no station: nothing is selected and nothing plays.
  radio->ChooseFilter(27);
  EXPECT_TRUE(radio->Entries().empty());
  EXPECT_EQ(radio->Selected(), -1);
  EXPECT_FALSE(radio->Playing());
  EXPECT_EQ(radio->State().Logo, kNoLogo);
  EXPECT_EQ(output.OpenStreams(), 0);
}

// While the radio is off, PlayStation changes only the state and sends nothing to the output.
// VolumeDown takes 30 to 20, and Toggle then opens the stream at that volume.
TEST_F(RadioFixture, OffChoosesWithoutPlayingAndTheVolumeActsAtOnce) {
  StartWith("");
  radio->FillStations(0);
  EXPECT_EQ(radio->Selected(), 0);  // the default station is on the list
  radio->PlayStation(2);
  EXPECT_EQ(radio->State().Name, "Kartenradio");
  EXPECT_TRUE(output.Calls.empty());

  radio->VolumeDown();
  EXPECT_EQ(radio->State().Volume, 20);
  radio->Toggle();
  EXPECT_EQ(output.Calls, (std::vector<std::string>{"open http://st/karten.mp3",
                                                    "volume 0.20 http://st/karten.mp3",
                                                    "play http://st/karten.mp3"}));
  // Twelve steps of 10 from 20 would pass 100, so the volume stops at 100. Each step reaches the
  // open stream at once, and the last one sends 1.00.
  for (int i = 0; i < 12; ++i)
    radio->VolumeUp();
  EXPECT_EQ(radio->State().Volume, 100);
  EXPECT_EQ(output.Calls.back(), "volume 1.00 http://st/karten.mp3");
  radio->Toggle();
  EXPECT_FALSE(radio->Playing());
  EXPECT_EQ(output.Calls.back(), "close http://st/karten.mp3");
}

// Filter 17 selects Kartenradio, and VolumeUp takes 30 to 40. Close stops the stream and writes
// all seven lines with CR LF endings. A later Close with FailWrites set returns false, and the
// file stays byte for byte as the first Close left it.
TEST_F(RadioFixture, ClosingWritesTheStateWholeAndAFailedWriteKeepsTheOldFile) {
  StartWith("");
  radio->ChooseFilter(17);
  radio->Toggle();
  radio->VolumeUp();
  ASSERT_TRUE(radio->Close());
  EXPECT_EQ(output.OpenStreams(), 0);
  EXPECT_EQ(ReadBytes(f.Shared / kRadioStateFile),
            "Kartenradio\r\nhttp://st/karten.mp3\r\nHamburg\r\nRRADIO_LOGO_KARTEN\r\n1\r\n40\r\n"
            "17\r\n");

  const std::string before = ReadBytes(f.Shared / kRadioStateFile);
  radio->Toggle();
  files.FailWrites = true;
  EXPECT_FALSE(radio->Close());
  EXPECT_EQ(ReadBytes(f.Shared / kRadioStateFile), before);
}

// The radio never became available, so Toggle does not turn it on. Close then returns true without
// a single ReplaceFile attempt, and the saved state, with On set to 1 and filter 22, survives
// unchanged.
TEST(InternetRadio, ARunWithoutTheRadioLeavesTheSavedStationAlone) {
  Folders f;
  FaultyFileSystem files;
  NullAudioOutput output;
  const std::string saved =
      "Radio Praha\r\nhttp://st/praha.mp3\r\nPraha\r\nRRADIO_LOGO_RADIOUN\r\n1\r\n60\r\n22\r\n";
  WriteBytes(f.Shared / kRadioStateFile, saved);
  InternetRadio radio(files, output, f.Program, f.Current);
  radio.StartUp(true, true, "http://club/radio/QelRadio.rad", Serving(std::nullopt));
  ASSERT_FALSE(radio.Available());
  radio.Toggle();
  EXPECT_FALSE(radio.State().On);
  EXPECT_TRUE(radio.Close());
  EXPECT_EQ(ReadBytes(f.Shared / kRadioStateFile), saved);
  EXPECT_EQ(files.WriteAttempts, 0);
}

// Switching to the server while its download fails makes the radio unavailable, stops playback and
// clears On. A later switch with a served list makes it available again, reading the downloaded
// list from the shared folder.
TEST_F(RadioFixture, SwitchingTheListsSourceAwayFromAMissingListStopsTheRadio) {
  StartWith("");
  radio->Toggle();
  ASSERT_TRUE(radio->Playing());
  radio->ListSourceChanged(true, "http://club/radio/QelRadio.rad", Serving(std::nullopt));
  EXPECT_FALSE(radio->Available());
  EXPECT_FALSE(radio->Playing());
  EXPECT_FALSE(radio->State().On);
  radio->ListSourceChanged(true, "http://club/radio/QelRadio.rad", Serving(kList));
  EXPECT_TRUE(radio->Available());
  EXPECT_EQ(radio->ListFile(), f.Shared / kServerStationList);
}

// Lines are numbered from 1, so the track at the 1-based pl.N is Band_N~Song_N and lives at URL[N
// - 1].
std::string Playlist(int tracks) {
  std::string doc;
  for (int i = 1; i <= tracks; ++i)
    doc += "Band_" + std::to_string(i) + "~Song_" + std::to_string(i) + ".mp3\r\n";
  return doc;
}

// A missing document, only four tracks, or an empty text leaves Create false. Toggle, Next and
// Tick then reach no output, and Max stays 0. The same WebMusic object is started three times.
TEST(WebMusic, FourTracksOrAFailedReadShowNoPlayer) {
  NullAudioOutput output;
  SeededRandom random(7);
  WebMusic music(output, random);
  for (const std::optional<std::string>& doc :
       {std::optional<std::string>(), std::optional<std::string>(Playlist(4)),
        std::optional<std::string>("")}) {
    music.StartUp(doc, "http://club/musik/");
    EXPECT_FALSE(music.Player().Create);
    music.Toggle();
    music.Next();
    music.Tick();
  }
  EXPECT_TRUE(output.Calls.empty());
  EXPECT_EQ(music.Player().Max, 0);
}

// The seed makes the start-up choice repeatable, but the test checks only that N lies in 1 to 5
// and matches the URL and caption. StartUp opens the track and sets the volume without playing it.
TEST(WebMusic, FiveTracksOpenARandomOneAtHalfVolumeWithoutPlaying) {
  NullAudioOutput output;
  SeededRandom random(7);
  WebMusic music(output, random);
  music.StartUp(Playlist(5), "http://club/musik/");
  // pl refers to the player inside music, so the checks below see every change that Toggle, Tick
  // and VolumeClick make.
  const TMyMediaPL& pl = music.Player();
  ASSERT_TRUE(pl.Create);
  EXPECT_EQ(pl.Max, 5);
  ASSERT_GE(pl.N, 1);
  ASSERT_LE(pl.N, 5);
  EXPECT_FALSE(pl.Play);
  EXPECT_EQ(pl.Volume, 50);
  const std::string url = pl.URL[pl.N - 1];
  EXPECT_EQ(url, "http://club/musik/Band_" + std::to_string(pl.N) + "~Song_" +
                     std::to_string(pl.N) + ".mp3");
  // Underscores become spaces, and artist and song are joined by two spaces, a colon and two
  // spaces.
  EXPECT_EQ(music.TrackCaption(),
            "Band " + std::to_string(pl.N) + "  :  Song " + std::to_string(pl.N));
  EXPECT_EQ(output.Calls, (std::vector<std::string>{"open " + url, "volume 0.50 " + url}));

  // Toggle alternates between play and stop on the one open stream, and never reopens it.
  music.Toggle();
  EXPECT_TRUE(pl.Play);
  EXPECT_EQ(output.Calls.back(), "play " + url);
  music.Toggle();
  EXPECT_FALSE(pl.Play);
  EXPECT_EQ(output.Calls.back(), "stop " + url);
  music.Toggle();  // on from where it was: the same stream
  EXPECT_EQ(output.Calls.back(), "play " + url);
  EXPECT_EQ(output.OpenStreams(), 1);

  // A click at 40 raises 50 to 55. Each click at 10 lowers by 5, so two of them take 55 to 50 and
  // then to 45.
  music.VolumeClick(40);
  EXPECT_EQ(pl.Volume, 55);
  EXPECT_EQ(output.Calls.back(), "volume 0.55 " + url);
  music.VolumeClick(10);
  music.VolumeClick(10);
  EXPECT_EQ(pl.Volume, 45);
}

// After Toggle, one Tick with nothing finished opens no further stream. VolumeClick(60) takes 50
// to 55 before the track is marked finished.
TEST(WebMusic, AnEndedTrackGivesWayToTheNextAndAServerThatStopsServingPausesThePlayer) {
  NullAudioOutput output;
  SeededRandom random(11);
  WebMusic music(output, random);
  music.StartUp(Playlist(6), "http://club/musik/");
  const TMyMediaPL& pl = music.Player();
  music.Toggle();
  music.Tick();
  const int opened = output.OpenStreams();
  EXPECT_EQ(std::count_if(output.Calls.begin(), output.Calls.end(),
                          [](const std::string& c) { return c.starts_with("open "); }),
            1);

  // The track played to its end: the timer moves on, playing, at the volume set.
  music.VolumeClick(60);
  // pl.N still names the current track here. After the Tick it names the new one, so the volume
  // check below applies to the track that was opened next, and the unchanged stream count shows
  // the old stream was closed.
  output.Finished.insert(pl.URL[pl.N - 1]);
  music.Tick();
  EXPECT_TRUE(pl.Play);
  EXPECT_EQ(output.OpenStreams(), opened);
  EXPECT_EQ(std::count_if(output.Calls.begin(), output.Calls.end(),
                          [](const std::string& c) { return c.starts_with("open "); }),
            2);
  EXPECT_TRUE(Has(output.Calls, "volume 0.55 " + pl.URL[pl.N - 1]));
  output.Finished.clear();

  // Every track fails: after a few in a row the player pauses instead of asking on and on.
  for (const std::string& url : pl.URL)
    output.Unreachable.insert(url);
  // The bound of 20 ticks keeps the loop finite if the player never pauses; the check after it
  // then fails.
  for (int tick = 0; tick < 20 && pl.Play; ++tick)
    music.Tick();
  EXPECT_FALSE(pl.Play);
  // The call count is taken once the player has paused, to show that Tick then sends nothing at
  // all.
  const std::size_t calls = output.Calls.size();
  for (int tick = 0; tick < 20; ++tick)
    music.Tick();
  EXPECT_EQ(output.Calls.size(), calls);

  // The club serves again: play starts a fresh track.
  output.Unreachable.clear();
  // With the tracks reachable again, Toggle resumes play, and the last call is a play of the track
  // that pl.N now names.
  music.Toggle();
  EXPECT_TRUE(pl.Play);
  EXPECT_EQ(output.Calls.back(), "play " + pl.URL[pl.N - 1]);
}

}  // namespace
}  // namespace tarnel
