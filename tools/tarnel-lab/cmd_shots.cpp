// shots: pictures of every window the program has, in several window modes and languages, for
// people to look at. Runs on Qt's offscreen platform from a throw-away copy of the program folder.
#include <stdlib.h>

#include <QApplication>
#include <QComboBox>
#include <QEnterEvent>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <filesystem>
#include <functional>
#include <memory>
#include <ostream>
#include <span>

#include "account_shots.h"
#include "analysis_shots.h"
#include "app/account_seat.h"
#include "app/game_table.h"
#include "app/network_game.h"
#include "app/t_form1.h"
#include "board_shots.h"
#include "chat_shots.h"
#include "command.h"
#include "core/cp1251.h"
#include "keyboard_shots.h"
#include "lab_application.h"
#include "lab_window.h"
#include "net/local_addresses.h"
#include "net/t_form_password.h"
#include "net/t_form_wait.h"
#include "online/account_client.h"
#include "online/club_connection.h"
#include "online/countries.h"
#include "online/online_account.h"
#include "online/windows/stat_indicator.h"
#include "online/windows/t_f_acc2.h"
#include "online/windows/t_f_stat.h"
#include "platform/file_system.h"
#include "platform/picture_codecs.h"
#include "platform/resource_library.h"
#include "platform/sound_cues.h"
#include "radio_shots.h"
#include "recording_shots.h"
#include "records/club_file.h"
#include "records/history_file.h"
#include "records/local_time.h"
#include "records/t_f_history.h"
#include "records/t_form_end_game.h"
#include "records/t_form_top_ten.h"
#include "tournament_shots.h"
#include "ui/button/t_qel_cards_button.h"
#include "ui/flights/card_flight.h"
#include "ui/flights/t_form_speed.h"
#include "ui/messages/user_messages.h"
#include "ui/options/t_form_options.h"
#include "ui/painting/picture_box.h"
#include "ui/painting/program_fonts.h"
#include "ui/pictures/country_flags.h"
#include "ui/pictures/picture_image.h"
#include "ui/pictures/picture_names.h"
#include "ui/scoring/t_form_count.h"
#include "ui/settings/settings.h"
#include "ui/words/word_table.h"

namespace tarnel::lab {
namespace {

namespace fs = std::filesystem;

// A sample club so the member list shows real rows.
std::string SampleClub() {
  ClubLines lines = ParseClubFile(NewClubFile("001")).Lines;
  struct Member {
    const char* Name;
    double Rating;
    long long Games, Score;
  };
  const Member members[] = {
      {"Anna", 24.5, 47, 730}, {"Boris Alexandrovich", 11.25, 12, 180}, {"Carla", -3.5, 6, -60}};
  for (int i = 0; i < 3; ++i) {
    std::string name = members[i].Name;
    name.resize(kNameLength, ' ');
    lines[i] = BuildMemberLine(name, members[i].Rating, members[i].Games, members[i].Score,
                               EncodePassword("1"));
  }
  UpdateClubChecksum(lines);
  return SerializeClubFile(lines);
}

// A program folder with these settings, the sample club and an empty network club.
void WriteProgramFiles(FileSystem& files, const fs::path& folder, const Settings& settings) {
  files.ReplaceFile(folder / SettingsFileName, SettingsFileBytes(settings));
  files.ReplaceFile(folder / kClubFileName, SampleClub());
  files.ReplaceFile(folder / kNetClubFileName, NewClubFile("001"));
}

// The user's click on the first card of the hand the rules allow. False when none is allowed.
bool PlayFirstLegalCard(TForm1& form) {
  GameTable& table = form.Table();
  const int n = table.State().CardCount[kSeatMe];
  const std::vector<int> xs =
      HandPositions(table.HandBox(kSeatMe)->width(), n, form.Pictures().Size().CardWidth);
  for (int p = 1; p <= n; ++p)
    if (table.Driver().CanPlayAt(p)) {
      table.HandMouseUp(xs[p - 1] + (p < n ? 2 : 20), false);
      return true;
    }
  return false;
}

// One step of a game as a user and the computer would take it. False when nothing could move.
bool Step(TForm1& form) {
  GameTable& table = form.Table();
  const TTableState& state = table.State();
  if (table.Button7()->isEnabled()) {
    table.Button7Click();
    return true;
  }
  if (state.TurnState == kTurnSeat1) {
    form.Timer1Timer();
    return true;
  }
  if (state.TurnState != kTurnSeat2) return false;
  return PlayFirstLegalCard(form);
}

void Spin(int ms) {
  const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
  while (std::chrono::steady_clock::now() < until)
    QApplication::processEvents(QEventLoop::AllEvents, 10);
}

// Every button style in both looks, and the other heights, in each state: normal, hovered,
// pressed, disabled, focused. Each cell is its own window so each can hold the focus.
QPixmap ButtonSheet(const fs::path& programFolder) {
  ButtonSkinCache skins(programFolder);
  struct Row {
    TColorSB Style;
    bool Nata;
    int Height;
  };
  std::vector<Row> rows;
  for (bool nata : {false, true}) {
    for (int s = 0; s < kColorSBCount; ++s)
      rows.push_back({static_cast<TColorSB>(s), nata, 30});
    for (int h : {40, 45, 60})
      rows.push_back({TColorSB::DRed, nata, h});
  }
  const int cellW = 150, cellH = 70, states = 5;
  QImage sheet(cellW * states, cellH * static_cast<int>(rows.size()), QImage::Format_RGB32);
  sheet.fill(QColor(160, 160, 160));
  QPainter p(&sheet);
  const char* names[] = {"normal", "hover", "pressed", "disabled", "focused"};
  for (std::size_t r = 0; r < rows.size(); ++r) {
    for (int state = 0; state < states; ++state) {
      QWidget host;
      host.resize(cellW, cellH);
      host.setAutoFillBackground(true);
      QPalette palette = host.palette();
      palette.setColor(QPalette::Window, QColor(160, 160, 160));
      host.setPalette(palette);
      TQelCardsButton button(&host, &skins);
      button.setText(QString::fromLatin1(names[state]));
      button.setGeometry(20, 10, 110, rows[r].Height);
      button.SetColorSB(rows[r].Style);
      button.SetNata(rows[r].Nata);
      button.SetFontColor(rows[r].Style == TColorSB::DCards ? QColor(200, 175, 50) : Qt::white);
      button.SetLightFont(true);
      button.SetGrayDis(true);
      button.setFocusPolicy(state == 4 ? Qt::StrongFocus : Qt::NoFocus);
      host.show();
      if (state == 1) {
        QEnterEvent enter(QPointF(5, 5), QPointF(25, 15), QPointF(25, 15));
        QApplication::sendEvent(&button, &enter);
      }
      if (state == 2) button.setDown(true);
      if (state == 3) button.setEnabled(false);
      if (state == 4) {
        QApplication::setActiveWindow(&host);
        button.setFocus();
      }
      Spin(5);
      p.drawPixmap(state * cellW, static_cast<int>(r) * cellH, host.grab());
    }
  }
  return QPixmap::fromImage(sheet);
}

// Every country's flag as the lists show it, at its own size and magnified, with its country
// code and name: one column per region.
QPixmap FlagSheet(const fs::path& programFolder) {
  const ResourceLocator locator{programFolder};
  const int cellW = 210, cellH = 30, magnified = 2;
  int rows = 0;
  for (int region = 1; region <= kRegionCount; ++region)
    rows = std::max(rows, static_cast<int>(RegionCountries(region).size()));
  QImage sheet(cellW * kRegionCount, cellH * rows, QImage::Format_RGB32);
  sheet.fill(Qt::white);
  QPainter p(&sheet);
  QFont font = p.font();
  font.setPixelSize(11);
  p.setFont(font);
  for (int region = 1; region <= kRegionCount; ++region) {
    const std::span<const Country> countries = RegionCountries(region);
    for (int index = 0; index < static_cast<int>(countries.size()); ++index) {
      const QPoint cell((region - 1) * cellW, index * cellH);
      if (index % 2) p.fillRect(QRect(cell, QSize(cellW, cellH)), QColor(240, 240, 240));
      const QImage flag = CountryFlag(locator, region, index);
      p.drawImage(cell + QPoint(4, (cellH - kFlagHeight) / 2), flag);
      p.drawImage(QRect(cell + QPoint(24, (cellH - kFlagHeight * magnified) / 2),
                        QSize(kFlagWidth, kFlagHeight) * magnified),
                  flag);
      const std::string label =
          *CountryCode({region, index}) + "  " + countries[static_cast<std::size_t>(index)].English;
      p.setPen(Qt::black);
      p.drawText(QRect(cell + QPoint(58, 0), QSize(cellW - 60, cellH)),
                 Qt::AlignVCenter | Qt::AlignLeft, QString::fromStdString(label));
    }
  }
  return QPixmap::fromImage(sheet);
}

// One step of a network game on one of its two tables: the round button, or the user's card.
bool NetStep(TForm1& form) {
  GameTable& table = form.Table();
  const TTableState& state = table.State();
  if (!table.Driver().GameActive()) return false;
  if (table.Button7()->isEnabled()) {
    table.Button7Click();
    return true;
  }
  if (state.TurnState != kTurnSeat2 || state.RoundPhase != kPhasePlaying) return false;
  return PlayFirstLegalCard(form);
}

void Chat(TForm1& form, const char* text) {
  form.Table().ChatInput()->setText(QString::fromUtf8(text));
  form.Table().ChatSend()->click();
  Spin(40);
}

// Two windows of this process play each other over loopback, the one as server and the other as
// client, each from its own program folder: the player dialog's network section on both sides,
// the wait dialogs, and both tables with chat lines after a few tricks.
void NetworkShots(const fs::path& source, int mode, FileSystem& files, UserMessages& messages,
                  SoundCues& cues,
                  const std::function<void(const QPixmap&, const std::string&)>& save) {
  const std::string tag = "-en-mode" + std::to_string(mode);
  std::vector<fs::path> folders;
  for (const char* side : {"server", "client"}) {
    std::string pattern =
        (fs::temp_directory_path() / (std::string("tarnel-net-") + side + "-XXXXXX")).string();
    if (::mkdtemp(pattern.data()) == nullptr) return;
    folders.emplace_back(pattern);
    fs::copy_file(source / kBuiltinLibrary, folders.back() / kBuiltinLibrary);
    Settings settings;
    settings.NetworkMode = true;
    settings.WindowMode = mode;
    settings.FlyCards = false;
    settings.ServerPort = "0";  // the server takes any free port; the client is told it
    files.ReplaceFile(folders.back() / SettingsFileName, SettingsFileBytes(settings));
    files.ReplaceFile(folders.back() / kClubFileName, NewClubFile("001"));
    files.ReplaceFile(folders.back() / kNetClubFileName, NewClubFile("001"));
  }
  std::unique_ptr<TForm1> server, client;
  auto open = [&](const fs::path& folder, bool isServer) {
    ProgramServices services = LabServices(folder, files, messages, cues);
    services.RunPlayerDialog = [&, isServer](const PlayerDialogInput& input,
                                             std::optional<std::string>& typed) {
      TForm1& form = isServer ? *server : *client;
      NetworkSectionHooks hooks = form.NetworkHooks();
      hooks.ExternalAddress = [] { return std::string(); };  // no club server in the shots
      TFormPassword dialog(input, kEnglish, messages, nullptr, hooks, &form);
      dialog.show();
      dialog.NameField()->setText(isServer ? QStringLiteral("Olga") : QStringLiteral("Vera"));
      dialog.PasswordField()->setText(QStringLiteral("1"));
      dialog.RepeatField()->setText(QStringLiteral("1"));
      if (!isServer) {
        dialog.ClientChoice()->click();
        dialog.AddressButton()->click();
      }
      Spin(60);
      save(dialog.grab(),
           std::string("player-network-") + (isServer ? "server" : "client") + tag + ".png");
      dialog.OkButton()->click();
      typed = dialog.TypedName();
      return dialog.result() == QDialog::Accepted
                 ? std::optional<Admission>(dialog.Verdict().Admitted)
                 : std::nullopt;
    };
    services.RunDialog = [&, isServer](QDialog& dialog) {
      auto* wait = dynamic_cast<TFormWait*>(&dialog);
      dialog.show();
      Spin(60);
      if (!wait) {
        dialog.close();
        return dialog.result();
      }
      if (isServer) {
        save(dialog.grab(), "wait-server" + tag + ".png");
        // The client comes to this server's port.
        client->Session().settings.ServerAddress = "127.0.0.1";
        client->Session().settings.ServerPort = std::to_string(server->Network().ListeningPort());
        client->Button6Click();
        for (int i = 0; i < 100 && !wait->OkButton()->isEnabled(); ++i)
          Spin(20);
        save(dialog.grab(), "wait-server-greeted" + tag + ".png");
        // The client, greeted, waits on its table for the first deal.
        Spin(60);
        save(client->grab(), "net-table-client-waiting" + tag + ".png");
        wait->OkButton()->click();
      } else {
        save(dialog.grab(), "wait-client" + tag + ".png");
        for (int i = 0; i < 100 && dialog.isVisible(); ++i)
          Spin(20);
      }
      if (dialog.isVisible()) dialog.reject();
      return dialog.result();
    };
    auto form = std::make_unique<TForm1>(services);
    form->show();
    Spin(120);
    form->LeaveTitle();
    Spin(60);
    form->Table().OpenScoreDialog = [](const TCount&) {};
    return form;
  };
  server = open(folders[0], true);
  client = open(folders[1], false);
  server->Button6Click();
  Spin(200);
  if (client->Table().Driver().GameActive() && server->Table().Driver().GameActive()) {
    Chat(*server, "Hi Vera!");
    Chat(*client, "Hello, Olga");
    // A few tricks, then more chat: a line too wide for the box is cut and ends in "...".
    int tricks = 0;
    for (int i = 0; i < 400 && tricks < 3; ++i) {
      const int before =
          server->Table().State().CardsTaken[1] + server->Table().State().CardsTaken[2];
      bool moved = NetStep(*server);
      Spin(10);
      moved = NetStep(*client) || moved;
      Spin(10);
      const int after =
          server->Table().State().CardsTaken[1] + server->Table().State().CardsTaken[2];
      if (after > before) ++tricks;
      if (!moved) Spin(20);
    }
    Chat(*server, "good luck :)");
    Chat(*client, "WWWWWWWWWWWWWWW");
    Chat(*server, "and a fifth one");
    // Stop with the server's card on the table if it leads.
    if (server->Table().State().TurnState == kTurnSeat2) NetStep(*server);
    Spin(100);
    save(server->grab(), "net-table-server" + tag + ".png");
    save(client->grab(), "net-table-client" + tag + ".png");
  }
  client.reset();
  server.reset();
  std::error_code ec;
  for (const fs::path& folder : folders)
    fs::remove_all(folder, ec);
}

// The top ten, the history with records of every kind and the three verdicts, in a gray and the
// purple design, in English and Russian. The folder holds the design library.
void RecordsWindowShots(const fs::path& folder, FileSystem& files,
                        const std::function<void(const QPixmap&, const std::string&)>& save) {
  const std::pair<std::string, HistoryKind> games[] = {
      {"Vera", HistoryKind::Local},
      {JoinHistoryNames("Vera", "Boris"), HistoryKind::Network},
      {"Vera", HistoryKind::Account},
      {JoinHistoryNames("Vera", "Tournament guest"), HistoryKind::Tournament},
      {"Anna", HistoryKind::Local}};
  std::error_code ec;
  fs::remove_all(folder / kHistoryFolder, ec);
  for (int i = 0; i < 2; ++i) {
    for (std::size_t g = 0; g < std::size(games); ++g) {
      const HisStr record{games[g].first, 1,
                          static_cast<std::int32_t>(g % 2 ? -120 : 230) * (i + 1),
                          1.5 * static_cast<double>(g) - 2.25, games[g].second};
      const LocalTime when{2026, 12, 1 + i, 9 + static_cast<int>(g), 5 * static_cast<int>(g), 0};
      WriteHistory(files, folder, std::span(&record, 1), when, kDefaultShortDateFormat,
                   HistoryLimits{6, 9999});
    }
  }
  const std::optional<ClubLines> club = ParseClubFile(SampleClub()).Lines;
  for (const auto& [language, code] : {std::pair{kEnglish, "en"}, std::pair{kRussian, "ru"}}) {
    for (const int design : {2, 3, 1, 4}) {
      // Every gray design in English; the aristocratic and the purple one in Russian.
      if (language != kEnglish && (design == 1 || design == 3)) continue;
      Settings settings;
      settings.LanguageIndex = static_cast<std::uint8_t>(language);
      settings.AnimationsOn = false;
      settings.DialogDesign = design == 4 ? 2 : design;
      settings.PurpleDialogs = design == 4;
      const std::string tag = std::string(code) + "-design" + std::to_string(design);
      TFormTopTen topTen(club, settings, ResourceLocator{folder});
      topTen.show();
      Spin(60);
      save(topTen.grab(), "top-ten-" + tag + ".png");
      int selected = 0;
      TFHistory history(files, folder, settings, selected, ResourceLocator{folder});
      history.show();
      Spin(60);
      save(history.grab(), "history-" + tag + ".png");
      for (int place : {1, 4, 0}) {
        TFormEndGame verdict(MakeVerdict(place, 1230, VerdictPlay::LocalNotLoggedIn), settings,
                             ResourceLocator{folder});
        verdict.show();
        Spin(60);
        save(verdict.grab(), "verdict-" + tag + "-place" + std::to_string(place) + ".png");
      }
    }
  }
}

// The main menu in the new button look on the large windows, where the club's first three
// members wear their medals.
// The main menu's account indicator in its three states (not logged in, logged in, rated play),
// in the small and a large window, with its hint's text in the file name's language.
void AccountIndicatorShots(const fs::path& folder, FileSystem& files, UserMessages& messages,
                           SoundCues& cues,
                           const std::function<void(const QPixmap&, const std::string&)>& save) {
  for (int mode : {1, 5}) {
    Settings settings;
    settings.WindowMode = mode;
    WriteProgramFiles(files, folder, settings);
    auto form = OpenLabWindow(folder, files, messages, cues);
    Spin(120);
    form->LeaveTitle();
    Spin(120);
    for (int state = 1; state <= 3; ++state) {
      form->Session().online.AccountState = state;
      form->Account().DrawIndicator();
      PictureBox& indicator = form->Account().Indicator();
      const QRect around = indicator.geometry().adjusted(-60, -40, 60, 20) & form->rect();
      save(form->grab(around), "menu-account-indicator-" + std::to_string(state) + "-mode" +
                                   std::to_string(mode) + ".png");
    }
    save(form->grab(), "menu-account-indicator-mode" + std::to_string(mode) + ".png");
    form->hide();
  }
}

void MenuMedalShots(const fs::path& folder, FileSystem& files, UserMessages& messages,
                    SoundCues& cues,
                    const std::function<void(const QPixmap&, const std::string&)>& save) {
  for (int mode : {4, 5}) {
    Settings settings;
    settings.WindowMode = mode;
    settings.NewButtons = true;
    WriteProgramFiles(files, folder, settings);
    auto form = OpenLabWindow(folder, files, messages, cues);
    Spin(120);
    form->LeaveTitle();
    Spin(120);
    save(form->grab(), "menu-medals-en-mode" + std::to_string(mode) + ".png");
    form->hide();
  }
}

// The options dialog's first tab in the concise and the ribbon design, whose headers the other
// shots leave out.
void OptionsHeaderShots(const fs::path& folder, FileSystem& files, UserMessages& messages,
                        SoundCues& cues,
                        const std::function<void(const QPixmap&, const std::string&)>& save) {
  for (int design : {1, 3}) {
    Settings settings;
    settings.DialogDesign = design;
    WriteProgramFiles(files, folder, settings);
    const std::string name = "options-en-design" + std::to_string(design) + "-tab1.png";
    auto form = OpenLabWindow(folder, files, messages, cues, [&](QDialog& dialog) {
      auto& options = static_cast<TFormOptions&>(dialog);
      options.show();
      options.PageControl1()->setCurrentIndex(0);
      Spin(60);
      save(options.grab(), name);
      options.close();
    });
    Spin(120);
    form->LeaveTitle();
    Spin(120);
    form->Button10Click();
    form->hide();
  }
}

// A sample portrait for the editor's photo: a figure against a sky, drawn here.
std::string SamplePhoto() {
  QImage photo(kPhotoWidth, kPhotoHeight, QImage::Format_RGB32);
  QPainter p(&photo);
  p.setRenderHint(QPainter::Antialiasing);
  QLinearGradient sky(0, 0, 0, kPhotoHeight);
  sky.setColorAt(0, QColor(120, 180, 235));
  sky.setColorAt(1, QColor(235, 225, 190));
  p.fillRect(photo.rect(), sky);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(70, 110, 60));
  p.drawEllipse(QRectF(-60, 190, 320, 140));
  p.setBrush(QColor(180, 60, 50));
  p.drawRoundedRect(QRectF(45, 175, 110, 100), 40, 40);
  p.setBrush(QColor(240, 200, 165));
  p.drawEllipse(QRectF(68, 70, 64, 80));
  p.setBrush(QColor(90, 60, 35));
  p.drawChord(QRectF(64, 62, 72, 60), 0, 180 * 16);
  p.end();
  const Bytes jpeg = EncodeJpeg(PictureFromImage(photo.convertToFormat(QImage::Format_ARGB32)));
  return std::string(jpeg.begin(), jpeg.end());
}

// The profile editor without a photo (a man, a woman) and with one, in English and Russian.
void ProfileEditorShots(const fs::path& source,
                        const std::function<void(const QPixmap&, const std::string&)>& save) {
  // Offline: the editor makes no request until a button is pressed, and the shots press none.
  ClubConnection club("");
  RecordedMessages messages;
  const std::string photo = SamplePhoto();
  for (const auto& [language, code] : {std::pair{kEnglish, "en"}, std::pair{kRussian, "ru"}}) {
    for (const char* kind : {"man", "woman", "photo"}) {
      OnlineAccount account;
      account.AccountState = kLoggedIn;
      TInfo14& info = account.CurrentUser.Info;
      if (std::string(kind) == "woman") {
        account.CurrentUser.Sex = 'W';
        info.Name1 = Utf8ToCp1251(language == kRussian ? "Вера" : "Vera");
        info.Name2 = Utf8ToCp1251(language == kRussian ? "Иванова" : "Ivanova");
        info.About =
            Utf8ToCp1251(language == kRussian ? "Люблю карты и шахматы" : "Cards and chess");
        info.Telegram = "@vera_plays";
      } else {
        info.Name1 = "Boris";
        info.About = "Two-handed games every evening";
        info.EMailO = "boris@example.org";
        info.WebSite = "https://example.org/boris";
        info.YouTube = "BorisPlays";
      }
      if (std::string(kind) == "photo") account.OwnPhoto = photo;
      AccountWindowContext context;
      context.LanguageIndex = language;
      context.Locator = ResourceLocator{source};
      context.Messages = &messages;
      TFAcc2 editor(account, club.Client(), context);
      editor.show();
      Spin(60);
      save(editor.grab(), std::string("profile-editor-") + code + "-" + kind + ".png");
    }
  }
}

// A program window in `language` and window `mode`, left on its main menu after `onTitle` has
// seen its title screen.
std::unique_ptr<TForm1> OpenMenu(const fs::path& folder, FileSystem& files, UserMessages& messages,
                                 SoundCues& cues, int language, int mode,
                                 const std::function<void(TForm1&)>& onTitle = {}) {
  Settings settings;
  settings.LanguageIndex = static_cast<std::uint8_t>(language);
  settings.WindowMode = mode;
  WriteProgramFiles(files, folder, settings);
  auto form = OpenLabWindow(folder, files, messages, cues);
  Spin(120);
  if (onTitle) onTitle(*form);
  form->LeaveTitle();
  Spin(120);
  return form;
}

// Answers the statistics read with sample counters and the board reads with a sample leader,
// so the statistics windows show filled lines without a club server.
class SampleStatTransport : public OfflineClubTransport {
 public:
  std::optional<std::string> PostFields(const std::string& address,
                                        std::string_view lines) override {
    if (address.find("stat") != std::string::npos)
      return "$48213 9120 1377 Vera 1234567 61210 8911240 7120350 20412 3310 0 0 0 0 0 0 0 *";
    if (lines == "gid=133") return "";  // an empty board
    return "$1 0 12840 Boris 1-001 Moscow M 5.7f # #*";
  }
  std::optional<std::string> PostText(const std::string&, std::string_view body) override {
    if (body == "label1=0") return "$4021";  // the member count
    return std::nullopt;
  }
};

// The "Statistics" window in the plain and the decorated look, read and not read, and the main
// window's indicator through its seven minutes, in English and Russian. The folder holds the
// design library.
void StatisticsShots(const fs::path& folder, FileSystem& files, UserMessages& messages,
                     SoundCues& cues,
                     const std::function<void(const QPixmap&, const std::string&)>& save) {
  SampleStatTransport sample;
  OfflineClubTransport offline;
  const ClubAddresses addresses = ClubAddressesFor("http://127.0.0.1:9");
  // The main window serves the dialogs' button skins from the program folder.
  ButtonSkinCache skins(folder);
  QWidget host;
  skins.ServeWindow(host);
  for (const auto& [language, code] : {std::pair{kEnglish, "en"}, std::pair{kRussian, "ru"}}) {
    for (const bool purple : {false, true}) {
      for (const bool connected : {true, false}) {
        Settings settings;
        settings.LanguageIndex = static_cast<std::uint8_t>(language);
        settings.AnimationsOn = false;
        settings.PurpleDialogs = purple;
        settings.Liked = !connected;
        StatisticsClient client(connected ? static_cast<ClubTransport&>(sample) : offline,
                                addresses, kGameNumber);
        TFStat stat(client, settings, ResourceLocator{folder}, {}, &host);
        stat.show();
        Spin(60);
        save(stat.grab(), std::string("statistics-") + code + (purple ? "-decorated" : "-plain") +
                              (connected ? "" : "-no-connect") + ".png");
      }
    }
    // The indicator has no window of its own: a sheet of its figures with their hints.
    QPixmap sheet(760, 2 * 7 * 70 + 10);
    sheet.fill(QColor(30, 90, 40));
    QPainter p(&sheet);
    p.setPen(Qt::white);
    p.setFont(PixelFont("Arial", 14));
    for (int row = 0; row < 14; ++row) {
      const bool connected = row < 7;
      ClubTransport& wire = connected ? static_cast<ClubTransport&>(sample) : offline;
      StatisticsClient client(wire, addresses, kGameNumber);
      AccountClient members(wire, addresses);
      TStatIndicator indicator(ResourceLocator{folder}, language, [&](int figure) {
        return ReadIndicatorFigure(client, figure, [&] { return members.CountMembers(); });
      });
      indicator.ShowMinute(row % 7);
      const int y = 10 + row * 70;
      p.drawImage(10, y, indicator.Surface());
      p.drawText(140, y + 36, "minute " + QString::number(row % 7) + ": " + indicator.Hint());
    }
    p.end();
    save(sheet, std::string("statistics-indicator-") + code + ".png");
    // The main menu: the small window has no indicator, the large one shows it left of "New
    // Player" (offline here, so in its failed form).
    for (int mode : {1, 5}) {
      auto form = OpenMenu(folder, files, messages, cues, language, mode);
      save(form->grab(),
           std::string("statistics-menu-") + code + "-mode" + std::to_string(mode) + ".png");
      form->hide();
    }
  }
}

int RunShots(const Args& args, std::ostream& out, std::ostream& err) {
  const fs::path outFolder = Positional(args, 0, "an output folder");
  const fs::path source = ProgramFolderOf(args);
  if (!fs::exists(source / kBuiltinLibrary)) {
    err << "tarnel-lab shots: no " << kBuiltinLibrary << " in " << source.string() << "\n";
    return 2;
  }
  std::error_code ec;
  fs::create_directories(outFolder, ec);
  std::string pattern = (fs::temp_directory_path() / "tarnel-shots-XXXXXX").string();
  if (::mkdtemp(pattern.data()) == nullptr) {
    err << "tarnel-lab shots: cannot make a temporary folder\n";
    return 2;
  }
  const fs::path folder = pattern;
  fs::copy_file(source / kBuiltinLibrary, folder / kBuiltinLibrary);

  const auto app = OpenLabApplication();
  QApplication::setApplicationDisplayName(QStringLiteral("Tarnel"));
  MapProgramFonts();

  PosixFileSystem files;
  RecordedMessages messages;
  SilentSoundCues cues;
  int written = 0;
  auto save = [&](const QPixmap& pixmap, const std::string& file) {
    const fs::path path = outFolder / file;
    if (pixmap.save(QString::fromStdString(path.string()), "PNG")) {
      out << path.string() << "\n";
      ++written;
    } else {
      err << "tarnel-lab shots: cannot write " << path.string() << "\n";
    }
  };

  if (FindFlag(args, "--flags-only")) {
    save(FlagSheet(folder), "country-flags.png");
    fs::remove_all(folder, ec);
    return written > 0 ? 0 : 1;
  }
  if (FindFlag(args, "--indicator-only")) {
    AccountIndicatorShots(folder, files, messages, cues, save);
    fs::remove_all(folder, ec);
    return written > 0 ? 0 : 1;
  }
  // Without a club server of its own the account window shows its "No Connect" pages.
  const std::string clubUrl = FlagValue(args, "--club-url", "http://127.0.0.1:9");
  const fs::path clubPhotos = FlagValue(args, "--club-photos", "");
  if (FindFlag(args, "--account-only")) {
    AccountShots(folder, clubUrl, clubPhotos, save);
    fs::remove_all(folder, ec);
    return written > 0 ? 0 : 1;
  }
  if (FindFlag(args, "--profile-only")) {
    ProfileEditorShots(source, save);
    fs::remove_all(folder, ec);
    return written > 0 ? 0 : 1;
  }
  if (FindFlag(args, "--network-only")) {
    for (int mode : {1, 3})
      NetworkShots(source, mode, files, messages, cues, save);
    fs::remove_all(folder, ec);
    return written > 0 ? 0 : 1;
  }
  if (FindFlag(args, "--radio-only")) {
    RadioShots(source, folder, save);
    fs::remove_all(folder, ec);
    return written > 0 ? 0 : 1;
  }
  if (FindFlag(args, "--keyboard-only")) {
    KeyboardShots(folder, files, messages, cues, save);
    fs::remove_all(folder, ec);
    return written > 0 ? 0 : 1;
  }
  if (FindFlag(args, "--gif-only")) {
    RecordingShots(folder, files, messages, cues, save);
    fs::remove_all(folder, ec);
    return written > 0 ? 0 : 1;
  }
  if (FindFlag(args, "--chat-only")) {
    if (fs::exists(source / kGraphicsLibrary))
      fs::copy_file(source / kGraphicsLibrary, folder / kGraphicsLibrary, ec);
    ChatShots(folder, files, messages, cues, save);
    fs::remove_all(folder, ec);
    return written > 0 ? 0 : 1;
  }
  if (FindFlag(args, "--tournament-only")) {
    if (fs::exists(source / kGraphicsLibrary))
      fs::copy_file(source / kGraphicsLibrary, folder / kGraphicsLibrary, ec);
    TournamentShots(folder, files, messages, cues, save);
    fs::remove_all(folder, ec);
    return written > 0 ? 0 : 1;
  }
  if (FindFlag(args, "--statistics-only")) {
    if (fs::exists(source / kGraphicsLibrary))
      fs::copy_file(source / kGraphicsLibrary, folder / kGraphicsLibrary, ec);
    StatisticsShots(folder, files, messages, cues, save);
    fs::remove_all(folder, ec);
    return written > 0 ? 0 : 1;
  }
  if (FindFlag(args, "--analysis-only")) {
    AnalysisShots(folder, save);
    fs::remove_all(folder, ec);
    return written > 0 ? 0 : 1;
  }
  if (FindFlag(args, "--boards-only")) {
    if (fs::exists(source / kGraphicsLibrary))
      fs::copy_file(source / kGraphicsLibrary, folder / kGraphicsLibrary, ec);
    BoardShots(folder, save);
    fs::remove_all(folder, ec);
    return written > 0 ? 0 : 1;
  }
  save(ButtonSheet(folder), "buttons.png");
  save(FlagSheet(folder), "country-flags.png");

  const std::pair<int, const char*> languages[] = {
      {kEnglish, "en"}, {kRussian, "ru"}, {kChinese, "zh"}, {kFrench, "fr"}, {kJapanese, "ja"}};
  for (const auto& [language, code] : languages) {
    for (int mode : {1, 3, 5}) {
      auto form = OpenMenu(folder, files, messages, cues, language, mode, [&](TForm1& title) {
        if (mode == 1) save(title.grab(), std::string("title-") + code + ".png");
      });
      save(form->grab(), std::string("menu-") + code + "-mode" + std::to_string(mode) + ".png");
      // A round in progress, the end of a round and the end of a game, with both hand sizes
      // in English and the smaller one elsewhere.
      for (int hand : {6, 10}) {
        if (hand == 10 && language != kEnglish) continue;
        form->Session().settings.HandSizeOption = hand;
        const std::string tag =
            std::string(code) + "-mode" + std::to_string(mode) + "-hand" + std::to_string(hand);
        std::vector<TCount> counts;
        form->Table().OpenScoreDialog = [&](const TCount& count) { counts.push_back(count); };
        form->Button6Click();  // a new player, admitted by the lab's player dialog
        const TTableState& state = form->Table().State();
        if (language == kEnglish && hand == 6) {
          // One flight caught half-way: the computer's card on its way to the table.
          form->Session().settings.FlyCards = true;
          form->Session().settings.FlySpeed = 6;
          bool caught = false;
          form->Table().Flight().AfterStep = [&](int step, const QImage& shown) {
            if (step == 40 && !caught) {
              caught = true;
              save(QPixmap::fromImage(shown), "flight-" + tag + ".png");
            }
          };
          for (int i = 0; i < 6 && !caught && Step(*form); ++i) {
          }
          form->Table().Flight().AfterStep = nullptr;
          form->Session().settings.FlyCards = false;
        }
        for (int i = 0; i < 9 && Step(*form); ++i) {
        }
        // Stop with a card of each seat on the table when the trick is open.
        save(form->grab(), "table-" + tag + ".png");
        for (int i = 0; i < 2000 && state.TurnState != 5 && state.TurnState != 6 && Step(*form);
             ++i) {
        }
        save(form->grab(), "round-end-" + tag + ".png");
        for (int i = 0; i < 5000 && !state.GameOver && Step(*form); ++i) {
        }
        if (form->Table().Button7()->isEnabled()) form->Table().Button7Click();
        Spin(30);
        save(form->grab(), "game-end-" + tag + ".png");
        if (!counts.empty() && hand == 6) {
          TFormCount count(counts.back(), QStringLiteral("Vera"), language, 1, CountEmblem::Local,
                           false, form->Locator());
          count.show();
          Spin(30);
          save(count.grab(), std::string("count-") + code + ".png");
        }
        form->Table().Button8Click();
        Spin(30);
      }
      form->hide();
    }
    const std::string line = ParseClubFile(SampleClub()).Lines[0];
    for (int slot : {1, 6}) {
      TFormPassword dialog({slot, false, false, line, "", "Vera", "Mr.X"}, language, messages,
                           nullptr);
      dialog.show();
      Spin(60);
      save(dialog.grab(),
           std::string("player-") + code + (slot == 6 ? "-new" : "-member") + ".png");
    }
    // The speed dialog in its four designs; the design library decides which can be drawn.
    for (int design : {1, 2, 3, 4}) {
      if (design != 2 && language != kEnglish) continue;
      Settings speedSettings;
      speedSettings.LanguageIndex = static_cast<std::uint8_t>(language);
      speedSettings.DialogDesign = design == 4 ? 2 : design;
      speedSettings.PurpleDialogs = design == 4;
      TFormSpeed speed(speedSettings, ResourceLocator{source});
      speed.show();
      Spin(60);
      save(speed.grab(),
           std::string("speed-") + code + "-design" + std::to_string(design) + ".png");
    }
  }
  // A client whose server does not answer: its wait dialog after the first second.
  {
    TFormWait wait(kClientRole, kEnglish, {[] { return true; }, {}});
    wait.show();
    wait.Timer1Timer();
    Spin(60);
    save(wait.grab(), "wait-client-no-games-en.png");
  }
  for (int mode : {1, 3})
    NetworkShots(source, mode, files, messages, cues, save);
  // The options dialog on every tab, gray and purple, in two languages, opened from the menu as
  // the player opens it; then the menu after the dialog changed window mode and language.
  if (fs::exists(source / kGraphicsLibrary))
    fs::copy_file(source / kGraphicsLibrary, folder / kGraphicsLibrary, ec);
  RecordsWindowShots(folder, files, save);
  AccountShots(folder, clubUrl, clubPhotos, save);
  StatisticsShots(folder, files, messages, cues, save);
  ChatShots(folder, files, messages, cues, save);
  BoardShots(folder, save);
  TournamentShots(folder, files, messages, cues, save);
  MenuMedalShots(folder, files, messages, cues, save);
  AccountIndicatorShots(folder, files, messages, cues, save);
  OptionsHeaderShots(folder, files, messages, cues, save);
  ProfileEditorShots(source, save);
  RadioShots(source, folder, save);
  AnalysisShots(folder, save);
  for (const auto& [language, code] : {std::pair{kEnglish, "en"}, std::pair{kRussian, "ru"}}) {
    for (const bool purple : {false, true}) {
      Settings settings;
      settings.LanguageIndex = static_cast<std::uint8_t>(language);
      settings.PurpleDialogs = purple;
      files.ReplaceFile(folder / SettingsFileName, SettingsFileBytes(settings));
      files.ReplaceFile(folder / kClubFileName, SampleClub());
      const std::string tag = std::string(code) + (purple ? "-purple" : "-gray");
      auto form = OpenLabWindow(folder, files, messages, cues, [&](QDialog& dialog) {
        auto& options = static_cast<TFormOptions&>(dialog);
        options.show();
        Spin(60);
        for (int tab = 0; tab < options.PageControl1()->count(); ++tab) {
          options.PageControl1()->setCurrentIndex(tab);
          Spin(30);
          save(options.grab(), "options-" + tag + "-tab" + std::to_string(tab + 1) + ".png");
        }
        if (!purple && language == kEnglish) {
          // Another window mode and Russian, chosen while the dialog is open.
          options.PageControl1()->setCurrentIndex(0);
          options.ComboBox("ComboBoxWSize")->setCurrentIndex(2);
          options.ComboBox("ComboBoxLan")->setCurrentIndex(kRussian);
          Spin(60);
          save(options.grab(), "options-" + tag + "-after-change.png");
        }
        options.PageControl1()->setCurrentIndex(0);
        options.close();
      });
      Spin(120);
      form->LeaveTitle();
      Spin(120);
      form->Button10Click();
      Spin(60);
      if (!purple && language == kEnglish) save(form->grab(), "menu-after-options-mode3-ru.png");
      form->hide();
    }
  }
  fs::remove_all(folder, ec);
  return written > 0 ? 0 : 1;
}

Registrar shots(
    "shots",
    "shots DIR [--program-folder F] [--network-only | --account-only | --flags-only |"
    " --indicator-only | --profile-only | --statistics-only | --radio-only | --gif-only |"
    " --chat-only | --boards-only | --tournament-only | --analysis-only] [--club-url URL]"
    " [--club-photos DIR]"
    "  pictures of every window (PNG)",
    RunShots);

}  // namespace
}  // namespace tarnel::lab
