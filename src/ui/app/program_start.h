#pragma once
// What `tonvera` does before it has a window: answer --help and --version, and, where there is
// no display to show the window on, say so in one line instead of Qt's abort.

#include <QApplication>

#include <memory>
#include <optional>

namespace tonvera {

/// The exit status when the command line asked for something that needs no window (--help,
/// --version), after printing it; nothing otherwise. Other arguments are ignored.
std::optional<int> answerCommandLine(int argc, char** argv);

/// The application object, or nothing when no display can be opened; the reason has then been
/// printed as one line on standard error.
std::unique_ptr<QApplication> openApplication(int& argc, char** argv);

} // namespace tonvera
