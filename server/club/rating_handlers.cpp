/*
 * Answers the rating requests of one game key: reading and writing a member's game record, the top
 * ten, and a rating's place. Both record handlers check every form field before the password, and
 * they touch the store only after the password passes. Replies are text framed by "$". TopTen
 * hands ReadTopTen to `kept_` under the name "top " plus the key.
 */
#include "rating_handlers.h"

#include <climits>

#include "club/club_wire.h"
#include "form_checks.h"

namespace tarnel::server {

ScriptReply RatingHandlers::ReadGame(const FormFields& f, const std::string& key,
                                     const Caller& caller) {
  FieldCheck check(f);
  const std::string* nick = check.Text("nick");
  const std::string* pw = check.Text("pw");
  if (!check.Passed()) return check.Refusal();
  if (!credentials_.CheckPassword(*nick, *pw, caller)) return Denied();
  std::optional<SqlRow> r = store_.ReadGameRecord(*nick, key);
  // A member with no record yet gets a record of zeros in the same eight-field layout.
  if (!r) return Ok("$0 0 0 0 0 0 0 #$");
  const SqlRow& c = *r;
  // Only cell 2 is a real number reformatted for the club. The other seven cells go out as stored.
  return Ok("$" + c[0] + " " + c[1] + " " + FormatClubDecimal(CellReal(c[2])) + " " + c[3] + " " +
            c[4] + " " + c[5] + " " + c[6] + " " + c[7] + "$");
}

ScriptReply RatingHandlers::WriteGame(const FormFields& f, const std::string& key,
                                      const Caller& caller) {
  FieldCheck check(f);
  const std::string* nick = check.Text("nick");
  const std::string* pw = check.Text("pw");
  // Field names carry the game key as a prefix: for key "x" this reads "xkon". The bounds here are
  // what the store receives.
  auto kon = check.Int(key + "kon", 0, INT_MAX);
  auto best = check.Int(key + "best", INT_MIN, INT_MAX);
  auto ses = check.Int(key + "ses", 0, INT_MAX);
  auto konl = check.Int(key + "konl", 0, INT_MAX);
  auto score = check.Int(key + "score", INT_MIN, INT_MAX);
  auto r1 = check.Int(key + "R1", INT_MIN, INT_MAX);
  auto r2 = check.Word(key + "R2", 20);
  auto rating = check.Rating(key + "rating");
  // A malformed form is refused before any password hash is paid for.
  if (!check.Passed()) return check.Refusal();
  if (!credentials_.CheckPassword(*nick, *pw, caller)) return Denied();
  store_.WriteGameRecord(*nick, key,
                         {.Kon = *kon,
                          .Best = *best,
                          .Rating = *rating,
                          .Ses = *ses,
                          .Konl = *konl,
                          .Score = *score,
                          .R1 = *r1,
                          .R2 = *r2});
  return Ok("ok");
}

ScriptReply RatingHandlers::TopTen(const std::string& key) {
  return kept_.Reply("top " + key, [&] { return ReadTopTen(key); });
}

ScriptReply RatingHandlers::ReadTopTen(const std::string& key) {
  std::vector<SqlRow> rows = store_.RatingTopTen(key);
  std::string reply;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const SqlRow& r = rows[i];
    // Ranks count from 1: the second row starts "$2", followed by five cells and the rating, and
    // ends with "*".
    reply += "$" + std::to_string(i + 1) + " " + r[0] + " " + r[1] + " " + r[2] + " " + r[3] + " " +
             r[4] + " " + FormatClubDecimal(CellReal(r[5])) + "*";
  }
  return Ok(reply);
}

ScriptReply RatingHandlers::Place(const std::string& key, const std::string& ratingText) {
  std::optional<double> rating = RatingValue(&ratingText);
  // A rating that does not parse is refused under the field's name, key plus "rating".
  if (!rating) return Refused(key + "rating");
  // The place is one more than the ratings above it: with 0 above, the reply is "$1".
  return Ok("$" + std::to_string(store_.RatingsAbove(key, *rating) + 1));
}

}  // namespace tarnel::server
