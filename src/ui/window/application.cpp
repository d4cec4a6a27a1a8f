#include "application.h"

#include "ui/neck/neck_picture.h"

#include <QApplication>
#include <QIcon>
#include <QLibraryInfo>
#include <QTranslator>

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

    // Every word of the program is Polish, so the texts Qt makes itself (the file and print
    // dialogs, the buttons of the error box) are too, whatever the desktop's language. Without
    // Qt's translations installed they stay English.
    auto* translator = new QTranslator(QCoreApplication::instance());
    if (translator->load(QStringLiteral("qtbase_pl"),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        QCoreApplication::installTranslator(translator);
    } else {
        delete translator;
    }
}

} // namespace tonvera
