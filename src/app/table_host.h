// What the game table asks of the window it lies on: the window's look, its cursor and menu,
// the main timer, and the way back to the menu. The table reaches nothing else of the window.
#pragma once

#include <QImage>

#include "records/records_message.h"
#include "ui/layout/window_layout.h"
#include "ui/pictures/program_cursors.h"

namespace tarnel {

class TableHost {
 public:
  virtual ~TableHost() = default;

  // The window mode's scale and the background every element copies its piece of.
  virtual const WindowScale& Scale() const = 0;
  virtual const QImage& Background() const = 0;
  virtual void SetProgramCursor(ProgramCursor cursor) = 0;
  // The table's menu opens on a right click only while attached (away from the cards).
  virtual void SetPopupAttached(bool attached) = 0;
  // The main timer: its interval during a round, and whether it runs.
  virtual void SetTickInterval(int ms, bool running) = 0;
  virtual void ShowRecordsMessage(const RecordsMessage& message) = 0;
  // The game is over or left: the main menu returns.
  virtual void ReturnToMenu() = 0;
  // A local game against the computer completed a cycle: its score goes to the world boards'
  // write window.
  virtual void OfferCycleScore(long long score) = 0;
};

}  // namespace tarnel
