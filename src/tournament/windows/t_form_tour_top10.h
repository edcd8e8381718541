// TFormTourTop10: the tournament's top ten in the order chosen with its radio group ("Score",
// "Rating", "Games"), and the member's own place in that order, with its medal among the first
// ten. "No Connect" stands for a list that could not be read.
#pragma once

#include <QDialog>
#include <QImage>
#include <QTimer>
#include <vector>

#include "online/board_lines.h"
#include "platform/resource_library.h"
#include "tournament/tour_client.h"
#include "ui/options/dialog_look.h"

class QLabel;
class QRadioButton;

namespace tarnel {

struct Settings;
class TQelCardsButton;

class TFormTourTop10 : public QDialog {
  Q_OBJECT
 public:
  static constexpr int kPictureWidth = 540;
  static constexpr int kPictureHeight = 280;

  // `order` is the run's choice, kept by the caller. Reads the list at once.
  TFormTourTop10(tournament::TourClient& client, const tournament::TQelClient& member,
                 tournament::TourOrder& order, Settings& settings, const ResourceLocator& locator,
                 QWidget* parent = nullptr);

  void OrderClick(tournament::TourOrder order);

  const QImage& Picture() const { return picture_; }
  bool ListRead() const { return read_; }
  const std::vector<TopListLine>& Lines() const { return lines_; }
  int OwnPlace() const { return place_; }
  QRadioButton* OrderButton(tournament::TourOrder order) const {
    return orders_[static_cast<int>(order)];
  }
  TQelCardsButton* OkButton() const { return ok_; }
  DialogLook Look() const { return look_.Look(); }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void ReadList();
  void DrawPicture();

  tournament::TourClient& client_;
  tournament::TQelClient member_;
  tournament::TourOrder& order_;
  ResourceLocator locator_;
  AuxiliaryLook look_;
  int language_ = 0;
  bool read_ = false;
  std::vector<TopListLine> lines_;
  int place_ = -1;
  QImage picture_;
  QLabel* view_ = nullptr;
  QRadioButton* orders_[3] = {};
  TQelCardsButton* ok_ = nullptr;
  QTimer timer48_;
};

}  // namespace tarnel
