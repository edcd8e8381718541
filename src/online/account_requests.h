// The account script's requests as bodies, and its replies read into the account records. No
// transport here: account_client.h sends what these build.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "online/online_records.h"

namespace tarnel {

// Create account: the fourteen fields in order (PostText).
std::string CreateAccountBody(const TQelUser& user);
enum class CreateResult { Created = 0, NickTaken = 1, Failed = 2 };
// "ok" creates, "is" anywhere (checked after "ok") means the nick is taken; nothing else counts.
CreateResult ReadCreateReply(const std::optional<std::string>& reply);

// Log in and read the account (PostFields).
std::string LogInLines(std::string_view nick, std::string_view pw);
// What the log-in fills before the reply is read: nick and password as sent, "#" placeholders.
TQelUser LogInPlaceholders(const TQelUser& current, std::string_view nick, std::string_view pw);
// Reads the account record into `user`. A reply is a refusal when it carries no "$" record: "no"
// alone refuses, and so does a reply with neither (nothing confirmed the member). A "no" inside
// the record's values ("Reno") is not a refusal. An empty sex or a reserved number that is not a
// number fails the whole log-in.
bool ReadLogInReply(std::string_view reply, TQelUser& user);

std::string CountMembersBody();  // PostText; ReadTailNumber reads the reply

// The profile's texts in wire and screen order (the site before Skype): the field name of Save
// profile, the record's member and the most the editor lets a member type.
struct ProfileText {
  const char* Wire;
  const char* Name;
  std::string TInfo14::*Text;
  int MaxLength;
};
inline constexpr std::array<ProfileText, 14> kProfileTexts = {{
    {"namei", "Name1", &TInfo14::Name1, 20},
    {"name2", "Name2", &TInfo14::Name2, 20},
    {"about", "About", &TInfo14::About, 50},
    {"telephone", "Telephone", &TInfo14::Telephone, 20},
    {"emailo", "EMailO", &TInfo14::EMailO, 50},
    {"website", "WebSite", &TInfo14::WebSite, 50},
    {"skype", "Skype", &TInfo14::Skype, 50},
    {"ok", "OK", &TInfo14::OK, 50},
    {"vk", "VK", &TInfo14::VK, 50},
    {"telegram", "Telegram", &TInfo14::Telegram, 50},
    {"facebook", "FaceBook", &TInfo14::FaceBook, 60},
    {"twitter", "Twitter", &TInfo14::Twitter, 50},
    {"instagramm", "Instagramm", &TInfo14::Instagramm, 50},
    {"youtube", "YouTube", &TInfo14::YouTube, 50},
}};

std::string ReadProfileLines(std::string_view nick);  // PostFields
// The fourteen texts of the first "$" record split at "~"; nothing when the reply says "no"
// without a record (a "no" inside a text, "Ivanova", is no refusal). Texts the record lacks stay
// empty.
std::optional<TInfo14> ReadProfileReply(std::string_view reply);

// Every "$" and "~" becomes a space: the two would split the stored profile record.
std::string CleanProfileText(std::string_view text);
// Save profile (PostText), each text cleaned.
std::string SaveProfileBody(std::string_view nick, const TInfo14& info);

std::string ReadGameRecordLines(std::string_view nick, std::string_view pw);  // PostFields
// Resets Kon, Score, Sessions, Rating, PlayNow, R1 and R2, then fills them and Best and KonL from
// the first "$" record. A reply without a record fails: the server sends one even for a member
// who never played, and a provisional write over an unread record would lose the member's games.
bool ReadGameRecordReply(std::string_view reply, TQelGame& game);

std::string WriteGameRecordBody(std::string_view nick, std::string_view pw, const TQelGame& game);

std::string PlaceBody(double rating);  // PostText; ReadTailNumber reads the place

std::string TopTenLines();  // PostFields
// Resets all ten entries, then fills one per "*"-terminated record. False when a number in a
// record does not read.
bool ReadTopTenReply(std::string_view reply, TopTenList& top);

}  // namespace tarnel
