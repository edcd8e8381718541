/*
 * Carries out the account window's actions on an OnlineAccount record, makes the club requests
 * through AccountClient and leaves the results in the record for the window to show. AccountState
 * moves among kNotLoggedIn, kLoggedIn and kRatedPlay. Log-in and account creation raise it; LogOut
 * and a failed creation drop it; the rated-play box toggles between the upper two. Several reads
 * set a flag beside their data (GameRecordRead, MemberCountRead, TopTenRead). The user file links
 * runs: AutomaticLogIn reads it at start-up, and the save and delete calls keep UserFilePresent in
 * step.
 */
#include "online/online_account.h"

#include "online/countries.h"
#include "online/user_file.h"
#include "platform/picture_codecs.h"
#include "ui/words/word_rows.h"

namespace tarnel {
namespace {

// Both states count as logged in, since rated play is a logged-in account with the rated box
// ticked.
bool LoggedIn(const OnlineAccount& a) {
  return a.AccountState == kLoggedIn || a.AccountState == kRatedPlay;
}

void ReadOwnPhotoAndProfile(OnlineAccount& a, AccountClient& client) {
  a.OwnPhoto = client.FetchPhoto(a.CurrentUser.Nick);
  // An unreadable profile becomes an empty TInfo14 rather than keeping the previous text.
  a.CurrentUser.Info = client.ReadProfile(a.CurrentUser.Nick).value_or(TInfo14{});
}

void CountMembers(OnlineAccount& a, AccountClient& client) {
  a.MemberCount = client.CountMembers();
  // A negative count is taken as a failed read.
  a.MemberCountRead = a.MemberCount >= 0;
}

}  // namespace

// "1-001" is Europe's entry 1, whose short name is "Russia", so the two country fields agree just
// as ChooseCountry would leave them. Nick and password are left untouched.
void ResetToStartValues(TQelUser& user) {
  user.Country2 = "1-001";
  user.Country1 = "Russia";
  user.City.clear();
  user.Sex = 'M';
  user.EMail.clear();
  user.DateR = kUnknownDate;
}

void ChooseRegion(TQelUser& user, int region) {
  // Region r gives "r-000", that region's "Unknown" entry. For a region outside 1..6 CountryCode
  // gives nothing, and both fields stay as they were.
  std::optional<std::string> code = CountryCode({region, 0});
  if (!code) return;
  user.Country2 = *code;
  // This dereference cannot fail, because a code CountryCode has just built always parses back to
  // an entry.
  user.Country1 = *CountryShortName(*code);
}

void ChooseCountry(TQelUser& user, int index) {
  // A Country2 that does not parse falls back to region 1, so the index then picks from Europe.
  // Example: Country2 "2-010" with index 3 gives "2-003" (Azerbaijan); an index past the region's
  // table changes nothing.
  const CountryPlace current = ParseCountryCode(user.Country2).value_or(CountryPlace{});
  std::optional<std::string> code = CountryCode({current.Region, index});
  if (!code) return;
  user.Country2 = *code;
  user.Country1 = *CountryShortName(*code);
}

void TypeNick(OnlineAccount& account, std::string nick) {
  account.CurrentUser.Nick = std::move(nick);
}

void TypePassword(OnlineAccount& account, std::string pw) {
  account.CurrentUser.Pw = std::move(pw);
  // PwC is rebuilt each time the password is stored, so it never lags behind Pw.
  account.CurrentUser.PwC = EncipherPassword(account.CurrentUser.Pw);
}

AccountControls ControlsFor(const OnlineAccount& a) {
  AccountControls c;
  if (a.RatedGameRunning) return c;  // nothing may change under a running rated game
  const TQelUser& u = a.CurrentUser;
  // A yellow nick or city still counts as acceptable, but a yellow password or e-mail does not.
  const bool nickOk = CheckAccountField(u.Nick, AccountField::Nick) != Lamp::Red;
  const bool pwOk = CheckAccountField(u.Pw, AccountField::Password) == Lamp::Green;
  if (a.AccountState == kNotLoggedIn) {
    c.Create = nickOk && pwOk && CheckAccountField(u.City, AccountField::City) != Lamp::Red &&
               CheckAccountField(u.EMail, AccountField::EMail) == Lamp::Green;
    c.LogIn = nickOk && pwOk;
    c.Edits = true;
  } else {
    c.LogIn = true;
    c.LogInCaptionRow = rows::kSignOut;
  }
  // The box needs both a logged-in state and the caller's permission.
  c.RatedPlayBox = LoggedIn(a) && a.RatedPlayAllowed;
  return c;
}

// Any state other than the two logged-in ones shows red, not only kNotLoggedIn.
Lamp AccountLamp(int accountState) {
  if (accountState == kRatedPlay) return Lamp::Green;
  if (accountState == kLoggedIn) return Lamp::Yellow;
  return Lamp::Red;
}

int AccountHintRow(int accountState) {
  if (accountState == kRatedPlay) return rows::kRatedGameOn;
  if (accountState == kLoggedIn) return rows::kLoggedIn;
  return rows::kNotLoggedIn;
}

void ReadResults(OnlineAccount& a, AccountClient& client) {
  a.GameRecordRead = client.ReadGameRecord(a.CurrentUser.Nick, a.CurrentUser.Pw, a.CurrentGame);
  // The place is looked up for the rating just read into CurrentGame, so the two requests must run
  // in this order.
  a.CurrentGame.Place = client.ReadPlace(a.CurrentGame.Rating);
}

void ReadTopTen(OnlineAccount& a, AccountClient& client) {
  a.TopTenRead = client.ReadTopTen(a.TopTen);
}

void ReadPresident(OnlineAccount& a, AccountClient& client) {
  // Relies on TopTen having been filled first; slot 0 is treated as the President.
  const std::string& nick = a.TopTen[0].Nick;
  a.PresidentInfo = client.ReadProfile(nick).value_or(TInfo14{});
  a.PresidentPhoto = client.FetchPhoto(nick);
}

void OpenAccountWindow(OnlineAccount& a, AccountClient& client) {
  ReadTopTen(a, client);
  if (LoggedIn(a)) ReadResults(a, client);
  CountMembers(a, client);
  if (LoggedIn(a)) ReadOwnPhotoAndProfile(a, client);
  ReadPresident(a, client);
  // The reset comes after every read and leaves the nick and password as typed.
  if (!LoggedIn(a)) ResetToStartValues(a.CurrentUser);
}

int CreateResultRow(CreateResult result) {
  switch (result) {
    case CreateResult::Created:
      return rows::kAccountCreated;
    case CreateResult::NickTaken:
      return rows::kNickTaken;
    case CreateResult::Failed:
      break;
  }
  return rows::kCantCreateAccount;
}

CreateResult CreateAccount(OnlineAccount& a, AccountClient& client, bool ratedBoxTicked,
                           const std::string& today) {
  TQelUser& u = a.CurrentUser;
  // A fresh account is sent with R01..R03 set to "xxx" and R04..R06 set to 0. On failure the date
  // goes back to kUnknownDate, so a retry stamps it anew.
  u.DateR = today;
  u.R01 = u.R02 = u.R03 = "xxx";
  u.R04 = u.R05 = u.R06 = 0;
  const CreateResult result = client.CreateAccount(u);
  if (result != CreateResult::Created) {
    a.AccountState = kNotLoggedIn;
    u.DateR = kUnknownDate;
    return result;
  }
  a.AccountState = ratedBoxTicked ? kRatedPlay : kLoggedIn;
  CountMembers(a, client);
  // LogIn fills a copy; only on success does that copy replace the user that was sent.
  TQelUser read = u;
  if (client.LogIn(u.Nick, u.Pw, read)) u = std::move(read);
  ReadResults(a, client);
  // The own-photo slot is emptied instead of fetched.
  a.OwnPhoto.reset();
  u.Info = client.ReadProfile(u.Nick).value_or(TInfo14{});
  return result;
}

bool LogIn(OnlineAccount& a, AccountClient& client) {
  // LogIn fills a copy, so on failure CurrentUser keeps the typed values and only the two read
  // flags drop.
  TQelUser read = a.CurrentUser;
  if (!client.LogIn(a.CurrentUser.Nick, a.CurrentUser.Pw, read)) {
    a.GameRecordRead = false;
    a.MemberCountRead = false;
    return false;
  }
  a.AccountState = kLoggedIn;
  // The Pw from the reply is enciphered again, so PwC matches the Pw now stored.
  read.PwC = EncipherPassword(read.Pw);
  a.CurrentUser = std::move(read);
  ReadResults(a, client);
  CountMembers(a, client);
  ReadOwnPhotoAndProfile(a, client);
  ReadPresident(a, client);
  return true;
}

// The typed texts stay for the next log-in; only the state, the photo slot and R04..R06 are
// cleared.
void LogOut(OnlineAccount& a) {
  a.AccountState = kNotLoggedIn;
  a.OwnPhoto.reset();
  a.CurrentUser.R04 = a.CurrentUser.R05 = a.CurrentUser.R06 = 0;
}

void SetRatedPlayBox(OnlineAccount& a, bool ticked) {
  // Ticking raises only kLoggedIn, and only when allowed; unticking lowers only kRatedPlay. Any
  // other combination changes nothing.
  if (ticked && a.AccountState == kLoggedIn && a.RatedPlayAllowed) a.AccountState = kRatedPlay;
  if (!ticked && a.AccountState == kRatedPlay) a.AccountState = kLoggedIn;
}

bool AutomaticLogIn(OnlineAccount& a, AccountClient& client, FileSystem& files,
                    const std::filesystem::path& programFolder) {
  // Both are cleared first, so a missing or unreadable file leaves the account logged out without
  // any request.
  a.AccountState = kNotLoggedIn;
  a.UserFilePresent = false;
  const UserFileContent file = ReadUserFile(files, UserFilePath(programFolder));
  if (!file.Ok()) return false;
  a.UserFilePresent = true;
  const std::string pw = PasswordForLogIn(DecipherPassword(file.PwC));
  TQelUser read = a.CurrentUser;
  const bool ok = client.LogIn(file.Nick, pw, read);
  // CurrentUser takes the copy whatever the outcome; only the state depends on success.
  a.CurrentUser = std::move(read);
  a.CurrentUser.PwC = EncipherPassword(a.CurrentUser.Pw);
  if (ok) a.AccountState = kLoggedIn;
  return ok;
}

bool SaveUserFile(OnlineAccount& a, FileSystem& files, const std::filesystem::path& programFolder) {
  // PwC is refreshed before writing, so the file holds the cipher of the current password.
  a.CurrentUser.PwC = EncipherPassword(a.CurrentUser.Pw);
  if (!SaveUserFile(files, UserFilePath(programFolder), a.CurrentUser.Nick, a.CurrentUser.PwC))
    return false;
  a.UserFilePresent = true;
  return true;
}

bool DeleteUserFile(OnlineAccount& a, FileSystem& files,
                    const std::filesystem::path& programFolder) {
  // UserFilePresent changes only when the file operation succeeds.
  if (!DeleteUserFile(files, UserFilePath(programFolder))) return false;
  a.UserFilePresent = false;
  return true;
}

bool SaveProfile(OnlineAccount& a, AccountClient& client, const TInfo14& info) {
  if (!client.SaveProfile(a.CurrentUser.Nick, info)) return false;
  // The profile kept is the one read back. If that read fails, it becomes empty even though the
  // save succeeded and true is returned.
  a.CurrentUser.Info = client.ReadProfile(a.CurrentUser.Nick).value_or(TInfo14{});
  return true;
}

bool IsClubPhoto(std::string_view bytes) {
  const ByteView data(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
  // A larger picture is refused before its pixels are decoded.
  const std::optional<Picture> picture = DecodeJpeg(data, kPhotoWidth * kPhotoHeight);
  // A decode failure or any other size means no photo.
  return picture && picture->Width == kPhotoWidth && picture->Height == kPhotoHeight;
}

std::optional<std::string> ReadClubPhoto(FileSystem& files, const std::filesystem::path& file) {
  // A club photo is a few tens of kilobytes; the server serves none above a megabyte.
  constexpr std::size_t kMaxPhotoBytes = 1 << 20;
  FileRead read = files.ReadFile(file, kMaxPhotoBytes, Oversize::kRefuse);
  if (!read || !IsClubPhoto(read.Bytes)) return std::nullopt;
  return std::move(read.Bytes);
}

PhotoRefresh RefreshOwnPhoto(OnlineAccount& a, AccountClient& client, FileSystem& files,
                             const std::filesystem::path& file) {
  const std::optional<std::string> photo = ReadClubPhoto(files, file);
  if (!photo) return PhotoRefresh::kUnreadable;
  // Each step must succeed before the next is tried; only the kFetchedBack outcome changes
  // OwnPhoto.
  if (!client.UploadPhoto(a.CurrentUser.Nick, *photo)) return PhotoRefresh::kUploadFailed;
  std::optional<std::string> shown = client.FetchPhoto(a.CurrentUser.Nick);
  if (!shown) return PhotoRefresh::kUploadedNotFetched;
  a.OwnPhoto = std::move(shown);
  return PhotoRefresh::kFetchedBack;
}

}  // namespace tarnel
