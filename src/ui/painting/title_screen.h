// The title screen: a static picture drawn once and the animated title and runners drawn over a
// copy of it on every tick, off screen, then shown at once.
#pragma once

#include <QImage>
#include <QRect>
#include <array>
#include <string>

#include "platform/resource_library.h"

namespace tarnel {

inline constexpr char kVersionText[] = "V 5.7f";

// Where the static texts and the two logos of the title screen stand, in window pixels; a text's
// rectangle is what its letters cover.
struct TitleLayout {
  QRect Credit, Date, Version;
  std::array<QRect, 2> Logos;
  int DatePixels = 24;  // the date's font height
};

class TitleScreen {
 public:
  // The pictures come from the program's own resources.
  TitleScreen(const ResourceLocator& locator, int width, int height);

  // Draws the static part for the language and the first animation frame.
  void DrawTitle(int languageIndex);
  // One 20 ms step: the letters' colours and the runners move on.
  void TitleTick();

  // The logos stand just inside the inner frame, either side of the text; the date, the widest
  // line, takes a smaller font when it would not fit between them.
  TitleLayout Layout(int languageIndex) const;

  const QImage& Image() const { return frame_; }
  long long Ticks() const { return ticks_; }

 private:
  void DrawFrame();

  QImage still_;
  QImage frame_;
  QImage logo_;
  std::array<QImage, 4> runners_;
  std::string title_;
  long long ticks_ = 0;
};

}  // namespace tarnel
