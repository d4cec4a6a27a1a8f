#pragma once
// The private CUPS daemon that tests/ui/window/cups_print.sh starts for a printing test: its
// queues as the script's environment names them, and the jobs they hold as IPP tells them.
//
// Environment (set by cups_print.sh):
//   CUPS_SERVER                    the private daemon's socket, read by libcups
//   TONVERA_CUPS_QUEUE             the queue to print on
//   TONVERA_CUPS_OUTPUT_DIR        the folder where the queue's device file lands
//   TONVERA_CUPS_REJECTING_QUEUE   a queue that rejects jobs (cupsreject), and
//   TONVERA_CUPS_REJECTING_REASON  the reason its administrator gave
//   TONVERA_CUPS_STOPPED_QUEUE     a stopped queue (cupsdisable), and
//   TONVERA_CUPS_STOPPED_REASON    the reason its administrator gave

#include "support/program_run.h"

#include <QUrl>

namespace tonvera::testing {

struct PrivateCups {
    QString queue;     ///< prints each job's document into outputDir
    QString outputDir; ///< where the queue's device file lands

    [[nodiscard]] static PrivateCups fromEnvironment() {
        return {qEnvironmentVariable("TONVERA_CUPS_QUEUE"),
                qEnvironmentVariable("TONVERA_CUPS_OUTPUT_DIR")};
    }

    /// Empty when the script set the daemon up and it prints on the queue; otherwise why not,
    /// and how to run `ctestName` through the script. Without the daemon a printing test has
    /// nothing to print on: that is a failure, not a skip.
    [[nodiscard]] QString faults(const char* ctestName) const {
        if (!qEnvironmentVariableIsSet("CUPS_SERVER") || queue.isEmpty() || outputDir.isEmpty()) {
            return QStringLiteral("CUPS_SERVER, TONVERA_CUPS_QUEUE and TONVERA_CUPS_OUTPUT_DIR are "
                                  "not set: run this test through tests/ui/window/cups_print.sh "
                                  "(ctest -R %1)")
                .arg(QLatin1String(ctestName));
        }
        const ProgramRun status = runProgram(QStringLiteral("lpstat"), {QStringLiteral("-r")});
        if (!status.ok || !status.out.contains(QStringLiteral("scheduler is running"))) {
            return status.out + status.err;
        }
        const ProgramRun printer =
            runProgram(QStringLiteral("lpstat"), {QStringLiteral("-p"), queue});
        if (!printer.ok || !printer.out.contains(QStringLiteral("enabled"))) {
            return QStringLiteral("no enabled queue %1: %2%3").arg(queue, printer.out, printer.err);
        }
        return {};
    }
};

/// The jobs of `queue` from an IPP Get-Jobs, one CSV line each ("job-id,job-state,…" as the
/// request file asks), through a request file for ipptool: CUPS's own get-jobs.test asks for the
/// jobs still to finish, get-completed-jobs.test for the finished ones, whether completed,
/// canceled or aborted; a path names a file of the test's own. When ipptool fails, one line
/// "<…>" saying why, so that no count of jobs comes out right.
inline QStringList queueJobs(const QString& queue, const QString& requestFile) {
    // libcups's own URI for a Unix socket server is the socket path, percent-encoded, as the host.
    const QString uri =
        QStringLiteral("ipp://%1/printers/%2")
            .arg(QString::fromLatin1(QUrl::toPercentEncoding(qEnvironmentVariable("CUPS_SERVER"))),
                 queue);
    const QString file = requestFile.contains(QLatin1Char('/'))
                             ? requestFile
                             : QStringLiteral("/usr/share/cups/ipptool/") + requestFile;
    const ProgramRun r = runProgram(QStringLiteral("ipptool"), {QStringLiteral("-c"), uri, file});
    if (!r.ok) {
        return {QStringLiteral("<%1 %2>").arg(r.out, r.err)};
    }
    QStringList lines = r.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    if (!lines.isEmpty()) {
        lines.removeFirst(); // the CSV header
    }
    return lines;
}

} // namespace tonvera::testing
