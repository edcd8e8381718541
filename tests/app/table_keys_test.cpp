// Keyboard play on the real window: whole games with keys alone, the frame around the chosen
// card and menu button, refusals, the spoken cards and the names a screen reader reads.
#include "app/table_keys.h"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QDialog>
#include <QMenu>
#include <QPushButton>

#include "app/game_table.h"
#include "app/t_form1.h"
#include "app_test_support.h"
#include "platform/file_system.h"
#include "platform/sound_cues.h"
#include "ui/layout/window_layout.h"
#include "ui/messages/user_messages.h"
#include "ui/painting/table_painter.h"
#include "ui/settings/settings.h"
#include "ui/words/qt_word.h"
#include "ui/words/word_rows.h"

namespace tarnel {
namespace {

using testing::ProgramFolder;

const QColor kFrame(0, 210, 255);

class Keys : public ::testing::Test {
 protected:
  void SetUp() override { testing::App(); }

  TForm1& Start(int handSize, bool soundOn = true) {
    Settings settings;
    settings.HandSizeOption = handSize;
    settings.FlyCards = false;
    settings.SoundOn = soundOn;
    folder.Write(SettingsFileName, SettingsFileBytes(settings));
    ProgramServices services = TestServices(folder, messages, cues, files);
    services.SpeakCard = [this](CardCode card, int) { spoken.push_back(card); };
    services.RunDialog = [](QDialog&) { return int(QDialog::Rejected); };
    services.RunPlayerDialog = [](const PlayerDialogInput& input,
                                  std::optional<std::string>& typed) {
      typed = "Vera";
      PlayerDialogVerdict v = ConfirmPlayerDialog(input, {"Vera", "pw", "pw"}, {});
      return v.Accepted ? std::optional<Admission>(v.Admitted) : std::nullopt;
    };
    form = std::make_unique<TForm1>(services);
    form->show();
    testing::Spin();
    form->LeaveTitle();
    form->Table().OpenScoreDialog = [this](const TCount&) { ++scoreDialogs; };
    return *form;
  }

  void Key(Qt::Key key) { QTest::keyClick(form.get(), key); }

  // The menu's arrows until "New Player" is chosen, then Enter.
  void NewPlayerByKeys() {
    for (int i = 0; i < 20 && form->Keys().ChosenMenuButton() != form->NewPlayerButton(); ++i)
      Key(Qt::Key_Down);
    ASSERT_EQ(form->Keys().ChosenMenuButton(), form->NewPlayerButton());
    Key(Qt::Key_Return);
    ASSERT_TRUE(form->Session().screen.GameActive());
  }

  // Chooses card p with the keys: a digit up to the tenth, arrows beyond.
  void ChooseByKeys(int p) {
    if (p <= 10) {
      Key(p == 10 ? Qt::Key_0 : static_cast<Qt::Key>(Qt::Key_0 + p));
    } else {
      while (form->Keys().Chosen() != p)
        Key(Qt::Key_Right);
    }
    ASSERT_EQ(form->Keys().Chosen(), p);
  }

  // Plays with keys alone until `stop` holds or the game is over; the computer moves on the main
  // tick. Checks on the way that every card arriving on the table is said.
  void PlayByKeys(const std::function<bool()>& stop) {
    GameTable& table = form->Table();
    const TTableState& state = table.State();
    for (int guard = 0; guard < 5000 && !state.GameOver && !stop(); ++guard) {
      if (table.Button7()->isEnabled()) {
        // Enter presses the round button when no card may be played; N always.
        Key(guard % 2 ? Qt::Key_N : Qt::Key_Return);
      } else if (state.TurnState == kTurnSeat1) {
        form->Timer1Timer();
        ASSERT_NE(state.TurnState, kTurnSeat1);
        ASSERT_FALSE(spoken.empty());
        EXPECT_EQ(spoken.back(), state.TableCard[kSeatCo]) << "the computer's card was not said";
      } else if (state.TurnState == kTurnSeat2) {
        int p = 1;
        while (p <= state.CardCount[kSeatMe] && !table.Driver().CanPlayAt(p))
          ++p;
        ASSERT_LE(p, state.CardCount[kSeatMe]);
        const CardCode card = state.HandCard[kSeatMe][p];
        ChooseByKeys(p);
        Key(guard % 3 ? Qt::Key_Return : Qt::Key_Space);
        ASSERT_EQ(state.TableCard[kSeatMe], card);
        EXPECT_EQ(spoken.back(), card) << "the own card was not said on the table";
      } else {
        FAIL() << "stuck in TurnState " << int(state.TurnState);
      }
    }
  }

  // The first card the rules refuse while the user answers a lead, or 0.
  int Refusable() const {
    const TTableState& state = form->Table().State();
    if (state.TurnState != kTurnSeat2 || state.TableCard[kSeatCo] == EmptyCard) return 0;
    for (int p = 1; p <= state.CardCount[kSeatMe]; ++p)
      if (!form->Table().Driver().CanPlayAt(p)) return p;
    return 0;
  }

  QImage HandShown() const { return form->Table().HandBox(kSeatMe)->grab().toImage(); }
  // The left edge of card p as the hand shows it.
  int CardLeft(int p) const {
    const GameTable& table = form->Table();
    return HandPositions(table.HandBox(kSeatMe)->width(), table.State().CardCount[kSeatMe],
                         form->Pictures().Size().CardWidth)[p - 1];
  }

  ProgramFolder folder;
  PosixFileSystem files;
  RecordedMessages messages;
  RecordedSoundCues cues;
  std::vector<CardCode> spoken;
  int scoreDialogs = 0;
  std::unique_ptr<TForm1> form;
};

class KeysAlone : public Keys, public ::testing::WithParamInterface<int> {};

TEST_P(KeysAlone, PlayAWholeGameFromTheMenuBackToTheMenu) {
  TForm1& window = Start(GetParam());
  NewPlayerByKeys();
  // The menu's frame goes with the menu.
  EXPECT_FALSE(window.Keys().MenuFrame()->isVisible());
  GameTable& table = window.Table();
  PlayByKeys([] { return false; });
  const TTableState& state = table.State();
  ASSERT_TRUE(state.GameOver);
  // "To sum up of game", then "Exit to menu" by its key.
  if (table.Button7()->isEnabled()) Key(Qt::Key_N);
  testing::Spin();
  EXPECT_EQ(scoreDialogs, 1);
  ASSERT_TRUE(table.Button8()->isEnabled());
  Key(Qt::Key_X);
  EXPECT_TRUE(window.Session().screen.MenuShowing());
  EXPECT_TRUE(window.MemberButton(1)->text().startsWith("Vera")) << "the game was not recorded";
  // The menu comes back with its chosen button framed again.
  EXPECT_TRUE(window.Keys().MenuFrame()->isVisible());
  EXPECT_TRUE(window.Keys().MenuFrame()->geometry().contains(window.NewPlayerButton()->geometry()));
}

INSTANTIATE_TEST_SUITE_P(HandSizes, KeysAlone, ::testing::Values(6, 10));

TEST_F(Keys, ArrowsAndDigitsChooseACardAndTheFrameShowsIt) {
  TForm1& window = Start(6);
  NewPlayerByKeys();
  const int n = window.Table().State().CardCount[kSeatMe];
  ASSERT_EQ(n, 6);
  struct Case {
    std::vector<Qt::Key> Keys;
    int Chosen;
  };
  // One after another, from no card chosen.
  const Case cases[] = {
      {{Qt::Key_Left}, n},   // from none, the last
      {{Qt::Key_Right}, 1},  // wraps round
      {{Qt::Key_Right, Qt::Key_Right}, 3},
      {{Qt::Key_Left}, 2},
      {{Qt::Key_1, Qt::Key_Left}, n},  // and back
      {{Qt::Key_4}, 4},
      {{Qt::Key_9}, 4},  // no ninth card: the choice stays
      {{Qt::Key_0}, 4},  // nor a tenth
  };
  for (const Case& c : cases) {
    for (Qt::Key k : c.Keys)
      Key(k);
    EXPECT_EQ(window.Keys().Chosen(), c.Chosen) << "after " << c.Keys.size() << " keys";
    // The frame lies on the chosen card's visible edge, and on no other card.
    const QImage shown = HandShown();
    const int y = shown.height() / 2;
    for (int p = 1; p <= n; ++p)
      EXPECT_EQ(shown.pixelColor(CardLeft(p) + 1, y) == kFrame, p == c.Chosen)
          << "card " << p << " with card " << c.Chosen << " chosen";
    // Choosing does not play.
    EXPECT_EQ(window.Table().State().CardCount[kSeatMe], n);
  }
}

TEST_F(Keys, ARefusedCardIsRefusedAsAClickWouldBeAndAPlayableOnePlays) {
  TForm1& window = Start(6);
  NewPlayerByKeys();
  PlayByKeys([&] { return Refusable() != 0; });
  const int p = Refusable();
  ASSERT_NE(p, 0) << "no game of this seed gave the user a card to refuse";
  const TTableState& state = window.Table().State();
  const TTableState before = state;
  ChooseByKeys(p);
  cues.played.clear();
  Key(Qt::Key_Return);
  EXPECT_EQ(cues.played, std::vector<std::string>{"WWrongs"});
  EXPECT_EQ(state.HandCard, before.HandCard);
  EXPECT_EQ(state.TurnState, kTurnSeat2);
  EXPECT_EQ(window.Keys().Chosen(), p);  // the user may choose again
  // The mouse is refused the same way.
  cues.played.clear();
  QTest::mouseClick(window.Table().HandBox(kSeatMe), Qt::LeftButton, {},
                    QPoint(CardLeft(p) + 2, 20));
  EXPECT_EQ(cues.played, std::vector<std::string>{"WWrongs"});

  int legal = 1;
  while (!window.Table().Driver().CanPlayAt(legal))
    ++legal;
  ChooseByKeys(legal);
  Key(Qt::Key_Space);
  EXPECT_EQ(state.TableCard[kSeatMe], before.HandCard[kSeatMe][legal]);
  EXPECT_EQ(state.CardCount[kSeatMe], before.CardCount[kSeatMe] - 1);
}

TEST_F(Keys, KeysOutsideTheUsersTurnPlayNothing) {
  TForm1& window = Start(6);
  NewPlayerByKeys();
  const TTableState& state = window.Table().State();
  // Before the round begins: a card is chosen, but Enter begins the round instead.
  ASSERT_EQ(state.RoundPhase, kPhaseDealt);
  ChooseByKeys(2);
  const TTableState before = state;
  Key(Qt::Key_Return);
  EXPECT_EQ(state.RoundPhase, kPhasePlaying);
  EXPECT_EQ(state.HandCard, before.HandCard);
  // The round button is dead while it waits for a move: N does nothing.
  if (state.TurnState == kTurnSeat1) {
    const TTableState waiting = state;
    Key(Qt::Key_N);
    Key(Qt::Key_Return);
    EXPECT_EQ(state.HandCard, waiting.HandCard);
    EXPECT_EQ(state.TurnState, kTurnSeat1);
  }
}

struct SpeakCase {
  bool SoundOn;
  std::size_t SpokenOnChoosing;  // names said by choosing a card
};

class Speaking : public Keys, public ::testing::WithParamInterface<SpeakCase> {};

TEST_P(Speaking, SaysTheChosenCardTheTableAndTheTrump) {
  TForm1& window = Start(6, GetParam().SoundOn);
  NewPlayerByKeys();
  const TTableState& state = window.Table().State();
  spoken.clear();
  ChooseByKeys(3);
  EXPECT_EQ(spoken.size(), GetParam().SpokenOnChoosing);
  // S says the chosen card, with sound on or off, as a right click does.
  spoken.clear();
  Key(Qt::Key_S);
  ASSERT_EQ(spoken.size(), 1u);
  EXPECT_EQ(spoken[0], state.HandCard[kSeatMe][3]);
  spoken.clear();
  Key(Qt::Key_R);
  ASSERT_EQ(spoken.size(), 1u);
  EXPECT_EQ(spoken[0], state.DeckCard[36]);
  // Nothing on the table yet: T says nothing.
  spoken.clear();
  Key(Qt::Key_T);
  EXPECT_TRUE(spoken.empty());
  EXPECT_EQ(state.CardCount[kSeatMe], 6);
}

INSTANTIATE_TEST_SUITE_P(Sound, Speaking,
                         ::testing::Values(SpeakCase{true, 1}, SpeakCase{false, 0}));

TEST_F(Keys, MouseGamesSayNoArrivingCards) {
  TForm1& window = Start(6);
  QTest::mouseClick(window.NewPlayerButton(), Qt::LeftButton);
  testing::PlayUntil(window,
                     [&] { return window.Table().State().TableCard[kSeatCo] != EmptyCard; });
  EXPECT_TRUE(spoken.empty());
}

TEST_F(Keys, EscapeOpensTheTablesMenu) {
  TForm1& window = Start(6);
  NewPlayerByKeys();
  Key(Qt::Key_Escape);
  EXPECT_TRUE(window.Popup()->isVisible());
  window.Popup()->close();
}

TEST_F(Keys, TheMenuFrameFollowsTheChosenButtonAndAnArrowWalksEveryButton) {
  TForm1& window = Start(6);
  TableKeys& keys = window.Keys();
  EXPECT_EQ(keys.ChosenMenuButton(), nullptr);
  EXPECT_FALSE(keys.MenuFrame()->isVisible());
  std::vector<QPushButton*> seen;
  for (int i = 0; i < 40; ++i) {
    Key(Qt::Key_Down);
    QPushButton* chosen = keys.ChosenMenuButton();
    ASSERT_NE(chosen, nullptr);
    EXPECT_TRUE(keys.MenuFrame()->isVisible());
    EXPECT_TRUE(keys.MenuFrame()->geometry().contains(chosen->geometry()));
    if (!seen.empty() && chosen == seen.front()) break;
    seen.push_back(chosen);
  }
  // The club's rows and the menu's buttons are all reached, each once.
  EXPECT_NE(std::find(seen.begin(), seen.end(), window.NewPlayerButton()), seen.end());
  EXPECT_NE(std::find(seen.begin(), seen.end(), window.TopTenButton()), seen.end());
  for (QPushButton* b : seen)
    EXPECT_EQ(std::count(seen.begin(), seen.end(), b), 1);
  // Up walks back.
  Key(Qt::Key_Up);
  EXPECT_EQ(keys.ChosenMenuButton(), seen.back());
}

TEST_F(Keys, AScreenReaderFindsTheHandTheChosenCardAndTheTable) {
  TForm1& window = Start(6);
  NewPlayerByKeys();
  GameTable& table = window.Table();
  const TTableState& state = table.State();
  ChooseByKeys(2);
  EXPECT_FALSE(window.Keys().CardName(state.HandCard[kSeatMe][2]).isEmpty());
  EXPECT_EQ(table.HandBox(kSeatMe)->accessibleName(), QWord(rows::kYourCards, kEnglish));
  for (int p = 1; p <= 6; ++p)
    EXPECT_TRUE(table.HandBox(kSeatMe)->accessibleDescription().contains(
        window.Keys().CardName(state.HandCard[kSeatMe][p])));
  EXPECT_EQ(window.Keys().HandFrame()->accessibleName(),
            QWord(rows::kChosenCard, kEnglish) + ": " +
                window.Keys().CardName(state.HandCard[kSeatMe][2]));
  EXPECT_TRUE(table.StockBox()->accessibleDescription().contains(
      window.Keys().CardName(state.DeckCard[36])));
  EXPECT_EQ(table.MiddleBox()->accessibleName(), QWord(rows::kCardsOnTable, kEnglish));
  EXPECT_EQ(window.Keys().CardName(EmptyCard), QString());
}

// A screen reader steps through the cards one by one: each card of the hand, of the table and the
// trump is an object of its own with its name and place, and they follow a played card.
TEST_F(Keys, EachCardIsAScreenReadersObjectThatFollowsAPlayedCard) {
  TForm1& window = Start(6);
  NewPlayerByKeys();
  GameTable& table = window.Table();
  const TTableState& state = table.State();
  const CardSize size = window.Pictures().Size();
  auto global = [](QWidget* box, QRect r) {
    return QRect(box->mapToGlobal(r.topLeft()), r.size());
  };
  auto checkHand = [&](int chosen) {
    PictureBox* box = table.HandBox(kSeatMe);
    QAccessibleInterface* hand = QAccessible::queryAccessibleInterface(box);
    ASSERT_NE(hand, nullptr);
    const int n = state.CardCount[kSeatMe];
    ASSERT_EQ(hand->childCount(), n);
    for (int p = 1; p <= n; ++p) {
      SCOPED_TRACE(p);
      QAccessibleInterface* card = hand->child(p - 1);
      ASSERT_NE(card, nullptr);
      EXPECT_EQ(card->parent(), hand);
      EXPECT_EQ(hand->indexOfChild(card), p - 1);
      EXPECT_EQ(card->role(), QAccessible::ListItem);
      EXPECT_EQ(card->text(QAccessible::Name), window.Keys().CardName(state.HandCard[kSeatMe][p]));
      const QRect rect = card->rect();
      EXPECT_EQ(rect.topLeft(), box->mapToGlobal(QPoint(CardLeft(p), 0)));
      EXPECT_EQ(rect.height(), size.CardHeight);
      if (p < n) {
        EXPECT_LT(rect.right(), box->mapToGlobal(QPoint(CardLeft(p + 1), 0)).x());  // no overlap
      }
      EXPECT_EQ(hand->childAt(rect.center().x(), rect.center().y()), card);
      EXPECT_EQ(card->state().focused, p == chosen);
    }
    EXPECT_EQ(hand->child(n), nullptr);
  };

  ChooseByKeys(2);
  checkHand(2);
  QAccessibleInterface* stock = QAccessible::queryAccessibleInterface(table.StockBox());
  ASSERT_EQ(stock->childCount(), 1);
  EXPECT_EQ(stock->child(0)->text(QAccessible::Name), window.Keys().CardName(state.DeckCard[36]));
  EXPECT_EQ(stock->child(0)->rect(), global(table.StockBox(), table.Painter().TrumpCardRect()));

  PlayByKeys([&] { return state.TableCard[kSeatMe] != EmptyCard; });
  ASSERT_NE(state.TableCard[kSeatMe], EmptyCard);
  checkHand(window.Keys().Chosen());
  QAccessibleInterface* middle = QAccessible::queryAccessibleInterface(table.MiddleBox());
  std::vector<std::pair<QString, QRect>> expected, shown;
  for (int seat : {kSeatCo, kSeatMe})
    if (state.TableCard[seat] != EmptyCard)
      expected.emplace_back(
          window.Keys().CardName(state.TableCard[seat]),
          global(table.MiddleBox(), QRect(table.Painter().TableCardPlace(seat),
                                          QSize(size.CardWidth, size.CardHeight))));
  for (int i = 0; i < middle->childCount(); ++i)
    shown.emplace_back(middle->child(i)->text(QAccessible::Name), middle->child(i)->rect());
  EXPECT_EQ(shown, expected);
}

}  // namespace
}  // namespace tarnel
