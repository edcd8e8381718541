/*
 * Renders the chat window and the main menu's news and chat indicators, handing each picture to
 * `save`. SampleChatTransport answers the board-100 request with the ten sample messages as a club
 * reply, and a bare OfflineClubTransport stands for no connection. ChatShots grabs the chat window
 * once per entry of a fixed shot list. It then opens the main menu in modes 1 and 5 per language,
 * grabs it with nothing pending, sets both pending flags, redraws the indicators, and grabs the
 * whole window and an enlarged crop around them.
 */
#include "chat_shots.h"

#include <QApplication>
#include <QPainter>
#include <chrono>

#include "app/chat_news_seat.h"
#include "club/club_addresses.h"
#include "core/cp1251.h"
#include "lab_window.h"
#include "online/chat_news.h"
#include "online/club_connection.h"
#include "online/windows/t_form_chat.h"
#include "platform/file_system.h"
#include "records/club_file.h"
#include "ui/button/t_qel_cards_button.h"
#include "ui/painting/picture_box.h"
#include "ui/settings/settings.h"
#include "ui/words/word_table.h"

namespace tarnel::lab {
namespace {

namespace fs = std::filesystem;

// Spins until `ms` milliseconds pass on the steady clock, letting Qt handle events for up to 10 ms
// a turn so the window paints before a grab.
void Settle(int ms) {
  const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
  while (std::chrono::steady_clock::now() < until)
    QApplication::processEvents(QEventLoop::AllEvents, 10);
}

struct SampleMessage {
  const char* Nick;
  const char* Country;
  const char* City;  // UTF-8, like the stamp and the text
  char Sex;
  const char* Stamp;
  const char* Text;
};

// Ten messages, newest first, as people of several countries write them.
constexpr SampleMessage kSample[] = {
    {"Vera", "1-001", "Москва", 'W', "21:47 12.03.2026 Тарнель", "Кто сыграет в турнире сегодня?"},
    {"Tom", "3-034", "Boston", 'M', "9:45 PM 3/12/26 Tarnel", "Count me in, table three at ten"},
    {"Ирина", "1-001", "Казань", 'W', "21:40 12.03.2026 Тарнель",
     "Спасибо за партию! Валет козырей решил всё."},
    {"Jan", "1-010", "Praha", 'M', "21:38 12.03.2026 Tarnel", "Dobry vecer vsem!"},
    {"Boris", "1-001", "Novosibirsk", 'M', "21:31 12.03.2026 Tarnel",
     "New cycle started, 41 points in the first game (!)"},
    {"Marie", "1-015", "Lyon", 'W', "21:20 12/03/2026 Tarnel", "Bonne chance a tous"},
    {"Hans", "1-016", "Bremen", 'M', "21:12 12.03.26 Tarnel",
     "Wer spielt mit? Ich warte am Tisch 2"},
    {"Олег", "1-046", "Киев", 'M', "21:05 12.03.2026 Тарнель", "Всем привет"},
    {"Sam", "5-002", "Sydney", 'M', "8:02 AM 13/03/26 Tarnel", "Good morning from down under"},
    {"Ana", "1-043", "Madrid", 'W', "20:58 12/3/26 Tarnel", "Hola, alguien juega?"},
};
// The message at place p is numbered kNewest + 1 - p, so 1042 down to 1033; the chat opens with
// kNewest - 4 = 1038, leaving 1039 to 1042 as the four new ones.
constexpr int kNewest = 1042;

// Board 100 of the sample: what the boards script answers, in its Windows-1251.
class SampleChatTransport : public OfflineClubTransport {
 public:
  // Only "gid=100" gets a reply; anything else is nullopt. Stamps have spaces turned to '_' so
  // each stays one space-separated field: "21:47 12.03.2026 Тарнель" becomes
  // "21:47_12.03.2026_Тарнель" in Windows-1251. Texts go through ChatWireText, and nicks and
  // cities are only converted.
  std::optional<std::string> PostFields(const std::string&, std::string_view lines) override {
    if (lines != "gid=100") return std::nullopt;
    std::string reply;
    int place = 1;
    for (const SampleMessage& m : kSample) {
      auto wire = [](const char* utf8) {
        std::string bytes = Utf8ToCp1251(utf8);
        for (char& c : bytes)
          if (c == ' ') c = '_';
        return bytes;
      };
      reply += "$" + std::to_string(place) + " 0 " + std::to_string(kNewest + 1 - place) + " " +
               Utf8ToCp1251(m.Nick) + " " + m.Country + " " + Utf8ToCp1251(m.City) + " " +
               std::string(1, m.Sex) + " 5.7f " + wire(m.Stamp) + " " +
               ChatWireText(Utf8ToCp1251(m.Text)) + "*";
      ++place;
    }
    return reply;
  }
};

}  // namespace

void ChatShots(const fs::path& folder, FileSystem& files, UserMessages& messages, SoundCues& cues,
               const std::function<void(const QPixmap&, const std::string&)>& save) {
  SampleChatTransport sample;
  OfflineClubTransport offline;
  const ClubAddresses addresses = ClubAddressesFor("http://127.0.0.1:9");
  // The main window serves the dialogs' button skins from the program folder.
  ButtonSkinCache skins(folder);
  QWidget host;
  skins.ServeWindow(host);
  struct Shot {
    int Language;
    const char* Code;
    bool Purple, Bottom, Connected;
  };
  // Four connected shots cover both languages and looks with the newest on top, two more put the
  // newest at the bottom, and two run offline; the last gives "chat-ru-decorated-no-connect.png".
  const Shot shots[] = {
      {kEnglish, "en", false, false, true},  {kEnglish, "en", true, false, true},
      {kRussian, "ru", false, false, true},  {kRussian, "ru", true, false, true},
      {kEnglish, "en", false, true, true},   {kRussian, "ru", true, true, true},
      {kEnglish, "en", false, false, false}, {kRussian, "ru", true, false, false},
  };
  for (const Shot& shot : shots) {
    Settings settings;
    settings.LanguageIndex = static_cast<std::uint8_t>(shot.Language);
    settings.AnimationsOn = false;
    settings.PurpleDialogs = shot.Purple;
    settings.PassportNick = "Vera";
    // Each shot starts from a fresh chat state and fresh settings.
    ChatNewsState state;
    state.Options.NewestAtBottom = shot.Bottom;
    const ChatNewsContext context{
        files, folder, shot.Connected ? static_cast<ClubTransport&>(sample) : offline, addresses};
    // The four newest arrived since the window was last open.
    TFormChat chat(state, context, kNewest - 4, settings, ResourceLocator{folder}, {}, &host);
    chat.show();
    Settle(60);
    save(chat.grab(), std::string("chat-") + shot.Code + (shot.Purple ? "-decorated" : "-plain") +
                          (shot.Bottom ? "-bottom" : "") + (shot.Connected ? "" : "-no-connect") +
                          ".png");
  }

  // The main menu with news and chat waiting: two sirens in the small window, the shelf in the
  // large one; and the menu with nothing waiting, where only the shelf stays.
  for (const auto& [language, code] : {std::pair{kEnglish, "en"}, std::pair{kRussian, "ru"}}) {
    for (int mode : {1, 5}) {
      Settings settings;
      settings.LanguageIndex = static_cast<std::uint8_t>(language);
      settings.WindowMode = mode;
      settings.AnimationsOn = false;
      // The menu's settings are written into the folder before the window is opened from it;
      // existing club files are kept.
      files.ReplaceFile(folder / SettingsFileName, SettingsFileBytes(settings));
      // Start-up wants both club files.
      for (const char* club : {kClubFileName, kNetClubFileName})
        if (!fs::exists(folder / club)) files.ReplaceFile(folder / club, NewClubFile("001"));
      auto form = OpenLabWindow(folder, files, messages, cues);
      Settle(120);
      form->LeaveTitle();
      Settle(120);
      // The pending flags are set directly and the indicators redrawn, with no request through a
      // transport; the grab just below these lines still shows the menu without them.
      ChatNewsSeat& seat = form->ChatNews();
      const std::string tag = std::string(code) + "-mode" + std::to_string(mode);
      save(form->grab(), "chat-menu-" + tag + "-nothing-waiting.png");
      seat.State().NewsPending = true;
      seat.State().ChatPending = true;
      seat.DrawIndicators();
      Settle(60);
      save(form->grab(), "chat-menu-" + tag + ".png");
      const ChatNewsPlaces& places = seat.Places();
      // The crop surrounds the shelf panel, or else spans from the news siren's left to the chat
      // siren's right at the news siren's height. It is padded 60 pixels a side and 40 above and
      // below, then clipped to the window. A shelf at (500, 300) sized 200 by 50 gives QRect(440,
      // 260, 320, 130).
      const Rect& near = places.Shelf ? places.ShelfPanel : places.NewsSiren;
      const QRect around =
          QRect(near.Left - 60, near.Top - 40,
                (places.Shelf ? near.Width : places.ChatSiren.Right() - near.Left) + 120,
                near.Height + 80) &
          form->rect();
      // Doubled with FastTransformation, so each pixel becomes a sharp 2 by 2 block.
      QPixmap closeUp = form->grab(around);
      save(closeUp.scaled(closeUp.size() * 2, Qt::KeepAspectRatio, Qt::FastTransformation),
           "chat-menu-" + tag + "-close-up.png");
      form->hide();
    }
  }
}

}  // namespace tarnel::lab
