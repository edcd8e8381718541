/*
 * Applies a CardButtonStyle to a TQelCardsButton, works out the room a caption has between a card
 * button's caps, and shrinks a caption's pixel size until it fits. It also installs an event
 * filter that opens a widget's tooltip beside its right edge.
 */
#include "ui/button/card_button_style.h"

#include <QEvent>
#include <QFontMetrics>
#include <QToolTip>

#include "ui/button/button_face.h"
#include "ui/painting/program_fonts.h"

namespace tarnel {
namespace {

// Parented to the watched widget, so it is deleted along with it.
class HintBeside : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    auto* widget = qobject_cast<QWidget*>(watched);
    // Other events, and widgets without a tip, pass on untouched.
    if (event->type() != QEvent::ToolTip || !widget || widget->toolTip().isEmpty()) return false;
    // Qt sets a tip this far below the point it is given.
    constexpr int kTipDrop = 16, kGap = 4;
    // The point is lifted by 16 so the tip lands level with the widget's top; the widget's rect
    // bounds where the tip stays shown.
    QToolTip::showText(widget->mapToGlobal(QPoint(widget->width() + kGap, -kTipDrop)),
                       widget->toolTip(), widget, widget->rect());
    return true;
  }
};

}  // namespace

void StyleCardButton(TQelCardsButton& button, const CardButtonStyle& style) {
  // The purple design overrides both the card colour and the caption colour.
  button.SetColorSB(style.Purple ? TColorSB::DCards : style.Colour);
  button.SetFontColor(style.Purple ? QColor(200, 175, 50) : style.FontColour);
  button.SetKLightSB(style.Lightening);
  button.SetColorMouse(QColor(255, 255, 0));
  button.SetLightFont(true);
  button.SetGrayDis(true);
  button.SetNata(style.Nata);
  button.setFont(style.Font);
}

int CaptionRoom(int width, int height) {
  return width - 2 * (FaceFor(width, height).Cap + kCaptionClearance);
}

void FitButtonCaption(QPushButton& button, int px, int width) {
  if (px <= 0) return;
  QFont font = button.font();
  const int room = CaptionRoom(width, button.height());
  // The first size that fits ends the loop; for example, a caption too wide at 18 and 17 but
  // fitting at 16 gets 16, and one that never fits ends at 8.
  for (; px > 8; --px) {
    font.setPixelSize(px);
    if (QFontMetrics(WholeTextFont(font, button.text())).horizontalAdvance(button.text()) <= room)
      break;
  }
  font.setPixelSize(px);
  button.setFont(font);
}

void ShowHintBeside(QWidget& widget) {
  widget.installEventFilter(new HintBeside(&widget));
}

}  // namespace tarnel
