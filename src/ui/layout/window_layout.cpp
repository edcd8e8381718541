/*
 * Maps the 760 x 500 base plane onto the actual window. It finds the fixed modes' sizes and which
 * modes a screen can hold, and derives the scale factors Kx, Ky and the uniform K. It places
 * rectangles by three rules: scaled and kept centred in their column, plain products, or
 * re-centred at natural size. The menu and table layouts and the font heights are built from these
 * helpers.
 */
#include "ui/layout/window_layout.h"

#include <algorithm>
#include <cmath>

namespace tarnel {
namespace {

// One fixed window mode: its client size and the smallest screen that can offer it; mode 2 has no
// row.
struct ModeRow {
  int Mode;
  int Width, Height;
  int MinScreenWidth, MinScreenHeight;
};

// The fixed modes; each needs 20 pixels more screen height than its client for the frame.
constexpr ModeRow kModes[] = {
    {1, 760, 500, 0, 0},
    {3, 990, 650, 990, 670},
    {4, 1290, 850, 1290, 870},
    {5, 1520, 1000, 1520, 1020},
};

// Linear search of the table; unknown modes, including 2, return null.
const ModeRow* FindMode(int mode) {
  for (const ModeRow& row : kModes)
    if (row.Mode == mode) return &row;
  return nullptr;
}

}  // namespace

// nearbyint follows the current rounding mode, which by default rounds to nearest even: 2.5 gives
// 2 and 3.5 gives 4.
int RoundHalfToEven(double v) { return static_cast<int>(std::nearbyint(v)); }

ModeSize FixedModeSize(int mode) {
  const ModeRow* row = FindMode(mode);
  // An unknown mode yields ModeSize's default of 760 x 500.
  if (!row) return {};
  return {row->Width, row->Height};
}

std::vector<int> OfferedModes(int screenWidth, int screenHeight) {
  std::vector<int> modes = {1, 2, 3, 4, 5};
  // Only from the end, so that an item's index keeps naming its mode.
  while (modes.size() > 2) {
    const ModeRow* row = FindMode(modes.back());
    if (screenWidth >= row->MinScreenWidth && screenHeight >= row->MinScreenHeight) break;
    modes.pop_back();
  }
  return modes;
}

std::string ModeHint(int mode) {
  const ModeRow* row = FindMode(mode);
  if (!row) return {};
  return std::to_string(row->Width) + " x " + std::to_string(row->Height);
}

WindowScale WindowScale::ForClient(int clientWidth, int clientHeight) {
  WindowScale s;
  // Clamping to 1 keeps a zero or negative client size from producing zero factors.
  s.WindowWidth = std::max(1, clientWidth);
  s.WindowHeight = std::max(1, clientHeight);
  s.Kx = static_cast<double>(s.WindowWidth) / kBaseWidth;
  s.Ky = static_cast<double>(s.WindowHeight) / kBaseHeight;
  // K is the smaller factor, so uniformly scaled elements fit both directions: 1920 x 1080 gives
  // Kx ≈ 2.53, Ky = 2.16 and K = 2.16.
  s.K = std::min(s.Kx, s.Ky);
  return s;
}

WindowScale WindowScale::ForMode(int mode, int fullScreenWidth, int fullScreenHeight) {
  if (mode == kFullScreenMode) return ForClient(fullScreenWidth, fullScreenHeight);
  const ModeRow* row = FindMode(mode);
  // An unknown mode falls back to the small window's row.
  if (!row) row = FindMode(kSmallWindowMode);
  WindowScale s = ForClient(row->Width, row->Height);
  // The fixed modes are designed with one exact factor; 990 / 760 is not quite 1.3.
  const double k = row->Mode == 1 ? 1.0 : row->Mode == 3 ? 1.3 : row->Mode == 4 ? 1.7 : 2.0;
  // Overrides all three factors, so a fixed mode scales uniformly: mode 5 uses 2.0 although 1520 /
  // 760 already gives 2.
  s.Kx = s.Ky = s.K = k;
  return s;
}

int WindowScale::Scale(double v) const { return RoundHalfToEven(v * K); }
int WindowScale::PosX(double x, double w) const {
  // The element grows by K while its column grows by Kx, so half of the extra width is added to
  // keep it centred. With Kx = 2.5, K = 2.16, x = 155 and w = 455 this gives 77 + 388 = 465. Each
  // term is rounded on its own.
  return RoundHalfToEven((Kx - K) * w / 2) + RoundHalfToEven(Kx * x);
}
int WindowScale::PosY(double y, double h) const {
  return RoundHalfToEven((Ky - K) * h / 2) + RoundHalfToEven(Ky * y);
}
int WindowScale::ReCentredX(double x, double w) const {
  // The element keeps its natural size, so the offset is half of the column's growth: Kx = 1.3, x
  // = 7, w = 160 gives 24 + 9 = 33.
  return RoundHalfToEven((Kx - 1) * w / 2) + RoundHalfToEven(Kx * x);
}
int WindowScale::ReCentredY(double y, double h) const {
  return RoundHalfToEven((Ky - 1) * h / 2) + RoundHalfToEven(Ky * y);
}
int WindowScale::X(double x) const { return RoundHalfToEven(Kx * x); }
int WindowScale::Y(double y) const { return RoundHalfToEven(Ky * y); }

Rect WindowScale::Scaled(double left, double top, double width, double height) const {
  return {PosX(left, width), PosY(top, height), Scale(width), Scale(height)};
}
Rect WindowScale::Plain(double left, double top, double width, double height) const {
  return {X(left), Y(top), X(width), Y(height)};
}
Rect WindowScale::ReCentred(double left, double top, double width, double height) const {
  // The width and height are truncated to int and not scaled.
  return {ReCentredX(left, width), ReCentredY(top, height), static_cast<int>(width),
          static_cast<int>(height)};
}

int NarrowShift(int windowMode, bool fullWidthFaces) {
  // Narrow faces are shifted 5 base pixels except in the small window or when they fill their
  // place.
  return fullWidthFaces || windowMode == kSmallWindowMode ? 0 : 5;
}

int FontHeight(double size, FontRole role, const FontChoice& fonts) {
  // With size 20 and a font scale of 130, the height is 26.
  return RoundHalfToEven(size * fonts[FontOfRole(role)].Scale / 100.0);
}

const std::string& FontFamily(FontRole role, const FontChoice& fonts) {
  return fonts[FontOfRole(role)].Family;
}

int ButtonFontHeight(int windowMode, const WindowScale& scale, const FontChoice& fonts) {
  const double f = windowMode == kSmallWindowMode ? 1.0 : 0.9;
  // FontHeight is rounded before K applies: Decor at 100% in mode 4 gives 20 * 1.7 * 0.9 = 30.6,
  // so 31.
  return RoundHalfToEven(FontHeight(20, FontRole::Decor, fonts) * scale.K * f);
}

ClubListFont ClubListFontFor(int windowMode, const WindowScale& scale, const FontChoice& fonts) {
  if (windowMode == kSmallWindowMode) return {FontRole::Fixed, FontHeight(11, FontRole::Fixed, fonts), false};
  // The base 16 is scaled by K and rounded before the font's own percent applies, so the height is
  // rounded twice.
  return {FontRole::Conew, FontHeight(RoundHalfToEven(16 * scale.K), FontRole::Conew, fonts), true};
}

MainMenuLayout LayOutMainMenu(const WindowScale& s, int windowMode, bool calendarShown) {
  MainMenuLayout m;
  // One row unit, 30 base pixels scaled uniformly; member rows, buttons and medals are this tall.
  const int u = s.Scale(30);
  m.UnitHeight = u;
  m.TitleBanner = {s.X(230), s.Y(90) - s.Scale(5), s.X(300), 3 * u};
  m.TitlePicture = s.Scaled(180, 12, 400, 70);
  m.ClubHeading = s.Scaled(205, 183, 350, 40);
  m.ClubListHeading = {s.X(180), s.Y(265) - u - s.Scale(10), s.X(400), u};
  for (int i = 0; i < 5; ++i) m.MemberRows[i] = {s.X(180), s.Y(265) + i * u, s.X(400), u};
  for (int i = 0; i < 3; ++i)
    m.MedalPanels[i] = {m.MemberRows[i].Left - u - s.Scale(2), m.MemberRows[i].Top, u, u};
  m.NewPlayer = {s.X(280), s.Y(265) + 5 * u + s.Scale(10), s.X(200), u};
  m.TopTen = {s.X(40), s.Y(225), s.X(100), u};
  m.History = {s.X(40), s.Y(255), s.X(100), u};
  m.Options = {s.X(620), s.Y(225), s.X(100), u};
  m.Mode = {s.X(620), s.Y(255), s.X(100), u};
  m.Exit = {s.X(330), s.Y(465), s.X(100), u};
  m.LeftAnimation = s.ReCentred(7, 290, 160, 200);
  m.RightAnimation = s.ReCentred(592, 290, 160, 200);
  // With the calendar shown, each side panel moves 20 base pixels outwards to make room for it.
  const int c = calendarShown ? 20 : 0;
  m.LeftPanel = s.ReCentred(60 - c, 30, 100, 200);
  m.RightPanel = s.ReCentred(600 + c, 30, 100, 200);
  m.LeftCalendar = s.ReCentred(150, 95, 60, 100);
  m.RightCalendar = s.ReCentred(550, 95, 60, 100);
  // Clocks show only in modes 4 and 5, or in full screen when the window is larger than mode 4's
  // client size both ways.
  m.ClocksShown = windowMode == 4 || windowMode == 5 ||
                  (windowMode == kFullScreenMode && s.WindowWidth > 1290 && s.WindowHeight > 850);
  auto clockBelow = [&](const Rect& panel) {
    const int space = s.WindowHeight - panel.Bottom();
    // The 115 x 64 clock is centred vertically in the space below its panel and starts 7 px left
    // of it.
    return Rect{panel.Left - 7, panel.Bottom() + (space - 64) / 2, 115, 64};
  };
  m.LeftClock = clockBelow(m.LeftPanel);
  m.RightClock = clockBelow(m.RightPanel);
  return m;
}

TableLayout LayOutTable(const WindowScale& s, int cardHeight) {
  TableLayout t;
  // Hands are placed and sized across by the scaled rule, but their height is the card's pixel
  // height as passed in.
  t.UpperHand = {s.PosX(155, 455), s.PosY(10, 96), s.Scale(455), cardHeight};
  t.LowerHand = {s.PosX(155, 455), s.PosY(394, 96), s.Scale(455), cardHeight};
  t.UpperScore = s.Scaled(53, 120, 155, 95);
  t.LowerScore = s.Scaled(53, 285, 155, 95);
  t.UpperPlate = s.Scaled(300, 115, 160, 20);
  t.LowerPlate = s.Scaled(300, 370, 160, 20);
  t.Stock = s.Scaled(581, 128, 100, 170);
  t.Middle = s.Scaled(343, 150, 74, 200);
  t.GameCounter = s.Scaled(53, 220, 155, 60);
  t.Memo = s.Scaled(615, 373, 130, 90);
  t.Button7 = {s.X(550), s.Y(310), s.X(160), s.Scale(30)};
  // The top is rounded from 340 base pixels in one product, so that it follows Button7 by the Ky
  // rule.
  t.Button8 = {s.X(550), RoundHalfToEven(s.Ky * 310 + s.Ky * 30), s.X(160), s.Scale(30)};
  const int line = s.Scale(20);
  // The input is centred vertically in a strip 35 units tall that starts 1 unit below the memo. It
  // leaves 36 units on the right for the square send button.
  t.ChatInput = {t.Memo.Left,
                 t.Memo.Bottom() + s.Scale(1) + RoundHalfToEven((s.Scale(35) - line) / 2.0),
                 t.Memo.Width - s.Scale(36), line};
  t.ChatSend = {t.Memo.Right() - s.Scale(35), t.Memo.Bottom() + s.Scale(1), s.Scale(35),
                s.Scale(35)};
  return t;
}

std::vector<int> HandPositions(int boxWidth, int cardCount, int cardWidth) {
  std::vector<int> xs;
  // A count of zero or less yields no positions.
  if (cardCount <= 0) return xs;
  const int step = cardWidth + 3;
  const int n = cardCount;
  xs.reserve(n);
  // The row is centred when every card gets its full step, and always when there is one card. With
  // box 455, 5 cards and width 71, step 74 gives start 228 - 185 = 43, so 43, 117, 191, 265 and
  // 339.
  if (static_cast<double>(boxWidth) / n >= step || n == 1) {
    const double start = RoundHalfToEven(boxWidth / 2.0) - n * step / 2.0;
    for (int i = 0; i < n; ++i) xs.push_back(RoundHalfToEven(start + i * step));
  } else {
    // Otherwise the cards overlap evenly so the last one ends inside the box: box 455, 10 cards
    // and step 74 give (455 - 74) / 9 = 42.33, so 42, and the lefts run 0, 42, … 378.
    const int t = static_cast<int>(std::trunc(static_cast<double>(boxWidth - step) / (n - 1)));
    for (int i = 0; i < n; ++i) xs.push_back(i * t);
  }
  return xs;
}

}  // namespace tarnel
