#pragma once
// Reading a printout back: the text of a PDF's first page on the grid of the printer font's
// character width, so that a column on paper is a column here.

#include "support/program_run.h"
#include "ui/window/desktop_fonts.h"

#include <QFontMetricsF>
#include <QStringList>

#include <algorithm>
#include <span>
#include <string_view>

namespace tonvera::testing {

inline QString rightTrimmed(QString s) {
    while (!s.isEmpty() && s.back().isSpace()) {
        s.chop(1);
    }
    return s;
}

/// A sheet's lines as a PDF gives them back: trailing blanks are not kept.
inline QStringList rightTrimmedLines(std::span<const std::string_view> sheet) {
    QStringList lines;
    for (const std::string_view line : sheet) {
        lines << rightTrimmed(QString::fromUtf8(line.data(), qsizetype(line.size())));
    }
    return lines;
}

/// The lines of the first page, right-trimmed, with the page margin's indent taken off and no
/// empty lines at the end; one line "<error>" when pdftotext fails.
inline QStringList pdfFirstPageLines(const QString& pdf) {
    // Measured large, so that screen hinting does not round the advance.
    QFont big = consoleFont(8);
    big.setPixelSize(1000);
    const double pointsPerCharacter =
        QFontMetricsF(big).horizontalAdvance(QLatin1Char('M')) / 1000.0 * 8.0;
    const ProgramRun text =
        runProgram(QStringLiteral("pdftotext"),
                   {QStringLiteral("-fixed"), QString::number(pointsPerCharacter, 'f', 3), pdf,
                    QStringLiteral("-")});
    if (!text.ok) {
        return {QStringLiteral("<%1>").arg(text.err)};
    }
    QStringList lines = text.out.section(QLatin1Char('\f'), 0, 0).split(QLatin1Char('\n'));
    while (!lines.isEmpty() && lines.back().trimmed().isEmpty()) {
        lines.removeLast();
    }
    qsizetype indent = -1;
    for (const QString& line : lines) {
        if (!line.trimmed().isEmpty()) {
            const qsizetype lead = line.size() - QString(line).trimmed().size() -
                                   (line.size() - rightTrimmed(line).size());
            indent = indent < 0 ? lead : std::min(indent, lead);
        }
    }
    for (QString& line : lines) {
        line = rightTrimmed(line.mid(std::max<qsizetype>(indent, 0)));
    }
    return lines;
}

} // namespace tonvera::testing
