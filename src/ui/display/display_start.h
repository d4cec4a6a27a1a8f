#pragma once
// A Qt program's first contact with the desktop: where there is no display to show a window on,
// the program says so in one line and exits 1, instead of Qt's warnings and abort.

#include <QApplication>

#include <memory>

namespace tonvera {

/// The application object; when no display can be opened, prints "`program`: no display to
/// open the window on (why)" on standard error and exits with status 1.
std::unique_ptr<QApplication> openApplication(int& argc, char** argv, const char* program);

} // namespace tonvera
