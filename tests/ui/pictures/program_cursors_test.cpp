/*
 * Checks each program cursor in two ways. When the player's own cursors are wanted, it must be a
 * non-empty bitmap cursor with its expected hot spot. When own cursors are turned off, or when the
 * resource folder holds no pictures, it must fall back to the matching Qt system shape. The
 * offscreen application is created first because QCursor and QPixmap need a running Qt
 * application.
 */
#include "ui/pictures/program_cursors.h"

#include <gtest/gtest.h>

#include "build_folders.h"
#include "offscreen_app.h"

namespace tarnel {
namespace {

TEST(ProgramCursors, OwnCursorsPointWithTheirHotSpots) {
  testing::OffscreenApp();
  const ProgramCursors cursors(ResourceLocator{build::ProgramFolder()});
  struct Case {
    ProgramCursor Which;
    QPoint Hot;
    Qt::CursorShape System;
  };
  const Case cases[] = {{ProgramCursor::Arrow, {1, 1}, Qt::ArrowCursor},
                        {ProgramCursor::Hand, {11, 1}, Qt::PointingHandCursor},
                        {ProgramCursor::Wait, {16, 16}, Qt::WaitCursor},
                        {ProgramCursor::Edit, {16, 16}, Qt::IBeamCursor}};
  for (const Case& c : cases) {
    const QCursor own = cursors.Cursor(c.Which, true);
    // The hot spot's x is streamed so that a failure shows which case it came from.
    EXPECT_EQ(own.shape(), Qt::BitmapCursor) << c.Hot.x();
    EXPECT_FALSE(own.pixmap().isNull());
    EXPECT_EQ(own.hotSpot(), c.Hot);
    // The player who prefers the system's cursors gets its shapes.
    EXPECT_EQ(cursors.Cursor(c.Which, false).shape(), c.System);
    // So does one whose pictures are missing.
    EXPECT_EQ(ProgramCursors(ResourceLocator{"/nonexistent"}).Cursor(c.Which, true).shape(),
              c.System);
  }
}

}  // namespace
}  // namespace tarnel
