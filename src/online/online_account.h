// What the account window does, without the window: the state it keeps for the run, the enabled
// state of its controls, and its operations (open, create, log in, log out, rated-play box, user
// file, profile), each making the club requests in the order the window makes them. The window
// shows the texts and pictures these leave behind.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "online/account_client.h"
#include "online/account_fields.h"
#include "online/online_records.h"
#include "platform/file_system.h"
#include "ui/words/word_rows.h"

namespace tarnel {

struct OnlineAccount {
  int AccountState = kNotLoggedIn;
  // The last texts typed or read, for the whole run; logging out keeps them.
  TQelUser CurrentUser;
  TQelGame CurrentGame;
  bool GameRecordRead = false;
  int MemberCount = -1;
  bool MemberCountRead = false;
  TopTenList TopTen;
  bool TopTenRead = false;
  TInfo14 PresidentInfo;
  // Picture slots 1 (own photo) and 2 (the President's), as fetched: JPEG bytes.
  std::optional<std::string> OwnPhoto;
  std::optional<std::string> PresidentPhoto;
  bool UserFilePresent = false;
  // Set by the caller before the window opens: the rated-play box may be ticked.
  bool RatedPlayAllowed = false;
  // A rated game started (its provisional write landed) and its result is not handled yet.
  bool RatedGameRunning = false;
  // The main window's rated-play mode.
  bool RatedMode = false;
};

// Country, city, sex, e-mail and date of a new or logged-out user: Europe, Russia.
void ResetToStartValues(TQelUser& user);
// The region picker: entry 0 ("Unknown") of the region. Nothing changes for a region outside 1..6.
void ChooseRegion(TQelUser& user, int region);
// The country picker: entry `index` of the current region.
void ChooseCountry(TQelUser& user, int index);

// The nick and password edits store into CurrentUser; the password is enciphered again.
void TypeNick(OnlineAccount& account, std::string nick);
void TypePassword(OnlineAccount& account, std::string pw);

struct AccountControls {
  bool Create = false;
  bool LogIn = false;  // "Login to account" when logged out, "Sign out" otherwise
  int LogInCaptionRow = rows::kLoginToAccount;
  bool RatedPlayBox = false;
  bool Edits = false;  // the texts may be typed (logged out, no rated game running)
};
AccountControls ControlsFor(const OnlineAccount& account);

// The lamp of the star, the window's icon and the main window's indicator; the indicator's hint.
Lamp AccountLamp(int accountState);
int AccountHintRow(int accountState);

// Opening the window: the top ten, the game record and place (logged in), the member count, the
// own photo and profile (logged in), the President's profile and photo; a logged-out user's
// country, city, sex, e-mail and date go back to their start values.
void OpenAccountWindow(OnlineAccount& account, AccountClient& client);
// The game record and the place for its rating ("My results" and its refresh button).
void ReadResults(OnlineAccount& account, AccountClient& client);
// The rating top ten ("Top 10" and its refresh button).
void ReadTopTen(OnlineAccount& account, AccountClient& client);
// The profile and photo of the top ten's first member, read again after the profile editor.
void ReadPresident(OnlineAccount& account, AccountClient& client);

// The message row of each outcome.
int CreateResultRow(CreateResult result);
// Create account with CurrentUser dated `today`; on success logs in with it and reads the rest.
CreateResult CreateAccount(OnlineAccount& account, AccountClient& client, bool ratedBoxTicked,
                           const std::string& today);

// Log in with the typed nick and password; false means "Login failed!".
bool LogIn(OnlineAccount& account, AccountClient& client);
void LogOut(OnlineAccount& account);
// The rated-play box: LoggedIn <-> RatedPlay, only when allowed.
void SetRatedPlayBox(OnlineAccount& account, bool ticked);

// At start-up: with a readable user file, log in with it, silently. No request at all without one.
bool AutomaticLogIn(OnlineAccount& account, AccountClient& client, FileSystem& files,
                    const std::filesystem::path& programFolder);
bool SaveUserFile(OnlineAccount& account, FileSystem& files,
                  const std::filesystem::path& programFolder);
bool DeleteUserFile(OnlineAccount& account, FileSystem& files,
                    const std::filesystem::path& programFolder);

// "Update info": saves the texts (cleaned) and on success reads the own profile back.
bool SaveProfile(OnlineAccount& account, AccountClient& client, const TInfo14& info);

// A member's photo is a JPEG of exactly this size; the club server shows no other.
inline constexpr int kPhotoWidth = 200;
inline constexpr int kPhotoHeight = 250;
// Decoded from the bytes, not judged by a file name: a PNG called ".jpg" is no photo.
bool IsClubPhoto(std::string_view bytes);
// The chosen picture file's bytes when they are a club photo; nothing when the file cannot be
// read or is not one.
std::optional<std::string> ReadClubPhoto(FileSystem& files, const std::filesystem::path& file);

enum class PhotoRefresh {
  kFetchedBack,         // uploaded, and the own-photo slot holds what the server now shows
  kUploadedNotFetched,  // uploaded; the fetch failed, so the slot keeps what it had
  kUnreadable,          // the file is gone or no longer a club photo: nothing was sent
  kUploadFailed,        // no connection, refused, or the transfer broke off
};
// "Refresh photo": the chosen file is read and checked again (it may have changed since it was
// chosen), uploaded as the member's photo and fetched back into the own-photo slot.
PhotoRefresh RefreshOwnPhoto(OnlineAccount& account, AccountClient& client, FileSystem& files,
                             const std::filesystem::path& file);

}  // namespace tarnel
