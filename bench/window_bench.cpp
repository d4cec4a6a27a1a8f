// Start-up and click latency of the window.
//
// Start-up: two separate programs beside this one, started alternately: start_tonvera, which
// starts as `tonvera` does and is linked as it is, and start_bare, a bare Qt Widgets program
// with a window of the same size and the same three menu titles and nothing of Tonvera's. Each
// is measured from just before it is spawned to the end of its window's first painted frame,
// with its CPU time (user and system, all threads) and its peak resident memory.
//
// Latency: in this process, a click on a note button and a choice in a menu, each to the end
// of the window's repaint; and once, the first choice of a scale, which also makes the note
// buttons.
//
// Run: ./build/bench/window_bench [runs]   (offscreen unless QT_QPA_PLATFORM says otherwise;
// with QT_SCALE_FACTOR=2 both children start as on a screen of twice the density;
// TONVERA_BENCH_PHASES=1 has the children tell when each phase of their start ended)

#include "child_runs.h"
#include "model/catalogue.h"
#include "ui/window/application.h"
#include "ui/window/note_button.h"

#include <QAction>
#include <QApplication>
#include <QtTest/QTest>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
using bench::median;
using bench::percentile;

void startUp(const std::string& folder, int runs) {
    const bench::Pairs pairs =
        bench::startInPairs({folder + "/start_tonvera"}, {folder + "/start_bare"}, runs);
    bench::printPairs(pairs, "Tonvera", "bare QMainWindow", 1.15);
}

void latency(int argc, char** argv, int samples) {
    QApplication app(argc, argv);
    tonvera::configureApplication();
    tonvera::TonveraWindows windows;
    tonvera::TForm1& form = windows.mainWindow();
    form.show();
    if (!QTest::qWaitForWindowExposed(&form)) {
        std::fprintf(stderr, "window not shown\n");
        std::exit(1);
    }
    const auto finishRepaint = [&form] {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateRequest);
        QCoreApplication::sendPostedEvents(&form, 0);
    };
    const auto firstChoice = Clock::now();
    form.scaleMenuItem(*tonvera::scaleItemByCaption("Jońska"))->trigger();
    finishRepaint();
    const double firstChoiceUs =
        std::chrono::duration<double, std::micro>(Clock::now() - firstChoice).count();
    form.keyMenuItem(4)->trigger();
    finishRepaint();

    // Clicks alternate between a C and a G button: each one re-roots the scale, so every click
    // changes which buttons show and which are red.
    std::vector<double> clickUs;
    for (int i = 0; i < samples; ++i) {
        tonvera::NoteButton* button = form.SpeedButton(i % 2 ? 2 : 13); // C, G
        const auto t0 = Clock::now();
        QTest::mouseClick(button, Qt::LeftButton);
        finishRepaint();
        clickUs.push_back(std::chrono::duration<double, std::micro>(Clock::now() - t0).count());
    }
    // Menu choices alternate between two scales.
    std::vector<double> menuUs;
    QAction* dur = form.scaleMenuItem(*tonvera::scaleItemByCaption("Dur"));
    QAction* perska = form.scaleMenuItem(*tonvera::scaleItemByCaption("Perska"));
    for (int i = 0; i < samples; ++i) {
        QAction* choice = i % 2 ? dur : perska;
        const auto t0 = Clock::now();
        choice->trigger();
        finishRepaint();
        menuUs.push_back(std::chrono::duration<double, std::micro>(Clock::now() - t0).count());
    }
    std::printf("latency to the finished repaint, %d samples each\n", samples);
    std::printf("  first scale chosen       %7.1f us   (one sample; makes the note buttons)\n",
                firstChoiceUs);
    std::printf("  note button click  median %7.1f us   p95 %7.1f us   (goal: under 1000 us)\n",
                median(clickUs), percentile(clickUs, 0.95));
    std::printf("  menu choice        median %7.1f us   p95 %7.1f us   (goal: under 1000 us)\n",
                median(menuUs), percentile(menuUs, 0.95));
}

} // namespace

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    const int runs = argc >= 2 ? std::max(1, std::atoi(argv[1])) : 41;
    // The children are built beside this program.
    const std::string folder =
        std::filesystem::read_symlink("/proc/self/exe").parent_path().string();
    startUp(folder, runs);
    latency(argc, argv, 1000);
    return 0;
}
