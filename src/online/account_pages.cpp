/*
 * Turns the account's stored data into what the pages draw. TopTenRows maps each of the
 * kTopTenSize entries to a row, and PresidentRowClick tells which profile texts react to a click.
 * WebAddress turns a profile text into a browser address or refuses it.
 */
#include "online/account_pages.h"

#include <algorithm>
#include <cctype>

#include "online/rated_play.h"

namespace tarnel {
namespace {

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
  // The prefix must already be lower case, because only the text's characters are folded.
  return text.size() >= prefix.size() &&
         std::equal(prefix.begin(), prefix.end(), text.begin(), [](char lower, char c) {
           return std::tolower(static_cast<unsigned char>(c)) == lower;
         });
}

}  // namespace

std::array<TopTenRow, kTopTenSize> TopTenRows(const OnlineAccount& account) {
  std::array<TopTenRow, kTopTenSize> rows;
  for (int i = 0; i < kTopTenSize; ++i) {
    TopTenRow& row = rows[i];
    const TQelTop10& entry = account.TopTen[i];
    // Every row says "No Connect" when the list was not read, whatever its entries hold. Once it
    // was read, an entry with an empty nick gives a blank row.
    if (!account.TopTenRead) {
      row.NoConnect = true;
      continue;
    }
    if (entry.Nick.empty()) {
      row.Blank = true;
      continue;
    }
    // Places count from 1, so entry 0 shows as "1.".
    row.Place = std::to_string(i + 1) + ".";
    row.Nick = entry.Nick;
    row.Country = entry.Country;
    row.Woman = entry.Sex != 'M';
    row.City = entry.City;
    row.Rating = FormatRatingDisplay(entry.Rating);
  }
  return rows;
}

ProfileClick PresidentRowClick(int profileIndex) {
  switch (profileIndex) {
    case 2:  // About
    case 3:  // Telephone
    case 4:  // EMailO
    case 6:  // Skype
    case 9:  // Telegram
      return ProfileClick::Copy;
    case 5:   // WebSite
    case 7:   // OK
    case 8:   // VK
    case 10:  // FaceBook
    case 11:  // Twitter
    case 12:  // Instagramm
    case 13:  // YouTube
      return ProfileClick::Open;
    default:
      return ProfileClick::None;
  }
}

std::optional<std::string> WebAddress(std::string_view text) {
  const auto first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return std::nullopt;
  // Only spaces are trimmed, from both ends: "  x.org " becomes "x.org".
  text = text.substr(first, text.find_last_not_of(' ') - first + 1);
  if (StartsWithNoCase(text, "http://") || StartsWithNoCase(text, "https://"))
    return std::string(text);
  // Any other scheme ("file:", "mailto:", a handler of some program) is not ours to open.
  const auto colon = text.find(':');
  const auto scheme = std::find_if_not(text.begin(), text.end(), [](char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '+' || c == '-' || c == '.';
  });
  if (colon != std::string_view::npos && scheme == text.begin() + colon &&
      colon + 1 < text.size() && !std::isdigit(static_cast<unsigned char>(text[colon + 1])))
    return std::nullopt;
  return "https://" + std::string(text);
}

}  // namespace tarnel
