/*
 * Renders the world lists' pictures and hands each to `save` with a file name: an enlarged sheet
 * of the world pictures, the top-ten and board windows, the Passport, the write window and the
 * main menu. SampleBoards plays the club, building replies from the fixed sample tables, while a
 * bare OfflineClubTransport stands for no connection. BoardShots loops over language, look and
 * connection, builds fresh settings and clients each pass, and hands the windows a RunDialog hook
 * that shows, grabs and hides the dialog. Settle pumps Qt events for a set time before each grab.
 */
#include "board_shots.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <algorithm>
#include <chrono>
#include <vector>

#include "app/t_form1.h"
#include "club/club_addresses.h"
#include "club/club_wire.h"
#include "core/cp1251.h"
#include "lab_window.h"
#include "online/account_client.h"
#include "online/club_connection.h"
#include "online/online_account.h"
#include "online/windows/t_form_passport.h"
#include "online/windows/t_form_server_read.h"
#include "online/windows/t_form_server_write.h"
#include "online/windows/world_top_ten.h"
#include "platform/file_system.h"
#include "platform/sound_cues.h"
#include "records/club_file.h"
#include "ui/button/t_qel_cards_button.h"
#include "ui/messages/user_messages.h"
#include "ui/painting/picture_box.h"
#include "ui/pictures/picture_image.h"
#include "ui/pictures/picture_names.h"
#include "ui/settings/settings.h"
#include "ui/words/word_table.h"

namespace tarnel::lab {
namespace {

namespace fs = std::filesystem;

// Spins until `ms` milliseconds have passed on the steady clock, letting Qt handle events for up
// to 10 ms a turn, so shows, key presses and repaints land before a grab; a zero or negative `ms`
// processes nothing.
void Settle(int ms) {
  const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
  while (std::chrono::steady_clock::now() < until)
    QApplication::processEvents(QEventLoop::AllEvents, 10);
}

// Nick and City pass through Cp on their way into a reply; Country and Sex are copied as they are.
struct SampleEntry {
  const char* Nick;  // UTF-8
  const char* City;
  const char* Country;  // a code on the desktop board, a name on the others
  char Sex;
  int Score;
};

// RatingTopTen pairs row i here with its ratings[i], so both arrays must keep ten entries.
const SampleEntry kDesktop[] = {
    {"Vera", "Москва", "1-001", 'W', 6240},   {"Boris", "Kyiv", "1-046", 'M', 5830},
    {"Hanna", "Hamburg", "1-016", 'W', 5210}, {"Pedro", "Rio", "4-003", 'M', 4720},
    {"Иван", "Тверь", "1-001", 'M', 4310},    {"Kim", "Seoul", "2-040", 'M', 3980},
    {"Lucia", "Roma", "1-020", 'W', 3570},    {"Jean", "Lyon", "1-015", 'M', 3140},
    {"Olga", "Омск", "1-001", 'W', 2660},     {"Tom", "Boston", "3-034", 'M', 2100},
};
const SampleEntry kAndroid[] = {
    {"Sasha", "Minsk", "Belarus", 'M', 7310}, {"Mila", "Praha", "Czechia", 'W', 6020},
    {"Oleg", "Sochi", "Russia", 'M', 5400},   {"Nina", "Riga", "Latvia", 'W', 4110},
    {"Ahmed", "Cairo", "Egypt", 'M', 2950},   {"Eva", "Wien", "Austria", 'W', 1800},
    {"Raj", "Delhi", "India", 'M', -320},
};
const SampleEntry kAccount[] = {
    {"Vera", "Москва", "Russia", 'W', 8120},    {"Boris", "Kyiv", "Ukraine", 'M', 6230},
    {"Hanna", "Hamburg", "Germany", 'W', 4400}, {"Pedro", "Rio", "Brazil", 'M', 2310},
    {"Kim", "Seoul", "Korea", 'M', 990},
};

std::string Cp(const char* utf8) {
  return Utf8ToCp1251(utf8);
}

// The club's replies from the samples: boards, their sizes, a player's own entries, the rating
// and tournament top tens, and a write that takes place 4.
class SampleBoards : public OfflineClubTransport {
 public:
  // The first match wins: a "rgid=" prefix answers "$1234", any "kon=0" gets the rating top ten,
  // and a "top10" prefix gets the tournament list ordered by the next character. "gid=133" and
  // "gid=333" get the Android and account boards, and anything else gets the desktop board. A bare
  // "top10" reads the terminating '\0' at l[5] and so orders by score.
  std::optional<std::string> PostFields(const std::string&, std::string_view lines) override {
    const std::string l(lines);
    if (l.starts_with("rgid=")) return "$1234";
    if (l.find("kon=0") != std::string::npos) return RatingTopTen();
    if (l.starts_with("top10")) return Tournament(l[5]);
    if (l == "gid=133") return Board(kAndroid);
    if (l == "gid=333") return Board(kAccount);
    return Board(kDesktop);
  }
  // A body with "score=" is the write and gets "$4". Any other body asks for one player's entries:
  // the nick runs from after "nick=" to the next '&' or to the end, and it is listed at places 4,
  // 27 and 48, e.g. "$4 0 4800 Vera 1-001 Omsk M 5.7f # #*".
  std::optional<std::string> PostText(const std::string&, std::string_view body) override {
    const std::string b(body);
    if (b.find("score=") != std::string::npos) return "$4";
    const std::size_t nick = b.find("nick=") + 5;
    const std::string who = b.substr(nick, b.find('&', nick) - nick);
    std::string reply;
    const int places[] = {4, 27, 48};
    const int scores[] = {4800, 1210, -40};
    for (int i = 0; i < 3; ++i)
      reply += "$" + std::to_string(places[i]) + " 0 " + std::to_string(scores[i]) + " " + who +
               " 1-001 Omsk M 5.7f # #*";
    return reply;
  }

 private:
  // Each entry runs from '$' to '*': place, 0, score, nick, country, city, sex and a fixed tail.
  // Places are the row index plus one, so they follow table order, which in the samples is highest
  // score first.
  template <std::size_t N>
  static std::string Board(const SampleEntry (&entries)[N]) {
    std::string reply;
    for (std::size_t i = 0; i < N; ++i) {
      const SampleEntry& e = entries[i];
      reply += "$" + std::to_string(i + 1) + " 0 " + std::to_string(e.Score) + " " + Cp(e.Nick) +
               " " + e.Country + " " + Cp(e.City) + " " + e.Sex + " 5.7f # #*";
    }
    return reply;
  }
  // Uses a different layout, "$place nick city x country sex rating*", with the rating formatted
  // by FormatClubDecimal; row 1 is Vera with 152.35.
  static std::string RatingTopTen() {
    std::string reply;
    const double ratings[] = {152.35, 98.5, 41.05, 33.2, 20.125, 12.5, 7, 3.75, -1.5, -12.75};
    for (std::size_t i = 0; i < std::size(kDesktop); ++i) {
      const SampleEntry& e = kDesktop[i];
      reply += "$" + std::to_string(i + 1) + " " + Cp(e.Nick) + " " + Cp(e.City) + " x " +
               e.Country + " " + e.Sex + " " + FormatClubDecimal(ratings[i]) + "*";
    }
    return reply;
  }
  // 'r' sorts by rating, 'k' by games and anything else by score, highest first, with stable_sort
  // keeping table order on ties; each entry ends with the sorted value. For 'r' the order is Vera
  // 1560, Hanna 1510, Boris 1490, Pedro 1432, Lucia 1405, Kim 1380. Nicks skip Cp; cities do not.
  static std::string Tournament(char order) {
    struct Player {
      const char* Nick;
      const char* City;
      const char* Code;
      char Sex;
      int Score, Rating, Games;
    };
    const Player players[] = {
        {"Boris", "Kyiv", "1-046", 'M', 70, 1490, 21},
        {"Vera", "Москва", "1-001", 'W', 64, 1560, 30},
        {"Pedro", "Rio", "4-003", 'M', 41, 1432, 12},
        {"Hanna", "Hamburg", "1-016", 'W', 35, 1510, 40},
        {"Kim", "Seoul", "2-040", 'M', 12, 1380, 8},
        {"Lucia", "Roma", "1-020", 'W', -6, 1405, 17},
    };
    std::vector<const Player*> sorted;
    for (const Player& p : players)
      sorted.push_back(&p);
    auto value = [order](const Player* p) {
      return order == 'r' ? p->Rating : order == 'k' ? p->Games : p->Score;
    };
    std::stable_sort(sorted.begin(), sorted.end(),
                     [&](const Player* a, const Player* b) { return value(a) > value(b); });
    std::string reply;
    for (std::size_t i = 0; i < sorted.size(); ++i)
      reply += "$" + std::to_string(i + 1) + " " + sorted[i]->Nick + " " + Cp(sorted[i]->City) +
               " " + sorted[i]->Code + " " + sorted[i]->Sex + " " +
               std::to_string(value(sorted[i])) + "*";
    return reply;
  }
};

}  // namespace

// Runs in turn the picture sheet, then per language the world windows and the Passport and write
// window for each look, then the main menu.
void BoardShots(const fs::path& programFolder,
                const std::function<void(const QPixmap&, const std::string&)>& save) {
  const ResourceLocator locator{programFolder};
  {
    // The pictures themselves, enlarged: the globe, the board medallions' frames, the refresh.
    const QImage globe = LoadPngImage(locator, "GWorld64");
    // The medals go from (10, 220) at twice their size on a fixed 1580 by 1070 sheet, so a medal
    // picture wider than 785 or taller than 425 pixels is cut off.
    const QImage medals = LoadPngImage(locator, "GWorldBoards", kGraphicsLibrary);
    const QImage refresh = LoadPngImage(locator, "GWorldRefresh", kGraphicsLibrary);
    QPixmap sheet(1580, 1070);
    sheet.fill(QColor(30, 90, 40));
    QPainter p(&sheet);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.drawImage(10, 10, globe);
    p.drawImage(QRect(90, 10, 192, 192), globe);
    p.drawImage(QRect(300, 10, 108, 108), refresh);
    p.drawImage(QRect(10, 220, medals.width() * 2, medals.height() * 2), medals);
    p.end();
    save(sheet, "world-pictures.png");
  }
  ButtonSkinCache skins(programFolder);
  QWidget host;
  skins.ServeWindow(host);
  const ClubAddresses addresses = ClubAddressesFor("http://127.0.0.1:9");
  SampleBoards sample;
  OfflineClubTransport offline;
  const std::pair<int, const char*> languages[] = {{kEnglish, "en"}, {kRussian, "ru"}};
  for (const auto& [language, code] : languages) {
    for (const bool purple : {false, true}) {
      const std::string look = purple ? "decorated" : "plain";
      for (const bool connected : {true, false}) {
        // The cast gives both branches one type, ClubTransport&; the bare offline transport yields
        // the "-no-connect" shots.
        ClubTransport& wire = connected ? static_cast<ClubTransport&>(sample) : offline;
        // Built anew each pass, so nothing read for one language, look or connection carries into
        // the next.
        BoardClient boards(wire, addresses);
        AccountClient accounts(wire, addresses);
        OnlineAccount account;
        Settings settings;
        settings.LanguageIndex = static_cast<std::uint8_t>(language);
        settings.PurpleDialogs = purple;
        settings.PassportNick = "Vera";
        settings.PassportCity = "Omsk";
        settings.PassportCountry = "1-001";
        settings.PassportSex = "W";
        WorldTopTenContext c;
        c.ProgramSettings = &settings;
        c.Locator = locator;
        c.Boards = &boards;
        c.RatingTopTen = [&](TopTenList& top) {
          ReadTopTen(account, accounts);
          top = account.TopTen;
          return account.TopTenRead;
        };
        // Returns the kTopTenPlaces lines that follow the first kMemberSlots of a new club file,
        // "002" for the network and "001" otherwise.
        c.ClubTopTen = [](bool network) -> std::optional<std::vector<std::string>> {
          const ClubLines lines = ParseClubFile(NewClubFile(network ? "002" : "001")).Lines;
          return std::vector<std::string>(lines.begin() + kMemberSlots,
                                          lines.begin() + kMemberSlots + kTopTenPlaces);
        };
        c.AccountNick = "Vera";
        c.AccountCity = Cp("Москва");
        std::string name;
        // Every dialog here is cast to TFormServerRead. The animation timer stops before the show
        // so grabs are steady. `name` is captured by reference, so it holds what the loop set just
        // before opening. The connected tournament board gets a second shot in rating order.
        c.RunDialog = [&](QDialog& dialog) {
          auto& window = static_cast<TFormServerRead&>(dialog);
          window.AnimationTimer().stop();
          window.show();
          Settle(60);
          save(window.grab(), name + ".png");
          if (connected && window.Board() == kBoardTournament) {
            window.OrderClick(TournamentOrder::Rating);
            Settle(40);
            save(window.grab(), name + "-by-rating.png");
          }
          window.hide();
          return int(QDialog::Accepted);
        };
        // For example "world-en-plain", giving files such as "world-en-plain-android.png" or
        // "world-ru-plain-desktop-no-connect.png".
        const std::string tag = "world-" + std::string(code) + "-" + look;
        WorldSelection selection;
        // Plain looks open the top-ten window once per club, decorated looks open each board
        // directly; offline, only the desktop club or the kBoardWindowsScore board is shot.
        if (!purple) {
          for (const BoardClub club :
               {BoardClub::Desktop, BoardClub::Android, BoardClub::Account}) {
            if (!connected && club != BoardClub::Desktop) continue;
            selection.Club = club;
            // Indexed by the enum value, so Desktop, Android and Account must convert to 1, 2 and
            // 3.
            const char* clubName[] = {"", "desktop", "android", "account"};
            name = tag + "-" + clubName[static_cast<int>(club)] + (connected ? "" : "-no-connect");
            OpenWorldTopTen(c, selection, &host);
          }
          continue;
        }
        for (int board = 1; board <= kWorldBoards; ++board) {
          if (!connected && board != kBoardWindowsScore) continue;
          name = tag + "-board" + std::to_string(board) + (connected ? "" : "-no-connect");
          OpenWorldBoard(c, selection, board, &host);
        }
      }

      // The Passport, as it opens and with a city the rules refuse.
      Settings settings;
      settings.LanguageIndex = static_cast<std::uint8_t>(language);
      settings.PurpleDialogs = purple;
      settings.PassportNick = Cp("Иван");
      settings.PassportCity = "Omsk";
      settings.PassportCountry = "1-046";
      {
        TFormPassport passport(settings, locator, {}, &host);
        passport.show();
        Settle(60);
        save(passport.grab(), "passport-" + std::string(code) + "-" + look + ".png");
        // The city is emptied and a Shift+X press is sent to the edit, so the field gets "X"
        // through its own key handling.
        passport.CityEdit()->clear();
        QKeyEvent typed(QEvent::KeyPress, Qt::Key_X, Qt::ShiftModifier, QStringLiteral("X"));
        QApplication::sendEvent(passport.CityEdit(), &typed);
        Settle(30);
        save(passport.grab(), "passport-" + std::string(code) + "-" + look + "-red-city.png");
      }
      // The write window before and after its send.
      BoardClient boards(sample, addresses);
      bool shownBefore = true;
      ServerWriteContext context;
      context.ShownBefore = &shownBefore;
      TFormServerWrite write(boards, settings, locator, 4310, context, &host);
      write.show();
      Settle(60);
      save(write.grab(), "server-write-" + std::string(code) + "-" + look + ".png");
      write.SendClick();
      Settle(30);
      save(write.grab(), "server-write-" + std::string(code) + "-" + look + "-sent.png");
    }

    // The main menu with the world lists' globe, in the small and the large window.
    PosixFileSystem files;
    RecordedMessages messages;
    SilentSoundCues cues;
    for (const int mode : {1, 5}) {
      Settings settings;
      settings.LanguageIndex = static_cast<std::uint8_t>(language);
      settings.WindowMode = mode;
      // These files are written into programFolder itself, replacing what is there, before
      // OpenLabWindow starts from it.
      files.ReplaceFile(programFolder / SettingsFileName, SettingsFileBytes(settings));
      files.ReplaceFile(programFolder / kClubFileName, NewClubFile("001"));
      files.ReplaceFile(programFolder / kNetClubFileName, NewClubFile("001"));
      auto form = OpenLabWindow(programFolder, files, messages, cues);
      // LeaveTitle sits between two 120 ms settles, so both start-up and the change it makes have
      // painted before the grab.
      Settle(120);
      form->LeaveTitle();
      Settle(120);
      save(form->grab(),
           "world-menu-" + std::string(code) + "-mode" + std::to_string(mode) + ".png");
      form->hide();
    }
  }
}

}  // namespace tarnel::lab
