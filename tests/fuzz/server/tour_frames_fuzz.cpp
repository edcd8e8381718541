// Any bytes from any of three connections, split anyhow, go through the frame reader into one
// table: nothing crashes, and everything the table sends is a 20-byte frame ending in a seat
// digit or a 109-byte round frame. The same bytes as a configuration file parse or are refused.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "tour_config.h"
#include "tour_frames.h"
#include "tour_table.h"

namespace {

using namespace tarnel::tour;

struct CheckedOutput : TableOutput {
  void Send(ConnId, std::string bytes, bool round) override {
    if (round ? bytes.size() != kRoundFrameSize || bytes[0] != 'b'
              : bytes.size() != kFrameSize || (bytes.back() != '1' && bytes.back() != '2'))
      std::abort();
  }
  void Release(ConnId, bool) override {}
  void ArmClock(std::uint64_t handOver) override { armed = handOver; }
  void StopClock() override { armed = 0; }
  void GameBegan(std::uint64_t) override {}
  void GameEnded(std::uint64_t, const GameResult& r) override {
    if (r.Results[1] != -r.Results[2]) std::abort();
  }
  std::uint64_t armed = 0;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view bytes(reinterpret_cast<const char*>(data), size);
  TourServerOptions options;
  std::string error;
  ParseTourConfig(bytes, options, error);

  tarnel::SeededRandom random(size);
  CheckedOutput out;
  TourTable table(static_cast<int>(size % 10) + 1, random, out);
  FrameReader readers[3];
  std::int64_t now = 0;
  // Each piece: a control byte (which connection, how long, and now and then the clock or a
  // lost connection), then the piece's bytes.
  while (!bytes.empty()) {
    const unsigned char control = static_cast<unsigned char>(bytes[0]);
    bytes.remove_prefix(1);
    const int conn = control % 3;
    const std::size_t length = std::min<std::size_t>(bytes.size(), (control >> 2) % 48);
    if ((control & 0xF0) == 0xF0) table.ClockRanOut(out.armed);
    if (control == 0xEE) table.Lost(static_cast<ConnId>(conn + 1));
    readers[conn].Feed(bytes.substr(0, length), [&](std::string_view frame) {
      table.Frame(static_cast<ConnId>(conn + 1), frame, now += 100);
      return true;
    });
    bytes.remove_prefix(length);
  }
  return 0;
}
