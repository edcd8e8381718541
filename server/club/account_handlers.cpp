/*
 * Handles the account requests: each method checks its form fields through FieldCheck, returns the
 * check's refusal if any field fails, and only then touches the store, the password hasher or the
 * credentials. Create and LogIn open a session for the nick on success and attach it to the reply;
 * SaveProfile requires the caller to already be that nick's member. Replies frame their data with
 * "$", and a profile is fourteen texts joined by "~".
 */
#include "account_handlers.h"

#include <climits>

#include "form_checks.h"

namespace tarnel::server {
namespace {

// Fields and their length limits pair up by index, so both arrays must keep the same order and
// count.
constexpr int kProfileTexts = 14;
constexpr const char* kProfileFields[kProfileTexts] = {
    "namei", "name2", "about",    "telephone", "emailo",  "website",    "skype",
    "ok",    "vk",    "telegram", "facebook",  "twitter", "instagramm", "youtube"};
constexpr std::size_t kProfileLimits[kProfileTexts] = {20, 20, 50, 20, 50, 50, 50,
                                                       50, 50, 50, 60, 50, 50, 50};

}  // namespace

ScriptReply AccountHandlers::Create(const FormFields& f, const Caller& caller) {
  FieldCheck check(f);
  auto nick = check.Name("nick", AccountField::Nick);
  auto pw = check.Name("pw", AccountField::Password);
  auto city = check.Name("city", AccountField::City);
  auto email = check.Name("email", AccountField::EMail);
  auto country1 = check.Word("country1", 20);
  auto country2 = check.Word("country2", 5);
  auto sex = check.Word("sex", 1);
  auto dater = check.Word("dater", 12);
  auto r01 = check.Word("R01", 20), r02 = check.Word("R02", 20), r03 = check.Word("R03", 20);
  auto r04 = check.Int("R04", INT_MIN, INT_MAX), r05 = check.Int("R05", INT_MIN, INT_MAX),
       r06 = check.Int("R06", INT_MIN, INT_MAX);
  // Sex, once it has passed its own check, must be exactly "M" or "W"; anything else fails the
  // form.
  if (sex && *sex != "M" && *sex != "W") check.Fail("sex");
  if (!check.Passed()) return check.Refusal();
  // Hashing happens only after every field has passed; a failed hash answers 503 and nothing is
  // stored.
  std::optional<std::string> hash = passwords_.Hash(*pw);
  if (!hash) return {503, "server busy"};
  // A country given as a lone "#" is stored as empty.
  if (*country1 == "#") *country1 = "";  // an empty short name stays empty
  // The profile starts as thirteen "~", which are fourteen empty texts in the same layout
  // SaveProfile writes.
  const bool created = store_.AddAccount({.Nick = *nick,
                                          .PasswordHash = *hash,
                                          .City = *city,
                                          .Country1 = *country1,
                                          .Country2 = *country2,
                                          .Sex = *sex,
                                          .Email = *email,
                                          .Dater = *dater,
                                          .R01 = *r01,
                                          .R02 = *r02,
                                          .R03 = *r03,
                                          .R04 = *r04,
                                          .R05 = *r05,
                                          .R06 = *r06,
                                          .Profile = std::string(kProfileTexts - 1, '~')});
  // When the store does not add the account, the reply is "is" and no session opens.
  if (!created) return Ok("is");
  // The new member goes on without a log-in of its own.
  ScriptReply reply = Ok("ok");
  reply.Session = credentials_.OpenSession(*nick, caller);
  return reply;
}

ScriptReply AccountHandlers::LogIn(const FormFields& f, const Caller& caller) {
  FieldCheck check(f);
  const std::string* nick = check.Text("nick", 12);
  const std::string* pw = check.Text("pw", 12);
  if (!check.Passed()) return check.Refusal();
  // A wrong password and a nick without a record both answer "no", so the reply does not tell them
  // apart.
  if (!credentials_.CheckPassword(*nick, *pw, caller)) return Ok("no");
  std::optional<SqlRow> record = store_.AccountRecord(*nick);
  if (!record) return Ok("no");
  // The record's columns are joined by single spaces between "$" marks, so columns a, b, c give
  // "$a b c$".
  std::string text = "$";
  for (std::size_t i = 0; i < record->size(); ++i)
    text += (i ? " " : "") + (*record)[i];
  ScriptReply reply = Ok(text + "$");
  reply.Session = credentials_.OpenSession(*nick, caller);
  return reply;
}

ScriptReply AccountHandlers::Count() {
  return Ok("$" + store_.AccountCount());
}

ScriptReply AccountHandlers::ReadProfile(const FormFields& f) {
  FieldCheck check(f);
  const std::string* nick = check.Text("nick", 12);
  if (!check.Passed()) return check.Refusal();
  std::optional<std::string> profile = store_.Profile(*nick);
  if (!profile) return Ok("no");
  return Ok("$" + *profile + "$");
}

ScriptReply AccountHandlers::SaveProfile(const FormFields& f, const Caller& caller) {
  FieldCheck check(f);
  const std::string* nick = check.Text("nick", 12);
  if (!check.Passed()) return check.Refusal();
  std::string profile;
  for (int i = 0; i < kProfileTexts; ++i) {
    const std::string* v = f.Find(kProfileFields[i]);
    std::string text = v ? *v : "";
    // Each text's length is checked before its characters are replaced; replacement keeps the
    // length, so the limit holds for what is stored.
    if (text.size() > kProfileLimits[i]) return Refused(kProfileFields[i]);
    // "$" frames the profile and "~" separates its texts, so these and control characters below
    // 0x20 become spaces and no text can split or end the profile.
    for (char& c : text)
      if (c == '$' || c == '~' || static_cast<unsigned char>(c) < 0x20) c = ' ';
    profile += (i ? "~" : "") + text;
  }
  // The request names its member but proves nothing: only that member's session may save. The
  // program sends no password with its profile; one that is sent must be right as well.
  if (!credentials_.IsMember(caller, *nick)) return Denied();
  if (const std::string* pw = f.Find("pw"); pw && !credentials_.CheckPassword(*nick, *pw, caller))
    return Denied();
  // A missing account is reported in the body as "no account", still inside an ok reply.
  return Ok(store_.SaveProfile(*nick, profile) ? "ok" : "no account");
}

}  // namespace tarnel::server
