// The start-up benchmarks' yardstick: a bare Qt program, linked with Qt Widgets alone, whose
// window has the measured program's size and menu titles and nothing else of it (no translator,
// no icon, no fonts of its own). It ends after the window's first frame.
//
//   start_bare                          Tonvera's window: its fixed size and three menu titles
//   start_bare WIDTHxHEIGHT TITLE...    a resizable window of that size with those menu titles
//                                       (arkusze_bench passes Tonvera Arkusze's)

#include "first_frame.h"

#include <QLayout>
#include <QMainWindow>
#include <QMenuBar>

#include <cstdio>

int main(int argc, char** argv) {
    bench::phase("main");
    QApplication app(argc, argv);
    bench::phase("QApplication");
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Tonvera"));
    auto* client = new QWidget(&window);
    window.setCentralWidget(client);
    int width = 0;
    int height = 0;
    if (argc >= 2) {
        if (std::sscanf(argv[1], "%dx%d", &width, &height) != 2) {
            std::fprintf(stderr, "start_bare: what size is %s?\n", argv[1]);
            return 2;
        }
        for (int i = 2; i < argc; ++i) {
            window.menuBar()->addMenu(QString::fromLocal8Bit(argv[i]));
        }
        window.resize(width, height);
    } else {
        for (const char* title : {"&Program", "&Skala", "&Tonacja"}) {
            window.menuBar()->addMenu(QString::fromLatin1(title));
        }
        client->setFixedSize(992, 279);
        window.layout()->setSizeConstraint(QLayout::SetFixedSize);
    }
    bench::phase("windows created");
    bench::FirstFrame frame(&window);
    window.show();
    bench::phase("shown");
    return QApplication::exec();
}
