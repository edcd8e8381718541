// What a club server process says about itself and its tournament, read from its configuration.
#pragma once

#include <algorithm>
#include <cstddef>
#include <string>
#include <thread>

namespace tarnel::server {

struct ClubConfig {
  std::string PublicBase;  // what the directory hands out; default: where this server listens
  bool PauseBoards = false;
  bool PauseChat = false;
  std::string Announcement;  // "Y#title#text#link#0#" or empty
  int NewsNumber = 0;
  std::string TourAddress = "127.0.0.1";
  int TourPortBase = 25700;  // table t listens on base + t
  bool TourOn = true;
  std::string TourWelcome = "Welcome to the world online tournament!";
  // Cost of the password hash (argon2id); tests lower it.
  unsigned long long HashOps = 2;
  std::size_t HashMemory = 19u << 20;
  // Hashes computed at once (half the cores, at least one); the rest wait in a queue of at most
  // PasswordQueue.
  int PasswordHashers = std::max(1, static_cast<int>(std::thread::hardware_concurrency() / 2));
  int PasswordQueue = 256;
};

}  // namespace tarnel::server
