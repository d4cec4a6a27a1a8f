// Draws the worksheet window with a page of three diagrams, offscreen, so it needs no display.
// Run it with QT_SCALE_FACTOR=2 to see the page on a dense screen.
//
//   tonvera-arkusze-screenshot <file.png> [--dark] [WIDTHxHEIGHT] [WORKSHEET.tonvera]
//
// Given a worksheet file, it shows that instead, its first item chosen.

#include "model/catalogue.h"
#include "ui/arkusze/arkusze_start.h"
#include "ui/arkusze/arkusze_window.h"
#include "ui/arkusze/diagram_list.h"
#include "ui/arkusze/scale_finder_panel.h"

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QPalette>
#include <QStyleFactory>
#include <QtTest/QTest>

#include <cstdio>
#include <cstring>

namespace {

QPalette darkPalette() {
    QPalette p;
    const QColor window(0x2b, 0x2b, 0x2b), base(0x1e, 0x1e, 0x1e), text(0xe8, 0xe8, 0xe8);
    p.setColor(QPalette::Window, window);
    p.setColor(QPalette::WindowText, text);
    p.setColor(QPalette::Base, base);
    p.setColor(QPalette::AlternateBase, window);
    p.setColor(QPalette::Text, text);
    p.setColor(QPalette::Button, window);
    p.setColor(QPalette::ButtonText, text);
    p.setColor(QPalette::Highlight, QColor(0x3d, 0x7a, 0xd6));
    p.setColor(QPalette::HighlightedText, Qt::white);
    p.setColor(QPalette::Dark, QColor(0x12, 0x12, 0x12));
    p.setColor(QPalette::Disabled, QPalette::Text, QColor(0x80, 0x80, 0x80));
    p.setColor(QPalette::Disabled, QPalette::ButtonText, QColor(0x80, 0x80, 0x80));
    p.setColor(QPalette::Disabled, QPalette::WindowText, QColor(0x80, 0x80, 0x80));
    return p;
}

tonvera::DiagramRequest diagram(std::string_view caption, tonvera::SpelledNote key, int first,
                                int last) {
    tonvera::DiagramRequest d;
    d.scale = tonvera::ScaleInKey{*tonvera::scaleItemByCaption(caption), key};
    d.frets = tonvera::FretWindow{first, last};
    return d;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: tonvera-arkusze-screenshot <file.png> [--dark] [WxH] "
                             "[WORKSHEET.tonvera]\n");
        return 2;
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    tonvera::configureArkuszeApplication();
    QSize size(1280, 800);
    QString worksheet;
    for (int i = 2; i < argc; ++i) {
        if (QString::fromLocal8Bit(argv[i]).endsWith(QStringLiteral(".tonvera"))) {
            worksheet = QString::fromLocal8Bit(argv[i]);
        } else if (std::strcmp(argv[i], "--dark") == 0) {
            QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
            QApplication::setPalette(darkPalette());
        } else if (std::sscanf(argv[i], "%dx%d", &size.rwidth(), &size.rheight()) != 2) {
            std::fprintf(stderr, "tonvera-arkusze-screenshot: what is %s?\n", argv[i]);
            return 2;
        }
    }
    tonvera::ArkuszeWindow window(QDir::temp().filePath(QStringLiteral("arkusze-shot.tonvera")));
    window.resize(size);
    window.show();
    if (!QTest::qWaitForWindowExposed(&window)) {
        return 1;
    }
    tonvera::WorksheetDocument& doc = window.document();
    if (!worksheet.isEmpty()) {
        if (!window.openFile(worksheet)) {
            return 1;
        }
        window.diagramList()->setCurrentRow(0);
        QTest::qWait(50);
        return window.grab().save(QString::fromLocal8Bit(argv[1])) ? 0 : 1;
    }
    doc.setTitle(QStringLiteral("Skale kościelne"));
    (void)doc.addDiagram(diagram("Jońska", {0, 0}, 0, 5));
    (void)doc.addDiagram(diagram("Dorycka", {1, 0}, 5, 9));
    tonvera::DiagramRequest blank;
    blank.frets = tonvera::FretWindow{0, 4};
    (void)doc.addDiagram(blank);
    window.diagramList()->setCurrentRow(1);
    // The offscreen screen is small, so the finder starts hidden; the picture shows it, as a
    // window of this size on a real desktop does.
    if (!window.finder()->isVisible()) {
        window.action(tonvera::Command::FindScale)->trigger();
    }
    // The notes of a Dm7 chord, as a player asks which scales go over it.
    QTest::keyClicks(window.finder()->notesEdit(), QStringLiteral("D F A C"));
    QTest::qWait(50);
    const bool saved = window.grab().save(QString::fromLocal8Bit(argv[1]));
    doc.clear();
    return saved ? 0 : 1;
}
