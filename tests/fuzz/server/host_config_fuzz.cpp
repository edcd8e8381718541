// Any bytes as a host's configuration file, read by either server: nothing crashes, a file read
// once reads the same the second time, and what the scripts are handed is one "name=value" line
// per setting with no control byte in it.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "host_config.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  for (const tarnel::host::HostRole role :
       {tarnel::host::HostRole::kClub, tarnel::host::HostRole::kTournament}) {
    std::string error;
    const auto config = tarnel::host::ParseHostConfig(text, role, error);
    if (!config) {
      if (error.empty() || error.size() > 100) std::abort();
      continue;
    }
    const std::string settings = tarnel::host::ScriptSettings(*config);
    std::string again;
    if (tarnel::host::ScriptSettings(*tarnel::host::ParseHostConfig(text, role, again)) != settings)
      std::abort();
    int lines = 0;
    for (const char c : settings) {
      if (c == '\n') ++lines;
      if (static_cast<unsigned char>(c) < 0x20 && c != '\n' && c != '\t') std::abort();
    }
    if (lines != 9) std::abort();
  }
  return 0;
}
