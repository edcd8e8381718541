// Account replies and the user file: no bytes crash a reader, a read that fails leaves the
// record as the reader's reset made it, and a user file that reads back deciphers.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "online/account_requests.h"
#include "online/countries.h"
#include "online/user_file.h"

namespace {

void Require(bool condition) {
  if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace tarnel;
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);

  TQelUser user = LogInPlaceholders(TQelUser{}, "vera", "secret");
  const TQelUser before = user;
  if (!ReadLogInReply(bytes, user)) Require(user.City == before.City && user.Sex == before.Sex);

  TQelGame game;
  if (ReadGameRecordReply(bytes, game))
    Require(game.PlayNow == 'N');
  else
    Require(game.Kon == 0 && game.Rating == 0.0 && game.R2 == "#");

  ReadProfileReply(bytes);
  TopTenList top;
  ReadTopTenReply(bytes, top);
  ReadCreateReply(std::string(bytes));

  if (std::optional<CountryPlace> place = ParseCountryCode(bytes))
    Require(CountryCode(*place) == bytes);

  const UserFileContent file = ParseUserFile(bytes);
  if (file.Ok())
    Require(!file.Nick.empty() && EncipherPassword(DecipherPassword(file.PwC)) == file.PwC);
  return 0;
}
