// A script's answer: an HTTP status and the text the client's readers scan for their markers.
#pragma once

#include <string>
#include <string_view>
#include <utility>

namespace tarnel::server {

struct ScriptReply {
  ScriptReply() = default;
  ScriptReply(int status, std::string body) : Status(status), Body(std::move(body)) {}

  int Status = 200;
  std::string Body;
  std::string Session;  // a session opened for the caller: its token, handed out as a cookie
};

inline ScriptReply Ok(std::string body) {
  return {200, std::move(body)};
}

// A request refused before anything was read or stored, naming what was missing or wrong: a
// field, or the request itself when its fields fit none of the script's requests. The client
// takes any error status for a failed request and never reads its text, so a name may hold a
// marker ("ok", "facebook") without being read as one.
inline ScriptReply Refused(std::string_view what) {
  return {400, "bad request: " + std::string(what)};
}
inline ScriptReply UnknownRequest() {
  return Refused("unknown request");
}

// A wrong password, or a change asked for without the session of the member it names.
inline ScriptReply Denied() {
  return {403, "no"};
}

}  // namespace tarnel::server
