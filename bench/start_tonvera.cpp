// window_bench's child that starts as `tonvera` does, linked as it is, and ends after the
// window's first frame.

#include "first_frame.h"
#include "ui/window/application.h"

int main(int argc, char** argv) {
    bench::phase("main");
    QApplication app(argc, argv);
    bench::phase("QApplication");
    tonvera::configureApplication();
    bench::phase("configureApplication");
    tonvera::TonveraWindows windows;
    bench::phase("windows created");
    bench::FirstFrame frame(&windows.mainWindow());
    windows.mainWindow().show();
    bench::phase("shown");
    return QApplication::exec();
}
