/*
 * Keyboard play and screen-reader support for the game table and the main menu. TableKeys filters
 * the window's key presses, sending them to TableKey while both the screen and the table's driver
 * report an active game, or to MenuKey while the menu shows. Two see-through, mouse-ignoring
 * layers draw the frames: HandFrameLayer lies over the player's hand and holds the chosen
 * position, and MenuFrameLayer is placed just outside the chosen menu button. The same filter
 * watches the paints of the two hands, the middle and the stock, and rewrites their accessible
 * names through RefreshNames. Three CardBoxCards expose each card as an accessible object, built
 * by lambdas from the table state.
 */
#include "app/table_keys.h"

#include <QAccessible>
#include <QEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <algorithm>
#include <vector>

#include "app/card_box_accessible.h"
#include "app/game_table.h"
#include "app/program_session.h"
#include "platform/card_voice.h"
#include "ui/button/t_qel_cards_button.h"
#include "ui/layout/window_layout.h"
#include "ui/painting/picture_box.h"
#include "ui/painting/table_painter.h"
#include "ui/pictures/picture_loader.h"
#include "ui/words/qt_word.h"
#include "ui/words/word_rows.h"
#include "voice_texts.h"

namespace tarnel {
namespace {

// Apart from the hint's yellow and the refusal's red.
const QColor kFrameColour(0, 210, 255);
// The pen width is also the margin the menu frame gets beyond its button: with a 3-pixel pen drawn
// 1.5 pixels inside the frame, the line covers exactly those 3 pixels outside the button.
constexpr int kFramePen = 3;

// The frame around the chosen card: a see-through layer over the hand that repaints with it.
class HandFrameLayer : public QWidget {
 public:
  // A child of the hand box, so it moves and repaints with it; it lets mouse events through to the
  // hand, and eventFilter keeps its size equal to the hand's on resize.
  HandFrameLayer(PictureBox& hand, GameTable& table, const PictureLoader& pictures)
      : QWidget(&hand), table_(table), pictures_(pictures) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setGeometry(hand.rect());
  }
  // The stored position is clamped to the hand's current size: with 7 chosen and 5 cards left it
  // answers 5, and with an empty hand it answers 0.
  int Chosen() const { return std::min<int>(chosen_, table_.State().CardCount[kSeatMe]); }
  void SetChosen(int p) {
    chosen_ = p;
    update();
  }
  // The visible part of the chosen card, in the hand's pixels.
  QRect CardRect() const { return CardRect(Chosen()); }
  // Positions are 1-based. Each card except the last shows only up to the next card's left edge,
  // capped at the card width. For example, with xs[0]=0, xs[1]=40 and a width of 71, card 1 is 40
  // pixels wide, while the last card is always full width. Positions out of range give an empty
  // rect.
  QRect CardRect(int p) const {
    const int n = table_.State().CardCount[kSeatMe];
    if (p < 1 || p > n) return {};
    const CardSize size = pictures_.Size();
    const std::vector<int> xs = HandPositions(width(), n, size.CardWidth);
    const int w = p < n ? std::min(size.CardWidth, xs[p] - xs[p - 1]) : size.CardWidth;
    return QRect(xs[p - 1], 0, w, size.CardHeight);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    const QRect card = CardRect();
    // Nothing is drawn when no card is chosen (empty rect) or no game is active.
    if (card.isEmpty() || !table_.Driver().GameActive()) return;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(kFrameColour, kFramePen));
    // Inset by half the pen so the 3-pixel line stays inside the widget.
    p.drawRoundedRect(QRectF(card).adjusted(1.5, 1.5, -1.5, -1.5), 6, 6);
  }

 private:
  GameTable& table_;
  const PictureLoader& pictures_;
  int chosen_ = 0;
};

// The frame around the chosen menu button, laid over the window just outside the button.
class MenuFrameLayer : public QWidget {
 public:
  explicit MenuFrameLayer(QWidget& window) : QWidget(&window) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    // Stays hidden until PlaceMenuFrame has a visible button to frame.
    hide();
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(kFrameColour, kFramePen));
    p.drawRoundedRect(QRectF(rect()).adjusted(1.5, 1.5, -1.5, -1.5), 6, 6);
  }
};

HandFrameLayer& Layer(QWidget* frame) {
  // handFrame_ is stored as a QWidget but is always created as a HandFrameLayer in the
  // constructor.
  return *static_cast<HandFrameLayer*>(frame);
}

bool IsActivateKey(int key) {
  return key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space;
}

}  // namespace

// Parented to the table, so this object lives as long as the table does.
TableKeys::TableKeys(QWidget& window, GameTable& table, QMenu& popup, const ProgramSession& session,
                     const PictureLoader& pictures)
    : QObject(&table),
      window_(window),
      table_(table),
      popup_(popup),
      session_(session),
      pictures_(pictures) {
  PictureBox* hand = table_.HandBox(kSeatMe);
  handFrame_ = new HandFrameLayer(*hand, table_, pictures_);
  menuFrame_ = new MenuFrameLayer(window_);
  window_.installEventFilter(this);
  // No cards while no game is active; otherwise it lists each hand position from 1 to the card
  // count, with that position's visible rect, and marks the chosen one.
  handCards_ = new CardBoxCards(*hand, [this] {
    std::vector<AccessibleCard> cards;
    if (!table_.Driver().GameActive()) return cards;
    const TTableState& state = table_.State();
    const int chosen = Chosen();
    for (int p = 1; p <= state.CardCount[kSeatMe]; ++p)
      cards.push_back(
          {CardName(state.HandCard[kSeatMe][p]), Layer(handFrame_).CardRect(p), p == chosen});
    return cards;
  });
  // The opponent's table card comes first, then the player's; empty places are skipped and each
  // card gets the full card size at the painter's place.
  tableCards_ = new CardBoxCards(*table_.MiddleBox(), [this] {
    std::vector<AccessibleCard> cards;
    if (!table_.Driver().GameActive()) return cards;
    const TTableState& state = table_.State();
    const CardSize size = pictures_.Size();
    for (int seat : {kSeatCo, kSeatMe})
      if (state.TableCard[seat] != EmptyCard)
        cards.push_back(
            {CardName(state.TableCard[seat]),
             QRect(table_.Painter().TableCardPlace(seat), QSize(size.CardWidth, size.CardHeight))});
    return cards;
  });
  trumpCard_ = new CardBoxCards(*table_.StockBox(), [this] {
    std::vector<AccessibleCard> cards;
    const TTableState& state = table_.State();
    // Card 36 of the deck is listed only while NextStock has not passed 36.
    if (table_.Driver().GameActive() && state.NextStock <= 36)
      cards.push_back({CardName(state.DeckCard[36]), table_.Painter().TrumpCardRect()});
    return cards;
  });
  // The names follow every repaint of the hands, the table and the stock.
  for (QWidget* box :
       {static_cast<QWidget*>(hand), static_cast<QWidget*>(table_.HandBox(kSeatCo)),
        static_cast<QWidget*>(table_.MiddleBox()), static_cast<QWidget*>(table_.StockBox())})
    box->installEventFilter(this);
}

TableKeys::~TableKeys() = default;

int TableKeys::Chosen() const {
  return Layer(handFrame_).Chosen();
}

QString TableKeys::CardName(CardCode card) const {
  const std::optional<std::string> resource =
      VoiceResourceName(card, session_.settings.LanguageIndex);
  if (!resource) return {};
  // The name map is filled once, on first use, from all utterances; the field is mutable so this
  // const method can fill it.
  if (names_.empty()) {
    for (const voices::Utterance& u : voices::AllUtterances())
      names_[u.Resource] = QString::fromStdString(u.Text);
  }
  const auto found = names_.find(*resource);
  // An unknown resource gives an empty name, as does a card with no resource.
  return found == names_.end() ? QString() : found->second;
}

bool TableKeys::eventFilter(QObject* watched, QEvent* event) {
  if (watched == &window_ && event->type() == QEvent::KeyPress) {
    const auto& key = static_cast<const QKeyEvent&>(*event);
    // Returning true consumes the key; keys not handled go on to the window.
    if (session_.screen.GameActive() && table_.Driver().GameActive()) return TableKey(key);
    if (session_.screen.MenuShowing()) return MenuKey(key);
    return false;
  }
  // Keeps the frame layer the same size as the hand box.
  if (watched == table_.HandBox(kSeatMe) && event->type() == QEvent::Resize)
    handFrame_->setGeometry(table_.HandBox(kSeatMe)->rect());
  if (watched == menuChoice_) {
    // The chosen button went away with the menu, or came back with it.
    if (event->type() == QEvent::Hide || event->type() == QEvent::Show ||
        event->type() == QEvent::Move || event->type() == QEvent::Resize)
      PlaceMenuFrame();
  } else if (event->type() == QEvent::Paint && watched != &window_) {
    RefreshNames();
  }
  // The base filter lets the event go on as usual.
  return QObject::eventFilter(watched, event);
}

bool TableKeys::TableKey(const QKeyEvent& key) {
  const TTableState& state = table_.State();
  const int n = state.CardCount[kSeatMe];
  const int chosen = Chosen();
  const int k = key.key();
  if (k == Qt::Key_Left) {
    // Left and Right wrap around: with 6 cards, Left from 1 goes to 6 and Right from 6 goes to 1.
    // With no cards, both ask for 0 or 1, which Choose refuses.
    Choose(chosen <= 1 ? n : chosen - 1);
  } else if (k == Qt::Key_Right) {
    Choose(chosen >= n ? 1 : chosen + 1);
  } else if (k >= Qt::Key_0 && k <= Qt::Key_9) {
    // Key 1 gives position 1, and Key 0 gives 10; a position beyond the hand is ignored.
    const int p = k == Qt::Key_0 ? 10 : k - Qt::Key_0;
    if (p <= n) Choose(p);
  } else if (IsActivateKey(k)) {
    // A card when one may be played; else the round button, whatever it says.
    if (chosen != 0 && state.TurnState == kTurnSeat2 && state.RoundPhase == kPhasePlaying)
      table_.HandCardChosen(chosen, false);
    else
      PressRoundButton();
  } else if (k == Qt::Key_N) {
    PressRoundButton();
  } else if (k == Qt::Key_X) {
    if (table_.Button8()->isVisible() && table_.Button8()->isEnabled()) table_.Button8()->click();
  } else if (k == Qt::Key_S) {
    if (chosen != 0) table_.HandCardChosen(chosen, true);
  } else if (k == Qt::Key_T) {
    // The card to answer first, as it lies on the table.
    for (int seat : {kSeatCo, kSeatMe})
      if (state.TableCard[seat] != EmptyCard) {
        table_.SpeakCard(state.TableCard[seat]);
        break;
      }
  } else if (k == Qt::Key_R) {
    if (state.NextStock <= 36) table_.SpeakCard(state.DeckCard[36]);
  } else if (k == Qt::Key_Escape) {
    // The table's menu opens at the window's centre.
    popup_.popup(window_.mapToGlobal(window_.rect().center()));
  } else {
    // Unhandled keys return false before speech is switched on, so they neither count as keyboard
    // use nor get consumed.
    return false;
  }
  // From the first key on, the game is followed by ear as well.
  table_.SetSpeakArrivingCards(true);
  return true;
}

void TableKeys::Choose(int p) {
  const TTableState& state = table_.State();
  // Positions outside 1..card count are ignored, with no speech and no focus change.
  if (p < 1 || p > state.CardCount[kSeatMe]) return;
  Layer(handFrame_).SetChosen(p);
  if (session_.settings.SoundOn) table_.SpeakCard(state.HandCard[kSeatMe][p]);
  RefreshNames();
  // The focus event makes a screen reader read the frame's new name.
  QAccessibleEvent focus(handFrame_, QAccessible::Focus);
  QAccessible::updateAccessibility(&focus);
}

void TableKeys::PressRoundButton() {
  QPushButton* button = table_.Button7();
  // A hidden or disabled round button is never pressed by keys.
  if (button->isVisible() && button->isEnabled()) button->click();
}

void TableKeys::RefreshNames() {
  const int language = session_.settings.LanguageIndex;
  const TTableState& state = table_.State();
  // A value is written only when it differs, because this runs on every paint of the watched
  // boxes.
  auto set = [](QWidget* w, const QString& name, const QString& description) {
    if (w->accessibleName() != name) w->setAccessibleName(name);
    if (w->accessibleDescription() != description) w->setAccessibleDescription(description);
  };
  // Cards are joined with ", ", and any whose name is empty are dropped.
  auto list = [&](auto cards) {
    QStringList names;
    for (CardCode card : cards)
      if (const QString name = CardName(card); !name.isEmpty()) names << name;
    return names.join(QStringLiteral(", "));
  };
  const bool playing = table_.Driver().GameActive();
  std::vector<CardCode> hand;
  // The hand list stays empty while no game is active.
  for (int p = 1; playing && p <= state.CardCount[kSeatMe]; ++p)
    hand.push_back(state.HandCard[kSeatMe][p]);
  set(table_.HandBox(kSeatMe), QWord(rows::kYourCards, language), list(hand));
  set(table_.HandBox(kSeatCo), QWord(rows::kOpponentsCards, language),
      playing ? QString::number(state.CardCount[kSeatCo]) : QString());
  std::vector<CardCode> onTable;
  for (int seat : {kSeatCo, kSeatMe})
    if (playing) onTable.push_back(state.TableCard[seat]);
  set(table_.MiddleBox(), QWord(rows::kCardsOnTable, language), list(onTable));
  // The stock text ends with 37 minus NextStock; for example, NextStock 25 gives "(12)".
  const bool stock = playing && state.NextStock <= 36;
  set(table_.StockBox(), QWord(rows::kStock, language),
      stock ? QWord(rows::kTrumpCardIs, language) + QStringLiteral(" ") +
                  CardName(state.DeckCard[36]) + QStringLiteral(" (%1)").arg(37 - state.NextStock)
            : QString());
  // The frame's name adds the chosen card only while a game is active and a card is chosen.
  const int p = Chosen();
  set(handFrame_,
      QWord(rows::kChosenCard, language) +
          (p != 0 && playing ? QStringLiteral(": ") + CardName(state.HandCard[kSeatMe][p])
                             : QString()),
      QWord(rows::kTableKeysHelp, language));
  set(menuFrame_, menuChoice_ ? menuChoice_->text() : QString(),
      QWord(rows::kMenuKeysHelp, language));
  // Each accessible card list is told that its cards may have changed.
  for (CardBoxCards* cards : {handCards_, tableCards_, trumpCard_})
    cards->Changed();
}

bool TableKeys::MenuKey(const QKeyEvent& key) {
  const int k = key.key();
  const bool back = k == Qt::Key_Up || k == Qt::Key_Left;
  const bool forth = k == Qt::Key_Down || k == Qt::Key_Right;
  if (IsActivateKey(k)) {
    // Without a visible, enabled chosen button, the key is left to the window.
    if (!menuChoice_ || !menuChoice_->isVisible() || !menuChoice_->isEnabled()) return false;
    menuChoice_->click();
    return true;
  }
  if (!back && !forth) return false;
  // Every button the mouse could press now, in reading order: top to bottom, left to right.
  std::vector<QPushButton*> buttons;
  // Only direct children that are visible, enabled and not mouse-transparent count.
  for (TQelCardsButton* b : window_.findChildren<TQelCardsButton*>(Qt::FindDirectChildrenOnly))
    if (b->isVisible() && b->isEnabled() && !b->testAttribute(Qt::WA_TransparentForMouseEvents))
      buttons.push_back(b);
  if (buttons.empty()) return false;
  std::sort(buttons.begin(), buttons.end(), [](const QPushButton* a, const QPushButton* b) {
    return std::pair(a->y(), a->x()) < std::pair(b->y(), b->x());
  });
  const auto at = std::find(buttons.begin(), buttons.end(), menuChoice_.data());
  const int count = static_cast<int>(buttons.size());
  int i = 0;
  // With no current choice, or one no longer in the list, forward starts at the first button and
  // back at the last. Otherwise the step wraps: with 5 buttons, forward from index 4 gives 0 and
  // back from 0 gives 4.
  if (at == buttons.end())
    i = forth ? 0 : count - 1;
  else
    i = (static_cast<int>(at - buttons.begin()) + (forth ? 1 : count - 1)) % count;
  // The filter moves to the new button so that the frame follows its moves, hides and shows;
  // QPointer becomes null if the button is deleted.
  if (menuChoice_) menuChoice_->removeEventFilter(this);
  menuChoice_ = buttons[static_cast<std::size_t>(i)];
  menuChoice_->installEventFilter(this);
  PlaceMenuFrame();
  RefreshNames();
  QAccessibleEvent focus(menuChoice_, QAccessible::Focus);
  QAccessible::updateAccessibility(&focus);
  return true;
}

void TableKeys::PlaceMenuFrame() {
  // Hidden whenever nothing is chosen or the chosen button is hidden.
  if (!menuChoice_ || !menuChoice_->isVisible()) {
    menuFrame_->hide();
    return;
  }
  menuFrame_->setGeometry(
      menuChoice_->geometry().adjusted(-kFramePen, -kFramePen, kFramePen, kFramePen));
  // Raised so that the frame lies above its sibling buttons.
  menuFrame_->raise();
  menuFrame_->show();
}

}  // namespace tarnel
