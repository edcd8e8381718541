/*
 * Builds the account script's request bodies and reads its replies, without sending anything. The
 * *Body helpers go through PostTextBody and the *Lines helpers through PostFieldsLines;
 * AccountClient pairs them with PostText and PostFields. Each reader splits the reply with
 * ReadRecords and parses into a copy, so the caller's record changes only when every needed token
 * parses. The game-record and top-ten readers clear their targets first, so a failure leaves them
 * cleared. Game fields are named through Key.
 */
#include "online/account_requests.h"

#include <string>

#include "club/club_wire.h"

namespace tarnel {
namespace {

// Prefixes a game field with kGameKey, so Key("best") is kGameKey followed by "best".
std::string Key(std::string_view field) {
  return std::string(kGameKey) + std::string(field);
}

// On a token that does not parse, `out` keeps its value and the caller gives up on the whole
// record.
bool ReadInt(const ClubRecord& record, std::size_t token, std::int32_t& out) {
  std::optional<std::int32_t> n = ParseClubInt(record.Token(token));
  if (!n) return false;
  out = *n;
  return true;
}

}  // namespace

std::string CreateAccountBody(const TQelUser& u) {
  return PostTextBody({{"nick", u.Nick},
                       {"pw", u.Pw},
                       {"city", u.City},
                       {"country1", u.Country1},
                       {"country2", u.Country2},
                       {"sex", std::string(1, u.Sex)},
                       {"email", u.EMail},
                       {"dater", u.DateR},
                       {"R01", u.R01},
                       {"R02", u.R02},
                       {"R03", u.R03},
                       {"R04", std::to_string(u.R04)},
                       {"R05", std::to_string(u.R05)},
                       {"R06", std::to_string(u.R06)}});
}

CreateResult ReadCreateReply(const std::optional<std::string>& reply) {
  if (!reply) return CreateResult::Failed;
  CreateResult result = CreateResult::Failed;
  if (FindMarker(*reply, "ok")) result = CreateResult::Created;
  // "is" is checked after "ok", so a reply carrying both counts as NickTaken.
  if (FindMarker(*reply, "is")) result = CreateResult::NickTaken;
  return result;
}

std::string LogInLines(std::string_view nick, std::string_view pw) {
  return PostFieldsLines({{"nick", std::string(nick)}, {"pw", std::string(pw)}, {"label0", "0"}});
}

TQelUser LogInPlaceholders(const TQelUser& current, std::string_view nick, std::string_view pw) {
  TQelUser u = current;
  u.Nick = nick;
  u.Pw = pw;
  // Every text except the nick and password becomes "#", DateR becomes kUnknownDate and R04 to R06
  // become zero. Fields not named here keep the values from `current`.
  u.City = u.Country1 = u.Country2 = u.EMail = u.R01 = u.R02 = u.R03 = "#";
  u.Sex = '#';
  u.DateR = kUnknownDate;
  u.R04 = u.R05 = u.R06 = 0;
  return u;
}

bool ReadLogInReply(std::string_view reply, TQelUser& u) {
  const std::vector<ClubRecord> records = ReadRecords(reply, '$', ' ', 1);
  if (records.empty()) return false;
  const ClubRecord& r = records.front();
  // A record without token 4 is refused. Its first byte becomes Sex, so this check keeps front()
  // off an empty string.
  if (r.Token(4).empty()) return false;
  TQelUser read = u;
  read.City = r.Token(1);
  read.Country1 = r.Token(2);
  read.Country2 = r.Token(3);
  read.Sex = r.Token(4).front();
  read.EMail = r.Token(5);
  read.DateR = r.Token(6);
  read.R01 = r.Token(7);
  read.R02 = r.Token(8);
  read.R03 = r.Token(9);
  // If any of R04, R05 or R06 fails to parse, the whole record is discarded and `u` keeps the
  // values it came in with.
  if (!ReadInt(r, 10, read.R04) || !ReadInt(r, 11, read.R05) || !ReadInt(r, 12, read.R06))
    return false;
  u = std::move(read);
  return true;
}

std::string CountMembersBody() {
  return PostTextBody({{"label1", "0"}});
}

std::string ReadProfileLines(std::string_view nick) {
  return PostFieldsLines({{"nick", std::string(nick)}, {"labelinforead", "0"}});
}

std::optional<TInfo14> ReadProfileReply(std::string_view reply) {
  TInfo14 info;
  const std::vector<ClubRecord> records = ReadRecords(reply, '$', '~', 1);
  if (records.empty()) {
    // When there is no record, a "no" marker means nothing could be read, and any other reply
    // gives all-empty texts.
    if (FindMarker(reply, "no")) return std::nullopt;
    return info;
  }
  const ClubRecord& r = records.front();
  for (std::size_t i = 0; i < kProfileTexts.size(); ++i)
    info.*kProfileTexts[i].Text = r.Token(i + 1);
  return info;
}

std::string CleanProfileText(std::string_view text) {
  std::string clean(text);
  for (char& c : clean)
    if (c == '$' || c == '~') c = ' ';
  return clean;
}

std::string SaveProfileBody(std::string_view nick, const TInfo14& info) {
  std::vector<ClubField> fields = {{"nick", std::string(nick)}, {"labelinfosave", "0"}};
  for (const ProfileText& t : kProfileTexts)
    fields.emplace_back(t.Wire, CleanProfileText(info.*t.Text));
  return PostTextBody(fields);
}

std::string ReadGameRecordLines(std::string_view nick, std::string_view pw) {
  return PostFieldsLines(
      {{"nick", std::string(nick)}, {"pw", std::string(pw)}, {Key("best"), "0"}});
}

bool ReadGameRecordReply(std::string_view reply, TQelGame& game) {
  // Best and KonL are not reset here; they change only when a record parses.
  game.Kon = game.Score = game.Sessions = 0;
  game.Rating = 0.0;
  game.PlayNow = 'N';
  game.R1 = 0;
  game.R2 = "#";
  const std::vector<ClubRecord> records = ReadRecords(reply, '$', ' ', 1);
  if (records.empty()) return false;
  const ClubRecord& r = records.front();
  TQelGame read = game;
  std::optional<double> rating = ReadClubDecimal(r.Token(3));
  // Tokens 1 to 7 are Kon, Best, Rating, Sessions, KonL, Score and R1. Any one failing leaves
  // `game` with the reset values above.
  if (!ReadInt(r, 1, read.Kon) || !ReadInt(r, 2, read.Best) || !rating ||
      !ReadInt(r, 4, read.Sessions) || !ReadInt(r, 5, read.KonL) || !ReadInt(r, 6, read.Score) ||
      !ReadInt(r, 7, read.R1))
    return false;
  read.Rating = *rating;
  // An empty token 8 keeps R2 at "#".
  if (!r.Token(8).empty()) read.R2 = r.Token(8);
  game = std::move(read);
  return true;
}

std::string WriteGameRecordBody(std::string_view nick, std::string_view pw, const TQelGame& g) {
  return PostTextBody({{"nick", std::string(nick)},
                       {"pw", std::string(pw)},
                       {Key("kon"), std::to_string(g.Kon)},
                       {Key("best"), std::to_string(g.Best)},
                       {Key("rating"), FormatClubDecimal(g.Rating)},
                       {Key("ses"), std::to_string(g.Sessions)},
                       {Key("konl"), std::to_string(g.KonL)},
                       {Key("score"), std::to_string(g.Score)},
                       {Key("R1"), std::to_string(g.R1)},
                       {Key("R2"), g.R2}});
}

std::string PlaceBody(double rating) {
  // Only the rating is sent, under the same key WriteGameRecordBody uses for it.
  return PostTextBody({{Key("rating"), FormatClubDecimal(rating)}});
}

std::string TopTenLines() {
  return PostFieldsLines({{Key("kon"), "0"}});
}

bool ReadTopTenReply(std::string_view reply, TopTenList& top) {
  top.fill(TQelTop10{});
  // The copy is taken after clearing. So a bad rating leaves ten blank entries, and places past
  // the records that were read stay blank.
  TopTenList read = top;
  const std::vector<ClubRecord> records = ReadRecords(reply, '*', ' ', kTopTenSize);
  for (std::size_t i = 0; i < records.size(); ++i) {
    const ClubRecord& r = records[i];
    TQelTop10& entry = read[i];
    std::optional<double> rating = ReadClubDecimal(r.Token(7));
    // A single rating that is not a club decimal fails the whole list.
    if (!rating) return false;
    entry.Nick = r.Token(2);
    entry.City = r.Token(3);
    entry.Country = r.Token(5);
    // Sex keeps TQelTop10's default when token 6 is empty. TopTenRows draws any letter other than
    // 'M' as a woman.
    if (!r.Token(6).empty()) entry.Sex = r.Token(6).front();
    entry.Rating = *rating;
  }
  top = std::move(read);
  return true;
}

}  // namespace tarnel
