// The club's tournament table script in this process, enough for the tables window and its
// model: ten tables of two seats, the server's state, seats taken and given up, a seat read,
// standings, places and the top ten. It keeps every request it answered.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "club/club_addresses.h"
#include "online/club_transport.h"
#include "tournament/tour_tables.h"

namespace tarnel::tournament::test {

// Requests arrive as field maps, and each one is answered from the public fields. A test changes
// those fields between requests to steer the next answer.
class TourScript : public ClubTransport {
 public:
  std::string ServerAddress = "10.1.2.3";
  int PortBase = 25700;
  std::string StateChar = "Y";
  std::string Welcome = "Welcome_to_the_tournament!";
  // While Down is set, Answer returns no reply, so every request fails and no seat or Asked entry
  // changes.
  bool Down = false;               // every request fails
  bool RefuseSeats = false;        // seat changes answer "is"
  std::vector<std::string> Asked;  // the requests in order, as field maps' first names
  // The array is indexed by table 1 to 10 and seat 1 to 2, and index 0 of each is unused. A seat
  // holding a default TQelClient counts as empty.
  TQelClient Seats[11][3];
  // A nick with no entry reads as a default Standing, because Answer looks it up with operator[].
  std::map<std::string, Standing> Standings;
  std::vector<std::string> TopTen;  // records as sent, "$1 nick city country sex value*"

  ClubAddresses Addresses() const { return ClubAddressesFor("http://club.test"); }

  // Form bodies split on "&". Field lines split on the two-byte sequence "\n\r" taken as a whole,
  // not on either byte alone.
  std::optional<std::string> PostText(const std::string&, std::string_view body) override {
    return Answer(Split(std::string(body), "&"));
  }
  std::optional<std::string> PostFields(const std::string&, std::string_view lines) override {
    return Answer(Split(std::string(lines), "\n\r"));
  }
  // Plain gets never get an answer and photo uploads always fail.
  std::optional<std::string> Get(const std::string&) override { return std::nullopt; }
  bool UploadPhoto(const std::string&, const std::string&, std::string_view) override {
    return false;
  }

  static std::string PlayerText(const TQelClient& p) {
    return p.Nick + " " + std::to_string(p.Score) + " " + std::to_string(p.Kon) + " " +
           std::to_string(p.Rating) + " " + p.Country + " " + p.City + " " + std::string(1, p.Sex) +
           " " + p.IP;
  }

 private:
  // An entry without "=" is dropped. A value keeps everything after the first "=", and a repeated
  // name keeps its last value. For example, "a=1&b&a=x=y" gives {a: "x=y"}.
  static std::map<std::string, std::string> Split(const std::string& text, const std::string& by) {
    std::map<std::string, std::string> fields;
    std::size_t at = 0;
    while (at <= text.size()) {
      std::size_t end = text.find(by, at);
      if (end == std::string::npos) end = text.size();
      const std::string entry = text.substr(at, end - at);
      const std::size_t eq = entry.find('=');
      if (eq != std::string::npos) fields[entry.substr(0, eq)] = entry.substr(eq + 1);
      at = end + by.size();
    }
    return fields;
  }

  // Checks run in a fixed order and the first matching field name answers. A request that names
  // both a table read and a seat change gets the table read.
  std::optional<std::string> Answer(const std::map<std::string, std::string>& f) {
    if (Down) return std::nullopt;
    auto has = [&](const std::string& name) { return f.count(name) != 0; };
    if (has("readtable10")) {
      Asked.push_back("readtable10");
      std::string reply;
      for (int t = 10; t >= 1; --t)
        reply += "$" + std::to_string(t) + " " + ServerAddress + " " +
                 std::to_string(PortBase + t) + " free 0 # " + PlayerText(Seats[t][1]) + " " +
                 PlayerText(Seats[t][2]) + "*";
      return reply;
    }
    if (has("serverinforead")) {
      Asked.push_back("serverinforead");
      return "$" + StateChar + " " + Welcome + "$";
    }
    // The Asked entry is pushed before any refusal, so refused requests are recorded too. Missing
    // fields make at() throw, and a non-numeric num or score makes stoi throw.
    for (int s : {1, 2}) {
      const std::string d = std::to_string(s);
      if (has("clienton" + d)) {
        const int t = std::stoi(f.at("num"));
        Asked.push_back("clienton" + d + " " + f.at("num") + " can " + f.at("can") + " " +
                        f.at("nick" + d));
        if (RefuseSeats) return std::string("is");
        TQelClient p;
        p.Nick = f.at("nick" + d);
        p.Score = std::stoi(f.at("score" + d));
        p.Sex = f.at("sex" + d)[0];
        p.IP = f.at("ip" + d);
        p.City = f.at("city" + d);
        p.Country = f.at("country" + d);
        // Only a take (can "1") onto an occupied seat is refused. Any other can value clears the
        // seat, whoever holds it.
        if (f.at("can") == "1" && !Seats[t][s].Empty()) return std::string("is");
        Seats[t][s] = f.at("can") == "1" ? p : TQelClient{};
        return std::string("ok");
      }
      if (has("readclient" + d)) {
        Asked.push_back("readclient" + d + " " + f.at("num"));
        return "$" + PlayerText(Seats[std::stoi(f.at("num"))][s]);
      }
    }
    if (has("readrating33")) {
      Asked.push_back("readrating33 " + f.at("nick"));
      const Standing s = Standings[f.at("nick")];
      return "$" + std::to_string(s.Score) + " " + std::to_string(s.Kon) + " " +
             std::to_string(s.Rating);
    }
    // The field map is iterated in name order, so a "place…" field is answered before a "top10…"
    // field.
    for (const auto& [name, value] : f) {
      if (name.rfind("place", 0) == 0) {
        Asked.push_back(name);
        return std::string("$3");
      }
      if (name.rfind("top10", 0) == 0) {
        Asked.push_back(name);
        std::string reply;
        for (const std::string& r : TopTen)
          reply += r;
        return reply;
      }
    }
    // A request the script does not know gets "error".
    return std::string("error");
  }
};

}  // namespace tarnel::tournament::test
