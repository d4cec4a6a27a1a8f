// The worksheet window by keyboard alone: the program's keys reach their actions from every
// field while a field keeps the keys that edit its text, and every Tab stop shows where the
// focus is.

#include "ui/arkusze/arkusze_window.h"
#include "ui/arkusze/diagram_editor.h"
#include "ui/arkusze/diagram_list.h"
#include "ui/arkusze/page_view.h"
#include "ui/arkusze/scale_finder_panel.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <memory>
#include <string_view>

namespace tonvera {
namespace {

/// Closes every dialog that opens while it lives: the test asks only whether it opened.
class DialogCloser {
public:
    DialogCloser() {
        QObject::connect(&timer_, &QTimer::timeout, [] {
            if (QWidget* dialog = QApplication::activeModalWidget()) {
                dialog->close();
            }
        });
        timer_.start(20);
    }

private:
    QTimer timer_;
};

/// What a line edit does on X11, where Qt binds the Emacs keys (Ctrl+E "end of line", Ctrl+D
/// "delete" …): it takes every Ctrl key for itself before any shortcut sees it. The offscreen
/// platform binds the keys as Windows does, so the test gives its fields X11's appetite.
class TakesCtrlKeys : public QObject {
public:
    explicit TakesCtrlKeys(QWidget* field) : QObject(field) { field->installEventFilter(this); }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::ShortcutOverride &&
            static_cast<QKeyEvent*>(event)->modifiers().testFlag(Qt::ControlModifier)) {
            event->accept();
            return true;
        }
        return false;
    }
};

} // namespace

class WindowKeyboardTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void theProgramsKeysReachItsActionsFromEveryField();
    void everyTabStopShowsAFocusMark();

private:
    [[nodiscard]] QWidget* field(const QString& name) const;

    std::unique_ptr<QTemporaryDir> dir_;
    std::unique_ptr<ArkuszeWindow> window_;
};

void WindowKeyboardTest::init() {
    dir_ = std::make_unique<QTemporaryDir>();
    window_ = std::make_unique<ArkuszeWindow>(dir_->filePath(QStringLiteral("autosave.tonvera")));
    window_->show();
    QVERIFY(QTest::qWaitForWindowActive(window_.get()));
    window_->action(Command::AddDiagram)->trigger();
    // The spin boxes of the frets take keys in a window of frets; a small one leaves the page
    // room for the duplicates Ctrl+D makes.
    DiagramRequest box = *diagramAt(window_->document().worksheet(), 0);
    box.frets = FretWindow{5, 9};
    QVERIFY(window_->document().changeDiagram(0, box).wasTaken());
    QVERIFY(window_->editor()->firstFretBox()->isEnabled());
}

void WindowKeyboardTest::cleanup() {
    window_->document().clear();
    window_.reset();
    dir_.reset();
}

QWidget* WindowKeyboardTest::field(const QString& name) const {
    if (name == QLatin1String("title")) {
        return window_->titleEdit();
    }
    if (name == QLatin1String("scale")) {
        return window_->editor()->scaleBox()->lineEdit();
    }
    if (name == QLatin1String("finder")) {
        return window_->finder()->notesEdit();
    }
    return window_->editor()->lastFretBox();
}

void WindowKeyboardTest::theProgramsKeysReachItsActionsFromEveryField() {
    // The keys a line edit takes for itself on X11 (end of line, delete), from every field a
    // teacher types in.
    const struct {
        const char* keys;
        QAction* action;
    } keys[] = {{"Ctrl+E", window_->action(Command::ExportPdf)},
                {"Ctrl+D", window_->action(Command::Duplicate)},
                {"Ctrl+F", window_->action(Command::FindScale)}};
    for (const char* name : {"title", "scale", "finder", "spin"}) {
        for (const auto& k : keys) {
            const QString what = QStringLiteral("%1 in %2")
                                     .arg(QString::fromLatin1(k.keys), QString::fromLatin1(name));
            if (!window_->finder()->isVisible()) {
                window_->action(Command::FindScale)->trigger();
            }
            // Back from the export's dialog, as a user comes back to the window.
            window_->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(window_.get()));
            QWidget* typed = field(QString::fromLatin1(name));
            typed->setFocus();
            QTRY_VERIFY2(typed->hasFocus(), qPrintable(what));
            // The key goes first to the widget that has the focus: a combo box's, not its edit.
            const std::unique_ptr<QObject> appetite(new TakesCtrlKeys(QApplication::focusWidget()));
            // The scale's field is rewritten by the page a duplicate selects; the others keep
            // their text.
            auto* edit =
                std::string_view(name) == "scale" ? nullptr : qobject_cast<QLineEdit*>(typed);
            if (edit != nullptr) {
                edit->setText(QStringLiteral("D F"));
                edit->setCursorPosition(1);
            }
            QSignalSpy triggered(k.action, &QAction::triggered);
            const DialogCloser closer;
            QTest::keySequence(typed, QKeySequence(QString::fromLatin1(k.keys)));
            QVERIFY2(triggered.count() == 1, qPrintable(what));
            if (edit != nullptr) {
                // And the field did not take it as well.
                QVERIFY2(edit->text() == QStringLiteral("D F"), qPrintable(what));
                QVERIFY2(edit->cursorPosition() == 1, qPrintable(what));
            }
        }
    }

    // A field keeps the keys that edit its text, though the window binds them too.
    QLineEdit* title = window_->titleEdit();
    title->setFocus();
    QTRY_VERIFY(title->hasFocus());
    new TakesCtrlKeys(title);
    title->clear();
    QTest::keyClicks(title, QStringLiteral("Skale"));
    QSignalSpy undone(window_->action(Command::Undo), &QAction::triggered);
    QSignalSpy removed(window_->action(Command::Remove), &QAction::triggered);
    const int diagrams = window_->document().itemCount();
    // Del is "Usuń diagram" in the list; in the field it deletes a letter.
    title->setCursorPosition(0);
    QTest::keySequence(title, QKeySequence::Delete);
    QCOMPARE(title->text(), QStringLiteral("kale"));
    QCOMPARE(removed.count(), 0);
    // Ctrl+Z is the field's own undo, Ctrl+A its own selection.
    QTest::keySequence(title, QKeySequence::Undo);
    QCOMPARE(title->text(), QStringLiteral("Skale"));
    QCOMPARE(undone.count(), 0);
    QTest::keySequence(title, QKeySequence::SelectAll);
    QCOMPARE(title->selectedText(), QStringLiteral("Skale"));
    QCOMPARE(window_->document().itemCount(), diagrams);
}

void WindowKeyboardTest::everyTabStopShowsAFocusMark() {
    // Around the whole chain by Tab from the list, as a keyboard user goes.
    QWidget* first = window_->diagramList();
    first->setFocus();
    QTRY_VERIFY(first->hasFocus());
    QList<QWidget*> stops;
    for (int i = 0; i < 100; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QWidget* now = QApplication::focusWidget();
        if (now == first) {
            break;
        }
        stops << now;
    }
    QVERIFY(stops.contains(window_->pageView()));
    // Every stop is a control that the style marks when it has the focus, or the page, which
    // marks itself; none is a bare panel.
    for (QWidget* w : std::as_const(stops)) {
        const bool control = qobject_cast<QAbstractButton*>(w) || qobject_cast<QComboBox*>(w) ||
                             qobject_cast<QLineEdit*>(w) || qobject_cast<QAbstractSpinBox*>(w) ||
                             qobject_cast<QAbstractItemView*>(w);
        QVERIFY2(control || w == window_->pageView(),
                 qPrintable(QStringLiteral("%1 %2").arg(
                     QString::fromUtf8(w->metaObject()->className()), w->accessibleName())));
    }

    // The page marks the focus: reached by Tab it draws differently from the page without it.
    PageView* page = window_->pageView();
    const QImage unfocused = page->grab().toImage();
    while (QApplication::focusWidget() != page) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    const QImage focused = page->grab().toImage();
    QVERIFY(focused != unfocused);
}

} // namespace tonvera

QTEST_MAIN(tonvera::WindowKeyboardTest)
#include "window_keyboard_test.moc"
