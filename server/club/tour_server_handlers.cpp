/*
 * Takes the tournament server's reports and writes them to the club store. Answer first calls
 * Trusted. Without a secret, only the loopback is trusted; with one, the request must be signed
 * and carry a stamp close to the clock. Answer then dispatches on the "tourserver" operation and
 * answers each accepted report through the channel, using the request's nonce and the secret.
 * "announce" records the address, port base and running tables, "off" drops the run, and "begin"
 * and "end" open and close a game at a table.
 */
#include "tour_server_handlers.h"

#include <cstdlib>

#include "club_channel.h"
#include "core/game_number.h"
#include "core/number_text.h"
#include "form_checks.h"

namespace tarnel::server {
namespace {

bool IsLoopback(const std::string& address) {
  // Covers IPv4 loopback, IPv6 loopback and IPv4-mapped loopback, since the caller's address may
  // take any of these forms.
  return address.starts_with("127.") || address == "::1" || address.starts_with("::ffff:127.");
}

// The address players reach the server at, when it names none: the one it called from.
std::string CallerAddress(const std::string& address) {
  if (address.empty() || address == "::1" || address.starts_with("::ffff:127.")) return "127.0.0.1";
  if (address.starts_with("::ffff:")) return address.substr(7);
  return address;
}

// Returns the first field with that name, or null when there is none.
const std::string* Field(const FormFields& f, std::string_view name) {
  for (const auto& [n, v] : f.Entries)
    if (n == name) return &v;
  return nullptr;
}

}  // namespace

bool TourServerHandlers::Trusted(const FormFields& f, const Caller& caller) const {
  // Without a secret nothing can be signed, so only local callers are believed.
  if (config_.TourSecret.empty()) return IsLoopback(caller.Address);
  // Signed: every field before "sig", in order, as it was sent.
  std::string text;
  const std::string* sig = nullptr;
  for (const auto& [name, value] : f.Entries) {
    if (name == "sig") {
      sig = &value;
      break;
    }
    if (!text.empty()) text += '&';
    // Joined as "name=value" with '&' between, e.g. "a=1&b=2", in the order received and without
    // re-encoding.
    text += name + "=" + value;
  }
  const std::string* stamp = Field(f, "stamp");
  if (!sig || !stamp || !Field(f, "nonce")) return false;
  const std::optional<long long> at = ParseInteger<long long>(*stamp);
  // The stamp must be a whole number within the allowed skew of the clock, in either direction.
  if (!at || std::llabs(*at - clock_()) > tour::kStampSkewSeconds) return false;
  return tour::SignatureMatches(config_.TourSecret, text, *sig);
}

ScriptReply TourServerHandlers::Answer(const FormFields& f, const Caller& caller) {
  if (!Trusted(f, caller)) return Denied();
  const std::string* op = Field(f, "tourserver");
  const std::string* run = Field(f, "run");
  if (!op) return Refused("tourserver");
  // Every operation needs a run value the channel can carry, and this is checked before the
  // operation is known.
  if (!run || run->empty() || !tour::IsChannelValue(*run)) return Refused("run");
  const std::string* nonce = Field(f, "nonce");
  auto reply = [&](std::string_view word) {
    // Without a nonce, the reply is built with an empty one.
    return Ok(tour::ChannelReply(word, nonce ? *nonce : "", config_.TourSecret));
  };
  const long long now = clock_();
  FieldCheck check(f);
  if (*op == "announce") {
    // Ten below the top, so the highest table at port + 10 still fits within 65535.
    auto port = check.Int("port", 1, 65535 - 10);
    if (!check.Passed()) return check.Refusal();
    const std::string* address = Field(f, "address");
    if (address && (address->empty() || !tour::IsChannelValue(*address))) return Refused("address");
    // "1.3.7": the tables where the server has a game running.
    std::optional<std::vector<long long>> playing;
    if (const std::string* tables = Field(f, "playing")) {
      // A "playing" field that is present but empty gives an empty list, which differs from no
      // list at all.
      playing.emplace();
      for (std::size_t at = 0; at < tables->size();) {
        // Each piece runs up to the next dot or the end: "1.3.7" gives 1, 3 and 7. An empty or
        // out-of-range piece refuses the report.
        const std::size_t dot = std::min(tables->find('.', at), tables->size());
        const std::optional<int> t = ParseInteger<int>(tables->substr(at, dot - at));
        if (!t || *t < 1 || *t > 10) return Refused("playing");
        playing->push_back(*t);
        at = dot + 1;
      }
    }
    store_.AnnounceTourServer(
        kGameNumber, {*run, address ? *address : CallerAddress(caller.Address), *port, now},
        playing);
    return reply("ok");
  }
  if (*op == "off") {
    store_.TourServerGone(kGameNumber, *run);
    return reply("ok");
  }
  const std::string* game = Field(f, "game");
  if (!game || game->empty() || !tour::IsChannelValue(*game)) return Refused("game");
  // Read before the operation is matched; a failure here only counts for "begin" and "end".
  auto table = check.Int("table", 1, 10);
  if (*op == "begin") {
    if (!check.Passed()) return check.Refusal();
    // Answers "none" when the store declines to begin the game.
    return reply(store_.BeginTourGame(kGameNumber, *run, *game, *table, now) ? "ok" : "none");
  }
  if (*op == "end") {
    auto result1 = check.Int("result1", -100000, 100000);
    auto result2 = check.Int("result2", -100000, 100000);
    if (!check.Passed()) return check.Refusal();
    store_.EndTourGame(kGameNumber, *run, *game, *result1, *result2, now);
    return reply("ok");
  }
  // An unknown operation that names a game is refused here.
  return Refused("tourserver");
}

}  // namespace tarnel::server
