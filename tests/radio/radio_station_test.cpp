// The club's radio station on this machine: scripts/radio-station starts icecast2 on a free
// loopback port with its sources looping the build's web music, and the program's audio layer
// and tarnel-lab both hear music from it. Also what the build made for the club: the station
// list names the built-in station, and the playlist names tracks that are there.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <regex>
#include <thread>

#include "platform/audio_output.h"
#include "radio/playlist.h"
#include "radio/radio_state.h"
#include "radio/station_list.h"
#include "run_lab.h"
#include "temp_folder.h"

namespace tarnel {
namespace {

namespace fs = std::filesystem;

int FreeLoopbackPort() {
  const int s = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t size = sizeof a;
  int port = 0;
  if (::bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0 &&
      ::getsockname(s, reinterpret_cast<sockaddr*>(&a), &size) == 0)
    port = ntohs(a.sin_port);
  ::close(s);
  return port;
}

bool IcecastInstalled() {
  const char* path = std::getenv("PATH");
  std::string paths = path ? path : "/usr/bin:/bin";
  for (std::size_t at = 0; at <= paths.size();) {
    const std::size_t end = std::min(paths.find(':', at), paths.size());
    if (::access((fs::path(paths.substr(at, end - at)) / "icecast2").c_str(), X_OK) == 0)
      return true;
    at = end + 1;
  }
  return false;
}

// Runs scripts/radio-station with these arguments; its exit status.
int Station(const std::vector<std::string>& args) {
  const pid_t child = ::fork();
  if (child == 0) {
    ::alarm(60);
    std::vector<std::string> all = {"/bin/sh", TARNEL_SOURCE_DIR "/scripts/radio-station"};
    all.insert(all.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& a : all)
      argv.push_back(a.data());
    argv.push_back(nullptr);
    ::execv(argv[0], argv.data());
    ::_exit(127);
  }
  int status = 0;
  if (child < 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status)) return -1;
  return WEXITSTATUS(status);
}

// The station of a test: started on a free port in a folder of its own, stopped at the end.
class LocalStation {
 public:
  LocalStation() : port_(FreeLoopbackPort()) {
    started_ = port_ > 0 && Station({"start", "--port", std::to_string(port_), "--dir",
                                     folder_.path().string(), "--media", TARNEL_CLUB_MEDIA}) == 0;
  }
  ~LocalStation() { Station({"stop", "--dir", folder_.path().string()}); }
  bool Started() const { return started_; }
  std::string Address(const std::string& mount) const {
    return "http://127.0.0.1:" + std::to_string(port_) + "/" + mount + ".mp3";
  }

 private:
  testing::TempFolder folder_{"tarnel-radio-station"};
  int port_;
  bool started_ = false;
};

// What a second of the mount sounds like through the program's audio layer; the source may
// take a moment to reach the server after the script returns, so a stream that fails is opened
// again, for ten seconds at most.
double PlayOneSecond(AudioOutput& output, const std::string& address) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (std::chrono::steady_clock::now() < deadline) {
    auto stream = output.OpenStream(address);
    stream->Play();
    while (std::chrono::steady_clock::now() < deadline && !stream->Failed() &&
           stream->PlayedSeconds() < 1.0)
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    if (stream->PlayedSeconds() >= 1.0) return stream->PlayedRms();
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
  }
  return -1;
}

TEST(RadioStation, TheLocalStationPlaysMusicThroughTheAudioLayerAndTheLab) {
  if (!IcecastInstalled()) GTEST_SKIP() << "icecast2 is not installed (scripts/install-deps)";
  LocalStation station;
  ASSERT_TRUE(station.Started());
  // A sink that keeps time like a device, so a second of sound takes a second.
  auto output = OpenAudioOutput({"fakesink sync=true", kGeneralMidiSoundFont});
  ASSERT_FALSE(output->Silent());
  for (const char* mount : {"tarnel", "night"}) {
    const double rms = PlayOneSecond(*output, station.Address(mount));
    EXPECT_GT(rms, 0.01) << mount;
  }
  // A mount the station does not have plays silence and fails.
  auto missing = output->OpenStream(station.Address("nothing"));
  missing->Play();
  for (int i = 0; i < 500 && !missing->Ended(); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  EXPECT_TRUE(missing->Failed());
  EXPECT_EQ(missing->PlayedRms(), 0.0);

  testing::TempFolder cwd;
  const testing::LabOutcome lab = testing::RunLab(
      TARNEL_LAB, {"radio", "play", station.Address("waltz"), "--seconds", "2"}, cwd.path());
  EXPECT_EQ(lab.Status, 0) << lab.Err;
  std::smatch m;
  ASSERT_TRUE(std::regex_search(lab.Out, m, std::regex("rms=([0-9.]+)"))) << lab.Out;
  EXPECT_GT(std::stod(m[1]), 0.01) << lab.Out;
}

TEST(RadioStation, TheClubsListNamesTheBuiltInStationAndThePlaylistItsTracks) {
  const std::string list = testing::Contents(fs::path(TARNEL_CLUB_MEDIA) / kLocalStationList);
  const std::vector<StationLine> stations = ParseStationList(list);
  ASSERT_GE(stations.size(), 5u);
  const RadioState builtIn = DefaultRadioState();
  const auto it = std::find_if(stations.begin(), stations.end(),
                               [&](const StationLine& s) { return s.Name == builtIn.Name; });
  ASSERT_NE(it, stations.end());
  EXPECT_EQ(it->Address, builtIn.Address);
  EXPECT_EQ(it->Logo, builtIn.Logo);
  EXPECT_EQ(it->Country, builtIn.Country);

  const fs::path musik = fs::path(TARNEL_CLUB_MEDIA) / "musik";
  const std::vector<MusicTrack> tracks =
      ParsePlaylist(testing::Contents(musik / kPlaylistDocument), "http://club/musik/");
  ASSERT_GE(tracks.size(), 5u);
  for (const MusicTrack& t : tracks) {
    const std::string file = t.Url.substr(std::string("http://club/musik/").size());
    EXPECT_GT(fs::file_size(musik / file), 100000u) << file;
    EXPECT_FALSE(t.Artist.empty()) << file;
    EXPECT_FALSE(t.Song.empty()) << file;
  }
}

}  // namespace
}  // namespace tarnel
