/*
 * Takes the worksheet program from its command line to its event loop. The arguments are settled
 * before there is a QApplication; the names are set next, because the window's constructor already
 * reads QSettings under them. Only a shown window offers recovery and then opens the file.
 */
#include "arkusze_start.h"

#include "arkusze_settings.h"
#include "arkusze_window.h"

#include "common/version.h"
#include "ui/display/display_start.h"
#include "ui/display/qt_polish.h"

#include <QApplication>

#include <cstdio>
#include <cstring>

namespace tonvera {

namespace {

constexpr const char* kHelp =
    "Usage: tonvera-arkusze [FILE]\n"
    "       tonvera-arkusze --help | --version\n"
    "\n"
    "Opens Tonvera Arkusze, the worksheet window: pages of guitar neck diagrams to make,\n"
    "save and export without a command line. FILE is a worksheet (.tonvera) to open.\n"
    "The window is in Polish.\n"
    "\n"
    "  --help     print this help\n"
    "  --version  print the program's name and version\n"
    "\n"
    "tonvera-sheet --worksheet FILE draws the same files on the command line.\n";

} // namespace

std::optional<int> answerArkuszeCommandLine(int argc, char** argv) {
    int files = 0;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
            std::fputs(kHelp, stdout);
            return 0;
        }
        if (std::strcmp(argv[i], "--version") == 0) {
            std::printf("tonvera-arkusze %s\n", kVersion);
            return 0;
        }
        if (argv[i][0] != '-') {
            ++files;
        }
    }
    // Checked after the loop, so a request for help still wins: "a b --help" returns 0, while "a
    // b" alone returns 2.
    if (files > 1) {
        std::fputs("tonvera-arkusze: one worksheet file at most; see --help\n", stderr);
        return 2;
    }
    return std::nullopt;
}

void configureArkuszeApplication() {
    nameArkuszeApplication();
    // Left empty so that Qt has nothing to append to the window title, which already ends in the
    // program's name.
    QApplication::setApplicationDisplayName(QString());
    installQtPolish();
}

std::optional<QString> fileToOpen(const QStringList& arguments) {
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        if (!arguments[i].startsWith(QLatin1Char('-'))) {
            return arguments[i];
        }
    }
    return std::nullopt;
}

int runArkusze(int argc, char** argv, const StartStep& step) {
    if (const auto status = answerArkuszeCommandLine(argc, argv)) {
        return *status;
    }
    // Calling an empty std::function throws, so without a listener each step is passed over here.
    const auto passed = [&step](const char* name, ArkuszeWindow* window = nullptr) {
        if (step) {
            step(name, window);
        }
    };
    const auto app = openApplication(argc, argv, "tonvera-arkusze");
    passed("QApplication");
    configureArkuszeApplication();
    passed("configured");
    ArkuszeWindow window;
    passed("window made");
    window.show();
    passed("shown");
    // Work left behind is offered first: opening a file would otherwise drop it unasked.
    window.offerRecovery();
    // Reads Qt's list rather than argv, since QApplication has taken its own options out of it.
    if (const auto file = fileToOpen(QApplication::arguments())) {
        window.openFile(*file);
    }
    // Reported even when no file was named; the one step that hands the window to the listener.
    passed("file opened", &window);
    return QApplication::exec();
}

} // namespace tonvera
