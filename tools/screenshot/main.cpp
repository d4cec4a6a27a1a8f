// Draws the window as the README and the AppStream data show it: a scale in a key on the neck,
// and, beside it, the "Skala" menu open. Offscreen, so it needs no display.
//
//   tonvera-screenshot <folder>   writes <folder>/screenshot.png and <folder>/screenshot-menu.png

#include "model/catalogue.h"
#include "ui/column_menu/column_menu.h"
#include "ui/window/application.h"

#include <QAction>
#include <QApplication>
#include <QMenuBar>
#include <QPainter>
#include <QtTest/QTest>

#include <cstdio>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: tonvera-screenshot <folder>\n");
        return 2;
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    tonvera::configureApplication();
    tonvera::TonveraWindows windows;
    tonvera::TForm1& form = windows.mainWindow();
    form.show();
    if (!QTest::qWaitForWindowExposed(&form)) {
        return 1;
    }
    form.scaleMenuItem(*tonvera::scaleItemByCaption("Pentatoniczna moll"))->trigger();
    form.keyMenuItem(1)->trigger(); // A
    QCoreApplication::processEvents();

    const QString folder = QString::fromLocal8Bit(argv[1]);
    const QImage window = form.grab().toImage();
    if (!window.save(folder + "/screenshot.png")) {
        std::fprintf(stderr, "cannot write %s/screenshot.png\n", argv[1]);
        return 1;
    }

    // The window with its "Skala" menu open below the title.
    QMenuBar* bar = form.menuBar();
    const QRect title = bar->actionGeometry(form.skalamenu->menuAction());
    form.skalamenu->popup(form.mapToGlobal(QPoint(title.left(), bar->height())));
    if (!QTest::qWaitForWindowExposed(form.skalamenu)) {
        return 1;
    }
    const QImage menu = form.skalamenu->grab().toImage();
    const QPoint at = form.skalamenu->pos() - form.pos();
    QImage both(std::max(window.width(), at.x() + menu.width()),
                std::max(window.height(), at.y() + menu.height()), QImage::Format_RGB32);
    both.fill(Qt::white);
    {
        QPainter painter(&both);
        painter.drawImage(0, 0, window);
        painter.drawImage(at, menu);
    }
    if (!both.save(folder + "/screenshot-menu.png")) {
        std::fprintf(stderr, "cannot write %s/screenshot-menu.png\n", argv[1]);
        return 1;
    }
    return 0;
}
