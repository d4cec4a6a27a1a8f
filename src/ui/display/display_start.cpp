#include "display_start.h"

#include <QByteArray>
#include <QString>
#include <QtGlobal>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace tonvera {

namespace {

std::string environment(const char* name) {
    const char* value = std::getenv(name);
    return value == nullptr ? std::string() : std::string(value);
}

std::string displaySettings() {
    const std::string display = environment("DISPLAY");
    const std::string wayland = environment("WAYLAND_DISPLAY");
    if (display.empty() && wayland.empty()) {
        return "neither DISPLAY nor WAYLAND_DISPLAY is set";
    }
    std::string text;
    if (!display.empty()) {
        text += "DISPLAY=" + display;
    }
    if (!wayland.empty()) {
        text += (text.empty() ? "" : ", ") + std::string("WAYLAND_DISPLAY=") + wayland;
    }
    return text;
}

const char* g_program = "";

[[noreturn]] void noDisplay(const std::string& detail) {
    std::fprintf(stderr, "%s: no display to open the window on (%s)\n", g_program, detail.c_str());
    std::exit(1);
}

// Qt reports a display it cannot open with a few warnings and then a fatal message that aborts
// the program. While the application object is being made, the warnings are held back and
// handed on only once it exists; a fatal message ends the program with one line instead.
QtMessageHandler g_previousHandler = nullptr;
struct HeldMessage {
    QtMsgType type;
    QString category;
    QString text;
};
std::vector<HeldMessage>* g_held = nullptr;

void holdStartMessages(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (type == QtFatalMsg) {
        std::string firstReason;
        for (const HeldMessage& m : *g_held) {
            if (m.category.startsWith(QLatin1String("qt.qpa"))) {
                firstReason = m.text.trimmed().toStdString();
                break;
            }
        }
        noDisplay(displaySettings() + (firstReason.empty() ? "" : "; " + firstReason));
    }
    g_held->push_back({type, QString::fromUtf8(context.category), text});
}

} // namespace

std::unique_ptr<QApplication> openApplication(int& argc, char** argv, const char* program) {
    g_program = program;
    // With no platform named, Qt looks for a display in these two; naming none is the common
    // case of a program started from a text console or over ssh without forwarding.
    bool platformNamed = !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM");
    for (int i = 1; i < argc; ++i) {
        platformNamed = platformNamed || std::strcmp(argv[i], "-platform") == 0;
    }
    if (!platformNamed && environment("DISPLAY").empty() &&
        environment("WAYLAND_DISPLAY").empty()) {
        noDisplay(displaySettings());
    }
    std::vector<HeldMessage> held;
    g_held = &held;
    g_previousHandler = qInstallMessageHandler(holdStartMessages);
    auto app = std::make_unique<QApplication>(argc, argv);
    qInstallMessageHandler(g_previousHandler);
    g_held = nullptr;
    for (const HeldMessage& m : held) {
        const QByteArray category = m.category.toUtf8();
        const QMessageLogContext context(nullptr, 0, nullptr, category.constData());
        qt_message_output(m.type, context, m.text);
    }
    return app;
}

} // namespace tonvera
