// A worksheet page printed through a real CUPS queue: the scale window's cups_print.sh starts a
// private cupsd whose queue writes each job's document into a folder; the page must arrive
// there as the PDF with real text. A queue that rejects jobs, or a stopped one that only holds
// them, must give a reason, not success.
//
// Environment (set by tests/ui/window/cups_print.sh):
//   CUPS_SERVER                    the private daemon's socket, read by libcups
//   TONVERA_CUPS_QUEUE             the queue to print on
//   TONVERA_CUPS_OUTPUT_DIR        the folder where the queue's device file lands
//   TONVERA_CUPS_REJECTING_QUEUE   a queue that rejects jobs
//   TONVERA_CUPS_STOPPED_QUEUE     a stopped queue (cupsdisable), and
//   TONVERA_CUPS_STOPPED_REASON    the reason its administrator gave

#include "page_pdf_check.h"
#include "pipeline/worksheet.h"
#include "ui/page_export/page_print.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QPrinter>
#include <QThread>
#include <QUrl>
#include <QtTest>

using namespace tonvera;
using tonvera::testing::pagePdfFaults;
using tonvera::testing::runTool;

namespace {

std::string page() {
    DiagramRequest lydian;
    lydian.naming = NoteNaming::Polish;
    lydian.scale = scaleInKeyFrom("Lidyjska", "F", NoteNaming::Polish);
    return worksheetSvg(Worksheet{"Skala lidyjska — ćwiczenie", Paper::A4, {lydian}});
}

/// The lines of an IPP Get-Jobs answer, one per job, through a request file: CUPS's
/// get-jobs.test asks for the jobs still to finish, get-completed-jobs.test for finished ones;
/// a path names a file of the test's own.
QStringList jobs(const QString& queue, const QString& requestFile) {
    const QString uri =
        QStringLiteral("ipp://%1/printers/%2")
            .arg(QString::fromLatin1(QUrl::toPercentEncoding(qEnvironmentVariable("CUPS_SERVER"))),
                 queue);
    const QString file = requestFile.contains(QLatin1Char('/'))
                             ? requestFile
                             : QStringLiteral("/usr/share/cups/ipptool/") + requestFile;
    const auto r = runTool(QStringLiteral("ipptool"), {QStringLiteral("-c"), uri, file});
    if (!r.ok) {
        return {r.out};
    }
    QStringList lines = r.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    lines.removeFirst(); // the CSV header
    return lines;
}

QPrinter* queuePrinter(QPrinter& printer, const QString& queue) {
    printer.setOutputFormat(QPrinter::NativeFormat);
    printer.setPrinterName(queue);
    return &printer;
}

} // namespace

class PageCupsTest : public QObject {
    Q_OBJECT

    QString queue;
    QString outputDir;

private slots:
    void initTestCase() {
        queue = qEnvironmentVariable("TONVERA_CUPS_QUEUE");
        outputDir = qEnvironmentVariable("TONVERA_CUPS_OUTPUT_DIR");
        QVERIFY2(qEnvironmentVariableIsSet("CUPS_SERVER") && !queue.isEmpty() &&
                     !outputDir.isEmpty(),
                 "run through tests/ui/window/cups_print.sh (ctest -R ui.page_cups)");
    }

    void rejectingQueueGivesTheReason() {
        const QString rejecting = qEnvironmentVariable("TONVERA_CUPS_REJECTING_QUEUE");
        QVERIFY(!rejecting.isEmpty());
        QPrinter printer;
        const auto reason = printPage(page(), *queuePrinter(printer, rejecting), "Arkusz");
        QVERIFY(reason.has_value());
        QVERIFY2(reason->contains(QStringLiteral("„%1”").arg(rejecting)), qPrintable(*reason));
        // CUPS's own words, in the C locale the script sets.
        QVERIFY2(reason->contains(QStringLiteral("not accepting jobs")), qPrintable(*reason));
        QCOMPARE(jobs(rejecting, "get-jobs.test"), QStringList());
        QCOMPARE(jobs(rejecting, "get-completed-jobs.test"), QStringList());
    }

    void stoppedQueueSaysTheJobWaits() {
        const QString stopped = qEnvironmentVariable("TONVERA_CUPS_STOPPED_QUEUE");
        const QString why = qEnvironmentVariable("TONVERA_CUPS_STOPPED_REASON");
        QVERIFY(!stopped.isEmpty() && !why.isEmpty());
        QPrinter printer;
        const auto reason = printPage(page(), *queuePrinter(printer, stopped), "Arkusz");
        QVERIFY(reason.has_value());
        QVERIFY2(reason->contains(QStringLiteral("„%1” jest zatrzymana").arg(stopped)),
                 qPrintable(*reason));
        QVERIFY2(reason->contains(why), qPrintable(*reason));
        QCOMPARE(jobs(stopped, "get-jobs.test").size(), 1);
    }

    void thePageReachesTheQueueAsPdfWithText() {
        QPrinter printer;
        queuePrinter(printer, queue);
        // Qt writes a PDF file itself when its plugin does not know the printer.
        QCOMPARE(printer.outputFormat(), QPrinter::NativeFormat);
        printer.setCopyCount(2);
        const QString title = QStringLiteral("Arkusz — skala lidyjska");
        const auto reason = printPage(page(), printer, title);
        QVERIFY2(!reason, qPrintable(reason.value_or(QString())));

        // The bound only keeps a stuck job from hanging the run.
        const QDeadlineTimer deadline(60000);
        QStringList pending = jobs(queue, "get-jobs.test");
        while (!pending.isEmpty() && !deadline.hasExpired()) {
            QThread::msleep(100);
            pending = jobs(queue, "get-jobs.test");
        }
        QVERIFY2(pending.isEmpty(), qPrintable(pending.join(QLatin1Char('\n'))));
        // One job, named as asked, of the copies asked for: "id,state,name,copies".
        const QStringList done = jobs(queue, QStringLiteral(TONVERA_COMPLETED_JOBS_COPIES));
        QVERIFY2(done.size() == 1, qPrintable(done.join(QLatin1Char('\n'))));
        const QStringList job = done[0].split(QLatin1Char(','));
        QVERIFY2(job.size() == 4, qPrintable(done[0]));
        QCOMPARE(job[1], QStringLiteral("completed"));
        QCOMPARE(job[2], title);
        QCOMPARE(job[3], QStringLiteral("2"));

        const QStringList files = QDir(outputDir).entryList(QDir::Files);
        QVERIFY2(files.size() == 1, qPrintable(files.join(QLatin1Char(' '))));
        const QString faults = pagePdfFaults(
            QDir(outputDir).filePath(files[0]), QStringLiteral("595.276 x 841.89"),
            {QStringLiteral("Skala lidyjska — ćwiczenie"), QStringLiteral("Imię i nazwisko:"),
             QStringLiteral("Lidyjska"), QStringLiteral("dźwięki: F G A H C D E")});
        QVERIFY2(faults.isEmpty(), qPrintable(faults));
    }
};

QTEST_MAIN(PageCupsTest)
#include "page_cups_test.moc"
