/*
 * Routes each club script to one handler call, chosen by which form fields are present; the first
 * check that matches wins. The constructor opens the store and builds every handler on it, and the
 * handlers share that store, the configuration, the credentials and the kept replies. The
 * directory and news pages come from the configuration alone.
 */
#include "club_service.h"

#include "directory_pages.h"
#include "form_checks.h"

namespace tarnel::server {
namespace {

// A flood of log-ins keeps the hashing threads busy; below the others they cannot slow a read.
constexpr int kHashNice = 10;

}  // namespace

// Each part takes references to parts listed before it. Members start in their declaration order,
// so that order has to match this list.
ClubService::ClubService(std::unique_ptr<SqlBackend> backend, ClubConfig config,
                         LoginGuard::Clock clock, Sessions::WallClock wallClock)
    : config_(std::move(config)),
      store_(ClubStore::Open(std::move(backend))),
      hashes_(config_.PasswordHashers, config_.PasswordQueue, kHashNice),
      passwords_(*store_, config_, hashes_),
      guard_(std::move(clock)),
      sessions_(*store_, config_, wallClock),
      credentials_(passwords_, guard_, sessions_),
      kept_(*store_),
      accounts_(*store_, passwords_, credentials_),
      ratings_(*store_, credentials_, kept_),
      boards_(*store_, credentials_, kept_),
      stats_(*store_),
      tour_(*store_, config_, credentials_, wallClock),
      tourServer_(*store_, config_, wallClock) {}

// The checks run in this order, so a form that carries both label0 and country2 is a log-in, not a
// new account.
ScriptReply ClubService::Account(const FormFields& f, const Caller& caller) {
  if (f.Has("label0")) return accounts_.LogIn(f, caller);
  if (f.Has("label1")) return accounts_.Count();
  if (f.Has("labelinforead")) return accounts_.ReadProfile(f);
  if (f.Has("labelinfosave")) return accounts_.SaveProfile(f, caller);
  if (f.Has("country2")) return accounts_.Create(f, caller);
  if (f.Has("nick")) {
    // A game record: its fields carry the game's key ("crdtarnelbest").
    std::optional<std::string> key = KeyOf(f, "best");
    if (!key) return UnknownRequest();
    // A rating field under the game's key makes this a write; without one, the record is read.
    return f.Has(*key + "rating") ? ratings_.WriteGame(f, *key, caller)
                                  : ratings_.ReadGame(f, *key, caller);
  }
  // Only a form of a single field asks for a game's top ten, or for the place of the rating that
  // the field carries.
  if (f.Entries.size() == 1) {
    if (std::optional<std::string> key = KeyOf(f, "kon")) return ratings_.TopTen(*key);
    if (std::optional<std::string> key = KeyOf(f, "rating"))
      return ratings_.Place(*key, f.Entries[0].second);
  }
  return UnknownRequest();
}

ScriptReply ClubService::Board(const FormFields& f, const Caller& caller) {
  if (f.Has("rgid")) return boards_.Size(f);
  if (f.Has("score")) return boards_.Write(f, caller);
  if (f.Has("nick")) return boards_.PlayerEntries(f);
  // A form that matches none of the fields above is taken as a top-ten request and is never
  // refused.
  return boards_.TopTen(f);
}

ScriptReply ClubService::Stat(const FormFields& f, const Caller&) {
  if (f.Has("stat1")) return stats_.CountStart(f);
  if (f.Has("stat3")) return stats_.CountLike(f);
  if (f.Has("R1")) return stats_.CountGame(f);
  return stats_.Read(f);
}

ScriptReply ClubService::Tour(const FormFields& f, const Caller& caller) {
  if (f.Has("readtable10")) return tour_.Tables(f);
  if (f.Has("serverinforead")) return tour_.ServerInfo();
  for (int seat : {1, 2}) {
    const std::string s = std::to_string(seat);
    if (f.Has("clienton" + s)) return tour_.TakeOrFreeSeat(f, seat, caller);
    if (f.Has("readclient" + s)) return tour_.ReadSeat(f, seat);
  }
  if (TourRequest(f, "readrating", "")) return tour_.Standing(f);
  // The first place or top10 field in the form's order decides here, and a place field's name must
  // be exactly eight characters long.
  for (const auto& [name, value] : f.Entries) {
    if (name.starts_with("place") && name.size() == 8) return tour_.Place(f, name);
    if (name.starts_with("top10")) return tour_.TopTen(f, name);
  }
  return UnknownRequest();
}

ScriptReply ClubService::TourServer(const FormFields& f, const Caller& caller) {
  return tourServer_.Answer(f, caller);
}

std::string ClubService::Directory() const {
  return DirectoryPage(config_);
}

std::string ClubService::News() const {
  return NewsPage(config_);
}

}  // namespace tarnel::server
