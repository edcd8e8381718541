// The main window's statistics indicator: one club figure at a time, chosen by the minute, as a
// number in digit pictures over the clock panel with its 16-pixel icon and its hint.
#pragma once

#include <QImage>
#include <QWidget>
#include <functional>

#include "online/statistics.h"
#include "platform/resource_library.h"

namespace tarnel {

class TStatIndicator : public QWidget {
  Q_OBJECT
 public:
  // What the indicator reads for a figure: the statistics for 1 and 2, the figure's board for 3
  // to 5, the member count for 7.
  using Reader = std::function<IndicatorReads(int figure)>;

  TStatIndicator(ResourceLocator locator, int languageIndex, Reader read,
                 QWidget* parent = nullptr);

  // Shows the figure of `minute`, reading it again; does nothing when the minute is the one shown.
  void ShowMinute(int minute);
  // Shows the figure of `minute` even when it is the one shown (the window was laid out anew).
  void Refresh(int minute);
  void SetLanguage(int languageIndex);

  const IndicatorView& View() const { return view_; }
  const QImage& Surface() const { return surface_; }
  QString Hint() const { return toolTip(); }

 signals:
  void Clicked();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;

 private:
  void Draw();

  ResourceLocator locator_;
  int language_;
  Reader read_;
  int minute_ = -1;
  IndicatorView view_;
  QImage surface_;
};

}  // namespace tarnel
