#pragma once
// Running another program from a test, as a user would run it (poppler's tools, ipptool,
// lpstat): its output, and in words for a failure message what went wrong.

#include <QProcess>
#include <QString>
#include <QStringList>

namespace tonvera::testing {

struct ProgramRun {
    bool ok = false; ///< started, ended by itself within the bound and with status 0
    QString out;     ///< standard output, as UTF-8
    QString err;     ///< the command and what went wrong, for failure messages
};

inline ProgramRun runProgram(const QString& program, const QStringList& args) {
    QProcess p;
    p.start(program, args);
    ProgramRun r;
    // The bound only keeps a hung tool from hanging the test.
    r.ok = p.waitForFinished(30000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
    r.out = QString::fromUtf8(p.readAllStandardOutput());
    r.err =
        program + QLatin1Char(' ') + args.join(QLatin1Char(' ')) + QStringLiteral(": ") +
        (p.error() == QProcess::FailedToStart ? QStringLiteral("cannot start")
                                              : QString::fromLocal8Bit(p.readAllStandardError()));
    return r;
}

} // namespace tonvera::testing
