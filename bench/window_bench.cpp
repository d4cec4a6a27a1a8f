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

#include "first_frame.h"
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
#include <spawn.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

struct StartSample {
    double ms;
    double cpuMs; ///< user and system time of the child
    double peakMb;
};

double milliseconds(const timeval& t) {
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_usec) / 1e3;
}

StartSample startChild(const std::string& program) {
    int out[2];
    if (pipe(out) != 0) {
        std::perror("pipe");
        std::exit(1);
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    char* childArgv[] = {const_cast<char*>(program.c_str()), nullptr};
    const long long started = bench::nowNs();
    pid_t pid = 0;
    if (posix_spawn(&pid, program.c_str(), &actions, nullptr, childArgv, environ) != 0) {
        std::perror("posix_spawn");
        std::exit(1);
    }
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    std::string text;
    char buffer[64];
    for (ssize_t n; (n = read(out[0], buffer, sizeof buffer)) > 0;) {
        text.append(buffer, static_cast<std::size_t>(n));
    }
    close(out[0]);
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || text.empty()) {
        std::fprintf(stderr, "%s failed\n", program.c_str());
        std::exit(1);
    }
    const long long painted = std::atoll(text.c_str());
    return {static_cast<double>(painted - started) / 1e6,
            milliseconds(usage.ru_utime) + milliseconds(usage.ru_stime),
            static_cast<double>(usage.ru_maxrss) / 1024.0};
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

double percentile(std::vector<double> v, double p) {
    std::sort(v.begin(), v.end());
    return v[static_cast<std::size_t>(p * static_cast<double>(v.size() - 1))];
}

void startUp(const std::string& folder, int runs) {
    const std::string tonvera = folder + "/start_tonvera";
    const std::string bareQt = folder + "/start_bare";
    std::vector<double> realMs, bareMs, realCpu, bareCpu, realMb, bareMb, timeRatios, cpuRatios;
    for (int i = 0; i < runs; ++i) {
        // Alternating, and each going first every other time, so that neither a slow phase of
        // the machine nor what the previous child left behind favours one of them.
        StartSample real{}, bare{};
        if (i % 2 == 0) {
            real = startChild(tonvera);
            bare = startChild(bareQt);
        } else {
            bare = startChild(bareQt);
            real = startChild(tonvera);
        }
        realMs.push_back(real.ms);
        realCpu.push_back(real.cpuMs);
        realMb.push_back(real.peakMb);
        bareMs.push_back(bare.ms);
        bareCpu.push_back(bare.cpuMs);
        bareMb.push_back(bare.peakMb);
        // Each pair ran side by side, so its ratio is freer of the machine's moods than the
        // ratio of the medians.
        timeRatios.push_back(real.ms / bare.ms);
        cpuRatios.push_back(real.cpuMs / bare.cpuMs);
    }
    std::printf("start-up to first frame, %d runs each (median; fastest and slowest run)\n", runs);
    std::printf("  Tonvera          %8.2f ms (%6.2f .. %6.2f)   CPU %7.2f ms   peak RSS %7.2f MB\n",
                median(realMs), percentile(realMs, 0), percentile(realMs, 1), median(realCpu),
                median(realMb));
    std::printf("  bare QMainWindow %8.2f ms (%6.2f .. %6.2f)   CPU %7.2f ms   peak RSS %7.2f MB\n",
                median(bareMs), percentile(bareMs, 0), percentile(bareMs, 1), median(bareCpu),
                median(bareMb));
    std::printf("  ratio            %8.3f (pairs: median %5.3f)     CPU %7.3f      memory   %7.3f"
                "   (goal: at most 1.15)\n",
                median(realMs) / median(bareMs), median(timeRatios), median(cpuRatios),
                median(realMb) / median(bareMb));
    std::printf("  pairs' time ratio, middle half %5.3f .. %5.3f;  CPU %5.3f .. %5.3f\n",
                percentile(timeRatios, 0.25), percentile(timeRatios, 0.75),
                percentile(cpuRatios, 0.25), percentile(cpuRatios, 0.75));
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
