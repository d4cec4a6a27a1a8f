#include "command_dialogs.h"

#include <QFileDialog>
#include <QPrintDialog>
#include <QPrinter>

namespace tonvera {

DesktopDialogs::DesktopDialogs() = default;
DesktopDialogs::~DesktopDialogs() = default;

std::optional<QString> DesktopDialogs::chooseSaveFile(QWidget* parent,
                                                      const QString& suggestedName) {
    // A new dialog for every export. The name completion of a dialog kept for the whole run
    // outlives its closing: Enter on a completed name accepts the dialog before the completion
    // list is closed, and the list stays open over the hidden dialog, taking the next keys.
    // Gone with the dialog, it goes too; the dialog still opens on the folder last used.
    QFileDialog SaveDialog1(parent);
    SaveDialog1.setObjectName(QStringLiteral("SaveDialog1"));
    SaveDialog1.setAcceptMode(QFileDialog::AcceptSave);
    SaveDialog1.setFileMode(QFileDialog::AnyFile);
    SaveDialog1.setNameFilter(QStringLiteral("plik tekstowy (*.txt)"));
    // A name typed without ".txt" is used as typed, and replacing a file asks nothing:
    // the sheet is meant to be written again and again under one name.
    SaveDialog1.setDefaultSuffix(QString());
    SaveDialog1.setOption(QFileDialog::DontConfirmOverwrite, true);
    SaveDialog1.selectFile(suggestedName);
    if (SaveDialog1.exec() != QDialog::Accepted || SaveDialog1.selectedFiles().isEmpty()) {
        return std::nullopt;
    }
    return SaveDialog1.selectedFiles().constFirst();
}

bool DesktopDialogs::confirmPrint(QWidget* parent, QPrinter& printer) {
    if (!PrintDialog1 || PrintDialog1->printer() != &printer) {
        PrintDialog1 = std::make_unique<QPrintDialog>(&printer, parent);
        PrintDialog1->setObjectName(QStringLiteral("PrintDialog1"));
        // The whole sheet, always: no page range, no selection. The PDF file destination
        // stays, for a desktop without a printer.
        PrintDialog1->setOption(QAbstractPrintDialog::PrintPageRange, false);
        PrintDialog1->setOption(QAbstractPrintDialog::PrintSelection, false);
        PrintDialog1->setOption(QAbstractPrintDialog::PrintCurrentPage, false);
        PrintDialog1->setOption(QAbstractPrintDialog::PrintToFile, true);
    }
    return PrintDialog1->exec() == QDialog::Accepted;
}

} // namespace tonvera
