// window_bench's yardstick: a bare Qt program, linked with Qt Widgets alone, whose window has
// Tonvera's size and menu titles and nothing else of it (no translator, no icon, no fonts of
// its own). It ends after the window's first frame.

#include "first_frame.h"

#include <QLayout>
#include <QMainWindow>
#include <QMenuBar>

int main(int argc, char** argv) {
    bench::phase("main");
    QApplication app(argc, argv);
    bench::phase("QApplication");
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Tonvera"));
    for (const char* title : {"&Program", "&Skala", "&Tonacja"}) {
        window.menuBar()->addMenu(QString::fromLatin1(title));
    }
    auto* client = new QWidget(&window);
    client->setFixedSize(992, 279);
    window.setCentralWidget(client);
    window.layout()->setSizeConstraint(QLayout::SetFixedSize);
    bench::phase("windows created");
    bench::FirstFrame frame(&window);
    window.show();
    bench::phase("shown");
    return QApplication::exec();
}
