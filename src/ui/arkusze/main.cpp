#include "arkusze_start.h"
#include "arkusze_window.h"

#include "ui/display/display_start.h"

#include <QApplication>

int main(int argc, char** argv) {
    if (const auto status = tonvera::answerArkuszeCommandLine(argc, argv)) {
        return *status;
    }
    const auto app = tonvera::openApplication(argc, argv, "tonvera-arkusze");
    tonvera::configureArkuszeApplication();
    tonvera::ArkuszeWindow window;
    window.show();
    // Work left behind is offered first: opening a file would otherwise drop it unasked.
    window.offerRecovery();
    if (const auto file = tonvera::fileToOpen(QApplication::arguments())) {
        window.openFile(*file);
    }
    return QApplication::exec();
}
