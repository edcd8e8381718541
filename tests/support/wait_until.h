// Waiting in tests without Qt's event loop: a test waits for what it needs to have happened,
// never for a fixed time, and a fault fails it instead of hanging the suite.
#pragma once

#include <chrono>
#include <thread>

namespace tarnel::testing {

// Polls `done` until it holds (true) or `limit` has passed (false).
template <class Condition>
bool WaitUntil(Condition done, std::chrono::milliseconds limit = std::chrono::seconds(10)) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  while (!done()) {
    if (std::chrono::steady_clock::now() >= deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

}  // namespace tarnel::testing
