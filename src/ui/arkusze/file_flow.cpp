/*
 * Carries a worksheet between the document and its file, asking the user along the way. New and
 * open both pass through settleUnsaved() first, which may call save(), and save() turns to
 * saveAs() while the document has no path. The bool results travel back up that chain, so a
 * cancelled dialog or a failed write stops whatever would have replaced the worksheet. A path
 * joins the recent files only after the document reports no failure.
 */
#include "file_flow.h"

#include "autosave.h"
#include "file_names.h"
#include "recent_files.h"

#include "pipeline/worksheet_file.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>

namespace tonvera {

namespace {

const QString kFileFilter = QStringLiteral("Arkusze Tonvera (*.tonvera);;Wszystkie pliki (*)");

} // namespace

void showFileFailure(QWidget* parent, const QString& what, const QString& path,
                     const FileFailure& failure) {
    // Both values go into one arg() call, so a file name that itself contains "%1" is shown as it
    // is and not filled in.
    QString text =
        QStringLiteral("Nie udało się %1 pliku „%2”.").arg(what, QFileInfo(path).fileName());
    if (failure.line > 0) {
        text += QStringLiteral("\nWiersz %1: %2").arg(failure.line).arg(failure.reason);
    } else {
        text += QLatin1Char('\n') + failure.reason;
    }
    QMessageBox box(QMessageBox::Critical, QStringLiteral("Tonvera Arkusze"), text, QMessageBox::Ok,
                    parent);
    box.exec();
}

FileFlow::FileFlow(QWidget* window, WorksheetDocument& document, Autosave& autosave,
                   RecentFiles& recent)
    : QObject(window), window_(window), document_(document), autosave_(autosave), recent_(recent) {}

bool FileFlow::settleUnsaved() {
    if (!document_.isModified()) {
        return true;
    }
    QMessageBox box(QMessageBox::Warning, QStringLiteral("Tonvera Arkusze"),
                    QStringLiteral("Arkusz „%1” ma niezapisane zmiany. Zapisać je?")
                        .arg(document_.displayName()),
                    QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, window_);
    // Only the words change: exec() still returns the standard button values that the switch
    // tests.
    box.button(QMessageBox::Save)->setText(QStringLiteral("Zapisz"));
    box.button(QMessageBox::Discard)->setText(QStringLiteral("Odrzuć"));
    box.button(QMessageBox::Cancel)->setText(QStringLiteral("Anuluj"));
    box.setDefaultButton(QMessageBox::Save);
    switch (box.exec()) {
    case QMessageBox::Save:
        // Choosing to save is not enough to go on: if the save fails or its dialog is cancelled,
        // the caller gets false and must stop.
        return save();
    case QMessageBox::Discard:
        autosave_.discard();
        return true;
    // Cancel, and closing the box with Escape, which counts as Cancel.
    default:
        return false;
    }
}

bool FileFlow::save() {
    if (document_.filePath().isEmpty()) {
        return saveAs();
    }
    if (const auto failure = document_.save()) {
        showFileFailure(window_, QStringLiteral("zapisać"), document_.filePath(), *failure);
        return false;
    }
    recent_.remember(document_.filePath());
    emit told(QStringLiteral("Zapisano."));
    return true;
}

bool FileFlow::saveAs() {
    // withSuffix() leaves the empty path of a cancelled dialog empty, so the check below still
    // sees it; a name typed with a suffix of its own keeps it.
    const QString path =
        withSuffix(QFileDialog::getSaveFileName(window_, QStringLiteral("Zapisz arkusz"),
                                                document_.filePath(), kFileFilter),
                   QString::fromUtf8(kWorksheetSuffix));
    if (path.isEmpty()) {
        return false;
    }
    if (const auto failure = document_.saveAs(path)) {
        showFileFailure(window_, QStringLiteral("zapisać"), path, *failure);
        return false;
    }
    recent_.remember(path);
    emit told(QStringLiteral("Zapisano."));
    return true;
}

void FileFlow::newWorksheet() {
    if (settleUnsaved()) {
        document_.clear();
    }
}

// The file is chosen before openFile() asks about unsaved work, so backing out of the dialog
// raises no question.
void FileFlow::chooseAndOpen() {
    const QString path = QFileDialog::getOpenFileName(window_, QStringLiteral("Otwórz arkusz"),
                                                      QString(), kFileFilter);
    if (!path.isEmpty()) {
        openFile(path);
    }
}

bool FileFlow::openFile(const QString& path) {
    if (!settleUnsaved()) {
        return false;
    }
    if (const auto failure = document_.open(path)) {
        showFileFailure(window_, QStringLiteral("otworzyć"), path, *failure);
        return false;
    }
    recent_.remember(path);
    return true;
}

} // namespace tonvera
