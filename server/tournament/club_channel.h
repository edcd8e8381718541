// The tournament server's channel to the club server: form POSTs to kTourServerScript. The
// tournament server announces itself ("announce", with the tables where a game runs, then
// again every heartbeat; "off" when it stops), and reports each game's start ("begin": the club
// notes who sits at the table and keeps both seats taken) and end ("end": the club adds the results
// to the players' standings and frees the seats).
//
// Fields are name=value pairs of plain characters (letters, digits, "-", ".", ":", "_"), so the
// body is its own canonical text. With a shared secret, each request carries a time stamp, a
// nonce and "sig", the HMAC-SHA256 of everything before it; the club answers its word followed
// by a space and the HMAC of "club&" + nonce + "&" + word, so each side knows the other holds
// the secret. Without one, the club takes these requests from the loopback only.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tarnel::tour {

inline constexpr char kTourServerScript[] = "/tarnel/tourserver.php";
// The tournament server announces itself this often; the club takes it for gone when it has not
// heard from it for kLapseSeconds.
inline constexpr int kHeartbeatSeconds = 10;
inline constexpr int kLapseSeconds = 30;
// A signed request stamped further than this from the club's clock is refused.
inline constexpr int kStampSkewSeconds = 300;

using ChannelFields = std::vector<std::pair<std::string, std::string>>;

// Letters, digits and "-", ".", ":", "_" only, at most 64 of them.
bool IsChannelValue(std::string_view value);

// HMAC-SHA256 of `text` keyed by `secret`, as 64 lower-case hex digits.
std::string ChannelSignature(std::string_view secret, std::string_view text);
// Compares in constant time.
bool SignatureMatches(std::string_view secret, std::string_view text, std::string_view sig);

// The body of a request: the fields joined by "&"; with a secret, "stamp", "nonce" and "sig"
// follow. Nothing when a field is not a channel value.
std::optional<std::string> ChannelBody(const ChannelFields& fields, std::string_view secret,
                                       long long stamp, std::string_view nonce);

// The club's reply: `word`, signed when there is a secret.
std::string ChannelReply(std::string_view word, std::string_view nonce, std::string_view secret);
// The word of a genuine reply; nothing when the signature is missing or wrong.
std::optional<std::string> ReadChannelReply(std::string_view body, std::string_view nonce,
                                            std::string_view secret);

}  // namespace tarnel::tour
