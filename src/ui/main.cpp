/*
 * Sets up the application, then builds its windows after the QApplication, so that they are
 * destroyed before it.
 */
#include "application.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    tonvera::configureApplication();
    tonvera::TonveraWindows windows;
    windows.mainWindow().show();
    return QApplication::exec();
}
