// The service directory (where the program finds the board, statistics and account scripts, the
// pauses and the announcement) and the news document with the latest news number: pages made
// from the configuration alone.
#pragma once

#include <string>

#include "club_config.h"

namespace tarnel::server {

std::string DirectoryPage(const ClubConfig& config);
std::string NewsPage(const ClubConfig& config);

}  // namespace tarnel::server
