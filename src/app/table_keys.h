// Keyboard play: the table and the main menu driven by keys alone, with a frame that shows what
// the keys have chosen, and names for a screen reader. Installed as an event filter on TForm1;
// the mouse plays as before.
//
// On the table: Left and Right (or 1..9, 0 for the tenth) choose a card of the hand; Enter or
// Space plays it as a click would (refused the same way), or presses the round button when no
// card may be played; N presses the round button, X "Exit to menu"; S says the chosen card, T the
// cards on the table, R the trump card; Escape opens the table's menu. Once a key has been used
// in a game, every card chosen and every card that arrives on the table is said (sound on).
// On the main menu: the arrows choose among the buttons and the club list, Enter or Space
// presses the chosen one.
#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <map>
#include <string>

#include "core/cards.h"

class QKeyEvent;
class QMenu;
class QPushButton;
class QWidget;

namespace tarnel {

class CardBoxCards;
class GameTable;
class PictureLoader;
struct ProgramSession;

class TableKeys : public QObject {
  Q_OBJECT
 public:
  TableKeys(QWidget& window, GameTable& table, QMenu& popup, const ProgramSession& session,
            const PictureLoader& pictures);
  ~TableKeys() override;

  // The hand position the keys have chosen (0: none); it follows the hand as it shrinks.
  int Chosen() const;
  // The main menu's button the keys have chosen, if any.
  QPushButton* ChosenMenuButton() const { return menuChoice_; }
  // The frames drawn around the chosen card and the chosen menu button.
  QWidget* HandFrame() const { return handFrame_; }
  QWidget* MenuFrame() const { return menuFrame_; }
  // A card's name in the current language, as the voice says it; empty for no card.
  QString CardName(CardCode card) const;
  // Each card of the hand, of the table and the trump card as a screen reader's object.
  CardBoxCards* HandCards() const { return handCards_; }
  CardBoxCards* TableCards() const { return tableCards_; }
  CardBoxCards* TrumpCard() const { return trumpCard_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  bool TableKey(const QKeyEvent& key);
  bool MenuKey(const QKeyEvent& key);
  void Choose(int p);
  void PressRoundButton();
  // The screen reader's names and descriptions of the table, as it stands.
  void RefreshNames();
  void PlaceMenuFrame();

  QWidget& window_;
  GameTable& table_;
  QMenu& popup_;
  const ProgramSession& session_;
  const PictureLoader& pictures_;
  QWidget* handFrame_ = nullptr;
  QWidget* menuFrame_ = nullptr;
  QPointer<QPushButton> menuChoice_;
  CardBoxCards* handCards_ = nullptr;
  CardBoxCards* tableCards_ = nullptr;
  CardBoxCards* trumpCard_ = nullptr;
  // Card names by voice resource name ("Pi5AVoiceEng").
  mutable std::map<std::string, QString> names_;
};

}  // namespace tarnel
