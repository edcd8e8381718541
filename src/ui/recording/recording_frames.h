// The window side of a round recording: the picture of the window each frame takes, and the
// notice shown while the file is written.
#pragma once

#include <QFont>
#include <QImage>
#include <QRect>
#include <QString>

class QWidget;

namespace tarnel {

// GifSource 1: the window's client area as the window paints it. GifSource 2: what the screen
// shows inside the window's outer rectangle, frame and overlapping windows included; where the
// screen cannot be read (the offscreen platform, a compositor that refuses) the window's client
// area in a plain frame of that size. Opaque 32-bit pixels (QImage::Format_RGB32).
QImage GrabRecordingFrame(QWidget& window, int gifSource);

// The notice's size, centred in the client area.
inline constexpr int kNoticeWidth = 175, kNoticeHeight = 40;
QRect RecordingNoticePlace(int clientWidth, int clientHeight);

// The notice "Creating a GIF...": the piece of `background` under `place`, `bar` stretched over
// it and the text centred in red at y 10.
QImage DrawRecordingNotice(const QImage& background, const QRect& place, const QImage& bar,
                           const QFont& font, const QString& text);

}  // namespace tarnel
