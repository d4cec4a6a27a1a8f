#include "application.h"

#include "neck_picture.h"

#include <QApplication>
#include <QIcon>

namespace tonvera {

void configureApplication() {
    QApplication::setApplicationName(QStringLiteral("tonvera"));
    QApplication::setApplicationDisplayName(QStringLiteral("Tonvera"));
    // Lets the desktop match the window to its desktop entry and icon.
    QGuiApplication::setDesktopFileName(QStringLiteral("io.github.tonvera.Tonvera"));
    QApplication::setWindowIcon(QIcon(QString::fromLatin1(kWindowIconResource)));
}

} // namespace tonvera
