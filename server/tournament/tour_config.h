// The tournament server's configuration file: "key = value" lines, "#" starts a comment.
//   secret = TEXT            shared with the club (its "tour_secret"); both must hold it
//   listen = ADDRESS         where the tables listen (default 127.0.0.1)
//   address = ADDRESS        the address players reach, as the club hands it out
//   round_gap_ms = N         the pause after a round frame before the next frame to that seat
//   max_connections = N      connections kept at once
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "tour_options.h"

namespace tarnel::tour {

// Sets one "key = value" of the above; false when the key is unknown or the value refused.
bool ApplyTourSetting(TourServerOptions& options, std::string_view key, std::string_view value);

// Applies the file's settings to `options`; false with `error` naming the line when one is not
// understood.
bool ParseTourConfig(std::string_view text, TourServerOptions& options, std::string& error);

}  // namespace tarnel::tour
