// A teacher's work is never lost: the worksheet never holds what it cannot draw, save and reopen;
// no command ends the program, whatever page it finds; work a crash left behind is offered back
// as far as it goes, and what cannot come back is kept in a file the message names.

#include "diagram_requests.h"
#include "ui/arkusze/arkusze_window.h"
#include "ui/arkusze/diagram_editor.h"
#include "ui/arkusze/diagram_text.h"
#include "ui/arkusze/guarded_command.h"

#include "message_box_answer.h"

#include "model/catalogue.h"
#include "pipeline/request_error.h"
#include "pipeline/scale_lookup.h"
#include "pipeline/worksheet_file.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPrintDialog>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <memory>
#include <new>
#include <random>

namespace tonvera {
namespace {

/// Every command the menus offer, submenus included, in the order they show. A recent file's
/// item goes when the list is made again, which a save does.
QList<QPointer<QAction>> menuCommands(const QMenuBar* bar) {
    QList<QPointer<QAction>> commands;
    std::function<void(const QMenu*)> walk = [&](const QMenu* menu) {
        for (QAction* a : menu->actions()) {
            if (a->menu() != nullptr) {
                walk(a->menu());
            } else if (!a->isSeparator()) {
                commands << a;
            }
        }
    };
    for (QAction* top : bar->actions()) {
        if (top->menu() != nullptr) {
            emit top->menu()->aboutToShow(); // "Ostatnie pliki" fills itself as it opens
            walk(top->menu());
        }
    }
    return commands;
}

/// Answers every dialog as a user in a hurry does: a file dialog takes a name in `folder` (or
/// opens `toOpen`), the print dialog prints, any other dialog (a choice) takes what it offers,
/// and a message box is closed, which for a question means "Anuluj".
class DialogAnswerer : public QObject {
public:
    DialogAnswerer(QString folder, QString toOpen)
        : folder_(std::move(folder)), toOpen_(std::move(toOpen)) {
        timer_.setInterval(10);
        connect(&timer_, &QTimer::timeout, this, &DialogAnswerer::answer);
        timer_.start();
    }
    int answered = 0;

private:
    void answer() {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal == nullptr || !modal->isVisible()) {
            return;
        }
        if (auto* files = qobject_cast<QFileDialog*>(modal)) {
            const QFileInfo file(
                files->acceptMode() == QFileDialog::AcceptOpen
                    ? toOpen_
                    : QDir(folder_).filePath(QStringLiteral("wynik-%1").arg(answered + 1)));
            // The folder first and then the name in it: a whole path would send the dialog to
            // read that folder while the answer is given, and the file could land in the folder
            // it showed before.
            files->setDirectory(file.absolutePath());
            files->selectFile(file.fileName());
            ++answered;
            // Straight to the answer: the dialog's own accept waits, now and then, on its view of
            // the folder.
            static_cast<QDialog*>(files)->done(QDialog::Accepted);
            return;
        }
        ++answered;
        if (auto* print = qobject_cast<QPrintDialog*>(modal)) {
            print->accept();
        } else if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            box->reject();
        } else if (auto* choice = qobject_cast<QDialog*>(modal)) {
            choice->accept();
        } else {
            modal->close();
        }
    }

    QString folder_;
    QString toOpen_;
    QTimer timer_;
};

using test::scale;

/// A box of five frets on seven strings: eight fill a page, and six fit under a title.
DiagramRequest sevenStringBox() {
    DiagramRequest d = scale("Jońska", 0, FretWindow{5, 9});
    TuningProblem why;
    d.tuning = findTuning("B,E,A,D,G,B,E", NoteNaming::English, why);
    return d;
}

/// What the window holds is what its file gives back, and the page shown is that file's page.
void checkHoldsWhatItCanSave(ArkuszeWindow& window) {
    const Worksheet& held = window.document().worksheet();
    const std::string text = worksheetText(held);
    try {
        QVERIFY(readWorksheet(text) == held);
    } catch (const WorksheetFileError& e) {
        QFAIL(qPrintable(QStringLiteral("line %1: %2\n%3")
                             .arg(e.line)
                             .arg(QString::fromStdString(e.reason), QString::fromStdString(text))));
    }
    QVERIFY(window.document().pages().pages == layOutWorksheet(held).pages);
}

QByteArray fileBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

class WorkKeptTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void aTitleOverAFullPageIsTakenAndTheRestGoesOn_data();
    void aTitleOverAFullPageIsTakenAndTheRestGoesOn();
    void everyCommandLeavesTheProgramAndTheWorkWhole();
    void aCommandThatThrowsIsToldAndTheWorkStays();
    void leftBehindWorkComesBackAsFarAsItGoes_data();
    void leftBehindWorkComesBackAsFarAsItGoes();
    void randomEditsSaveAndReopenEqual();

private:
    /// Nowy, Dodaj, a box, then Ctrl+D until a second page starts.
    void fillWithBoxes();
    /// One diagram, the title being typed and a tuning typed but not yet taken.
    void startEditing();

    std::unique_ptr<QTemporaryDir> dir_;
    std::unique_ptr<ArkuszeWindow> window_;
};

void WorkKeptTest::init() {
    dir_ = std::make_unique<QTemporaryDir>();
    window_ = std::make_unique<ArkuszeWindow>(dir_->filePath(QStringLiteral("autosave.tonvera")));
    window_->show();
    QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
}

void WorkKeptTest::cleanup() {
    window_->document().clear();
    window_.reset();
    dir_.reset();
}

void WorkKeptTest::fillWithBoxes() {
    window_->document().clear();
    window_->action(Command::AddDiagram)->trigger();
    QVERIFY(window_->document().changeDiagram(0, sevenStringBox()).wasTaken());
    for (int i = 0; i < 40 && window_->document().pages().pages.size() == 1; ++i) {
        window_->action(Command::Duplicate)->trigger();
    }
    // A page full, and the box that did not fit it on the next.
    QCOMPARE(window_->document().pages().pages.size(), 2u);
}

void WorkKeptTest::startEditing() {
    window_->document().clear();
    window_->action(Command::AddDiagram)->trigger();
    window_->titleEdit()->setFocus();
    QTest::keyClicks(window_->titleEdit(), QStringLiteral("Lekcja "));
    window_->editor()->tuningEdit()->setText(QStringLiteral("D,A,"));
}

// A title typed over a full page was refused once, and before that it crashed the program and
// left a file it would not reopen: now it is taken, and what the page no longer holds goes on.
void WorkKeptTest::aTitleOverAFullPageIsTakenAndTheRestGoesOn_data() {
    QTest::addColumn<bool>("boxes");
    QTest::newRow("boxes 5..9") << true;
    QTest::newRow("upright boxes") << false;
}

void WorkKeptTest::aTitleOverAFullPageIsTakenAndTheRestGoesOn() {
    QFETCH(bool, boxes);
    WorksheetDocument& doc = window_->document();
    if (boxes) {
        fillWithBoxes();
        window_->action(Command::Remove)->trigger();
    } else {
        // Twelve fill a page in three rows; under a title two rows are left.
        doc.clear();
        window_->action(Command::AddDiagram)->trigger();
        DiagramRequest upright = scale("Jońska", 0, FretWindow{5, 9});
        upright.vertical = true;
        QVERIFY(doc.changeDiagram(0, upright).wasTaken());
        for (int i = 0; i < 11; ++i) {
            window_->action(Command::Duplicate)->trigger();
        }
        QCOMPARE(doc.itemCount(), 12);
    }
    QCOMPARE(doc.pages().pages.size(), 1u);
    const int held = static_cast<int>(doc.pages().pages[0].parts.size());

    QLineEdit* title = window_->titleEdit();
    title->setFocus();
    QTest::keyClicks(title, QStringLiteral("Boxy"));
    QCOMPARE(QString::fromStdString(doc.worksheet().title), QStringLiteral("Boxy"));
    QCOMPARE(title->text(), QStringLiteral("Boxy"));
    QCOMPARE(doc.itemCount(), held);
    // Every diagram still drawn, over two pages, at the size it had: the title's row moved the
    // last of them on.
    QCOMPARE(doc.pages().pages.size(), 2u);
    QCOMPARE(
        static_cast<int>(doc.pages().pages[0].parts.size() + doc.pages().pages[1].parts.size()),
        held);
    checkHoldsWhatItCanSave(*window_);

    // Exported, saved and opened again as it is.
    const QString pdf = dir_->filePath(QStringLiteral("boxy.pdf"));
    QVERIFY(window_->exportPdfTo(pdf));
    QVERIFY(fileBytes(pdf).startsWith("%PDF"));
    QProcess info;
    info.start(QStringLiteral("pdfinfo"), {pdf});
    QVERIFY(info.waitForFinished());
    const QString said = QString::fromUtf8(info.readAllStandardOutput());
    QVERIFY2(said.contains(QRegularExpression(QStringLiteral("Pages:\\s+2\\n"))), qPrintable(said));
    const QString saved = dir_->filePath(QStringLiteral("boxy.tonvera"));
    QVERIFY(!doc.saveAs(saved));
    ArkuszeWindow reopened(dir_->filePath(QStringLiteral("other/autosave.tonvera")));
    QVERIFY(reopened.openFile(saved));
    QVERIFY(reopened.document().worksheet() == doc.worksheet());
}

void WorkKeptTest::everyCommandLeavesTheProgramAndTheWorkWhole() {
    // A worksheet to open when a command asks for one.
    const QString lesson = dir_->filePath(QStringLiteral("lekcja.tonvera"));
    Worksheet two;
    two.title = "Lekcja";
    two.items = {scale("Dorycka", 1, FretWindow{5, 9}), scale("Jońska", 0)};
    QVERIFY(!writeWorksheetFile(lesson, two));
    const DialogAnswerer answerer(dir_->path(), lesson);

    struct Page {
        const char* name;
        std::function<void()> make;
    };
    const Page pages[] = {
        {"empty", [this] { window_->document().clear(); }},
        {"of two, a title typed at it",
         [this] {
             fillWithBoxes();
             window_->titleEdit()->setFocus();
             QTest::keyClicks(window_->titleEdit(), QStringLiteral("Boxy"));
         }},
        {"being edited", [this] { startEditing(); }},
    };
    for (const Page& page : pages) {
        page.make();
        const QList<QPointer<QAction>> commands = menuCommands(window_->menuBar());
        QVERIFY(commands.size() > 20);
        for (const QPointer<QAction>& command : commands) {
            page.make();
            if (command.isNull()) {
                continue;
            }
            const QString what = QStringLiteral("%1 on a page %2")
                                     .arg(command->text(), QString::fromUtf8(page.name));
            command->trigger();
            QApplication::processEvents();
            // Ended or not, the program is here and its window can be shown again.
            if (!window_->isVisible()) {
                window_->show();
            }
            QVERIFY2(QTest::qWaitForWindowExposed(window_.get()), qPrintable(what));
            checkHoldsWhatItCanSave(*window_);
            if (QTest::currentTestFailed()) {
                QFAIL(qPrintable(what));
            }
        }
    }
    // The commands went all the way: every export wrote its file.
    const QDir folder(dir_->path());
    for (const char* written : {"wynik-*.pdf", "wynik-*.svg", "wynik-*.png"}) {
        QVERIFY2(!folder.entryList({QString::fromUtf8(written)}, QDir::Files).isEmpty(), written);
    }
}

void WorkKeptTest::aCommandThatThrowsIsToldAndTheWorkStays() {
    QVERIFY(window_->document().addDiagram(scale("Jońska", 0)).wasTaken());
    const Worksheet before = window_->document().worksheet();
    struct Case {
        const char* name;
        std::function<void()> command;
        QString told;
    };
    const Case cases[] = {
        {"a refusal", [] { throw requestError({.why = RequestProblem::Why::TextEmpty}); },
         QStringLiteral("brak tekstu akapitu")},
        {"memory", [] { throw std::bad_alloc(); }, QStringLiteral("zabrakło pamięci")},
        {"anything", [] { throw 42; }, QStringLiteral("nieznany błąd")},
    };
    for (const Case& c : cases) {
        const auto box = answerNextBox(QStringLiteral("OK"));
        runGuarded(window_.get(), QStringLiteral("Eksportuj do PDF..."), c.command);
        QVERIFY2(box->seen, c.name);
        QVERIFY2(box->text.contains(QStringLiteral("„Eksportuj do PDF” nie powiodło się")),
                 qPrintable(box->text));
        QVERIFY2(box->informativeText.contains(c.told), qPrintable(box->informativeText));
        QVERIFY(window_->document().worksheet() == before);
    }
}

void WorkKeptTest::leftBehindWorkComesBackAsFarAsItGoes_data() {
    QTest::addColumn<QByteArray>("planted");
    QTest::addColumn<int>("diagramsBack"); ///< -1: nothing can come back
    QTest::addColumn<QString>("titleBack");
    QTest::addColumn<QStringList>("named"); ///< what the message names as not taken
    QTest::addColumn<bool>("keptAside");

    QByteArray boxes;
    for (int i = 0; i < 8; ++i) {
        boxes += "Jońska C --frets 5..9 --tuning B,E,A,D,G,B,E\n";
    }
    QTest::newRow("whole") << QByteArray("tonvera-worksheet 1\ntitle: Lekcja\nDorycka D\n") << 1
                           << QStringLiteral("Lekcja") << QStringList() << false;
    // Pages are added as they are needed: what one page did not hold comes back on the next.
    QTest::newRow("more diagrams under a title than a page holds")
        << QByteArray("tonvera-worksheet 2\ntitle: Boxy\n" + boxes + "---\ntext: Zagraj.\n" +
                      boxes + "Jońska C --frets 5..9 --caption \"Pozycja 5\"\n")
        << 19 << QStringLiteral("Boxy") << QStringList() << false;
    QTest::newRow("a line that no longer reads")
        << QByteArray("tonvera-worksheet 1\nDorycka D\nNieznana C\nJońska C --frets 5..9\n") << 2
        << QString() << QStringList{QStringLiteral("wiersz 3:")} << true;
    QTest::newRow("written by a newer version") << QByteArray("tonvera-worksheet 3\nDorycka D\n")
                                                << -1 << QString() << QStringList() << true;
    QTest::newRow("not a worksheet any more")
        << QByteArray("\x89PNG\r\n\x1a\n\0\0\0", 12) << -1 << QString() << QStringList() << true;
}

void WorkKeptTest::leftBehindWorkComesBackAsFarAsItGoes() {
    QFETCH(QByteArray, planted);
    QFETCH(int, diagramsBack);
    QFETCH(QString, titleBack);
    QFETCH(QStringList, named);
    QFETCH(bool, keptAside);

    // The run that crashed has ended; the next one starts over its autosave.
    const QString autosave = window_->autosave().path();
    window_.reset();
    {
        QFile file(autosave);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(planted);
    }
    window_ = std::make_unique<ArkuszeWindow>(autosave);
    const auto box = answerNextBox(QStringLiteral("Przywróć"));
    window_->offerRecovery();
    QVERIFY(box->seen);

    const QStringList copies =
        QDir(dir_->path()).entryList({QStringLiteral("odzyskane-*.tonvera")}, QDir::Files);
    if (keptAside) {
        QCOMPARE(copies.size(), 1);
        const QString copy = dir_->filePath(copies[0]);
        QCOMPARE(fileBytes(copy), planted);
        QVERIFY2(box->informativeText.contains(copy), qPrintable(box->informativeText));
    } else {
        QVERIFY(copies.isEmpty());
    }
    for (const QString& line : named) {
        QVERIFY2(box->informativeText.contains(line), qPrintable(box->informativeText));
    }
    if (diagramsBack < 0) {
        QVERIFY(!box->buttons.contains(QStringLiteral("Przywróć")));
        QVERIFY(box->text.contains(QStringLiteral("nie da się przywrócić")));
        QCOMPARE(window_->document().itemCount(), 0);
        QVERIFY(!window_->document().isModified());
    } else {
        QCOMPARE(window_->document().itemCount(), diagramsBack);
        QCOMPARE(QString::fromStdString(window_->document().worksheet().title), titleBack);
        QVERIFY(window_->document().isModified());
        checkHoldsWhatItCanSave(*window_);
    }
}

void WorkKeptTest::randomEditsSaveAndReopenEqual() {
    // Whatever a user types or pastes into a title, whatever tuning and options: what Ctrl+S
    // writes, Ctrl+O opens as it was.
    // Seeds of their own, so that a failure comes back; TONVERA_SEED walks another way.
    const unsigned seed = qEnvironmentVariableIsSet("TONVERA_SEED")
                              ? qEnvironmentVariableIntValue("TONVERA_SEED")
                              : 20261217u;
    std::mt19937 random(seed);
    const auto pick = [&random](int from, int to) {
        return std::uniform_int_distribution<int>(from, to)(random);
    };
    const QString pieces[] = {
        QStringLiteral("Skale"),
        QStringLiteral(" "),
        QStringLiteral("  "),
        QStringLiteral("\t"),
        QStringLiteral("\n"),
        QStringLiteral("\r\n"),
        QStringLiteral("ąćęłńóśźż ĄĆĘŁŃÓŚŹŻ"),
        QStringLiteral("\""),
        QStringLiteral("\\"),
        QStringLiteral("#"),
        QStringLiteral("title: x"),
        QStringLiteral("paper: letter"),
        QStringLiteral("<&>"),
        QStringLiteral("🎸"),
        QStringLiteral("e\u0301"),
        QStringLiteral("\u2028"),
        QStringLiteral("\ufeff"),
        QStringLiteral("\u05e9\u05dc\u05d5\u05dd"),
        QString(QChar(0)),
        QString(QChar(0x7f)),
        QString(QChar(0x1b)),
        QString(QChar(0x85)),
        QString(QChar(0xd800)),
        QStringLiteral("--frets 5..9"),
    };
    const char* tunings[] = {"D,A,D,G,B,E",        "B,E,A,D,G,B,E",     "E,A,D,G",
                             "Db,Gb,Cb,Fb,Ab,Db",  "C#,F#,B,E,G#,C#",   "D,G,D,G,H,D",
                             "Es,As,Des,Ges,B,Es", "E#,A#,D#,G#,B#,E#", "F,Bb,Eb,Ab,C,F,Bb,Eb"};
    const auto randomDiagram = [&] {
        DiagramRequest d;
        if (pick(0, 5) > 0) {
            const std::vector<SpelledNote>& keys = offeredKeys();
            d.scale = ScaleInKey{
                kScalesInMenuOrder[static_cast<std::size_t>(pick(0, kScaleCount - 1))].item,
                keys[static_cast<std::size_t>(pick(0, static_cast<int>(keys.size()) - 1))]};
            d.labels = pick(0, 1) ? MarkLabels::Intervals : MarkLabels::Notes;
            d.threePerString = pick(0, 3) == 0 ? pick(1, 7) : 0;
        }
        d.naming = pick(0, 1) ? NoteNaming::Polish : NoteNaming::English;
        d.leftHanded = pick(0, 3) == 0;
        switch (pick(0, 3)) {
        case 0:
            break;
        case 1:
            d.frets = LastFret{pick(kMinDiagramFret, kMaxDiagramFret)};
            break;
        default: {
            const int first = pick(0, kMaxDiagramFret - 3);
            d.frets = FretWindow{first, pick(first + 3, kMaxDiagramFret)};
        }
        }
        if (pick(0, 2) == 0) {
            TuningProblem why;
            d.tuning = findTuning(tunings[pick(0, static_cast<int>(std::size(tunings)) - 1)],
                                  d.naming, why);
        }
        return d;
    };

    const QString path = dir_->filePath(QStringLiteral("losowy.tonvera"));
    QVERIFY(!window_->document().saveAs(path));
    WorksheetDocument& doc = window_->document();
    ArkuszeWindow other(dir_->filePath(QStringLiteral("other/autosave.tonvera")));
    for (int step = 0; step < 600; ++step) {
        const int row = doc.itemCount() == 0 ? -1 : pick(0, doc.itemCount() - 1);
        // A refused change leaves the worksheet as it was, which the next save then shows.
        switch (pick(0, 9)) {
        case 0:
        case 1: {
            QString typed;
            for (int n = pick(0, 4); n > 0; --n) {
                typed += pieces[pick(0, static_cast<int>(std::size(pieces)) - 1)];
            }
            // Typed over, or pasted into what is there.
            if (pick(0, 1)) {
                window_->titleEdit()->setText(typed);
            } else {
                window_->titleEdit()->insert(typed);
            }
            break;
        }
        case 2:
        case 3:
            (void)doc.addDiagram(randomDiagram());
            break;
        case 4:
            (void)doc.changeDiagram(row, randomDiagram());
            break;
        case 5: {
            // Chosen in "Papier" as a user chooses it.
            QComboBox* paper = window_->paperBox();
            const int index = pick(0, paper->count() - 1);
            paper->setCurrentIndex(index);
            emit paper->activated(index);
        } break;
        case 6:
            doc.undoStack()->undo();
            break;
        case 7:
            doc.undoStack()->redo();
            break;
        case 8:
            if (row >= 0) {
                doc.moveItem(row, pick(0, doc.itemCount() - 1));
            }
            break;
        default:
            if (row >= 0) {
                doc.removeItem(row);
            }
        }
        if (step % 8 == 7) {
            // Saved as Ctrl+S saves it, opened in another window as Ctrl+O opens it.
            window_->action(Command::Save)->trigger();
            QVERIFY(!doc.isModified());
            QVERIFY2(other.openFile(path), qPrintable(QStringLiteral("seed %1").arg(seed)));
            QVERIFY2(other.document().worksheet() == doc.worksheet(),
                     qPrintable(QStringLiteral("seed %1, step %2:\n%3\nopened as:\n%4")
                                    .arg(seed)
                                    .arg(step)
                                    .arg(QString::fromUtf8(fileBytes(path)),
                                         QString::fromStdString(
                                             worksheetText(other.document().worksheet())))));
            QVERIFY(other.document().pages().pages == doc.pages().pages);
        }
    }
}

} // namespace tonvera

QTEST_MAIN(tonvera::WorkKeptTest)
#include "work_kept_test.moc"
