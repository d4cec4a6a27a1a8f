// "Drukuj skalę" through the real command, with the print dialog answered by the test: the
// printout goes to a PDF file and is read back with poppler's tools.

#include "command_fixture.h"
#include "model/catalogue.h"
#include "pdf_text.h"
#include "support/expected_sheets.h"
#include "ui/window/desktop_fonts.h"
#include "ui/window/tform1.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace tonvera;
using namespace tonvera::testing;

namespace {

/// The PDF without the moment it was made, which is all two printouts of one sheet differ in.
QByteArray timeless(QByteArray pdf) {
    // The text goes through Latin-1 both ways because that maps each byte to one character and
    // back, so the PDF's binary streams come out unchanged. A date not written as digits followed
    // by Z would not match and would stay in.
    static const QRegularExpression date(QStringLiteral("/CreationDate \\(D:[0-9]+Z\\)"));
    return QString::fromLatin1(pdf).replace(date, QString()).toLatin1();
}

} // namespace

// Each test gets its own window, scripted dialogs and temporary folder from init(). A test first
// picks a selection and the dialog's answer, then triggers the print command, then reads the
// resulting file back or checks the error box.
class PrintTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TForm1> form;
    // Borrowed: init() hands the owning pointer to the form, so this one may be used only between
    // init() and cleanup().
    ScriptedDialogs* dialogs = nullptr;
    std::unique_ptr<QTemporaryDir> dir;

    // `key` is the menu's number, counted from 1 at A, so 4 is C. The caption must be in the
    // catalogue, since the lookup result is dereferenced unchecked.
    void choose(const char* caption, int key) {
        form->scaleMenuItem(*scaleItemByCaption(caption))->trigger();
        form->keyMenuItem(key)->trigger();
    }
    /// The dialog's answer: print to this PDF file.
    void printTo(const QString& pdf) {
        // The path is captured by value because the answer runs later, when the print command is
        // triggered and printTo() has long returned.
        dialogs->printAnswer = [pdf](QPrinter& printer) {
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(pdf);
            return true;
        };
    }
private slots:
    void init() {
        dir = std::make_unique<QTemporaryDir>();
        form = std::make_unique<TForm1>();
        auto scripted = std::make_unique<ScriptedDialogs>();
        dialogs = scripted.get();
        form->setCommandDialogs(std::move(scripted));
    }
    void cleanup() {
        // The window goes first, and its printer with it, before the folder that holds the
        // printouts is deleted.
        form.reset();
        dir.reset();
    }

    void printsTheSheetLinesInAFixedPitchFace() {
        choose("Jońska", 4);
        const QString pdf = dir->filePath("sheet.pdf");
        printTo(pdf);
        // In place before the command runs, so that a box shown during trigger() is recorded.
        ErrorBoxWatcher errors;
        form->Drukujskal1->trigger();
        QVERIFY(errors.texts.isEmpty());
        QVERIFY(QFile::exists(pdf));

        // The printed text is the sheet, line for line, columns aligned.
        const QStringList printed = pdfFirstPageLines(pdf);
        QCOMPARE(printed, rightTrimmedLines(test::kIonianInCSheet));
        // Spelt out here as well, so these two lines are checked apart from the shared expected
        // sheet. The notes are listed upwards from A, not from the key, while the intervals start
        // at the key.
        QVERIFY(printed.contains(QStringLiteral("interwały:   2 2 1 2 2 2 1")));
        QVERIFY(printed.contains(QStringLiteral("dźwięki:     A  B  C  D  E  F  G")));

        const QString fonts = runProgram("pdffonts", {pdf}).out;
        // Which fixed-pitch face is used depends on the fonts installed, so part of a name is
        // enough.
        QVERIFY2(fonts.contains("Mono") || fonts.contains("Console") || fonts.contains("Courier"),
                 qPrintable(fonts));
        // The hyphen or blank after the name singles out the proportional face; DejaVuSansMono has
        // "Mono" there and passes.
        QVERIFY2(!fonts.contains("DejaVuSans-") && !fonts.contains("DejaVuSans "),
                 qPrintable(fonts));
        // The line break straight after the 1 keeps 10 or 12 pages from matching.
        QCOMPARE(runProgram("pdfinfo", {pdf}).out.contains(QRegularExpression("Pages:\\s+1\\n")),
                 true);
    }

    // Nothing is chosen, so the values after the headers are empty; the blanks after each colon
    // are lost when the page is read back.
    void emptySelectionPrintsBareHeaders() {
        const QString pdf = dir->filePath("empty.pdf");
        printTo(pdf);
        form->Drukujskal1->trigger();
        const QStringList printed = pdfFirstPageLines(pdf);
        QCOMPARE(printed.mid(0, 5),
                 (QStringList{"skala:", "tonacja:", "interwały:", "dźwięki:", ""}));
        // Four headers, a blank line, one line not looked at here, and the six strings at 6 to 11.
        QCOMPARE(printed.size(), 12);
        for (int i = 6; i < 12; ++i) {
            // Only the end of the line is compared, since a string's line begins with more than
            // the grid. The grid has the open string before the double bar, then twelve frets,
            // with no X anywhere.
            QVERIFY(printed[i].endsWith(
                "-||-----|-----|-----|-----|-----|-----|-----|-----|-----|-----|-----|-----|--"));
        }
    }

    void cancelStartsNoJob() {
        choose("Dur", 4);
        const QString pdf = dir->filePath("never.pdf");
        // The printer is set up completely before the refusal, so a job started in spite of it
        // would leave never.pdf behind.
        dialogs->printAnswer = [pdf](QPrinter& printer) {
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(pdf);
            return false;
        };
        form->Drukujskal1->trigger();
        QVERIFY(!QFile::exists(pdf));
        QCOMPARE(form->Label(1)->text(), QStringLiteral("Dur"));
        QCOMPARE(form->Label(2)->text(), QStringLiteral("C"));
    }

    void twoPrintsAreTwoJobsOnTheSamePrinter() {
        choose("Dur", 4);
        printTo(dir->filePath("first.pdf"));
        form->Drukujskal1->trigger();
        QPrinter* printer = form->printer();
        QVERIFY(printer != nullptr);
        QString offeredSecondTime;
        dialogs->printAnswer = [&](QPrinter& p) {
            // Read before it is overwritten below: the first job's file name still being there
            // shows that the printer's settings last from one print to the next.
            offeredSecondTime = p.outputFileName();
            p.setOutputFileName(dir->filePath("second.pdf"));
            return true;
        };
        form->Drukujskal1->trigger();
        QCOMPARE(dialogs->printersShown, (QList<QPrinter*>{printer, printer}));
        QCOMPARE(offeredSecondTime, dir->filePath("first.pdf"));
        QVERIFY(QFile::exists(dir->filePath("first.pdf")));
        QVERIFY(QFile::exists(dir->filePath("second.pdf")));
    }

    /// A printout to a file that fails: one error box naming the file and the system's reason,
    /// an older file of that name byte for byte as it was, nothing new in its folder, and the
    /// window as it was.
    void expectFailedPrint(const QString& target, const QString& folder, int reason) {
        // A check that fails in here returns from this helper only; the calling test runs on, so
        // its own clean-up still happens.
        choose("Dorycka", 4);
        const QString labels = form->Label(1)->text() + form->Label(2)->text();
        const QStringList before = entries(folder);
        // False for a device or a pipe, whose contents must not be read: /dev/full would give
        // zeros without end, and a pipe could block.
        const bool existed = QFileInfo(target).isFile();
        const QByteArray old = existed ? readAll(target) : QByteArray();
        printTo(target);
        ErrorBoxWatcher errors;
        form->Drukujskal1->trigger();
        QCOMPARE(errors.texts.size(), 1);
        QVERIFY2(errors.texts[0].contains(QDir::toNativeSeparators(target)),
                 qPrintable(errors.texts[0]));
        // The reason is an errno value; its text must be the last thing in the box, after an empty
        // line.
        QVERIFY2(errors.texts[0].endsWith(QStringLiteral("\n\n") + qt_error_string(reason)),
                 qPrintable(errors.texts[0]));
        // Also catches a temporary file left beside the target.
        QCOMPARE(entries(folder), before);
        if (existed) {
            QCOMPARE(readAll(target), old);
        }
        QCOMPARE(form->Label(1)->text() + form->Label(2)->text(), labels);
    }

    void fileSizeLimitKeepsTheOldFile() {
        const QString pdf = dir->filePath("sheet.pdf");
        QVERIFY(writeFile(pdf, "the user's old printout"));
        // The limit lasts until the end of the test. Being smaller than the printout, it lets the
        // file be opened and makes the writing fail part of the way through.
        const FileSizeLimit limit(4096); // a printout is some 10 kB
        QVERIFY(limit.active());
        expectFailedPrint(pdf, dir->path(), EFBIG);
    }

    void fullFileSystemKeepsTheOldFile() {
        const QString small = smallFileSystem();
        if (small.isEmpty()) {
            TONVERA_SKIP_UNLESS_CI(
                "no small file system of the test's own (run through tests/ui/window/small_fs.sh)");
        }
        const QString pdf = small + "/sheet.pdf";
        // Written before the file system is filled, while there is still room for it.
        QVERIFY(writeFile(pdf, "the user's old printout"));
        QVERIFY(fillFileSystem(small, "filler"));
        expectFailedPrint(pdf, small, ENOSPC);
        // Removed by hand, because cleanup() deletes only the test's temporary folder.
        QFile::remove(small + "/filler");
        QFile::remove(pdf);
    }

    void deviceWithNoSpace() {
        // On Linux every write to /dev/full fails with ENOSPC. The helper compares contents for
        // plain files only, so the device is checked here: it must still be a character device
        // with the same device number, not a file put in its place.
        struct stat before {};
        QCOMPARE(stat("/dev/full", &before), 0);
        expectFailedPrint(QStringLiteral("/dev/full"), QStringLiteral("/dev"), ENOSPC);
        struct stat after {};
        QCOMPARE(stat("/dev/full", &after), 0);
        QVERIFY(S_ISCHR(after.st_mode));
        QCOMPARE(after.st_rdev, before.st_rdev);
    }

    void namedPipeWithoutReaderFailsAtOnce() {
        const QString fifo = dir->filePath("pipe");
        QCOMPARE(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
        // Opening a pipe for writing normally waits until there is a reader; a non-blocking open
        // fails with ENXIO instead. The rescuer must stand ready before the print, and having had
        // to step in counts as a failure.
        PipeRescuer rescuer(fifo);
        expectFailedPrint(fifo, dir->path(), ENXIO);
        QVERIFY2(!rescuer.rescued(), "the printout waited for a reader");
    }

    void namedPipeWithReaderGetsTheWholePrintout() {
        const QString fifo = dir->filePath("pipe");
        QCOMPARE(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
        // Without O_NONBLOCK this open would itself wait for a writer. The reader has to be there
        // before the print starts.
        const int reader = ::open(QFile::encodeName(fifo).constData(), O_RDONLY | O_NONBLOCK);
        QVERIFY(reader >= 0);
        choose("Jońska", 4);
        ErrorBoxWatcher errors;
        printTo(fifo);
        form->Drukujskal1->trigger();
        QByteArray piped;
        char chunk[4096];
        // Nothing is read until trigger() has returned, so the whole printout has to fit in the
        // pipe's buffer. The loop ends at 0, when the writer has closed, or at -1, when nothing is
        // waiting.
        for (ssize_t n; (n = ::read(reader, chunk, sizeof chunk)) > 0;) {
            piped.append(chunk, n);
        }
        ::close(reader);
        // The same selection printed to an ordinary file is the measure for what came through the
        // pipe.
        printTo(dir->filePath("sheet.pdf"));
        form->Drukujskal1->trigger();
        QVERIFY(errors.texts.isEmpty());
        QVERIFY(piped.startsWith("%PDF-"));
        QCOMPARE(timeless(piped), timeless(readAll(dir->filePath("sheet.pdf"))));
    }

    void pageSetUpReachesTheFile() {
        const QString pdf = dir->filePath("letter.pdf");
        dialogs->printAnswer = [pdf](QPrinter& printer) {
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(pdf);
            printer.setPageSize(QPageSize(QPageSize::Letter));
            printer.setPageOrientation(QPageLayout::Landscape);
            return true;
        };
        choose("Dur", 4);
        form->Drukujskal1->trigger();
        const QString info = runProgram("pdfinfo", {pdf}).out;
        // Letter is 8.5 by 11 inches; at 72 points to the inch and turned sideways that is 792 by
        // 612.
        QVERIFY2(info.contains(QRegularExpression("Page size:\\s+792 x 612 pts")),
                 qPrintable(info));
        QCOMPARE(pdfFirstPageLines(pdf).value(0), QStringLiteral("skala:       Dur"));
    }

    void printerThatCannotBeOpenedShowsTheErrorBox() {
        choose("Dur", 4);
        // The folder is never created, so the file cannot be opened at all. expectFailedPrint() is
        // not used, as there is no folder to list.
        const QString pdf = dir->filePath("missing-folder/sheet.pdf");
        printTo(pdf);
        const QString labels = form->Label(1)->text() + form->Label(2)->text();
        ErrorBoxWatcher errors;
        form->Drukujskal1->trigger();
        QCOMPARE(errors.texts.size(), 1);
        QVERIFY2(errors.texts[0].contains(pdf), qPrintable(errors.texts[0]));
        QVERIFY(!QFile::exists(pdf));
        QCOMPARE(form->Label(1)->text() + form->Label(2)->text(), labels);
    }
};

// The .moc file is included below because the Q_OBJECT class is defined in this .cpp file.
QTEST_MAIN(PrintTest)
#include "print_test.moc"
