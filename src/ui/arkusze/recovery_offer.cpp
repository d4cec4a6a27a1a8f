/*
 * Runs a short dialogue about work found by Autosave, in a fixed order. Work that is unreadable or
 * only partly readable is first copied aside, then the user is told or asked, and only after that
 * is the autosave discarded or the document filled by recover(). keptAside carries the outcome of
 * the copying into the later messages and stays empty when the salvage is whole. discard() ends
 * the paths where the work is given up, and release() those where the autosave file has to stay.
 */
#include "recovery_offer.h"

#include "autosave.h"
#include "diagram_text.h"
#include "problem_polish.h"
#include "worksheet_document.h"

#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>

#include <algorithm>
#include <utility>
#include <variant>
#include <vector>

namespace tonvera {

namespace {

/// What a salvaged worksheet leaves out, one line each, in the order of the file.
QString whatIsLeftOut(const SalvagedWorksheet& salvaged) {
    std::vector<std::pair<int, QString>> lines;
    for (const WorksheetFileError& unread : salvaged.unreadLines) {
        lines.emplace_back(unread.line, problemPolish(unread));
    }
    // Sorted by line number alone; being stable, the sort keeps two problems of the same line in
    // the order they were reported.
    std::stable_sort(lines.begin(), lines.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    QStringList text;
    for (const auto& [line, what] : lines) {
        text << QStringLiteral("• wiersz %1: %2").arg(line).arg(what);
    }
    return text.join(QLatin1Char('\n'));
}

} // namespace

void offerRecovery(QWidget* parent, Autosave& autosave, WorksheetDocument& document) {
    const std::optional<LeftBehindWork> kept = autosave.leftBehind();
    if (!kept) {
        return;
    }
    // An empty name means there is no file to mention, and the messages then speak of the
    // worksheet without naming it.
    const QString file = autosave.leftBehindFile();
    const QString whose = file.isEmpty()
                              ? QStringLiteral("w arkuszu")
                              : QStringLiteral("w arkuszu „%1”").arg(QFileInfo(file).fileName());
    // Work that cannot come back whole is first kept whole in a file of its own, so that no
    // answer, nor a crash while it is asked, loses any of it.
    QString keptAside;
    if (!kept->salvaged || !kept->salvaged->whole()) {
        const auto copy = autosave.keepAside();
        keptAside =
            std::holds_alternative<QString>(copy)
                ? QStringLiteral("Całą pracę zachowano w pliku:\n%1").arg(std::get<QString>(copy))
                : QStringLiteral("Nie udało się zachować jej kopii (%1); zostaje w "
                                 "pliku:\n%2")
                      .arg(std::get<FileFailure>(copy).reason, autosave.path());
        if (!std::holds_alternative<QString>(copy)) {
            // The autosave is the only copy left: this run keeps its hands off it.
            QMessageBox box(QMessageBox::Warning, QStringLiteral("Tonvera Arkusze"),
                            QStringLiteral("Poprzednio nie zapisano zmian %1.").arg(whose),
                            QMessageBox::Ok, parent);
            box.setInformativeText(keptAside);
            box.exec();
            autosave.release();
            // With nothing salvaged there is nothing to offer, and going on would reach the
            // discard() below and drop the only copy. A partial salvage goes on to the question.
            if (!kept->salvaged) {
                return;
            }
        }
    }
    if (!kept->salvaged) {
        QMessageBox box(QMessageBox::Warning, QStringLiteral("Tonvera Arkusze"),
                        QStringLiteral("Poprzednio nie zapisano zmian %1, ale tej pracy nie da "
                                       "się przywrócić: %2")
                            .arg(whose, kept->unreadable.reason),
                        QMessageBox::Ok, parent);
        box.setInformativeText(keptAside);
        box.exec();
        // Reached only when keepAside() succeeded, since its failure has already returned above;
        // the work is therefore in the file that keptAside names.
        autosave.discard();
        return;
    }
    // Refers into `kept`, which lives until the function returns.
    const SalvagedWorksheet& salvaged = *kept->salvaged;
    QMessageBox box(QMessageBox::Question, QStringLiteral("Tonvera Arkusze"),
                    QStringLiteral("Poprzednio nie zapisano zmian %1. Przywrócić je?").arg(whose),
                    QMessageBox::Yes | QMessageBox::Discard, parent);
    if (!salvaged.whole()) {
        box.setInformativeText(QStringLiteral("Nie wszystko da się przywrócić:\n%1\n\n%2")
                                   .arg(whatIsLeftOut(salvaged), keptAside));
    }
    box.button(QMessageBox::Yes)->setText(QStringLiteral("Przywróć"));
    box.button(QMessageBox::Discard)->setText(QStringLiteral("Odrzuć"));
    box.setDefaultButton(QMessageBox::Yes);
    // Every answer but Yes gives the work up.
    if (box.exec() != QMessageBox::Yes) {
        autosave.discard();
        return;
    }
    if (const EditResult recovered = document.recover(salvaged.worksheet, file);
        recovered.wasRefused()) {
        // Nothing the salvage keeps should be refused; if it is, the work still stays on disk.
        QMessageBox refused(
            QMessageBox::Warning, QStringLiteral("Tonvera Arkusze"),
            QStringLiteral("Nie udało się przywrócić pracy: %1").arg(recovered.reason()),
            QMessageBox::Ok, parent);
        // keptAside is empty when the salvage was whole, as no copy was made then. The autosave
        // file holds the work in that case, so its path is shown, and release() is called instead
        // of discard().
        refused.setInformativeText(keptAside.isEmpty()
                                       ? QStringLiteral("Zostaje w pliku:\n%1").arg(autosave.path())
                                       : keptAside);
        refused.exec();
        autosave.release();
    }
}

} // namespace tonvera
