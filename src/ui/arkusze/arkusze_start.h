#pragma once
// What `tonvera-arkusze` does with its command line: --help and --version answered before any
// window, and the one file to open.

#include <QStringList>

#include <optional>

namespace tonvera {

/// The exit status when the command line asked for something that needs no window (--help,
/// --version) or was wrong, after printing it; nothing when the window is to open.
std::optional<int> answerArkuszeCommandLine(int argc, char** argv);

/// Names the application, installs Qt's Polish texts; call once after QApplication.
void configureArkuszeApplication();

/// The file named on the command line (what QApplication left of it), if any.
std::optional<QString> fileToOpen(const QStringList& arguments);

} // namespace tonvera
