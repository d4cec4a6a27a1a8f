// "Drukuj skalę" through a real CUPS queue: cups_print.sh starts a private cupsd whose queue
// writes each job's PDF into a folder (support/private_cups.h), and this test prints there
// through the real command and the CUPS print plugin, then reads the job and its PDF back. Two
// more queues do not print: one rejects jobs, one is stopped; printing there must end in the
// error box.

#include "command_fixture.h"
#include "model/catalogue.h"
#include "output/sheet.h"
#include "pdf_text.h"
#include "support/expected_sheets.h"
#include "support/private_cups.h"
#include "ui/window/desktop_fonts.h"
#include "ui/window/tform1.h"

#include <QAction>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPrinter>
#include <QThread>
#include <QtTest>

using namespace tonvera;
using tonvera::testing::ErrorBoxWatcher;
using tonvera::testing::ScriptedDialogs;
using namespace tonvera::testing;

namespace {

/// The main window showing Jońska in C, its print dialog answered by the test.
struct IonianInCWindow {
    TForm1 form;
    ScriptedDialogs* dialogs = nullptr;

    IonianInCWindow() {
        auto scripted = std::make_unique<ScriptedDialogs>();
        dialogs = scripted.get();
        form.setCommandDialogs(std::move(scripted));
        form.scaleMenuItem(*scaleItemByCaption("Jońska"))->trigger();
        form.keyMenuItem(4)->trigger(); // C
    }
};

struct Job {
    QString id;
    QString state;
};

QString describe(const QList<Job>& jobs) {
    QStringList parts;
    for (const Job& job : jobs) {
        parts << QStringLiteral("job %1 (%2)").arg(job.id, job.state);
    }
    return QStringLiteral("%1 job(s): %2").arg(jobs.size()).arg(parts.join(QStringLiteral(", ")));
}

/// The queue's jobs as CUPS's request file `requestFile` asks for them (queueJobs); a line that
/// ipptool's failure left is kept whole as the id, to be shown.
QList<Job> jobs(const QString& queue, const char* requestFile) {
    QList<Job> list;
    for (const QString& line : queueJobs(queue, QLatin1String(requestFile))) {
        if (line.startsWith(QLatin1Char('<'))) {
            list.append({line, QString()});
        } else {
            list.append(
                {line.section(QLatin1Char(','), 0, 0), line.section(QLatin1Char(','), 1, 1)});
        }
    }
    return list;
}

} // namespace

class CupsPrintTest : public QObject {
    Q_OBJECT

    const PrivateCups cups = PrivateCups::fromEnvironment();

private slots:
    void initTestCase() {
        const QString faults = cups.faults("ui.print_cups");
        QVERIFY2(faults.isEmpty(), qPrintable(faults));
    }

    void queueThatDoesNotPrintGivesTheErrorBox_data() {
        QTest::addColumn<QString>("queueVariable");
        QTest::addColumn<QString>("reasonVariable");
        QTest::addColumn<QString>("statement");
        QTest::addColumn<int>("jobsWaiting");
        // CUPS's own words for a rejected Create-Job; the job never reaches the queue. A stopped
        // queue takes the job and holds it, which the user must hear about too.
        QTest::newRow("rejecting jobs") << "TONVERA_CUPS_REJECTING_QUEUE"
                                        << "TONVERA_CUPS_REJECTING_REASON"
                                        << "is not accepting jobs" << 0;
        QTest::newRow("stopped") << "TONVERA_CUPS_STOPPED_QUEUE"
                                 << "TONVERA_CUPS_STOPPED_REASON"
                                 << "jest zatrzymana" << 1;
    }

    void queueThatDoesNotPrintGivesTheErrorBox() {
        QFETCH(QString, queueVariable);
        QFETCH(QString, reasonVariable);
        QFETCH(QString, statement);
        QFETCH(int, jobsWaiting);
        const QString name = qEnvironmentVariable(qPrintable(queueVariable));
        const QString reason = qEnvironmentVariable(qPrintable(reasonVariable));
        QVERIFY2(!name.isEmpty() && !reason.isEmpty(), "run through tests/ui/cups_print.sh");

        IonianInCWindow window;
        TForm1& form = window.form;
        ScriptedDialogs* dialogs = window.dialogs;
        dialogs->printAnswer = [&](QPrinter& printer) {
            printer.setOutputFormat(QPrinter::NativeFormat);
            printer.setPrinterName(name);
            return true;
        };
        ErrorBoxWatcher errors;
        form.Drukujskal1->trigger();
        QCOMPARE(errors.texts.size(), 1);
        const QString& box = errors.texts[0];
        QVERIFY2(box.contains(QStringLiteral("„%1”").arg(name)), qPrintable(box));
        QVERIFY2(box.contains(reason), qPrintable(box));
        QVERIFY2(box.contains(statement), qPrintable(box));

        QCOMPARE(jobs(name, "get-jobs.test").size(), jobsWaiting);
        QCOMPARE(jobs(name, "get-completed-jobs.test").size(), 0);

        // The window goes on as before.
        form.keyMenuItem(5)->trigger();
        QCOMPARE(form.Label(2)->text(), QStringLiteral("C#"));
        QCOMPARE(errors.texts.size(), 1);
    }

    void oneJobOnTheQueueCarriesTheSheet() {
        const QList<Job> before =
            jobs(cups.queue, "get-jobs.test") + jobs(cups.queue, "get-completed-jobs.test");
        QVERIFY2(before.isEmpty(), qPrintable(describe(before)));

        IonianInCWindow window;
        TForm1& form = window.form;
        ScriptedDialogs* dialogs = window.dialogs;

        QString chosenName;
        QPrinter::OutputFormat chosenFormat = QPrinter::PdfFormat;
        dialogs->printAnswer = [&](QPrinter& printer) {
            printer.setOutputFormat(QPrinter::NativeFormat);
            printer.setPrinterName(cups.queue);
            // Qt falls back to writing a PDF file itself when the plugin does not know the
            // printer; then nothing would reach CUPS.
            chosenName = printer.printerName();
            chosenFormat = printer.outputFormat();
            return true;
        };
        ErrorBoxWatcher errors;
        form.Drukujskal1->trigger();
        QCOMPARE(dialogs->printersShown.size(), 1);
        QCOMPARE(chosenName, cups.queue);
        QCOMPARE(chosenFormat, QPrinter::NativeFormat);
        QVERIFY2(errors.texts.isEmpty(), qPrintable(errors.texts.join(QLatin1Char('\n'))));

        // The plugin hands the job to cupsd before the command returns; the daemon finishes it
        // on its own time. The bound only keeps a stuck job from hanging the run.
        const QDeadlineTimer deadline(60000);
        QList<Job> pending = jobs(cups.queue, "get-jobs.test");
        while (!pending.isEmpty() && !deadline.hasExpired()) {
            QThread::msleep(100);
            pending = jobs(cups.queue, "get-jobs.test");
        }
        QVERIFY2(pending.isEmpty(), qPrintable(describe(pending)));

        // One print is one job, and it went through.
        const QList<Job> done = jobs(cups.queue, "get-completed-jobs.test");
        QVERIFY2(done.size() == 1, qPrintable(describe(done)));
        QVERIFY2(QRegularExpression(QStringLiteral("^[0-9]+$")).match(done[0].id).hasMatch(),
                 qPrintable(done[0].id));
        QCOMPARE(done[0].state, QStringLiteral("completed"));

        const QStringList files = QDir(cups.outputDir).entryList(QDir::Files);
        QCOMPARE(files.size(), 1);
        const QString pdf = QDir(cups.outputDir).filePath(files[0]);
        QFile file(pdf);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.read(5), QByteArray("%PDF-"));
        file.close();
        const ProgramRun info = runProgram(QStringLiteral("pdfinfo"), {pdf});
        QVERIFY2(info.ok, qPrintable(info.err));
        QVERIFY2(info.out.contains(QRegularExpression(QStringLiteral("Pages:\\s+1\\n"))),
                 qPrintable(info.out));
        // The queue keeps the document as the program made it.
        QVERIFY2(info.out.contains(QRegularExpression(QStringLiteral("Producer:\\s+Qt "))),
                 qPrintable(info.out));

        // The printed sheet, written out by hand; only trailing blanks are lost in the PDF.
        QCOMPARE(pdfFirstPageLines(pdf), rightTrimmedLines(test::kIonianInCSheet));
    }
};

QTEST_MAIN(CupsPrintTest)
#include "cups_print_test.moc"
