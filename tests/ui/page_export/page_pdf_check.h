#pragma once
// What a page's PDF must be, read back with poppler's tools: one page of the paper's exact
// size, no picture, and the words given found as text.

#include "support/program_run.h"

#include <QRegularExpression>
#include <QStringList>

namespace tonvera::testing {

/// Empty when `pdf` is one page of `pageSize` ("595.276 x 841.89", as pdfinfo gives it in
/// points), holds no image and has each of `words` as text; otherwise what is wrong.
inline QString pagePdfFaults(const QString& pdf, const QString& pageSize,
                             const QStringList& words) {
    QStringList faults;
    const ProgramRun info = runProgram(QStringLiteral("pdfinfo"), {pdf});
    if (!info.ok) {
        return info.err;
    }
    if (!info.out.contains(QRegularExpression(QStringLiteral("^Pages: +1$"),
                                              QRegularExpression::MultilineOption))) {
        faults << QStringLiteral("not one page");
    }
    const QRegularExpression size(
        QStringLiteral("^Page size: +%1 pts").arg(QRegularExpression::escape(pageSize)),
        QRegularExpression::MultilineOption);
    if (!info.out.contains(size)) {
        faults << QStringLiteral("not %1 pt").arg(pageSize);
    }
    if (!faults.isEmpty()) {
        faults << info.out;
    }
    // pdfimages lists two header lines, then one line for each image.
    const ProgramRun images =
        runProgram(QStringLiteral("pdfimages"), {QStringLiteral("-list"), pdf});
    const QStringList imageLines = images.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    if (!images.ok || imageLines.size() != 2) {
        faults << QStringLiteral("images: ") + (images.ok ? images.out : images.err);
    }
    const ProgramRun text = runProgram(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
    if (!text.ok) {
        faults << text.err;
    }
    for (const QString& word : words) {
        if (!text.out.contains(word)) {
            faults << QStringLiteral("\"%1\" is not text in: %2").arg(word, text.out);
        }
    }
    return faults.join(QLatin1Char('\n'));
}

} // namespace tonvera::testing
