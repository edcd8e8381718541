/*
 * Fills a club server with sample members and then photographs the account window for the shots
 * command. AccountShots first sends each member in kMembers to the server through one
 * AccountClient: an account, a game record and a profile, plus an optional portrait JPEG in a
 * local folder. For English, Russian and German, logged out and then logged in, it opens TFAcc1
 * and steps through its tab pages. Each page's grab goes to `save` under a name built from
 * language code, state and page number. Settle pumps Qt events between steps so widgets have
 * painted before each grab.
 */
#include "account_shots.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QListView>
#include <QPainter>
#include <QTabWidget>
#include <chrono>
#include <fstream>

#include "club/club_addresses.h"
#include "core/cp1251.h"
#include "online/countries.h"
#include "online/http_club_transport.h"
#include "online/online_account.h"
#include "online/windows/t_f_acc1.h"
#include "platform/file_system.h"
#include "platform/picture_codecs.h"
#include "ui/messages/user_messages.h"
#include "ui/words/word_table.h"

namespace tarnel::lab {
namespace {

namespace fs = std::filesystem;

// Keeps processing Qt events until `ms` milliseconds have passed, in slices of at most 10 ms, so
// layout, painting and popups catch up before a grab.
void Settle(int ms) {
  const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
  while (std::chrono::steady_clock::now() < until)
    QApplication::processEvents(QEventLoop::AllEvents, 10);
}

// One sample member; City is UTF-8 here and converted to cp1251 before it is sent.
struct SampleMember {
  const char* Nick;
  const char* City;  // UTF-8
  const char* Country;
  char Sex;
  double Rating;
  QColor Photo;  // no photo when invalid
};
const SampleMember kMembers[] = {
    {"Vera", "Москва", "1-001", 'W', 152.35, QColor(200, 120, 90)},
    {"Boris", "Kyiv", "1-046", 'M', 98.5, QColor(90, 120, 200)},
    {"Hanna", "Hamburg", "1-016", 'W', 41.05, QColor()},
    {"Pedro", "Rio", "4-003", 'M', -12.75, QColor()},
    {"Kim", "Seoul", "2-040", 'M', -640.1, QColor()},
};

// A portrait in a member's colour: a plain head and shoulders on a light ground.
std::string Portrait(QColor colour) {
  QImage image(200, 250, QImage::Format_ARGB32);
  image.fill(colour.lighter(170));
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(Qt::NoPen);
  p.setBrush(colour);
  // The 160-high body ellipse starts at y 170 and would end at 330, past the 250-pixel image, so
  // only its top shows as shoulders.
  p.drawEllipse(QRectF(20, 170, 160, 160));
  p.setBrush(QColor(245, 210, 180));
  p.drawEllipse(QRectF(60, 50, 80, 100));
  p.end();
  Picture picture(200, 250, 0, ColourType::Rgb);
  // Copies each of the 200×250 pixels into the codec's Picture, OR-ing 0xFF000000 so every pixel
  // is fully opaque before JPEG encoding.
  for (int y = 0; y < 250; ++y)
    for (int x = 0; x < 200; ++x)
      picture.At(x, y) = image.pixel(x, y) | 0xFF000000u;
  const Bytes jpeg = EncodeJpeg(picture);
  return std::string(jpeg.begin(), jpeg.end());
}

// The members of the sample club, with game records and profiles (already there: kept).
void MakeMembers(AccountClient& client, const fs::path& photoFolder) {
  for (const SampleMember& m : kMembers) {
    TQelUser u;
    u.Nick = m.Nick;
    u.Pw = "secret";
    // Text fields go to the server in cp1251.
    u.City = Utf8ToCp1251(m.City);
    u.Country2 = m.Country;
    // A country code that CountryShortName cannot resolve gets "Unknown" as its name.
    u.Country1 = CountryShortName(m.Country).value_or("Unknown");
    u.Sex = m.Sex;
    u.EMail = "member@example.org";
    u.DateR = "14.03.2024";
    u.R01 = u.R02 = u.R03 = "xxx";
    client.CreateAccount(u);
    TQelGame game;
    game.Kon = 27;
    game.Best = 1240;
    game.Sessions = 1;
    game.KonL = 7;
    game.Score = 310;
    game.Rating = m.Rating;
    // Uses the same nick and password the account was just created with; members differ here only
    // in Rating.
    client.WriteGameRecord(m.Nick, "secret", game);
    TInfo14 info;
    info.Name1 = m.Nick;
    info.Name2 = "Nikolaeva";
    info.About = Utf8ToCp1251("Играю по вечерам, люблю длинные партии");
    info.Telephone = "+7 900 123-45-67";
    info.EMailO = "vera@example.org";
    info.WebSite = "vera.example.org";
    info.Skype = "vera.plays";
    info.VK = "vk.com/vera";
    info.Telegram = "@vera_cards";
    info.YouTube = "youtube.com/@vera";
    client.SaveProfile(m.Nick, info);
    // A portrait is written only when a photo folder was given and the member has a valid colour;
    // create_directories does nothing when the folder already exists.
    if (!photoFolder.empty() && m.Photo.isValid()) {
      fs::create_directories(photoFolder);
      std::ofstream(photoFolder / (std::string(m.Nick) + ".jpg"), std::ios::binary)
          << Portrait(m.Photo);
    }
  }
}

// The dialog with its open country list drawn where the list lies.
QPixmap WithPicker(TFAcc1& window) {
  QComboBox* list = window.CountryBox();
  list->showPopup();
  Settle(80);
  QPixmap shot = window.grab();
  // The open list is its own top-level window, so window.grab() leaves it out; it is grabbed
  // separately and painted at its position mapped from screen to window coordinates.
  QWidget* popup = list->view()->window();
  if (popup && popup->isVisible()) {
    QPainter p(&shot);
    p.drawPixmap(window.mapFromGlobal(popup->mapToGlobal(QPoint(0, 0))), popup->grab());
  }
  // Closes the list again, so the picker does not stay open after this shot.
  list->hidePopup();
  return shot;
}

}  // namespace

void AccountShots(const fs::path& programFolder, const std::string& clubUrl,
                  const fs::path& photoFolder,
                  const std::function<void(const QPixmap&, const std::string&)>& save) {
  // One transport and client serve both the member setup and every window below.
  const ClubAddresses addresses = ClubAddressesFor(clubUrl);
  HttpClubTransport transport;
  AccountClient client(transport, addresses);
  MakeMembers(client, photoFolder);
  PosixFileSystem files;
  RecordedMessages messages;
  const std::pair<int, const char*> languages[] = {
      {kEnglish, "en"}, {kRussian, "ru"}, {kGerman, "de"}};
  for (const auto& [language, code] : languages) {
    AccountWindowContext context;
    context.LanguageIndex = language;
    context.Locator = ResourceLocator{programFolder};
    context.Files = &files;
    context.ProgramFolder = programFolder;
    context.Messages = &messages;
    for (const bool loggedIn : {false, true}) {
      OnlineAccount account;
      account.RatedPlayAllowed = true;
      if (loggedIn) {
        TypeNick(account, "Vera");
        TypePassword(account, "secret");
        // When logging in fails, the logged-in pictures for this language are skipped, not taken
        // in the logged-out state.
        if (!LogIn(account, client)) continue;
      }
      OpenAccountWindow(account, client);
      TFAcc1 window(account, client, context);
      window.show();
      Settle(60);
      // For example Russian and logged in gives "ru-in", so pages are saved as
      // "account-ru-in-page1.png" onward, numbered from 1.
      const std::string tag = std::string(code) + (loggedIn ? "-in" : "-out");
      for (int page = 0; page < window.Pages()->count(); ++page) {
        window.Pages()->setCurrentIndex(page);
        Settle(40);
        save(window.grab(), "account-" + tag + "-page" + std::to_string(page + 1) + ".png");
      }
      // Returns to the first page before the picker shot; the picker is photographed only when
      // logged out.
      window.Pages()->setCurrentIndex(0);
      if (!loggedIn) save(WithPicker(window), "account-" + tag + "-country-picker.png");
    }
  }
}

}  // namespace tarnel::lab
