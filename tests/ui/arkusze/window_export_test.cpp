// The exports from the menu as a teacher meets them: each offers the worksheet's own name with the
// new extension, beside the worksheet (or, for one never saved, in the folder of the last export),
// and says in the status bar what it wrote; the PNG export asks its resolution in a dialog whose
// title shows whole, and writes the page at the resolution chosen. A worksheet of several pages
// asks whether a picture is of the page shown or of each page, NAME-1.svg and on.

#include "ui/arkusze/arkusze_window.h"
#include "ui/arkusze/page_view.h"

#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QImage>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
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

/// The message box's button whose text is `text`, pressed; its text kept in `said`.
std::function<void(QDialog*)> pressButton(const QString& text, QString* said = nullptr) {
    return [text, said](QDialog* dialog) {
        auto* box = qobject_cast<QMessageBox*>(dialog);
        QVERIFY(box != nullptr);
        if (said != nullptr) {
            *said = box->text();
        }
        for (QAbstractButton* button : box->buttons()) {
            if (button->text() == text) {
                button->click();
                return;
            }
        }
        QFAIL(qPrintable(QStringLiteral("no button %1").arg(text)));
    };
}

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
    void picturesOfSeveralPagesAreOfThePageShownOrOfEach();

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

void WindowExportTest::picturesOfSeveralPagesAreOfThePageShownOrOfEach() {
    // Three pages: two breaks after the first diagram and after a second.
    WorksheetDocument& doc = window_->document();
    QVERIFY(doc.addPageBreak().wasTaken());
    window_->action(Command::AddDiagram)->trigger();
    QVERIFY(doc.addPageBreak().wasTaken());
    QVERIFY(doc.addText(QStringLiteral("Strona trzecia")).wasTaken());
    QCOMPARE(doc.pages().pages.size(), 3u);
    QVERIFY(!doc.saveAs(dir_->filePath(QStringLiteral("trzy.tonvera"))));
    const QString svg = dir_->filePath(QStringLiteral("trzy.svg"));
    const auto fileBytes = [](const QString& path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    };
    const auto pageSvg = [&doc](int page) {
        const std::string& text = doc.pages().pages.at(static_cast<std::size_t>(page)).svg;
        return QByteArray(text.data(), static_cast<qsizetype>(text.size()));
    };

    // The page in view, the second, alone.
    window_->pageView()->showPage(1);
    QCOMPARE(window_->pageView()->shownPage(), 1);
    QString offered;
    QString asked;
    {
        const DialogAnswers answers(
            {pressButton(QStringLiteral("Strona 2"), &asked), fileDialog(&offered)});
        window_->action(Command::ExportSvg)->trigger();
        QVERIFY(answers.allAnswered());
    }
    QVERIFY2(asked.contains(QStringLiteral("Arkusz ma 3 strony")), qPrintable(asked));
    QCOMPARE(offered, svg);
    QCOMPARE(fileBytes(svg), pageSvg(1));

    // Every page, each a file of its own named by its number; the name typed itself is not
    // written.
    QFile::remove(svg);
    {
        const DialogAnswers answers(
            {pressButton(QStringLiteral("Wszystkie strony")), fileDialog(&offered)});
        window_->action(Command::ExportSvg)->trigger();
        QVERIFY(answers.allAnswered());
    }
    for (int page = 0; page < 3; ++page) {
        QCOMPARE(fileBytes(dir_->filePath(QStringLiteral("trzy-%1.svg").arg(page + 1))),
                 pageSvg(page));
    }
    QVERIFY(!QFileInfo::exists(svg));
    QCOMPARE(window_->statusBar()->currentMessage(),
             QStringLiteral("Wyeksportowano 3 strony do „trzy-1.svg” … „trzy-3.svg”."));

    // Again: the numbered files are there, and replacing them is asked first. "Anuluj" keeps
    // them as they are; "Zastąp" writes them.
    const QString first = dir_->filePath(QStringLiteral("trzy-1.svg"));
    QVERIFY(QFile(first).resize(3));
    for (const QString& answer : {QStringLiteral("Anuluj"), QStringLiteral("Zastąp")}) {
        const DialogAnswers answers({pressButton(QStringLiteral("Wszystkie strony")),
                                     fileDialog(&offered), pressButton(answer, &asked)});
        window_->action(Command::ExportSvg)->trigger();
        QVERIFY(answers.allAnswered());
        QVERIFY2(asked.contains(QStringLiteral("trzy-1.svg, trzy-2.svg, trzy-3.svg")),
                 qPrintable(asked));
        QCOMPARE(fileBytes(first).size(),
                 answer == QStringLiteral("Anuluj") ? 3 : pageSvg(0).size());
    }

    // Cancelled at the question, no file is asked for.
    offered.clear();
    {
        const DialogAnswers answers({pressButton(QStringLiteral("Anuluj")), fileDialog(&offered)});
        window_->action(Command::ExportSvg)->trigger();
        QVERIFY(!answers.allAnswered());
    }
    QVERIFY(offered.isEmpty());
}

} // namespace tonvera

QTEST_MAIN(tonvera::WindowExportTest)
#include "window_export_test.moc"
