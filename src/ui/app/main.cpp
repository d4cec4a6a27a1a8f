/*
 * Answers the command line before openApplication, then builds the windows; app is declared first,
 * so it is destroyed after them.
 */
#include "program_start.h"
#include "ui/display/display_start.h"
#include "ui/window/application.h"

#include <QApplication>

int main(int argc, char** argv) {
    if (const auto status = tonvera::answerCommandLine(argc, argv)) {
        return *status;
    }
    const auto app = tonvera::openApplication(argc, argv, "tonvera");
    tonvera::configureApplication();
    tonvera::TonveraWindows windows;
    windows.mainWindow().show();
    return QApplication::exec();
}
