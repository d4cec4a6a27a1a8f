// A worksheet page printed through a real CUPS queue: the scale window's cups_print.sh starts a
// private cupsd whose queue writes each job's document into a folder (support/private_cups.h);
// the page must arrive there as the PDF with real text. A queue that rejects jobs, or a stopped
// one that only holds them, must give a reason, not success.

#include "page_pdf_check.h"
#include "pipeline/worksheet.h"
#include "support/private_cups.h"
#include "ui/page_export/page_print.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QPrinter>
#include <QThread>
#include <QtTest>

using namespace tonvera;
using tonvera::testing::pagePdfFaults;
using tonvera::testing::PrivateCups;
using tonvera::testing::queueJobs;

namespace {

std::string page() {
    DiagramRequest lydian;
    lydian.naming = NoteNaming::Polish;
    lydian.scale = scaleInKeyFrom("Lidyjska", "F", NoteNaming::Polish);
    return layOutWorksheet(Worksheet{"Skala lidyjska — ćwiczenie", Paper::A4, false, {lydian}})
        .pages.at(0)
        .svg;
}

QPrinter* queuePrinter(QPrinter& printer, const QString& queue) {
    printer.setOutputFormat(QPrinter::NativeFormat);
    printer.setPrinterName(queue);
    return &printer;
}

} // namespace

class PageCupsTest : public QObject {
    Q_OBJECT

    const PrivateCups cups = PrivateCups::fromEnvironment();

private slots:
    void initTestCase() {
        const QString faults = cups.faults("ui.page_cups");
        QVERIFY2(faults.isEmpty(), qPrintable(faults));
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
        QCOMPARE(queueJobs(rejecting, "get-jobs.test"), QStringList());
        QCOMPARE(queueJobs(rejecting, "get-completed-jobs.test"), QStringList());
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
        QCOMPARE(queueJobs(stopped, "get-jobs.test").size(), 1);
    }

    void thePageReachesTheQueueAsPdfWithText() {
        QPrinter printer;
        queuePrinter(printer, cups.queue);
        // Qt writes a PDF file itself when its plugin does not know the printer.
        QCOMPARE(printer.outputFormat(), QPrinter::NativeFormat);
        printer.setCopyCount(2);
        const QString title = QStringLiteral("Arkusz — skala lidyjska");
        const auto reason = printPage(page(), printer, title);
        QVERIFY2(!reason, qPrintable(reason.value_or(QString())));

        // The bound only keeps a stuck job from hanging the run.
        const QDeadlineTimer deadline(60000);
        QStringList pending = queueJobs(cups.queue, "get-jobs.test");
        while (!pending.isEmpty() && !deadline.hasExpired()) {
            QThread::msleep(100);
            pending = queueJobs(cups.queue, "get-jobs.test");
        }
        QVERIFY2(pending.isEmpty(), qPrintable(pending.join(QLatin1Char('\n'))));
        // One job, named as asked, of the copies asked for: "id,state,name,copies".
        const QStringList done =
            queueJobs(cups.queue, QStringLiteral(TONVERA_COMPLETED_JOBS_COPIES));
        QVERIFY2(done.size() == 1, qPrintable(done.join(QLatin1Char('\n'))));
        const QStringList job = done[0].split(QLatin1Char(','));
        QVERIFY2(job.size() == 4, qPrintable(done[0]));
        QCOMPARE(job[1], QStringLiteral("completed"));
        QCOMPARE(job[2], title);
        QCOMPARE(job[3], QStringLiteral("2"));

        const QStringList files = QDir(cups.outputDir).entryList(QDir::Files);
        QVERIFY2(files.size() == 1, qPrintable(files.join(QLatin1Char(' '))));
        const QString faults = pagePdfFaults(
            QDir(cups.outputDir).filePath(files[0]), QStringLiteral("595.276 x 841.89"),
            {QStringLiteral("Skala lidyjska — ćwiczenie"), QStringLiteral("Imię i nazwisko:"),
             QStringLiteral("Lidyjska"), QStringLiteral("dźwięki: F G A H C D E")});
        QVERIFY2(faults.isEmpty(), qPrintable(faults));
    }
};

QTEST_MAIN(PageCupsTest)
#include "page_cups_test.moc"
