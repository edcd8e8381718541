// The application object of the commands that open windows: Qt's offscreen platform unless
// QT_QPA_PLATFORM names another (a developer may want to watch).
#pragma once

#include <QApplication>
#include <memory>

namespace tarnel::lab {

inline std::unique_ptr<QApplication> OpenLabApplication() {
  if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  // QApplication keeps a reference to the count: it must outlive the application.
  static int argc = 1;
  static char name[] = "tarnel-lab";
  static char* argv[] = {name, nullptr};
  return std::make_unique<QApplication>(argc, argv);
}

}  // namespace tarnel::lab
