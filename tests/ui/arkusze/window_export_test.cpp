// The exports from the menu as a teacher meets them: each offers the worksheet's own name with the
// new extension, beside the worksheet (or, for one never saved, in the folder of the last export),
// and says in the status bar what it wrote; the PNG export asks its resolution in a dialog whose
// title shows whole, and writes the page at the resolution chosen.

#include "ui/arkusze/arkusze_window.h"

#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QImage>
#include <QLineEdit>
#include <QSettings>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <deque>
#include <functional>
#include <memory>

namespace tonvera {
namespace {

/// Answers the dialogs that open while it lives, one handler each, in the order they come.
class DialogAnswers {
public:
    explicit DialogAnswers(std::deque<std::function<void(QDialog*)>> answers)
        : answers_(std::move(answers)) {
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            if (dialog == nullptr || dialog == last_ || !dialog->isVisible() || answers_.empty()) {
                return;
            }
            last_ = dialog;
            const auto answer = std::move(answers_.front());
            answers_.pop_front();
            answer(dialog);
        });
        timer_.start(20);
    }
    [[nodiscard]] bool allAnswered() const { return answers_.empty(); }

private:
    std::deque<std::function<void(QDialog*)>> answers_;
    QDialog* last_ = nullptr;
    QTimer timer_;
};

/// The file dialog's offer, then `accept` or not.
std::function<void(QDialog*)> fileDialog(QString* offered, bool accept = true) {
    return [offered, accept](QDialog* dialog) {
        auto* files = qobject_cast<QFileDialog*>(dialog);
        QVERIFY(files != nullptr);
        *offered = files->selectedFiles().value(0);
        // As the dialog's own button does: QFileDialog's accept is its own.
        if (accept) {
            dialog->accept();
        }
        // Nothing offered to accept leaves it open: the test goes on without a file.
        if (dialog->isVisible()) {
            dialog->reject();
        }
    };
}

} // namespace

class WindowExportTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void exportsOfferTheWorksheetsNameAndConfirm();
    void pngIsWrittenAtTheResolutionChosen();

private:
    std::unique_ptr<QTemporaryDir> dir_;
    std::unique_ptr<ArkuszeWindow> window_;
};

void WindowExportTest::init() {
    QSettings().clear();
    dir_ = std::make_unique<QTemporaryDir>();
    window_ = std::make_unique<ArkuszeWindow>(dir_->filePath(QStringLiteral("autosave.tonvera")));
    window_->show();
    QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
    window_->document().setTitle(QStringLiteral("Lekcja"));
    window_->action(Command::AddDiagram)->trigger();
}

void WindowExportTest::cleanup() {
    window_->document().clear();
    window_.reset();
    dir_.reset();
    QSettings().clear();
}

void WindowExportTest::exportsOfferTheWorksheetsNameAndConfirm() {
    // A saved worksheet: its name, the new extension, its folder.
    QVERIFY(QDir(dir_->path()).mkdir(QStringLiteral("lekcje")));
    const QString folder = dir_->filePath(QStringLiteral("lekcje"));
    QVERIFY(!window_->document().saveAs(folder + QStringLiteral("/gamy.tonvera")));
    QString offered;
    {
        const DialogAnswers answers({fileDialog(&offered)});
        window_->action(Command::ExportPdf)->trigger();
        QVERIFY(answers.allAnswered());
    }
    QCOMPARE(offered, folder + QStringLiteral("/gamy.pdf"));
    QVERIFY(QFileInfo::exists(offered));
    QCOMPARE(window_->statusBar()->currentMessage(),
             QStringLiteral("Wyeksportowano do „gamy.pdf”."));
    {
        const DialogAnswers answers({fileDialog(&offered)});
        window_->action(Command::ExportSvg)->trigger();
        QVERIFY(answers.allAnswered());
    }
    QCOMPARE(offered, folder + QStringLiteral("/gamy.svg"));
    QVERIFY(QFileInfo::exists(offered));
    QCOMPARE(window_->statusBar()->currentMessage(),
             QStringLiteral("Wyeksportowano do „gamy.svg”."));

    // A worksheet never saved has no name of its own: "Bez nazwy", where the last export went.
    window_->document().clear();
    window_->action(Command::AddDiagram)->trigger();
    window_->statusBar()->clearMessage();
    {
        const DialogAnswers answers({fileDialog(&offered, false)});
        window_->action(Command::ExportSvg)->trigger();
        QVERIFY(answers.allAnswered());
    }
    QCOMPARE(offered, folder + QStringLiteral("/Bez nazwy.svg"));
    // Cancelled, nothing is written and nothing is said.
    QVERIFY(!QFileInfo::exists(offered));
    QCOMPARE(window_->statusBar()->currentMessage(), QString());
}

void WindowExportTest::pngIsWrittenAtTheResolutionChosen() {
    QVERIFY(!window_->document().saveAs(dir_->filePath(QStringLiteral("lekcja.tonvera"))));
    QString title;
    int width = 0;
    int needed = 0;
    QString offered;
    {
        const DialogAnswers answers({
            [&](QDialog* dialog) {
                auto* asked = dialog;
                title = asked->windowTitle();
                width = asked->frameGeometry().width();
                // A window manager writes the title in bold beside an icon and three buttons,
                // each about as wide as a title bar is high (twice a line).
                QFont bold = asked->font();
                bold.setBold(true);
                const QFontMetrics metrics(bold);
                needed = metrics.horizontalAdvance(title) + 4 * 2 * metrics.height();
                // The choice carries its number, whatever its text says.
                auto* box = asked->findChild<QComboBox*>();
                QVERIFY(box != nullptr);
                box->setCurrentIndex(box->findData(300));
                asked->accept();
            },
            fileDialog(&offered),
        });
        window_->action(Command::ExportPng)->trigger();
        QVERIFY(answers.allAnswered());
    }
    QCOMPARE(title, QStringLiteral("Eksportuj do PNG"));
    QVERIFY2(width >= needed, qPrintable(QStringLiteral("%1 < %2").arg(width).arg(needed)));
    QCOMPARE(offered, dir_->filePath(QStringLiteral("lekcja.png")));
    // A4 is 210 mm wide: 2480 pixels at 300 dots per inch.
    const QImage page(offered);
    QCOMPARE(page.width(), 2480);
    QCOMPARE(window_->statusBar()->currentMessage(),
             QStringLiteral("Wyeksportowano do „lekcja.png”."));
}

} // namespace tonvera

QTEST_MAIN(tonvera::WindowExportTest)
#include "window_export_test.moc"
