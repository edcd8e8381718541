// The cards of a painted box (the hand, the table, the stock) told to a screen reader one by one:
// the box's accessible object has a child per card with the card's name and rectangle.
#pragma once

#include <QObject>
#include <QRect>
#include <QString>
#include <functional>
#include <vector>

class QWidget;

namespace tarnel {

struct AccessibleCard {
  QString Name;
  QRect Rect;  // in the box's pixels
  bool Chosen = false;
};

// Kept as a child of the box; the accessibility factory finds it there.
class CardBoxCards : public QObject {
  Q_OBJECT
 public:
  using CardList = std::function<std::vector<AccessibleCard>()>;
  CardBoxCards(QWidget& box, CardList cards);

  std::vector<AccessibleCard> Cards() const { return cards_(); }
  // Tells a screen reader that the cards changed, and which one is chosen now.
  void Changed();
  // Tells a screen reader that card `index` (from 0) is the chosen one now.
  void Focus(int index);

 private:
  CardList cards_;
  std::vector<QString> told_;
  int toldChosen_ = -1;
};

// Lets Qt build the per-card objects for every box that has CardBoxCards; safe to call again.
void InstallCardBoxAccessibility();

}  // namespace tarnel
