// Start-up and click latency of the window.
//
// Start-up: the program starts itself as a child, alternately as Tonvera and as a bare
// QMainWindow of the same size with the same three menu titles and nothing of Tonvera's (no
// translator, no icon, no fonts of its own), and measures from just before the process is
// spawned to the end of the first painted frame of the window, the child's CPU time (user and
// system) and its peak resident memory.
//
// Latency: in this process, a click on a note button and a choice in a menu, each to the end
// of the window's repaint; and once, the first choice of a scale, which also makes the note
// buttons.
//
// Run: ./build/bench/window_bench [runs]   (offscreen unless QT_QPA_PLATFORM says otherwise;
// with QT_SCALE_FACTOR=2 both children start as on a screen of twice the density)

#include "model/catalogue.h"
#include "ui/window/application.h"
#include "ui/window/note_button.h"

#include <QAction>
#include <QApplication>
#include <QLayout>
#include <QMainWindow>
#include <QMenuBar>
#include <QTimer>
#include <QtTest/QTest>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <spawn.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

long long nowNs() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now().time_since_epoch())
        .count();
}

/// With TONVERA_BENCH_PHASES set, the child tells on standard error when each phase of its
/// start ended, to see where the time goes.
void phase(const char* name) {
    static const bool wanted = qEnvironmentVariableIsSet("TONVERA_BENCH_PHASES");
    if (wanted) {
        std::fprintf(stderr, "%lld %s\n", nowNs(), name);
    }
}

/// Ends the program after the first frame of `window` has been painted and flushed, printing
/// the moment. The flush follows the paint events in the same update, so a zero timer started
/// from the first paint fires once the frame is out.
class FirstFrame : public QObject {
public:
    explicit FirstFrame(QWidget* window) : window_(window) { qApp->installEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (!seen_ && event->type() == QEvent::Paint && watched->isWidgetType() &&
            static_cast<QWidget*>(watched)->window() == window_) {
            seen_ = true;
            phase("first paint");
            QTimer::singleShot(0, [] {
                phase("frame out");
                std::printf("%lld\n", nowNs());
                std::fflush(stdout);
                QCoreApplication::exit(0);
            });
        }
        return false;
    }

private:
    QWidget* window_;
    bool seen_ = false;
};

int runChild(int argc, char** argv, bool real) {
    phase("main");
    QApplication app(argc, argv);
    phase("QApplication");
    if (real) {
        tonvera::configureApplication();
        phase("configureApplication");
        tonvera::TonveraWindows windows;
        phase("windows created");
        FirstFrame frame(&windows.mainWindow());
        windows.mainWindow().show();
        phase("shown");
        return QApplication::exec();
    }
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Tonvera"));
    for (const char* title : {"&Program", "&Skala", "&Tonacja"}) {
        window.menuBar()->addMenu(QString::fromLatin1(title));
    }
    auto* client = new QWidget(&window);
    client->setFixedSize(992, 279);
    window.setCentralWidget(client);
    window.layout()->setSizeConstraint(QLayout::SetFixedSize);
    phase("windows created");
    FirstFrame frame(&window);
    window.show();
    phase("shown");
    return QApplication::exec();
}

struct StartSample {
    double ms;
    double cpuMs; ///< user and system time of the child
    double peakMb;
};

double milliseconds(const timeval& t) {
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_usec) / 1e3;
}

StartSample startChild(const char* self, const char* mode) {
    int out[2];
    if (pipe(out) != 0) {
        std::perror("pipe");
        std::exit(1);
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    char* childArgv[] = {const_cast<char*>(self), const_cast<char*>("--child"),
                         const_cast<char*>(mode), nullptr};
    const long long started = nowNs();
    pid_t pid = 0;
    if (posix_spawn(&pid, self, &actions, nullptr, childArgv, environ) != 0) {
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
        std::fprintf(stderr, "child %s failed\n", mode);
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

void startUp(const char* self, int runs) {
    std::vector<double> realMs, bareMs, realCpu, bareCpu, realMb, bareMb, timeRatios, cpuRatios;
    for (int i = 0; i < runs; ++i) {
        // Alternating, and each going first every other time, so that neither a slow phase of
        // the machine nor what the previous child left behind favours one of them.
        StartSample real{}, bare{};
        if (i % 2 == 0) {
            real = startChild(self, "real");
            bare = startChild(self, "bare");
        } else {
            bare = startChild(self, "bare");
            real = startChild(self, "real");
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
    if (argc >= 3 && std::strcmp(argv[1], "--child") == 0) {
        return runChild(argc, argv, std::strcmp(argv[2], "real") == 0);
    }
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    const int runs = argc >= 2 ? std::max(1, std::atoi(argv[1])) : 21;
    startUp("/proc/self/exe", runs);
    latency(argc, argv, 1000);
    return 0;
}
