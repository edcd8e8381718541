// The card-style look the main menu and the game table give their buttons, and the caption that
// steps its font down rather than run off a narrow button.
#pragma once

#include <QColor>
#include <QFont>

#include "ui/button/t_qel_cards_button.h"

namespace tarnel {

struct CardButtonStyle {
  TColorSB Colour = TColorSB::DRed;
  QColor FontColour = Qt::white;
  int Lightening = 0;
  // The purple design: every button card-coloured with a golden caption.
  bool Purple = false;
  bool Nata = false;  // the newer skins
  QFont Font;
};

// The style, a caption that turns yellow under the mouse and greys out when disabled.
void StyleCardButton(TQelCardsButton& button, const CardButtonStyle& style);

// Pixels kept clear between a caption and each of the button's caps.
inline constexpr int kCaptionClearance = 4;
// The width a caption may take on a card-style button of this size: all but the two caps
// (their width grows with the height) and the clearance beside each.
int CaptionRoom(int width, int height);

// The button's font at the largest pixel height from `px` down to 8 at which its caption fits
// the room of a button `width` wide at its own height (8 when none does). A button not yet
// given a height (px <= 0) keeps its font.
void FitButtonCaption(QPushButton& button, int px, int width);

// The widget's hint opens beside its right edge, level with it, rather than under the mouse,
// where it would cover what lies below (the "Top Ten" hint over "History").
void ShowHintBeside(QWidget& widget);

}  // namespace tarnel
