/*
 * Exposes each card painted in a box to Qt's accessibility layer. A factory installed with
 * QAccessible builds a list object for any widget that has a CardBoxCards as a direct child, and
 * that list hands out one item object per card, registered on first request and kept by id. Card
 * items hold only an index and read the card list through CardBoxCards on every query, so name,
 * rectangle and chosen state follow the box as it is now. CardBoxCards::Changed compares the names
 * and the chosen index with what it last reported and sends a NameChanged or Focus event only when
 * they differ.
 */
#include "app/card_box_accessible.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QPointer>
#include <QWidget>
#include <algorithm>
#include <optional>

namespace tarnel {
namespace {

// One card of a box: read afresh from the box on every question, so it never goes stale.
class CardAccessible : public QAccessibleInterface {
 public:
  CardAccessible(QAccessibleInterface* box, CardBoxCards* cards, int index)
      : box_(box), cards_(cards), index_(index) {}

  // Valid while the CardBoxCards still exists (the QPointer turns null when it is destroyed) and
  // its list still has a card at this index; an item past the end of a shrunken hand reports
  // itself invalid.
  bool isValid() const override { return cards_ && Card().has_value(); }
  QObject* object() const override { return nullptr; }
  QAccessibleInterface* parent() const override { return box_; }
  QAccessibleInterface* child(int) const override { return nullptr; }
  int childCount() const override { return 0; }
  int indexOfChild(const QAccessibleInterface*) const override { return -1; }
  QAccessibleInterface* childAt(int, int) const override { return nullptr; }
  QString text(QAccessible::Text t) const override {
    const std::optional<AccessibleCard> card = Card();
    return card && t == QAccessible::Name ? card->Name : QString();
  }
  void setText(QAccessible::Text, const QString&) override {}
  QRect rect() const override {
    const std::optional<AccessibleCard> card = Card();
    const auto* box = cards_ ? qobject_cast<QWidget*>(cards_->parent()) : nullptr;
    if (!card || !box) return {};
    // The card's rectangle is in the box's pixels, and a screen reader wants screen coordinates,
    // so the top-left is mapped through the box widget that parents CardBoxCards; a card at (30,
    // 0) in a box whose origin is at (200, 500) on screen gives (230, 500).
    return QRect(box->mapToGlobal(card->Rect.topLeft()), card->Rect.size());
  }
  QAccessible::Role role() const override { return QAccessible::ListItem; }
  QAccessible::State state() const override {
    QAccessible::State s;
    const std::optional<AccessibleCard> card = Card();
    if (!card) {
      s.invalid = true;
      return s;
    }
    s.focusable = true;
    s.selectable = true;
    // The chosen card is reported as both focused and selected.
    s.focused = card->Chosen;
    s.selected = card->Chosen;
    return s;
  }

 private:
  std::optional<AccessibleCard> Card() const {
    if (!cards_) return std::nullopt;
    // The whole list is built again by the box's callback on each question.
    const std::vector<AccessibleCard> all = cards_->Cards();
    if (index_ >= static_cast<int>(all.size())) return std::nullopt;
    return all[static_cast<std::size_t>(index_)];
  }

  QAccessibleInterface* box_;
  QPointer<CardBoxCards> cards_;
  int index_;
};

// The box as a list of its cards.
class CardBoxAccessible : public QAccessibleWidget {
 public:
  CardBoxAccessible(QWidget* box, CardBoxCards* cards)
      : QAccessibleWidget(box, QAccessible::List), cards_(cards) {}
  ~CardBoxAccessible() override {
    // Items registered in child() belong to QAccessible's registry and are deleted here by id when
    // the list object goes; a zero id is a slot whose item was never asked for.
    for (QAccessible::Id id : ids_)
      if (id != 0) QAccessible::deleteAccessibleInterface(id);
  }

  int childCount() const override { return cards_ ? static_cast<int>(cards_->Cards().size()) : 0; }
  QAccessibleInterface* child(int index) const override {
    if (index < 0 || index >= childCount()) return nullptr;
    // ids_ grows to the highest index asked for, and the slots in between stay 0 until their item
    // is requested: asking child(3) first leaves four slots with only the last one registered.
    if (static_cast<int>(ids_.size()) <= index) ids_.resize(static_cast<std::size_t>(index) + 1);
    QAccessible::Id& id = ids_[static_cast<std::size_t>(index)];
    if (id == 0)
      id = QAccessible::registerAccessibleInterface(
          new CardAccessible(const_cast<CardBoxAccessible*>(this), cards_, index));
    return QAccessible::accessibleInterface(id);
  }
  int indexOfChild(const QAccessibleInterface* child) const override {
    // Only indices that still exist and already have an item can match; a card whose item was
    // never handed out cannot be the one asked about.
    const int count = std::min(childCount(), static_cast<int>(ids_.size()));
    for (int i = 0; i < count; ++i) {
      const QAccessible::Id id = ids_[static_cast<std::size_t>(i)];
      if (id != 0 && QAccessible::accessibleInterface(id) == child) return i;
    }
    return -1;
  }
  QAccessibleInterface* childAt(int x, int y) const override {
    // The first card whose screen rectangle holds the point wins, so where two cards overlap the
    // lower index is returned; each card asked along the way gets its item registered.
    for (int i = 0; i < childCount(); ++i)
      if (QAccessibleInterface* c = child(i); c && c->rect().contains(x, y)) return c;
    return nullptr;
  }

 private:
  QPointer<CardBoxCards> cards_;
  mutable std::vector<QAccessible::Id> ids_;
};

QAccessibleInterface* CardBoxFactory(const QString&, QObject* object) {
  auto* box = qobject_cast<QWidget*>(object);
  if (!box) return nullptr;
  // Only a direct child counts, which is where the CardBoxCards constructor puts itself.
  auto* cards = box->findChild<CardBoxCards*>(QString(), Qt::FindDirectChildrenOnly);
  return cards ? new CardBoxAccessible(box, cards) : nullptr;
}

}  // namespace

CardBoxCards::CardBoxCards(QWidget& box, CardList cards) : QObject(&box), cards_(std::move(cards)) {
  InstallCardBoxAccessibility();
}

void CardBoxCards::Changed() {
  std::vector<QString> names;
  int chosen = -1;
  for (const AccessibleCard& card : Cards()) {
    // The index of the chosen card in the list, -1 when none; if several are chosen the last one
    // counts.
    if (card.Chosen) chosen = static_cast<int>(names.size());
    names.push_back(card.Name);
  }
  if (names != told_) {
    told_ = std::move(names);
    // One NameChanged event for the whole box, sent only when the sequence of names differs from
    // the last one told; a first call with no cards sends nothing, since told_ starts empty.
    QAccessibleEvent event(parent(), QAccessible::NameChanged);
    QAccessible::updateAccessibility(&event);
  }
  if (chosen != toldChosen_) {
    toldChosen_ = chosen;
    // A change to no chosen card is remembered as -1 but sends no event, so choosing the same card
    // again later announces it again.
    if (chosen >= 0) Focus(chosen);
  }
}

void CardBoxCards::Focus(int index) {
  QAccessibleEvent event(parent(), QAccessible::Focus);
  // The event's child is the card's index, which the list object's child() turns into that card's
  // item.
  event.setChild(index);
  QAccessible::updateAccessibility(&event);
}

void InstallCardBoxAccessibility() {
  // Once only: a second entry would only be asked in vain.
  QAccessible::removeFactory(CardBoxFactory);
  QAccessible::installFactory(CardBoxFactory);
}

}  // namespace tarnel
