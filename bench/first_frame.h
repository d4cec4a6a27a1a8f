#pragma once
// What the two start-up children of window_bench share: the clock, the phase marks, and the
// moment the first frame of the window is out, printed on standard output for the parent.

#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>

#include <chrono>
#include <cstdio>

namespace bench {

inline long long nowNs() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

/// With TONVERA_BENCH_PHASES set, the child tells on standard error when each phase of its
/// start ended, to see where the time goes.
inline void phase(const char* name) {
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

} // namespace bench
