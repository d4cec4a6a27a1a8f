// "Drukuj skalę" through the real command, with the print dialog answered by the test: the
// printout goes to a PDF file and is read back with poppler's tools.

#include "command_fixture.h"
#include "pdf_text.h"
#include "model/catalogue.h"
#include "desktop_fonts.h"
#include "tform1.h"

#include <QAction>
#include <QFile>
#include <QLabel>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

using namespace tonvera;
using tonvera::testing::ErrorBoxWatcher;
using tonvera::testing::ScriptedDialogs;
using namespace tonvera::testing;

class PrintTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TForm1> form;
    ScriptedDialogs* dialogs = nullptr;
    std::unique_ptr<QTemporaryDir> dir;

    void choose(const char* caption, int key) {
        form->s(*scaleItemByCaption(caption))->trigger();
        form->t(key)->trigger();
    }
    /// The dialog's answer: print to this PDF file.
    void printTo(const QString& pdf) {
        dialogs->printAnswer = [pdf](QPrinter& printer) {
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(pdf);
            return true;
        };
    }
private slots:
    void init() {
        dir = std::make_unique<QTemporaryDir>();
        form = std::make_unique<TForm1>();
        auto scripted = std::make_unique<ScriptedDialogs>();
        dialogs = scripted.get();
        form->setCommandDialogs(std::move(scripted));
    }
    void cleanup() {
        form.reset();
        dir.reset();
    }

    void printsTheSheetLinesInAFixedPitchFace() {
        choose("Jońska", 4);
        const QString pdf = dir->filePath("sheet.pdf");
        printTo(pdf);
        ErrorBoxWatcher errors;
        form->Drukujskal1->trigger();
        QVERIFY(errors.texts.isEmpty());
        QVERIFY(QFile::exists(pdf));

        // The printed text is the sheet the export writes, line for line, columns aligned.
        QStringList expected;
        for (const std::string& line : form->sheetFromLabels()) {
            expected << rightTrimmed(QString::fromStdString(line));
        }
        const QStringList printed = pdfFirstPageLines(pdf);
        QCOMPARE(printed, expected);
        QVERIFY(printed.contains(QStringLiteral("interwały:   2 2 1 2 2 2 1")));
        QVERIFY(printed.contains(QStringLiteral("dźwięki:     A  B  C  D  E  F  G")));

        const QString fonts = runProgram("pdffonts", {pdf}).out;
        QVERIFY2(fonts.contains("Mono") || fonts.contains("Console") || fonts.contains("Courier"),
                 qPrintable(fonts));
        QVERIFY2(!fonts.contains("DejaVuSans-") && !fonts.contains("DejaVuSans "), qPrintable(fonts));
        QCOMPARE(runProgram("pdfinfo", {pdf}).out.contains(QRegularExpression("Pages:\\s+1\\n")), true);
    }

    void emptySelectionPrintsBareHeaders() {
        const QString pdf = dir->filePath("empty.pdf");
        printTo(pdf);
        form->Drukujskal1->trigger();
        const QStringList printed = pdfFirstPageLines(pdf);
        QCOMPARE(printed.mid(0, 5), (QStringList{"skala:", "tonacja:", "interwały:", "dźwięki:", ""}));
        QCOMPARE(printed.size(), 12);
        for (int i = 6; i < 12; ++i) {
            QVERIFY(printed[i].endsWith("-||-----|-----|-----|-----|-----|-----|-----|-----|-----|-----|-----|-----|--"));
        }
    }

    void cancelStartsNoJob() {
        choose("Dur", 4);
        const QString pdf = dir->filePath("never.pdf");
        dialogs->printAnswer = [pdf](QPrinter& printer) {
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(pdf);
            return false;
        };
        form->Drukujskal1->trigger();
        QVERIFY(!QFile::exists(pdf));
        QCOMPARE(form->tabLines()[0].substr(0, 3), std::string("X||")); // rebuilt before the dialog
    }

    void twoPrintsAreTwoJobsOnTheSamePrinter() {
        choose("Dur", 4);
        printTo(dir->filePath("first.pdf"));
        form->Drukujskal1->trigger();
        QPrinter* printer = form->printer();
        QVERIFY(printer != nullptr);
        QString offeredSecondTime;
        dialogs->printAnswer = [&](QPrinter& p) {
            offeredSecondTime = p.outputFileName();
            p.setOutputFileName(dir->filePath("second.pdf"));
            return true;
        };
        form->Drukujskal1->trigger();
        QCOMPARE(dialogs->printersShown, (QList<QPrinter*>{printer, printer}));
        QCOMPARE(offeredSecondTime, dir->filePath("first.pdf"));
        QVERIFY(QFile::exists(dir->filePath("first.pdf")));
        QVERIFY(QFile::exists(dir->filePath("second.pdf")));
    }

    void printerThatCannotBeOpenedShowsTheErrorBox() {
        choose("Dur", 4);
        const QString pdf = dir->filePath("missing-folder/sheet.pdf");
        printTo(pdf);
        const QString labels = form->Label(1)->text() + form->Label(2)->text();
        ErrorBoxWatcher errors;
        form->Drukujskal1->trigger();
        QCOMPARE(errors.texts.size(), 1);
        QVERIFY2(errors.texts[0].contains(pdf), qPrintable(errors.texts[0]));
        QVERIFY(!QFile::exists(pdf));
        QCOMPARE(form->Label(1)->text() + form->Label(2)->text(), labels);
    }
};

QTEST_MAIN(PrintTest)
#include "print_test.moc"
