// The real window in a network game against a tarnel-lab peer process over loopback TCP, in
// either role: the player dialog's network section, the wait dialog, a whole game clicked as a
// user would, what the history files of it, the peer leaving mid-game, and the face-up keys.
#include <gtest/gtest.h>

#include <algorithm>

#include <QDialog>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTcpServer>
#include <QTcpSocket>
#include <QUrl>

#include "analysis/game_log.h"
#include "analysis/game_replay.h"
#include "app/game_table.h"
#include "app/network_game.h"
#include "app/t_form1.h"
#include "app_test_support.h"
#include "net/peer_messages.h"
#include "net/t_form_password.h"
#include "net/t_form_wait.h"
#include "platform/file_system.h"
#include "platform/picture.h"
#include "platform/resource_library.h"
#include "platform/sound_cues.h"
#include "records/history_file.h"
#include "ui/layout/window_layout.h"
#include "ui/messages/user_messages.h"
#include "ui/painting/picture_box.h"
#include "ui/pictures/picture_image.h"
#include "ui/settings/settings.h"
#include "ui/words/qt_word.h"
#include "ui/words/word_rows.h"

namespace tarnel {
namespace {

using testing::ProgramFolder;

enum class Role { Server, Client };

// True when no pixel of the picture lets what lies under it show through.
bool Opaque(const QImage& picture) {
  const QImage argb = picture.convertToFormat(QImage::Format_ARGB32);
  for (int y = 0; y < argb.height(); ++y)
    for (int x = 0; x < argb.width(); ++x)
      if (qAlpha(argb.pixel(x, y)) != 255) return false;
  return true;
}

// A game total pair as the peer printed it: "game=1 me=A co=B".
struct PeerTotals {
  int Me = -1;
  int Co = -1;
};

class NetworkTable : public ::testing::Test {
 protected:
  void SetUp() override { testing::App(); }
  void TearDown() override {
    form.reset();
    if (peer.state() != QProcess::NotRunning) {
      peer.kill();
      peer.waitForFinished(5000);
    }
  }

  // A peer server for one game; its port, or 0 when it did not start.
  int StartPeerServer() {
    peer.start(QStringLiteral(TARNEL_LAB),
               QStringList{"peer", "--server", "0", "--games", "1", "--name", "Srv", "--seed", "7",
                           "--timeout", "20"} +
                   peerExtra);
    if (!peer.waitForStarted(5000)) return 0;
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < 10000 && !peerOut.contains('\n')) {
      peer.waitForReadyRead(200);
      peerOut += peer.readAllStandardOutput();
    }
    const int at = peerOut.indexOf("port=");
    return at < 0 ? 0 : peerOut.mid(at + 5).trimmed().split('\n').first().toInt();
  }

  void StartPeerClient(int port) {
    peer.start(QStringLiteral(TARNEL_LAB),
               QStringList{"peer", "--client", QStringLiteral("127.0.0.1:%1").arg(port), "--games",
                           "1", "--name", "Cli", "--timeout", "20"} +
                   peerExtra);
    ASSERT_TRUE(peer.waitForStarted(5000));
  }

  PeerTotals FinishedPeer() {
    // Already over, or over soon.
    EXPECT_TRUE(peer.state() == QProcess::NotRunning || peer.waitForFinished(10000));
    EXPECT_EQ(peer.exitCode(), 0) << peer.readAllStandardError().toStdString();
    peerOut += peer.readAllStandardOutput();
    const QRegularExpressionMatch m =
        QRegularExpression(QStringLiteral("game=1 me=(\\d+) co=(\\d+)")).match(peerOut);
    EXPECT_TRUE(m.hasMatch()) << peerOut.toStdString();
    if (!m.hasMatch()) return {};
    return {m.captured(1).toInt(), m.captured(2).toInt()};
  }

  // The window with the network option on. A server listens on any free port (0, which the
  // player dialog would refuse, so it is put in after the dialog's checks), and the wait dialog
  // then starts the peer client against it; a client connects to `port`.
  TForm1& Start(Role role, int port) {
    Settings settings;
    settings.NetworkMode = true;
    settings.FlyCards = false;  // the game's moves, not the flights, are what is tried here
    settings.ServerAddress = "127.0.0.1";
    if (role == Role::Client) settings.ServerPort = std::to_string(port);
    settings.LanguageIndex = language;
    settings.WindowMode = windowMode;
    folder.Write(SettingsFileName, SettingsFileBytes(settings));
    ProgramServices services = TestServices(folder, messages, cues, files);
    services.SpeakCard = [](CardCode, int) {};
    services.OpenUrl = [this](const QUrl& url) {
      openedUrls.push_back(url.toString().toStdString());
      return true;
    };
    // A modal dialog shown until it closes. The server's wait dialog is closed by its OK, which
    // comes on once the peer has greeted; the client's closes by itself at the greeting reply.
    services.RunDialog = [this, role](QDialog& dialog) {
      shownDialogs.push_back(dialog.windowTitle());
      dialog.show();
      auto* wait = dynamic_cast<TFormWait*>(&dialog);
      if (role == Role::Server && wait) {
        const int listening = form->Network().ListeningPort();
        EXPECT_GT(listening, 0);
        StartPeerClient(listening);
        if (QTest::qWaitFor([&] { return wait->OkButton()->isEnabled(); }, 10000)) {
          EXPECT_TRUE(wait->SecondLine()->isVisible());
          EXPECT_FALSE(wait->CancelButton()->isEnabled());
          if (leaveBeforeOk) {
            // The client goes before the game begins: the dialog waits again, and Cancel works.
            peer.kill();
            EXPECT_TRUE(QTest::qWaitFor([&] { return !wait->OkButton()->isEnabled(); }, 5000));
            EXPECT_FALSE(wait->SecondLine()->isVisible());
            EXPECT_TRUE(wait->CancelButton()->isEnabled());
            QTest::mouseClick(wait->CancelButton(), Qt::LeftButton);
          } else {
            QTest::mouseClick(wait->OkButton(), Qt::LeftButton);
          }
        }
      }
      (void)QTest::qWaitFor([&] { return !dialog.isVisible(); }, 15000);
      if (dialog.isVisible()) dialog.reject();
      return dialog.result();
    };
    // The real player dialog, filled in as a person would: name, password twice, the role, OK.
    services.RunPlayerDialog = [this, role](const PlayerDialogInput& input,
                                            std::optional<std::string>& typed) {
      NetworkSectionHooks hooks = form->NetworkHooks();
      if (role == Role::Server) {
        hooks.Connect = [connect = hooks.Connect](int r, const std::string& address,
                                                  const std::string&, const std::string& name) {
          return connect(r, address, "0", name);
        };
      }
      TFormPassword dialog(input, 0, messages, nullptr, hooks, form.get());
      dialog.show();
      dialog.NameField()->clear();
      QTest::keyClicks(dialog.NameField(), role == Role::Client ? "Vera" : "Olga");
      QTest::keyClicks(dialog.PasswordField(), "pw");
      QTest::keyClicks(dialog.RepeatField(), "pw");
      if (role == Role::Client) {
        QRadioButton* client = dialog.ClientChoice();
        QTest::mouseClick(client, Qt::LeftButton, {}, QPoint(8, client->height() / 2));
        EXPECT_EQ(dialog.AddressField()->text(), "127.0.0.1");
      } else {
        EXPECT_TRUE(dialog.ServerChoice()->isChecked());
        EXPECT_FALSE(dialog.AddressField()->isEnabled());
      }
      QTest::mouseClick(dialog.OkButton(), Qt::LeftButton);
      typed = dialog.TypedName();
      return dialog.result() == QDialog::Accepted
                 ? std::optional<Admission>(dialog.Verdict().Admitted)
                 : std::nullopt;
    };
    form = std::make_unique<TForm1>(services);
    form->show();
    testing::Spin();
    form->LeaveTitle();
    form->Table().OpenScoreDialog = [](const TCount&) {};
    return *form;
  }

  // "New Player" in the menu, through both dialogs, until the first round lies on the table.
  bool ReachFirstRound(Role role) {
    int port = 0;
    if (role == Role::Client) {
      port = StartPeerServer();
      EXPECT_GT(port, 0) << "tarnel-lab peer did not start";
      if (port == 0) return false;
    }
    TForm1& window = Start(role, port);
    QTest::mouseClick(window.NewPlayerButton(), Qt::LeftButton);
    EXPECT_TRUE(window.Session().screen.GameActive()) << "the greeting did not complete";
    if (!window.Session().screen.GameActive()) return false;
    const bool dealt =
        QTest::qWaitFor([&] { return window.Table().State().CardCount[kSeatMe] > 0; }, 10000);
    EXPECT_TRUE(dealt) << "the first round did not reach the table";
    return dealt;
  }

  // Plays the user's part until the game is over; the peer's cards come over the socket.
  void PlayToTheEnd() {
    GameTable& table = form->Table();
    const TTableState& state = table.State();
    QElapsedTimer clock;
    clock.start();
    while (!state.GameOver && clock.elapsed() < 60000 && form->Session().screen.GameActive()) {
      if (table.Button7()->isVisible() && table.Button7()->isEnabled()) {
        QTest::mouseClick(table.Button7(), Qt::LeftButton);
      } else if (state.TurnState == kTurnSeat2 && state.RoundPhase == kPhasePlaying) {
        int p = 1;
        while (p <= state.CardCount[kSeatMe] && !table.Driver().CanPlayAt(p))
          ++p;
        if (p <= state.CardCount[kSeatMe]) {
          PictureBox* hand = table.HandBox(kSeatMe);
          const std::vector<int> xs = HandPositions(hand->width(), state.CardCount[kSeatMe],
                                                    form->Pictures().Size().CardWidth);
          const int x = xs[p - 1] + (p < state.CardCount[kSeatMe] ? 2 : 30);
          QTest::mouseClick(hand, Qt::LeftButton, {}, QPoint(x, 20));
        }
      }
      QTest::qWait(5);  // the peer's answer and the main tick
    }
    if (table.Button7()->isEnabled()) QTest::mouseClick(table.Button7(), Qt::LeftButton);
    testing::Spin();
  }

  // The game is over on the table: "Exit to menu" files it under both names, own first.
  void ExitAndCheckHistory(const std::string& names) {
    GameTable& table = form->Table();
    const TTableState& state = table.State();
    ASSERT_TRUE(state.GameOver);
    EXPECT_TRUE(state.GameTotal[1] >= 41 || state.GameTotal[2] >= 41);
    EXPECT_TRUE(table.Button8()->isEnabled());
    QTest::mouseClick(table.Button8(), Qt::LeftButton);
    EXPECT_TRUE(form->Session().screen.MenuShowing());
    const HistoryParse history = ParseHistoryFile(
        folder.Read(HistoryFilePath(folder.path(), 1).lexically_relative(folder.path()).string()));
    ASSERT_TRUE(history.Intact) << history.Reason;
    ASSERT_EQ(history.RecordCount, 1);
    const std::string& line = history.RecordLines[0];
    ASSERT_GE(line.size(), 99u);
    EXPECT_EQ(line.substr(15, names.size()), names);
    EXPECT_EQ(line.substr(89, 10), "N#########");
    // The game's log lies beside the history, names its line and replays to the table's totals.
    const std::optional<std::filesystem::path> logFile =
        analysis::FindLogForHistoryLine(folder.path(), line);
    ASSERT_TRUE(logFile);
    const analysis::GameLogRead log = analysis::ReadGameLog(*logFile);
    ASSERT_TRUE(log.Log) << log.Error;
    EXPECT_EQ(log.Log->Kind, "network");
    const analysis::GameReplay replay = analysis::ReplayGame(*log.Log);
    ASSERT_EQ(replay.Error, "");
    EXPECT_EQ(replay.RoundEnds.back().GameTotal, state.GameTotal);
    // The network club holds the player; the computer's club is untouched.
    const std::string own = names.substr(0, names.find('/'));
    EXPECT_NE(folder.Read("Tarnel.net").find(own), std::string::npos);
    EXPECT_EQ(folder.Read("Tarnel.clb").find(own), std::string::npos);
  }

  // Plays the game out, files it under `names`, and finds the peer's totals equal to this
  // table's, each seen from its own side.
  void FinishAndCompareWithPeer(const std::string& names) {
    PlayToTheEnd();
    const TTableState state = form->Table().State();
    ExitAndCheckHistory(names);
    const PeerTotals peerTotals = FinishedPeer();
    EXPECT_EQ(peerTotals.Me, state.GameTotal[kSeatCo]);
    EXPECT_EQ(peerTotals.Co, state.GameTotal[kSeatMe]);
  }

  QProcess peer;
  QStringList peerExtra;  // further arguments of the peer
  QByteArray peerOut;
  bool leaveBeforeOk = false;
  int language = kEnglish;
  int windowMode = kSmallWindowMode;
  ProgramFolder folder;
  PosixFileSystem files;
  RecordedMessages messages;
  RecordedSoundCues cues;
  std::vector<QString> shownDialogs;
  std::vector<std::string> openedUrls;
  std::unique_ptr<TForm1> form;
};

TEST_F(NetworkTable, TheClientPlaysAWholeGameAgainstAPeerServerAndFilesItUnderBothNames) {
  ASSERT_TRUE(ReachFirstRound(Role::Client));
  ASSERT_EQ(shownDialogs.size(), 1u);
  EXPECT_EQ(shownDialogs[0], "Please, wait...");
  EXPECT_EQ(form->Session().settings.ServerAddress, "127.0.0.1");
  GameTable& table = form->Table();
  EXPECT_TRUE(table.ChatInput()->isVisible());
  // Only the server begins a round.
  EXPECT_FALSE(table.Button7()->isEnabled());

  // A chat line goes out and shows in the client's navy.
  ASSERT_TRUE(QTest::qWaitFor([&] { return table.ChatInput()->isEnabled(); }, 5000));
  QTest::keyClicks(table.ChatInput(), "hello there");
  QTest::keyClick(table.ChatInput(), Qt::Key_Return);
  ASSERT_EQ(table.ChatLines().size(), 1u);
  EXPECT_EQ(table.ChatLines()[0].Colour, 2);
  EXPECT_TRUE(table.ChatInput()->text().isEmpty());
  // The box is the "RamkaERSm" frame with the line in navy on it.
  Picture frame;
  ASSERT_TRUE(LoadPngResource(form->Locator(), "RamkaERSm", "", frame));
  const QImage expected = PictureImage(frame).convertToFormat(QImage::Format_RGB32);
  const QImage box = table.ChatBox()->Surface().convertToFormat(QImage::Format_RGB32);
  ASSERT_EQ(box.size(), expected.size());
  // The top edge, away from the rounded (see-through) corners.
  EXPECT_EQ(box.copy(10, 0, 110, 6), expected.copy(10, 0, 110, 6));
  int navy = 0;
  for (int y = 14; y < 32; ++y)
    for (int x = 18; x < 110; ++x)
      navy += box.pixelColor(x, y) == QColor(0, 0, 128);
  EXPECT_GT(navy, 10);

  FinishAndCompareWithPeer("Vera/Srv");
}

TEST_F(NetworkTable, TheServerPlaysAWholeGameAgainstAPeerClientAndFilesItUnderBothNames) {
  ASSERT_TRUE(ReachFirstRound(Role::Server));
  ASSERT_EQ(shownDialogs.size(), 1u);
  EXPECT_EQ(shownDialogs[0], "Please, wait...");
  GameTable& table = form->Table();
  // The server begins the round; its chat works from the start, in maroon.
  EXPECT_TRUE(table.Button7()->isEnabled());
  ASSERT_TRUE(table.ChatInput()->isEnabled());
  QTest::keyClicks(table.ChatInput(), "hi");
  QTest::mouseClick(table.ChatSend(), Qt::LeftButton);
  ASSERT_EQ(table.ChatLines().size(), 1u);
  EXPECT_EQ(table.ChatLines()[0].Colour, 1);

  FinishAndCompareWithPeer("Olga/Cli");
  // The game was recorded: the server no longer listens.
  EXPECT_EQ(form->Network().ListeningPort(), 0);
}

TEST_F(NetworkTable, APeerThatLeavesMidGameInterruptsItWithTheOtherRolesWord) {
  struct Case {
    Role Mine;
    const char* Message;
  };
  for (const Case& c : {Case{Role::Client,
                             "Server has interrupted game!\n"
                             "Press OK for exit to the main menu..."},
                        Case{Role::Server,
                             "Client has interrupted game!\n"
                             "Press OK for exit to the main menu..."}}) {
    SCOPED_TRACE(c.Message);
    ASSERT_TRUE(ReachFirstRound(c.Mine));
    cues.played.clear();
    peer.kill();
    ASSERT_TRUE(QTest::qWaitFor([&] { return form->Session().screen.MenuShowing(); }, 10000));
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].Kind, 'e');
    EXPECT_EQ(messages.shown[0].Text.toStdString(), c.Message);
    EXPECT_NE(std::find(cues.played.begin(), cues.played.end(), "WWrongs"), cues.played.end());
    EXPECT_FALSE(form->Session().screen.GameActive());
    EXPECT_FALSE(form->Table().Button7()->isVisible());
    EXPECT_FALSE(form->Table().ChatInput()->isVisible());
    // Not recorded: no history, and the network club has no new member.
    EXPECT_FALSE(folder.Has("History"));
    EXPECT_EQ(folder.Read("Tarnel.net").find(c.Mine == Role::Client ? "Vera" : "Olga"),
              std::string::npos);
    // The server's listening socket stops at the next tick of the menu.
    ASSERT_TRUE(QTest::qWaitFor([&] { return form->Network().ListeningPort() == 0; }, 2000));

    TearDown();
    messages.shown.clear();
    shownDialogs.clear();
    peerOut.clear();
  }
}

// The peer breaks a rule on purpose: as client this window gets a round with a card twice
// before its first round, as server an answer that does not follow suit. Either way the game
// ends at once with the message that names the other side and what it did, and is not recorded.
TEST_F(NetworkTable, APeerThatBreaksTheRulesEndsTheGameWithItsMessage) {
  struct Case {
    Role Mine;
    const char* Cheat;
    const char* Message;
  };
  for (const Case& c : {Case{Role::Client, "round",
                             "Server has broken the rules of the game!\n"
                             "Press OK for exit to the main menu..."},
                        Case{Role::Server, "answer",
                             "Client has broken the rules of the game!\n"
                             "Press OK for exit to the main menu..."}}) {
    SCOPED_TRACE(c.Cheat);
    peerExtra = {"--cheat", c.Cheat};
    if (c.Mine == Role::Client) {
      const int port = StartPeerServer();
      ASSERT_GT(port, 0);
      QTest::mouseClick(Start(Role::Client, port).NewPlayerButton(), Qt::LeftButton);
    } else {
      ASSERT_TRUE(ReachFirstRound(Role::Server));
      PlayToTheEnd();  // the game ends at the first answer the peer can break
    }
    ASSERT_TRUE(QTest::qWaitFor([&] { return form->Session().screen.MenuShowing(); }, 10000));
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].Kind, 'e');
    EXPECT_EQ(messages.shown[0].Text.toStdString(), c.Message);
    EXPECT_FALSE(form->Session().screen.GameActive());
    EXPECT_FALSE(folder.Has("History"));

    TearDown();
    messages.shown.clear();
    shownDialogs.clear();
    peerOut.clear();
  }
}

TEST_F(NetworkTable, LeavingForTheMenuInterruptsTheOthersGame) {
  ASSERT_TRUE(ReachFirstRound(Role::Client));
  messages.answers = {true};  // "Leave to the menu? The data will be lost."
  form->QuitClick();
  EXPECT_TRUE(form->Session().screen.MenuShowing());
  ASSERT_TRUE(peer.waitForFinished(10000));
  EXPECT_NE(peer.exitCode(), 0);
  EXPECT_NE(peer.readAllStandardError().indexOf("Client has interrupted game"), -1);
}

TEST_F(NetworkTable, AClientThatLeavesBeforeTheServerBeginsLeavesNoGame) {
  leaveBeforeOk = true;
  language = kRussian;  // read from the settings file after the window was made
  TForm1& window = Start(Role::Server, 0);
  QTest::mouseClick(window.NewPlayerButton(), Qt::LeftButton);
  EXPECT_NE(std::find(shownDialogs.begin(), shownDialogs.end(), QWord(rows::kPleaseWait, kRussian)),
            shownDialogs.end())
      << (shownDialogs.empty() ? std::string("no dialog") : shownDialogs[0].toStdString());
  EXPECT_FALSE(window.Session().screen.GameActive());
  EXPECT_TRUE(window.Session().screen.MenuShowing());
  EXPECT_EQ(window.Network().ListeningPort(), 0);
  EXPECT_TRUE(messages.shown.empty());
}

// A server that greets and then deals nothing: the client's table waits for its first round.
// Every box of the table shows the cloth or its own picture, with no see-through pixel where the
// menu lay before; the round buttons come only with a deal.
TEST_F(NetworkTable, AClientWaitingForTheDealShowsACleanTable) {
  struct Case {
    int Mode;
    int Language;
  };
  for (const Case c : {Case{1, kEnglish}, Case{3, kRussian}, Case{5, kChinese}}) {
    SCOPED_TRACE(c.Mode);
    QTcpServer server;
    ASSERT_TRUE(server.listen(QHostAddress::LocalHost, 0));
    QObject::connect(&server, &QTcpServer::newConnection, [&server] {
      QTcpSocket* socket = server.nextPendingConnection();
      QObject::connect(socket, &QTcpSocket::readyRead, [socket] {
        socket->readAll();
        const std::string reply = net::GreetingReplyMessage("Srv");
        socket->write(reply.data(), static_cast<qint64>(reply.size()));
      });
    });
    windowMode = c.Mode;
    language = c.Language;
    TForm1& window = Start(Role::Client, server.serverPort());
    QTest::mouseClick(window.NewPlayerButton(), Qt::LeftButton);
    ASSERT_TRUE(window.Session().screen.GameActive());
    testing::Spin();
    GameTable& table = window.Table();
    std::vector<PictureBox*> boxes = {table.StockBox(), table.MiddleBox(), table.CounterBox()};
    for (int seat : {kSeatCo, kSeatMe})
      boxes.insert(boxes.end(), {table.HandBox(seat), table.ScoreBox(seat), table.PlateBox(seat)});
    for (PictureBox* box : boxes) {
      EXPECT_TRUE(box->isVisible());
      EXPECT_TRUE(Opaque(box->Surface())) << "the box at " << box->x() << "," << box->y();
    }
    // Nothing lies on the stock or the table yet: only the cloth.
    for (PictureBox* box : {table.StockBox(), table.MiddleBox()})
      EXPECT_EQ(box->Surface().convertToFormat(QImage::Format_RGB32),
                window.Background().copy(box->geometry()).convertToFormat(QImage::Format_RGB32));
    EXPECT_FALSE(table.Button7()->isVisible());
    EXPECT_FALSE(table.Button8()->isVisible());
    const QString waiting = QWord(rows::kExpectationOfServer, c.Language);
    bool noticed = false;
    for (QLabel* label : window.findChildren<QLabel*>())
      noticed = noticed || (label->isVisible() && label->text() == waiting);
    EXPECT_TRUE(noticed);
    TearDown();
  }
}

TEST_F(NetworkTable, TheKeysOnTheChatButtonShowTheOpponentsHandFaceUp) {
  ASSERT_TRUE(ReachFirstRound(Role::Client));
  GameTable& table = form->Table();
  PictureBox* upper = table.HandBox(kSeatCo);
  const QImage backs = upper->Surface().copy();
  QPushButton* send = table.ChatSend();
  auto focus = [&](QWidget* w) {
    QFocusEvent in(QEvent::FocusIn);
    QApplication::sendEvent(w, &in);
  };
  auto unfocus = [&](QWidget* w) {
    QFocusEvent out(QEvent::FocusOut);
    QApplication::sendEvent(w, &out);
  };

  // Keys typed around a change of focus do not join up.
  focus(send);
  QTest::keyClicks(send, "582");
  unfocus(send);
  focus(send);
  QTest::keyClicks(send, "94");
  EXPECT_FALSE(table.OpenCards());

  unfocus(send);
  focus(send);
  QTest::keyClicks(send, "58294");
  EXPECT_TRUE(table.OpenCards());
  EXPECT_NE(upper->Surface(), backs) << "seat 1's hand was not painted face up";
  // Leading zeros still read as the number; the same keys switch it off again.
  QTest::keyClicks(send, "058294");
  EXPECT_FALSE(table.OpenCards());
  EXPECT_EQ(upper->Surface(), backs);
}

TEST_F(NetworkTable, TheHelpButtonOpensTheRouterPage) {
  TForm1& window = Start(Role::Server, 0);
  PlayerDialogInput input;
  input.SelectedPlayer = kNewPlayerSlot;
  input.NetworkMode = true;
  TFormPassword dialog(input, 0, messages, nullptr, window.NetworkHooks(), &window);
  dialog.show();
  ASSERT_TRUE(dialog.HelpButton()->isVisible());
  QTest::mouseClick(dialog.HelpButton(), Qt::LeftButton);
  ASSERT_EQ(openedUrls.size(), 1u);
  EXPECT_EQ(openedUrls[0], RouterHelpAddress());
  EXPECT_NE(openedUrls[0].find("/help/router.html"), std::string::npos);
}

}  // namespace
}  // namespace tarnel
