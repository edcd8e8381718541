/*
 * Builds two plain-text pages from ClubConfig alone. The directory holds optional pause lines,
 * three script addresses each enciphered with its own key, and an optional announcement.
 */
#include "directory_pages.h"

#include <algorithm>
#include <cstdio>

#include "club/address_cipher.h"

namespace tarnel::server {

std::string DirectoryPage(const ClubConfig& config) {
  const std::string& base = config.PublicBase;
  std::string d;
  if (config.PauseBoards) d += "WTGamesPause#\n";
  if (config.PauseChat) d += "CTGamesPause#\n";
  d += "WTGamesPatt=" + EncipherAddress(base + "/tarnel/board.php", kBoardAddressKey) + "#\n";
  d += "StatPath=" + EncipherAddress(base + "/tarnel/stat.php", kStatAddressKey) + "#\n";
  d += "AccPath=" + EncipherAddress(base + "/tarnel/account.php", kAccountAddressKey) + "#\n";
  if (!config.Announcement.empty()) d += "NewsTarnel5.3=" + config.Announcement + "\n";
  return d;
}

std::string NewsPage(const ClubConfig& config) {
  char number[16];
  // The number is clamped and then zero-padded to five digits: 42 gives 00042, and 123456 gives
  // 99999.
  std::snprintf(number, sizeof number, "%05d", std::clamp(config.NewsNumber, 0, 99999));
  return std::string("QelNews") + number + "\n";
}

}  // namespace tarnel::server
