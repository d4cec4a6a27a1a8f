// A worksheet page written as PDF and printed to a PDF file: the page the paper's exact size,
// vector, its text real text with its Polish letters; a failure leaves nothing behind.

#include "page_pdf_check.h"
#include "pipeline/worksheet.h"
#include "ui/page_export/page_pdf.h"
#include "ui/page_export/page_print.h"

#include <QDir>
#include <QFile>
#include <QPrinter>
#include <QTemporaryDir>
#include <QtTest>

using namespace tonvera;
using tonvera::testing::pagePdfFaults;

namespace {

// The key is read and the notes are printed under the same Polish naming, so "As" means A flat, H
// is B natural and B is B flat. Using different namings for the two would break the note lists
// expected in kModesWords.
DiagramRequest polishNamed(std::string_view scale, std::string_view key) {
    DiagramRequest request;
    request.naming = NoteNaming::Polish;
    request.scale = scaleInKeyFrom(scale, key, NoteNaming::Polish);
    return request;
}

// Only the first laid-out page is used, and at(0) throws if the layout yields none. All three
// scales have to land on that page, because the word list looks for each of them there.
std::string modesPage(Paper paper) {
    return layOutWorksheet(
               Worksheet{"Ćwiczenia: skale kościelne — żółć",
                         paper,
                         false,
                         {polishNamed("Dorycka", "E"), polishNamed("Miksolidyjska", "As"),
                          polishNamed("Jońska", "D")}})
        .pages.at(0)
        .svg;
}

// Words that must be found as text in the PDF. The note lines follow from modesPage: Mixolydian on
// As has a flat seventh, giving As B C Des Es F Ges, while Dorian on E gives E Fis G A H Cis D.
// Changing a scale or key there means changing these too.
const QStringList kModesWords{
    QStringLiteral("Ćwiczenia: skale kościelne — żółć"),
    QStringLiteral("Imię i nazwisko:"),
    QStringLiteral("Dorycka"),
    QStringLiteral("Miksolidyjska"),
    QStringLiteral("Jońska"),
    QStringLiteral("dźwięki: E Fis G A H Cis D"),
    QStringLiteral("dźwięki: As B C Des Es F Ges"),
    QStringLiteral("interwały:"),
};

// Paper sizes in points, 72 to the inch: 210 mm / 25.4 * 72 = 595.276 and 297 mm gives 841.89.
// Letter is 8.5 x 11 inches, so 612 x 792.
const char* const kA4Points = "595.276 x 841.89";
const char* const kLetterPoints = "612 x 792";

// Searches the kernel's list of files mapped into this process, so it is Linux only. The match is
// a substring: "libcairo.so" also finds "libcairo.so.2". An unreadable list counts as not loaded.
bool loaded(const char* soname) {
    QFile maps(QStringLiteral("/proc/self/maps"));
    return maps.open(QIODevice::ReadOnly) && maps.readAll().contains(soname);
}

// A file that is missing or can't be opened gives the same empty array as an empty one; a
// comparison with non-empty text fails in each case.
QByteArray contents(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

// Qt Test runs the private slots in the order they are declared, and runs a slot once per row when
// a twin ending in _data exists. The first slot relies on that order.
class PageExportTest : public QObject {
    Q_OBJECT

private slots:
    // First, while nothing has been exported yet in this process.
    void librariesAreOpenedOnlyWhenAPageIsWritten() {
        // An earlier writePdf in this process could leave the libraries mapped and fail these two
        // checks, so new tests that export belong further down.
        QVERIFY(!loaded("librsvg-2.so"));
        QVERIFY(!loaded("libcairo.so"));
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const auto reason = writePdf(modesPage(Paper::A4), dir.filePath(QStringLiteral("a.pdf")));
        QVERIFY2(!reason, qPrintable(reason.value_or(QString())));
        QVERIFY(loaded("librsvg-2.so"));
        QVERIFY(loaded("libcairo.so"));
    }

    void pageIsOneVectorPageWithText_data() {
        QTest::addColumn<int>("paper");
        QTest::addColumn<QString>("points");
        // The paper travels as an int, so the enum needs no registration with Qt's meta-types; the
        // test casts it back.
        QTest::newRow("A4") << int(Paper::A4) << QString::fromLatin1(kA4Points);
        QTest::newRow("Letter") << int(Paper::Letter) << QString::fromLatin1(kLetterPoints);
    }

    void pageIsOneVectorPageWithText() {
        QFETCH(int, paper);
        QFETCH(QString, points);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        // The space and the Polish letters are deliberate test input: the path has to survive the
        // trip to the library that writes the file.
        const QString path = dir.filePath(QStringLiteral("arkusz ćwiczeń.pdf"));
        const auto reason = writePdf(modesPage(Paper(paper)), path);
        QVERIFY2(!reason, qPrintable(reason.value_or(QString())));
        const QString faults = pagePdfFaults(path, points, kModesWords);
        QVERIFY2(faults.isEmpty(), qPrintable(faults));
        // Exactly the file asked for, and no temporary file left beside it.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
                 QStringList{QStringLiteral("arkusz ćwiczeń.pdf")});
    }

    void failureWritesNothing_data() {
        QTest::addColumn<QString>("svg");
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("named");
        // The folder "brak" is never created, so the output can't be opened, and the reason has to
        // name the path.
        QTest::newRow("folder missing")
            << QString::fromStdString(modesPage(Paper::A4)) << QStringLiteral("brak/arkusz.pdf")
            << QStringLiteral("brak/arkusz.pdf");
        // The svg tag is never closed, so parsing fails; the next row parses but lacks width and
        // height.
        QTest::newRow("page unreadable")
            << QStringLiteral("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"210mm\"")
            << QStringLiteral("arkusz.pdf") << QStringLiteral("Nie można odczytać strony");
        QTest::newRow("page without a size")
            << QStringLiteral("<svg xmlns=\"http://www.w3.org/2000/svg\"><text>x</text></svg>")
            << QStringLiteral("arkusz.pdf") << QStringLiteral("szerokości i wysokości");
    }

    // In the two rows that write to arkusz.pdf, the target is the old file itself, so a failed
    // write must not have truncated it. In the missing-folder row it is only a bystander.
    void failureWritesNothing() {
        QFETCH(QString, svg);
        QFETCH(QString, file);
        QFETCH(QString, named);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        // A file already there stays as it was.
        const QString old = dir.filePath(QStringLiteral("arkusz.pdf"));
        {
            // The inner scope closes the file, which flushes the text to disk before writePdf
            // runs.
            QFile f(old);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("the worksheet printed last week");
        }
        const auto reason = writePdf(svg.toStdString(), dir.filePath(file));
        QVERIFY(reason.has_value());
        QVERIFY2(reason->contains(named), qPrintable(*reason));
        QVERIFY2(!reason->contains(QLatin1Char('\n')), qPrintable(*reason));
        QCOMPARE(contents(old), QByteArray("the worksheet printed last week"));
        // AllEntries also lists folders, so a "brak" created on the way would show up, as would a
        // hidden temporary file.
        QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                 QStringList{QStringLiteral("arkusz.pdf")});
    }

    // Each library replaced by a file that is none, as on a system without the package.
    void missingLibraryIsNamedWithItsPackage_data() {
        QTest::addColumn<QString>("soname");
        QTest::addColumn<QString>("package");
        QTest::newRow("cairo") << "libcairo.so.2"
                               << "libcairo2";
        QTest::newRow("librsvg") << "librsvg-2.so.2"
                                 << "librsvg2-2";
    }

    // Runs the writer as a child process, since earlier tests have already loaded the real
    // libraries here and the dynamic loader reads LD_LIBRARY_PATH when a process starts.
    void missingLibraryIsNamedWithItsPackage() {
        QFETCH(QString, soname);
        QFETCH(QString, package);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        // The file bears the exact soname, and the loader searches LD_LIBRARY_PATH before the
        // system folders, so it meets this one first and can't load it.
        QFile fake(dir.filePath(soname));
        QVERIFY(fake.open(QIODevice::WriteOnly));
        fake.write("not a library");
        fake.close();
        const QString svg = dir.filePath(QStringLiteral("page.svg"));
        {
            QFile f(svg);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(modesPage(Paper::A4).c_str());
        }
        const QString pdf = dir.filePath(QStringLiteral("page.pdf"));
        QProcess writer;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // Replaces any inherited value, for the child only.
        environment.insert(QStringLiteral("LD_LIBRARY_PATH"), dir.path());
        writer.setProcessEnvironment(environment);
        writer.start(QStringLiteral(TONVERA_WRITE_PAGE_PDF), {svg, pdf});
        QVERIFY(writer.waitForFinished(30000));
        const QString err = QString::fromUtf8(writer.readAllStandardError()).trimmed();
        // An exit code means something only after a normal exit, so a crash is ruled out first.
        QCOMPARE(writer.exitStatus(), QProcess::NormalExit);
        QVERIFY2(writer.exitCode() == 1, qPrintable(err));
        QVERIFY2(err.contains(soname) && err.contains(QStringLiteral("pakiet Debiana ") + package),
                 qPrintable(err));
        QVERIFY2(!err.contains(QLatin1Char('\n')), qPrintable(err));
        QVERIFY(!QFile::exists(pdf));
    }

    void printingToAPdfFileWritesThePage() {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(dir.filePath(QStringLiteral("wydruk.pdf")));
        const auto reason = printPage(modesPage(Paper::Letter), printer, QStringLiteral("Arkusz"));
        QVERIFY2(!reason, qPrintable(reason.value_or(QString())));
        // The test sets no page size on the printer, yet the result must measure 612 x 792 like
        // the worksheet page.
        const QString faults = pagePdfFaults(printer.outputFileName(),
                                             QString::fromLatin1(kLetterPoints), kModesWords);
        QVERIFY2(faults.isEmpty(), qPrintable(faults));
    }

    void printingToAPdfWithoutAFileNameFails() {
        QPrinter printer;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(QString());
        const auto reason = printPage(modesPage(Paper::A4), printer, QStringLiteral("Arkusz"));
        // Only a non-empty reason is required; its wording is left open.
        QVERIFY(reason.has_value() && !reason->isEmpty());
    }
};

// Supplies main() with an application object. The moc include after it is needed because the
// Q_OBJECT class is defined in a .cpp file.
QTEST_MAIN(PageExportTest)
#include "page_export_test.moc"
