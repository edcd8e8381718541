/*
 * Builds the tournament pictures without a club. SampleTourScript answers the client's requests
 * from a fixed seat table, and the quiet port and event objects swallow what the session sends and
 * shows. For each language, TournamentShots opens the tables and top-ten dialogs in the plain and
 * then the purple look under one host widget. It then plays a game on the main window, handing its
 * frames straight to the seat's session and ticking its clock by hand.
 */
#include "tournament_shots.h"

#include <QApplication>
#include <QLineEdit>
#include <chrono>
#include <map>

#include "app/game_table.h"
#include "app/tournament_seat.h"
#include "club/club_addresses.h"
#include "core/cp1251.h"
#include "core/dealing.h"
#include "core/number_text.h"
#include "core/random_source.h"
#include "core/rules.h"
#include "lab_window.h"
#include "online/online_account.h"
#include "records/club_file.h"
#include "tournament/tour_frames.h"
#include "tournament/windows/t_f_tour.h"
#include "tournament/windows/t_form_tour_top10.h"
#include "ui/button/t_qel_cards_button.h"
#include "ui/messages/user_messages.h"
#include "ui/settings/settings.h"
#include "ui/words/word_table.h"

namespace tarnel::lab {
namespace {

namespace fs = std::filesystem;
using namespace tarnel::tournament;

// Keeps the event loop running for `ms` wall-clock milliseconds, with at most 10 ms per
// processEvents call, so timers and repaints due in that time happen before a grab.
void Settle(int ms) {
  const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
  while (std::chrono::steady_clock::now() < until)
    QApplication::processEvents(QEventLoop::AllEvents, 10);
}

// The city is stored converted to CP1251, and Kon is always 7.
TQelClient SamplePlayer(const char* nick, int score, const char* city, char sex) {
  TQelClient p;
  p.Nick = nick;
  p.Score = score;
  p.Kon = 7;
  p.City = Utf8ToCp1251(city);
  p.Country = "Russia";
  p.Sex = sex;
  p.IP = "10.0.0.7";
  return p;
}

// The club's table script with a few players seated: two at table 1, one waiting at table 6.
class SampleTourScript : public ClubTransport {
 public:
  SampleTourScript() {
    seats_[1][1] = SamplePlayer("Boris", 120, "Kyiv", 'M');
    seats_[1][2] = SamplePlayer("Hanna", -40, "Hamburg", 'W');
    seats_[6][1] = SamplePlayer("Pedro", 30, "Rio", 'M');
  }
  // Both post kinds end in Answer: text bodies are split on "&" and field bodies on the "\n\r"
  // pair, each entry giving name=value.
  std::optional<std::string> PostText(const std::string&, std::string_view body) override {
    return Answer(Split(std::string(body), "&"));
  }
  std::optional<std::string> PostFields(const std::string&, std::string_view lines) override {
    return Answer(Split(std::string(lines), "\n\r"));
  }
  std::optional<std::string> Get(const std::string&) override { return std::nullopt; }
  bool UploadPhoto(const std::string&, const std::string&, std::string_view) override {
    return false;
  }

 private:
  // For "a=1&b=2", the entry "a=1" sets a, the next search starts at 4, "b=2" sets b, and then
  // `at` passes the end. Entries without '=' are skipped, a repeated name keeps its last value,
  // and an empty text gives an empty map.
  static std::map<std::string, std::string> Split(const std::string& text, const std::string& by) {
    std::map<std::string, std::string> fields;
    for (std::size_t at = 0; at <= text.size();) {
      std::size_t end = text.find(by, at);
      if (end == std::string::npos) end = text.size();
      const std::string entry = text.substr(at, end - at);
      if (const std::size_t eq = entry.find('='); eq != std::string::npos)
        fields[entry.substr(0, eq)] = entry.substr(eq + 1);
      at = end + by.size();
    }
    return fields;
  }
  // An empty seat gives the fields of a default-built player.
  static std::string Text(const TQelClient& p) {
    return p.Nick + " " + std::to_string(p.Score) + " " + std::to_string(p.Kon) + " " +
           std::to_string(p.Rating) + " " + p.Country + " " + p.City + " " + std::string(1, p.Sex) +
           " " + p.IP;
  }
  // Gives 1 when "num" is missing, not a number, or outside 1..kTables.
  static int Table(const std::map<std::string, std::string>& f) {
    const auto it = f.find("num");
    const std::optional<int> t = it == f.end() ? std::nullopt : ParseInteger<int>(it->second);
    return t && *t >= 1 && *t <= kTables ? *t : 1;
  }

  // Requests are told apart by which field names are present, checked in this order; the place and
  // top-ten requests match by prefix, and anything else gets "error".
  std::optional<std::string> Answer(const std::map<std::string, std::string>& f) {
    if (f.count("readtable10")) {
      std::string reply;
      for (int t = kTables; t >= 1; --t)
        reply += "$" + std::to_string(t) + " 127.0.0.1 " + std::to_string(25700 + t) +
                 " free 0 # " + Text(seats_[t][1]) + " " + Text(seats_[t][2]) + "*";
      return reply;
    }
    if (f.count("serverinforead"))
      return std::string("$Y Welcome_to_the_world_online_tournament!$");
    for (int s : {1, 2}) {
      const std::string d = std::to_string(s);
      if (f.count("clienton" + d)) {
        // A "can" of "1" seats Vera at that place and anything else empties it; the seat comes
        // from the digit in the field name.
        const bool take = f.at("can") == "1";
        seats_[Table(f)][s] = take ? SamplePlayer("Vera", 150, "Omsk", 'W') : TQelClient{};
        return std::string("ok");
      }
      if (f.count("readclient" + d)) return "$" + Text(seats_[Table(f)][s]);
    }
    if (f.count("readrating33")) return std::string("$150 12 3");
    for (const auto& [name, value] : f) {
      if (name.rfind("place", 0) == 0) return std::string("$3");
      if (name.rfind("top10", 0) == 0)
        return std::string(
            "$1 Boris Kyiv 1-046 M 410*$2 Hanna Hamburg 1-016 W 260*$3 Vera Omsk 1-001 W 150*"
            "$4 Pedro Rio 4-003 M 30*$5 Kim Seoul 2-040 M -120*");
    }
    return std::string("error");
  }

  // Indexed [table][seat] directly from 1, so row 0 and column 0 stay unused.
  TQelClient seats_[kTables + 1][3];
};

struct QuietPort : TourPort {
  void Open(const std::string&, std::uint16_t) override {}
  void Send(std::string_view) override {}
  void Close() override {}
};

struct QuietEvents : TourSessionEvents {
  void GameBegins() override {}
  void ShowClock(int, int) override {}
  void ClockRunning(bool) override {}
  void PlayCue(std::string_view) override {}
  void ChatLineShown(const net::ChatLine&, bool) override {}
  void ChatDisabled() override {}
  void EndedEarly(EarlyEnd) override {}
  void ConnectionFailed() override {}
};

// A round frame of a deck shuffled with `seed`.
std::string SampleRound(std::uint64_t seed) {
  TTableState deck;
  SeededRandom random(seed);
  Shuffle(deck, random);
  // The frame is "b", then the bytes of the 36 cards from deck position 1, then their 36 ranks as
  // decimal text; one seed always gives one frame.
  std::string frame = "b";
  for (int i = 1; i <= 36; ++i)
    frame += deck.DeckCard[i].Bytes();
  for (int i = 1; i <= 36; ++i)
    frame += std::to_string(deck.DeckRank[i]);
  return frame;
}

// Every object the dialogs use lives on this stack and is built in dependency order: the script
// under the client, port and events under the session, and both under the seats. All of them
// outlive the two dialogs.
void TablesAndTopTen(const fs::path& folder, UserMessages& messages, QWidget& host, int language,
                     const std::string& code, bool purple,
                     const std::function<void(const QPixmap&, const std::string&)>& save) {
  Settings settings;
  settings.LanguageIndex = static_cast<std::uint8_t>(language);
  settings.AnimationsOn = false;
  settings.PurpleDialogs = purple;
  SampleTourScript script;
  const ClubAddresses addresses = ClubAddressesFor("http://127.0.0.1:9");
  TourClient client(script, addresses);
  QuietPort port;
  QuietEvents events;
  TourSession session(port, events);
  TableSeats seats(client, session);
  TourWindowContext context;
  context.ProgramSettings = &settings;
  context.Locator = ResourceLocator{folder};
  context.Messages = &messages;
  const std::string look = purple ? "-decorated" : "-plain";
  {
    // The tables dialog sits in its own block, so it is gone before the top-ten dialog opens.
    TFTour tables(seats, SamplePlayer("Vera", 0, "Omsk", 'W'), context, &host);
    tables.show();
    Settle(60);
    // The member takes seat 1 of table 4: "Log off" there, the other places wait.
    tables.SeatClick(4, 1);
    Settle(60);
    save(tables.grab(), "tournament-tables-" + code + look + ".png");
    // A second click on the same place, after the shot.
    tables.SeatClick(4, 1);
  }
  TourOrder order = TourOrder::Score;
  TFormTourTop10 top(client, seats.Member(), order, settings, ResourceLocator{folder}, &host);
  top.show();
  Settle(60);
  save(top.grab(), "tournament-top10-" + code + look + ".png");
}

void GameWithClocks(const fs::path& folder, FileSystem& files, UserMessages& messages,
                    SoundCues& cues, int language, const std::string& code,
                    const std::function<void(const QPixmap&, const std::string&)>& save) {
  Settings settings;
  settings.LanguageIndex = static_cast<std::uint8_t>(language);
  settings.FlyCards = false;
  settings.SoundOn = false;
  // Settings are written before the window opens, because start-up reads them from the folder;
  // sound is off.
  files.ReplaceFile(folder / SettingsFileName, SettingsFileBytes(settings));
  // Start-up checks both club files.
  files.ReplaceFile(folder / kClubFileName, NewClubFile("001"));
  files.ReplaceFile(folder / kNetClubFileName, NewClubFile("001"));
  auto form = OpenLabWindow(folder, files, messages, cues);
  Settle(120);
  form->LeaveTitle();
  Settle(60);
  // The account is marked logged in by hand, as Vera.
  OnlineAccount& account = form->Session().online;
  account.AccountState = kLoggedIn;
  account.CurrentUser.Nick = "Vera";
  account.CurrentUser.Sex = 'W';
  // The window mode of the larger table, so the clock boxes show beside both name plates.
  form->Session().settings.WindowMode = 3;
  form->ApplyWindowMode();
  Settle(60);
  SampleTourScript script;
  const ClubAddresses addresses = ClubAddressesFor("http://127.0.0.1:9");
  TournamentSeat& seat = form->Tournament();
  seat.UseClub(script, addresses);
  // The seat's socket stays out of it: the frames are handed to the session here.
  seat.Socket().SetSession(nullptr);
  TourSession& session = seat.Session();
  // The session is readied, given table 1 seat 1, marked connected, and then fed the round dealt
  // from seed 11.
  session.Prepare(GameConfig{}, PlayerStanding{});
  session.Take(1, 1, "127.0.0.1", 9);
  session.Connected();
  session.DataRead(SampleRound(11));
  // With the seat's timer stopped, the clock moves only by the ClockTick calls below, which fixes
  // the times shown in the shots.
  seat.TimerTimer().stop();
  GameTable& table = form->Table();
  const TTableState& state = table.State();
  table.Button7Click();
  // The first card of the round, and the opponent's answer.
  for (int p = 1; p <= state.CardCount[kSeatMe]; ++p)
    if (table.Driver().HandClick(p, false) == HandClickResult::Played) break;
  // `state` is a live reference, so CardCount already reflects the user's play. The opponent's
  // first card that passes CheckAnswer is fed back as a move frame.
  for (int p = 1; p <= state.CardCount[kSeatCo]; ++p) {
    if (CheckAnswer(state, kSeatCo, p) != kAnswerOk) continue;
    session.DataRead(MoveFrame(state.HandCard[kSeatCo][p], 2));
    break;
  }
  // The opponent's line arrives as a CP1251 chat frame, while the reply is typed and sent through
  // the table's own chat box.
  session.DataRead(ChatFrame(Utf8ToCp1251(language == kRussian ? "Удачи!" : "Good luck!"), 2));
  table.ChatInput()->setText(language == kRussian ? QStringLiteral("Спасибо")
                                                  : QStringLiteral("Thanks"));
  table.ChatSend()->click();
  // Eight ticks before the first shot, and thirteen more (21 in all) before the red-clock shot.
  for (int second = 0; second < 8; ++second)
    session.ClockTick();
  Settle(60);
  save(form->grab(), "tournament-game-" + code + ".png");
  // The clock about to run out turns red.
  for (int second = 0; second < 13; ++second)
    session.ClockTick();
  Settle(60);
  save(form->grab(), "tournament-game-" + code + "-clock-red.png");
  form->hide();
}

}  // namespace

// Each language gives six files: two per dialog pass in each look, then two from the game.
void TournamentShots(const fs::path& folder, FileSystem& files, UserMessages& messages,
                     SoundCues& cues,
                     const std::function<void(const QPixmap&, const std::string&)>& save) {
  // The dialogs' button skins come from the main window's program folder.
  ButtonSkinCache skins(folder);
  // The dialogs are parented to this host, which the skin cache serves for every call below.
  QWidget host;
  skins.ServeWindow(host);
  for (const auto& [language, code] : {std::pair{kEnglish, "en"}, std::pair{kRussian, "ru"}}) {
    for (const bool purple : {false, true})
      TablesAndTopTen(folder, messages, host, language, code, purple, save);
    GameWithClocks(folder, files, messages, cues, language, code, save);
  }
}

}  // namespace tarnel::lab
