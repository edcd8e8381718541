// What a tournament server is started with, and the clock constants it keeps.
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

namespace tarnel::tour {

inline constexpr int kTables = 10;
// The seats' programs run a 26-second clock for the seat that must act; the server's own runs a
// second longer, so its "T" never comes before the silent program's clock has run out, and well
// inside the four seconds the programs allow.
inline constexpr std::chrono::seconds kMoveClock{26};
inline constexpr std::chrono::milliseconds kTimeOutNotice{27000};
inline constexpr std::chrono::seconds kTimeOutLatest{30};
inline constexpr std::size_t kMaxQueuedBytes = 64 * 1024;

struct TourServerOptions {
  std::string Listen = "127.0.0.1";
  int BasePort = 0;
  std::string ClubUrl;         // empty: no club; games are played and recorded nowhere
  std::string Secret;          // shared with the club
  std::string Address;         // the address players reach, as the club hands it out
  std::filesystem::path Data;  // the games journal "games.log"; empty: none
  std::chrono::milliseconds MoveClock = kTimeOutNotice;
  // A seat's program drops whatever shares one read with a round frame: the next frame to that
  // seat waits this long after the round frame went out.
  std::chrono::milliseconds RoundGap{5};
  std::chrono::milliseconds Unannounced{60000};
  // After its game, a connection is read and ignored this long, then closed.
  std::chrono::milliseconds Linger{30000};
  std::size_t MaxConnections = 4096;
  std::uint64_t Seed = 0;  // 0: from the clock
};

}  // namespace tarnel::tour
