// The program's own mouse cursors, drawn among its built-in pictures.
#pragma once

#include <QCursor>
#include <array>
#include <optional>

#include "platform/resource_library.h"

namespace tarnel {

enum class ProgramCursor { Arrow, Hand, Wait, Edit };

class ProgramCursors {
 public:
  // The system's cursors only.
  ProgramCursors() = default;
  // Reads the four pictures (CURARROW, CURHAND, CURWAIT, CUREDIT) with their hot spots.
  explicit ProgramCursors(const ResourceLocator& locator);

  // The own cursor when `own` is chosen and its picture was read, else the system's shape.
  QCursor Cursor(ProgramCursor which, bool own) const;

 private:
  std::array<std::optional<QCursor>, 4> own_;
};

}  // namespace tarnel
