// The worksheet window on a small screen: with "Znajdź skalę" shown, by Ctrl+F or kept from the
// last run, the window stays within the screen and the page keeps a useful share of it; the side
// panels give way first and take their room back when the window grows.
//
// Run twice: on the offscreen platform's own screen, and (window_layout_dense) on a 1600×1000
// screen at twice the density, where the window has 800×500 pixels of its own to open in.

#include "ui/arkusze/arkusze_window.h"
#include "ui/arkusze/page_view.h"
#include "ui/arkusze/scale_finder_panel.h"

#include <QDockWidget>
#include <QScreen>
#include <QScrollArea>
#include <QSettings>
#include <QSplitter>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace tonvera {

class WindowLayoutTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void theFinderLeavesThePageItsShare_data();
    void theFinderLeavesThePageItsShare();

private:
    [[nodiscard]] std::unique_ptr<ArkuszeWindow> openWindow() const;
    /// Where the window and each part of it stand, for a failure's message.
    [[nodiscard]] static QString layoutOf(const ArkuszeWindow& window);
    static void checkLayout(const ArkuszeWindow& window, const char* when);

    std::unique_ptr<QTemporaryDir> dir_;
};

void WindowLayoutTest::init() {
    dir_ = std::make_unique<QTemporaryDir>();
    // The panel's state kept by an earlier run of the test is not this run's.
    QSettings().clear();
}

void WindowLayoutTest::cleanup() {
    QSettings().clear();
    dir_.reset();
}

std::unique_ptr<ArkuszeWindow> WindowLayoutTest::openWindow() const {
    auto window =
        std::make_unique<ArkuszeWindow>(dir_->filePath(QStringLiteral("autosave.tonvera")));
    window->show();
    if (!QTest::qWaitForWindowExposed(window.get())) {
        return nullptr;
    }
    return window;
}

QString WindowLayoutTest::layoutOf(const ArkuszeWindow& window) {
    const auto* splitter = qobject_cast<const QSplitter*>(window.centralWidget());
    const auto* dock = window.findChild<const QDockWidget*>(QStringLiteral("findScale"));
    const QRect screen = window.screen()->availableGeometry();
    return QStringLiteral("window %1×%2 (with its frame %3×%4) on %5×%6; side panel %7, page %8, "
                          "finder %9")
        .arg(window.width())
        .arg(window.height())
        .arg(window.frameGeometry().width())
        .arg(window.frameGeometry().height())
        .arg(screen.width())
        .arg(screen.height())
        .arg(splitter->widget(0)->width())
        .arg(window.pageView()->width())
        .arg(dock->isVisible() ? QString::number(dock->width()) : QStringLiteral("hidden"));
}

void WindowLayoutTest::checkLayout(const ArkuszeWindow& window, const char* when) {
    const QString where = QString::fromUtf8(when) + QStringLiteral(": ") + layoutOf(window);
    QVERIFY2(window.finder()->isVisible(), qPrintable(where));
    // The page keeps a third of the window: what the window gives the panels, not the other way.
    QVERIFY2(window.pageView()->width() * 3 >= window.width(), qPrintable(where));
    // The panels give way, but stay panels a teacher can use (and scroll).
    constexpr int kUsablePanel = 150;
    const auto* splitter = qobject_cast<const QSplitter*>(window.centralWidget());
    QVERIFY2(splitter->widget(0)->width() >= kUsablePanel, qPrintable(where));
    QVERIFY2(window.finder()->parentWidget()->width() >= kUsablePanel, qPrintable(where));
}

void WindowLayoutTest::theFinderLeavesThePageItsShare_data() {
    QTest::addColumn<bool>("keptFromLastRun");
    QTest::newRow("shown by Ctrl+F") << false;
    QTest::newRow("kept from the last run") << true;
}

void WindowLayoutTest::theFinderLeavesThePageItsShare() {
    QFETCH(bool, keptFromLastRun);
    if (keptFromLastRun) {
        // The last run showed the panel and was closed with it: the next opens with it.
        const auto last = openWindow();
        QVERIFY(last != nullptr);
        if (!last->finder()->isVisible()) {
            last->action(Command::FindScale)->trigger();
        }
        QVERIFY(last->close());
    }
    const auto window = openWindow();
    QVERIFY(window != nullptr);
    if (!keptFromLastRun) {
        QVERIFY2(!window->finder()->isVisible(), qPrintable(layoutOf(*window)));
        QTest::keySequence(window.get(), QKeySequence(QStringLiteral("Ctrl+F")));
    }
    QCoreApplication::processEvents();

    // As it opens, the window is no larger than the screen leaves it.
    const QSize room = window->screen()->availableGeometry().size();
    QVERIFY2(window->frameGeometry().width() <= room.width() &&
                 window->frameGeometry().height() <= room.height(),
             qPrintable(layoutOf(*window)));
    checkLayout(*window, "as it opens");
    if (QTest::currentTestFailed()) {
        return;
    }

    // A window a user makes 800×600 stays so.
    window->resize(800, 600);
    QCoreApplication::processEvents();
    QVERIFY2(window->width() == 800, qPrintable(layoutOf(*window)));
    checkLayout(*window, "at 800×600");
    if (QTest::currentTestFailed()) {
        return;
    }

    // Grown, it gives the panel of the list and the editor its room back first.
    window->resize(1400, 800);
    QCoreApplication::processEvents();
    const auto* side = qobject_cast<const QScrollArea*>(
        qobject_cast<const QSplitter*>(window->centralWidget())->widget(0));
    QVERIFY2(side->viewport()->width() >= side->widget()->minimumSizeHint().width(),
             qPrintable(layoutOf(*window)));
    checkLayout(*window, "at 1400×800");
}

} // namespace tonvera

QTEST_MAIN(tonvera::WindowLayoutTest)
#include "window_layout_test.moc"
