#include "ui/button/card_button_style.h"

#include <QFontMetrics>

namespace tarnel {

void StyleCardButton(TQelCardsButton& button, const CardButtonStyle& style) {
  button.SetColorSB(style.Purple ? TColorSB::DCards : style.Colour);
  button.SetFontColor(style.Purple ? QColor(200, 175, 50) : style.FontColour);
  button.SetKLightSB(style.Lightening);
  button.SetColorMouse(QColor(255, 255, 0));
  button.SetLightFont(true);
  button.SetGrayDis(true);
  button.SetNata(style.Nata);
  button.setFont(style.Font);
}

void FitButtonCaption(QPushButton& button, int px, int width) {
  if (px <= 0) return;
  QFont font = button.font();
  for (; px > 8; --px) {
    font.setPixelSize(px);
    if (QFontMetrics(font).horizontalAdvance(button.text()) <= width - 8) break;
  }
  font.setPixelSize(px);
  button.setFont(font);
}

}  // namespace tarnel
