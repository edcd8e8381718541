/*
 * Draws and measures text on a QPainter, setting each string in the face WholeTextFont picks for
 * the whole of it, so measuring and drawing agree. Callers pass a top edge, and the helpers add
 * the ascent to reach the baseline.
 */
#include "ui/painting/text_helpers.h"

#include <QFontMetrics>

#include "ui/painting/program_fonts.h"

namespace tarnel {
namespace {

// Each text is set in one face from end to end (see WholeTextFont).
void DrawAt(QPainter& canvas, const QString& text, int x, int y) {
  const QFont asked = canvas.font();
  canvas.setFont(WholeTextFont(asked, text));
  // drawText takes a baseline, so the ascent turns y into the text's top; afterwards the asked
  // font is put back.
  canvas.drawText(x, y + canvas.fontMetrics().ascent(), text);
  canvas.setFont(asked);
}

}  // namespace

int MeasureText(const QPainter& canvas, const QString& text) {
  return QFontMetrics(WholeTextFont(canvas.font(), text), canvas.device()).horizontalAdvance(text);
}

int TextHeight(const QPainter& canvas) { return canvas.fontMetrics().height(); }

void TextCentered(QPainter& canvas, const QString& text, int left, int right, int y) {
  DrawAt(canvas, text, left + (right - left - MeasureText(canvas, text)) / 2, y);
}

void TextRight(QPainter& canvas, const QString& text, int right, int y) {
  DrawAt(canvas, text, right - MeasureText(canvas, text), y);
}

void TextShadowed(QPainter& canvas, const QString& text, int x1, int x2, char alignment,
                  const QColor& colour, int y) {
  const int width = MeasureText(canvas, text);
  int x = x1;
  // Any other alignment leaves the text at x1. The shadow, at half of each colour channel, goes
  // one pixel down and right, beneath the text.
  if (alignment == 'c') x = x1 + (x2 - x1 - width) / 2;
  if (alignment == 'r') x = x2 - width;
  canvas.save();
  canvas.setPen(QColor(colour.red() / 2, colour.green() / 2, colour.blue() / 2));
  DrawAt(canvas, text, x + 1, y + 1);
  canvas.setPen(colour);
  DrawAt(canvas, text, x, y);
  canvas.restore();
}

}  // namespace tarnel
