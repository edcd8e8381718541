/*
 * Loads the four cursor pictures into QCursors with fixed hot spots, indexed as ProgramCursor.
 * Cursor falls back to the matching system shape when a picture failed to load or own cursors are
 * not chosen.
 */
#include "ui/pictures/program_cursors.h"

#include <QPixmap>

#include "ui/pictures/picture_image.h"

namespace tarnel {
namespace {

struct CursorPicture {
  const char* Name;
  int HotX, HotY;
  Qt::CursorShape System;
};

// In the order of ProgramCursor.
constexpr CursorPicture kCursors[4] = {{"CURARROW", 1, 1, Qt::ArrowCursor},
                                       {"CURHAND", 11, 1, Qt::PointingHandCursor},
                                       {"CURWAIT", 16, 16, Qt::WaitCursor},
                                       {"CUREDIT", 16, 16, Qt::IBeamCursor}};

}  // namespace

ProgramCursors::ProgramCursors(const ResourceLocator& locator) {
  for (std::size_t i = 0; i < own_.size(); ++i) {
    const QImage image = LoadPngImage(locator, kCursors[i].Name);
    if (!image.isNull())
      own_[i] = QCursor(QPixmap::fromImage(image), kCursors[i].HotX, kCursors[i].HotY);
  }
}

QCursor ProgramCursors::Cursor(ProgramCursor which, bool own) const {
  const auto i = static_cast<std::size_t>(which);
  // `which` indexes both own_ and kCursors directly, so kCursors must stay in ProgramCursor's
  // order.
  if (own && own_[i]) return *own_[i];
  return QCursor(kCursors[i].System);
}

}  // namespace tarnel
