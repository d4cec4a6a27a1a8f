#include "application.h"

#include "ui/display/qt_polish.h"
#include "ui/neck/neck_picture.h"

#include <QApplication>
#include <QIcon>

#include <csignal>

namespace tonvera {

void configureApplication() {
    // A reader that goes away (a named pipe closed right after the export opened it) would end
    // the program. Ignored, the write fails with EPIPE instead, and the export says so.
    std::signal(SIGPIPE, SIG_IGN);

    QApplication::setApplicationName(QStringLiteral("tonvera"));
    // No display name: Qt would append it to every window title ("O programie... — Tonvera").
    // The main window's own title, "Tonvera", names its taskbar button.
    // Lets the desktop match the window to its desktop entry and icon.
    QGuiApplication::setDesktopFileName(QStringLiteral("io.github.tonvera.Tonvera"));
    QApplication::setWindowIcon(QIcon(QString::fromLatin1(kWindowIconResource)));

    installQtPolish();
}

} // namespace tonvera
