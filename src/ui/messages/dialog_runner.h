// How the program opens a modal dialog. The program runs each one with exec(); tests and tools
// put in a runner that looks at the dialog and returns at once, so nothing ever blocks on a
// person who is not there.
#pragma once

#include <QDialog>
#include <functional>

namespace tarnel {

// Runs a dialog modally and returns its result (QDialog::Accepted or Rejected).
using DialogRunner = std::function<int(QDialog&)>;

inline int ExecDialog(QDialog& dialog) {
  return dialog.exec();
}

}  // namespace tarnel
