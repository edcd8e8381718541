// The online account's records as the club server sends and keeps them. Texts are Windows-1251
// bytes.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace tarnel {

enum AccountStateValue : int {
  kNotLoggedIn = 1,
  kLoggedIn = 2,
  kRatedPlay = 3,  // logged in and playing for the global rating
};

// The member's profile, in record order. On the wire and on screen WebSite comes before Skype.
struct TInfo14 {
  std::string Name1, Name2, About, Telephone, EMailO, Skype, WebSite, OK, VK, Telegram, FaceBook,
      Twitter, Instagramm, YouTube;
  bool operator==(const TInfo14&) const = default;
};

inline constexpr char kUnknownDate[] = "00.00.0000";

struct TQelUser {
  std::string Nick;
  std::string Pw;  // in plain
  std::string City;
  std::string Country1 = "Russia";
  std::string Country2 = "1-001";
  char Sex = 'M';
  std::string EMail;
  std::string DateR = kUnknownDate;
  std::string R01, R02, R03;
  std::int32_t R04 = 0, R05 = 0, R06 = 0;
  std::string PwC;  // the password enciphered, for the user file
  TInfo14 Info;
};

// The member's record of this game at the club server.
struct TQelGame {
  std::int32_t Kon = 0;       // rated games, abandoned ones included
  std::int32_t Score = 0;     // the current cycle's score so far
  std::int32_t Sessions = 0;  // completed cycles
  double Rating = 0.0;
  char PlayNow = 'N';
  std::int32_t R1 = 0;
  std::string R2 = "#";
  std::int32_t Place = 0;  // asked separately; -1 when that failed
  std::int32_t Best = 0;   // best completed cycle
  std::int32_t KonL = 0;   // games of the current cycle, 0..19
  bool operator==(const TQelGame&) const = default;
};

// One entry of the rating top ten.
struct TQelTop10 {
  std::string Nick, City, Country;  // Country: the code R-NNN
  char Sex = 'M';
  double Rating = 0.0;
};

inline constexpr int kTopTenSize = 10;
using TopTenList = std::array<TQelTop10, kTopTenSize>;

}  // namespace tarnel
