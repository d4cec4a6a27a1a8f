// A window with the menu bar "Program", "Skala", "Tonacja" for looking at the column menu by
// eye. With --shot FILE it opens "Skala", highlights the item named by --hover (if any), saves
// a picture of the window with the open menu and quits; without it, it just runs.

#include "column_menu_fixture.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>
#include <QPainter>
#include <QScreen>
#include <QTimer>

using tonvera::ColumnMenu;

namespace {

QImage pictureOf(QMainWindow& window, ColumnMenu& menu) {
    if (QGuiApplication::platformName() != QLatin1String("offscreen")) {
        // A real display: what is on the screen, window decoration and all.
        const QRect area = window.frameGeometry().united(menu.geometry()).adjusted(-8, -8, 8, 8);
        return window.screen()
            ->grabWindow(0, area.x(), area.y(), area.width(), area.height())
            .toImage();
    }
    // The offscreen platform has no screen to grab: lay the menu over the window by hand.
    const QRect area = window.geometry().united(menu.geometry());
    QImage image(area.size(), QImage::Format_RGB32);
    image.fill(Qt::darkGray);
    QPainter painter(&image);
    painter.drawPixmap(window.geometry().topLeft() - area.topLeft(), window.grab());
    painter.drawPixmap(menu.geometry().topLeft() - area.topLeft(), menu.grab());
    return image;
}

} // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QCommandLineParser parser;
    parser.addHelpOption();
    const QCommandLineOption shot("shot", "Save a picture of the open menu to <file> and quit.",
                                  "file");
    const QCommandLineOption hover("hover", "Highlight the item <caption>.", "caption");
    const QCommandLineOption checked("checked", "Check the item <caption>.", "caption");
    parser.addOptions({shot, hover, checked});
    parser.process(app);

    QMainWindow window;
    window.setWindowTitle("Tonvera");
    QMenu* program = window.menuBar()->addMenu("Program");
    program->addAction("Drukuj...");
    program->addSeparator();
    program->addAction("Koniec", &app, &QApplication::quit);
    auto* scales = new ColumnMenu("Skala", &window);
    tonvera::fixture::fill(*scales, tonvera::fixture::fullScaleMenu());
    window.menuBar()->addMenu(scales);
    QMenu* keys = window.menuBar()->addMenu("Tonacja");
    for (const char* key : {"C", "C#", "D", "D#", "E", "F"}) {
        keys->addAction(key);
    }
    QObject::connect(scales, &QMenu::triggered, [](QAction* action) {
        qInfo("chosen: %s (%s)", qPrintable(action->text()),
              action->isChecked() ? "checked" : "unchecked");
    });
    for (QAction* action : scales->actions()) {
        if (action->text() == parser.value(checked)) {
            action->setChecked(true);
        }
    }
    auto* central = new QLabel("neck picture");
    central->setAlignment(Qt::AlignCenter);
    window.setCentralWidget(central);
    window.resize(900, 420);
    window.move(40, 40);
    window.show();

    if (!parser.isSet(shot)) {
        return app.exec();
    }
    QTimer::singleShot(300, [&] {
        window.menuBar()->setActiveAction(scales->menuAction());
        QTimer::singleShot(300, [&] {
            for (QAction* action : scales->actions()) {
                if (action->text() == parser.value(hover)) {
                    scales->setActiveAction(action);
                    scales->update();
                }
            }
            QTimer::singleShot(300, [&] {
                const bool saved = pictureOf(window, *scales).save(parser.value(shot));
                qInfo("menu at %d,%d size %dx%d, saved: %s", scales->x(), scales->y(),
                      scales->width(), scales->height(), saved ? "yes" : "no");
                app.exit(saved ? 0 : 1);
            });
        });
    });
    return app.exec();
}
