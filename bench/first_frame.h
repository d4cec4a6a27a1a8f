#pragma once
// What the start-up children of window_bench and arkusze_bench share: the clock, the phase
// marks, and the moment the first frame of the window is out, printed on standard output for the
// parent with the window's size, so that the parent can see that both windows were alike.

#include "clock.h"

#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>

#include <cstdio>

namespace bench {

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
            QTimer::singleShot(0, this, [this] {
                phase("frame out");
                std::printf("%lld %dx%d\n", nowNs(), window_->width(), window_->height());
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
