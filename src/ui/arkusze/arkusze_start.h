#pragma once
// What `tonvera-arkusze` does with its command line: --help and --version answered before any
// window, and the one file to open.

#include <QStringList>

#include <functional>
#include <optional>

namespace tonvera {

class ArkuszeWindow;

/// Told as the start passes each of its steps; `window` is given at the last one, when all the
/// start does before its event loop is done. The start-up benchmark listens; the program does not.
using StartStep = std::function<void(const char* step, ArkuszeWindow* window)>;

/// The whole of `tonvera-arkusze`: its command line, the window with the file it names, the
/// event loop. The exit status.
int runArkusze(int argc, char** argv, const StartStep& step = {});

/// The exit status when the command line asked for something that needs no window (--help,
/// --version) or was wrong, after printing it; nothing when the window is to open.
std::optional<int> answerArkuszeCommandLine(int argc, char** argv);

/// Names the organisation and the application (arkusze_settings.h), installs Qt's Polish
/// texts; call once after QApplication.
void configureArkuszeApplication();

/// The file named on the command line (what QApplication left of it), if any.
std::optional<QString> fileToOpen(const QStringList& arguments);

} // namespace tonvera
