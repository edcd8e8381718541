// What the account window's pages show and do, without the window: the top ten's rows and the
// President's clickable profile rows.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "online/online_account.h"

namespace tarnel {

// One row of the "Top 10" page; texts are Windows-1251 bytes.
struct TopTenRow {
  bool NoConnect = false;  // the list could not be read: the row says "No Connect"
  bool Blank = false;      // no member in this place
  std::string Place;       // "1."
  std::string Nick;
  std::string Country;  // the code R-NNN, drawn as its flag
  bool Woman = false;   // "M" is a man, any other letter a woman
  std::string City;
  std::string Rating;  // in the rating display format
};
std::array<TopTenRow, kTopTenSize> TopTenRows(const OnlineAccount& account);

// A click on a profile text of the President: contacts are copied, addresses opened.
enum class ProfileClick { None, Copy, Open };
// `profileIndex` counts the texts in screen order (kProfileTexts): 0 Name1 .. 13 YouTube.
ProfileClick PresidentRowClick(int profileIndex);

// The address a profile text opens in the browser: "https://" goes before a text without a
// scheme. Nothing for an empty text or one with another scheme than http or https, which a
// member's text must never reach the desktop's handlers with (file:, custom schemes).
std::optional<std::string> WebAddress(std::string_view text);

}  // namespace tarnel
