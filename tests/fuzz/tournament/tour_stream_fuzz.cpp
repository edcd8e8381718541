// Whatever bytes the tournament server sends, in whatever reads, a seat's session at either seat
// neither crashes nor reads out of bounds, and its frame reader never holds more than a round.
// The same bytes go through the table script's reply readers. The first byte picks the seat,
// the table and the size of the reads.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "core/null_presenter.h"
#include "tournament/tour_session.h"
#include "tournament/tour_tables.h"

namespace {

using namespace tarnel;
using namespace tarnel::tournament;

struct Silent : TourSessionEvents {
  void GameBegins() override {}
  void ShowClock(int, int) override {}
  void ClockRunning(bool) override {}
  void PlayCue(std::string_view) override {}
  void ChatLineShown(const net::ChatLine&, bool) override {}
  void ChatDisabled() override {}
  void EndedEarly(EarlyEnd) override {}
  void ConnectionFailed() override {}
};

struct Port : TourPort {
  void Open(const std::string&, std::uint16_t) override {}
  void Send(std::string_view) override {}
  void Close() override {}
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const int seat = (data[0] & 1) + 1;
  const int table = (data[0] >> 1) % 10 + 1;
  const std::size_t piece = (data[0] >> 4) * 7 + 1;
  const std::string_view bytes(reinterpret_cast<const char*>(data + 1), size - 1);

  TTableState state;
  NullTablePresenter presenter;
  presenter.KeepCalls = false;
  SeededRandom random(1);
  TurnDriver driver(state, presenter, random);
  Port port;
  Silent events;
  TourSession session(port, events);
  session.Attach(driver, state);
  session.Take(table, seat, "127.0.0.1", 25700);
  session.Connected();
  for (std::size_t at = 0; at < bytes.size(); at += piece) {
    session.DataRead(bytes.substr(at, piece));
    // The user plays along where the game lets him.
    if (state.TurnState == kTurnSeat2 && state.RoundPhase == kPhasePlaying)
      for (int p = 1; p <= kMaxHandPos; ++p)
        if (driver.HandClick(p, false) == HandClickResult::Played) break;
    driver.Button7Click();
    session.ClockTick();
  }
  session.Disconnected();

  TableList tables;
  ResetTables(tables);
  ReadTablesReply(bytes, tables);
  ReadServerStateReply(bytes);
  TQelClient player;
  ReadSeatReply(bytes, player);
  ReadStandingReply(bytes);
  BoardList top;
  ReadTopTenReply(bytes, top);
  return 0;
}
