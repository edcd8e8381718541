// What a club server process says about itself and its tournament, read from its configuration.
#pragma once

#include <algorithm>
#include <cstddef>
#include <string>
#include <thread>

namespace tarnel::server {

// The password hash's passes and memory in bytes.
inline constexpr unsigned long long kHashOps = 2;
inline constexpr std::size_t kHashMemory = 64u << 20;

struct ClubConfig {
  std::string PublicBase;  // what the directory hands out; default: where this server listens
  bool PauseBoards = false;
  bool PauseChat = false;
  std::string Announcement;  // "Y#title#text#link#0#" or empty
  int NewsNumber = 0;
  // Where the table list sends players while no tournament server has announced itself.
  std::string TourAddress = "127.0.0.1";
  int TourPortBase = 25700;  // table t listens on base + t
  // The tournament is on while a tournament server is heard from; off, never; always on, even
  // with none heard (for a server that cannot announce itself).
  bool TourOn = true;
  bool TourAlwaysOn = false;
  // Shared with the tournament server; without it, only the loopback may speak for that server.
  std::string TourSecret;
  std::string TourWelcome = "Welcome to the world online tournament!";
  // Cost of the password hash (argon2id): libsodium's interactive level, below which a server is
  // never set (passwords.cpp checks); only tests lower it.
  unsigned long long HashOps = kHashOps;
  std::size_t HashMemory = kHashMemory;
  // Hashes computed at once (half the cores, at least one); the rest wait in a queue of at most
  // PasswordQueue.
  int PasswordHashers = std::max(1, static_cast<int>(std::thread::hardware_concurrency() / 2));
  int PasswordQueue = 256;
  // A member's session lapses after this long unused; a member keeps at most this many at once
  // (one per machine that logged in), the oldest going first.
  long long SessionIdleSeconds = 12 * 3600;
  int SessionsPerMember = 8;
};

}  // namespace tarnel::server
