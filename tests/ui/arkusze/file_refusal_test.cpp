// Why the window refuses a worksheet file, or a page it cannot draw, is said in Polish and in the
// window's terms: the line, the word as typed and what was probably meant, never tonvera-sheet's
// English or its command line.

#include "ui/arkusze/problem_polish.h"
#include "ui/arkusze/worksheet_document.h"

#include "model/catalogue.h"
#include "pipeline/worksheet.h"
#include "pipeline/worksheet_file.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <string>
#include <vector>

namespace tonvera {
namespace {

using Why = RequestProblem::Why;

// Words of tonvera-sheet's lines that have no place in the window's Polish.
const char* const kEnglish[] = {"tonvera-sheet", "--help",  "--list", "did you mean",
                                "unknown",       "missing", " the ",  " is ",
                                " of ",          " got ",   "takes",  "given"};

QByteArray diagramLine(const char* line) {
    return QByteArray("tonvera-worksheet 1\ntitle: Lekcja\n") + line + '\n';
}

// One refused file and what must come of it: `why` is checked against what readWorksheet throws,
// `line` and `mentions` against what readWorksheetFile reports for the same bytes.
struct BadFile {
    const char* name;
    // The file from its first byte to its last. An array made from a literal ends at the first
    // zero byte, so a case with one inside would need its length given.
    QByteArray bytes;
    Why why;
    int line;
    std::vector<const char*> mentions; ///< facts the Polish must hold, as the window shows them
};

// Bytes outside ASCII are written as hex escapes. Such an escape takes in every hex digit after
// it, so in the "not UTF-8" case the letter after B6 is itself written as \x63; a plain "c" there
// would be read as part of the escape.
std::vector<BadFile> badFiles() {
    const QByteArray jonian = "Jo\xc5\x84ska A\n";
    // clang-format off
    return {
        {"empty", "", Why::EmptyFile, 1, {"plik jest pusty", "„tonvera-worksheet 2”"}},
        {"first line", "skala: Dorycka\n", Why::NotAWorksheet, 1, {"„tonvera-worksheet 2”"}},
        {"version", "tonvera-worksheet jeden\n", Why::UnknownVersion, 1, {"„jeden”"}},
        {"newer version", "tonvera-worksheet 3\n" + jonian, Why::NewerVersion, 1,
         {"nowsza wersja", "wersja arkusza 3", "wersję 2"}},
        {"paper", "tonvera-worksheet 1\npaper: a3\n", Why::PaperValue, 2,
         {"„a3”", "a4 albo letter"}},
        {"title twice", "tonvera-worksheet 1\ntitle: A\n" + jonian + "title: B\n",
         Why::TitleTwice, 4, {"tytuł (title:)", "drugi raz"}},
        {"paper twice", "tonvera-worksheet 1\npaper: a4\npaper: letter\n", Why::PaperTwice, 3,
         {"papier (paper:)", "drugi raz"}},
        {"not UTF-8", "tonvera-worksheet 1\ntitle: Skale ko\xB6\x63ielne\n", Why::NotUtf8, 2,
         {"UTF-8"}},
        {"control character", "tonvera-worksheet 1\ntitle: \x04Skale\n", Why::ControlCharacter,
         2, {"znak sterujący"}},
        {"option not for a line", diagramLine("--page a4 Dur C"), Why::NotOnWorksheetLine, 3,
         {"opcja --page", "--frets", "--three-per-string", "--blank"}},
        {"mistyped option", diagramLine("Jo\xc5\x84ska A --three-per-strng 1"),
         Why::UnknownOption, 3,
         {"nieznana opcja „--three-per-strng”", "czy chodziło o --three-per-string?"}},
        {"mistyped option with its value", diagramLine("Dorycka D --fret=5..9"),
         Why::UnknownOption, 3, {"„--fret=5..9”", "czy chodziło o --frets?"}},
        {"unknown option", diagramLine("Dorycka D --frobnicate"), Why::UnknownOption, 3,
         {"nieznana opcja „--frobnicate”", "--left-handed", "--tuning", "--blank"}},
        {"option twice", diagramLine("Dorycka D --frets 5..9 --frets 0..4"), Why::GivenTwice, 3,
         {"opcja --frets", "dwa razy"}},
        {"value to an option without one", diagramLine("Dorycka D --left-handed=tak"),
         Why::TakesNoValue, 3, {"opcja --left-handed", "„tak”"}},
        {"names", diagramLine("Dorycka D --names french"), Why::NamingValue, 3,
         {"--names", "english albo polish", "„french”"}},
        {"labels", diagramLine("Dorycka D --labels kolory"), Why::LabelsValue, 3,
         {"--labels", "notes, intervals albo fingers", "„kolory”"}},
        {"last fret", diagramLine("Dorycka D --frets 30"), Why::LastFretValue, 3,
         {"--frets", "od 12 do 24", "„30”"}},
        {"fret window", diagramLine("Dorycka D --frets 5..30"), Why::FretWindowValue, 3,
         {"--frets", "0..24", "„5..30”"}},
        {"narrow fret window", diagramLine("Dorycka D --frets 5..6"), Why::NarrowFretWindow, 3,
         {"„5..6”", "co najmniej 4 progi"}},
        {"tuning at the end", diagramLine("Dorycka D --tuning"), Why::TuningMissing, 3,
         {"--tuning", "od najniższej"}},
        {"tuning", diagramLine("Dorycka D --tuning D,A,X,G"), Why::TuningValue, 3,
         {"strój „D,A,X,G”", "nieznany dźwięk „X”"}},
        {"tuning's strings", diagramLine("Dorycka D --tuning D,A,D"), Why::TuningValue, 3,
         {"podano 3 struny", "od 4 do 8 strun"}},
        {"degree", diagramLine("Dorycka D --three-per-string 9"), Why::DegreeValue, 3,
         {"--three-per-string", "od 1 do 7", "„9”"}},
        {"mistyped scale", diagramLine("Doryczna D"), Why::UnknownScale, 3,
         {"nieznana skala „Doryczna”", "czy chodziło o „Dorycka”?"}},
        {"unknown scale", diagramLine("Nieznana A"), Why::UnknownScale, 3,
         {"nieznana skala „Nieznana”", "na liście „Skala”"}},
        // A typed word is shown as typed, however it looks: never read as a placeholder of the
        // message, and what would reorder or break the line escaped as tonvera-sheet escapes it.
        {"a word like a placeholder", diagramLine("\"%1 %2\" A"), Why::UnknownScale, 3,
         {"nieznana skala „%1 %2”; wszystkie skale"}},
        {"a word that turns the line around", diagramLine("Dur\xe2\x80\xae C"),
         Why::UnknownScale, 3, {"nieznana skala „Dur\\u202e”"}},
        {"unknown key", diagramLine("Dorycka Cx"), Why::UnknownKey, 3,
         {"nieznana tonacja „Cx”", "F#, Bb"}},
        {"unknown Polish key", diagramLine("Dorycka Fisis --names polish"), Why::UnknownKey, 3,
         {"nieznana tonacja „Fisis”", "Fis", "B albo H"}},
        {"no scale", diagramLine("--frets 5..9"), Why::MissingScaleAndKey, 3,
         {"brak skali i tonacji"}},
        {"no key", diagramLine("Jo\xc5\x84ska"), Why::MissingKey, 3, {"po „Jońska” brak tonacji"}},
        {"unquoted name", diagramLine("Pentatoniczna moll A"), Why::UnexpectedWord, 3,
         {"„A”", "cudzysłów"}},
        {"unclosed quote", diagramLine("\"Pentatoniczna moll A"), Why::UnclosedQuote, 3,
         {"cudzysłów nie jest zamknięty", "„Pentatoniczna moll A”"}},
        {"marks on a blank neck", diagramLine("--blank --labels intervals"), Why::OnlyForMarks,
         3, {"opcja --labels", "pusty gryf"}},
        {"a scale on a blank neck", diagramLine("--blank Dorycka"), Why::WordOnBlank, 3,
         {"pusty gryf", "„Dorycka”"}},
        {"fingering of six notes", diagramLine("Blues C --three-per-string 1"),
         Why::NotSevenNotes, 3, {"„Blues” ma 6 dźwięków"}},
        {"fingering off the neck",
         diagramLine("Jo\xc5\x84ska G --three-per-string 1 --tuning E,E,E,E"), Why::OffTheNeck,
         3, {"palcowanie „Jońska” od 1. stopnia", "0..24"}},
        {"fingering outside the frets",
         diagramLine("Jo\xc5\x84ska G --three-per-string 1 --frets 0..6"), Why::OutsideFrets, 3,
         {"progach 3..8", "poza wybranymi progami 0..6"}},
        {"box of seven notes", diagramLine("Jo\xc5\x84ska A --two-per-string 1"),
         Why::NotFiveNotes, 3, {"dwa dźwięki na strunie", "„Jońska” ma 7 dźwięków"}},
        {"box from degree 6", diagramLine("\"Pentatoniczna moll\" A --two-per-string 6"),
         Why::BoxDegreeValue, 3, {"opcja --two-per-string", "od 1 do 5", "„6”"}},
        {"box off the neck",
         diagramLine("\"Pentatoniczna moll\" A --two-per-string 1 --tuning E,E,E,E"),
         Why::BoxOffTheNeck, 3, {"pudełko „Pentatoniczna moll” od 1. stopnia", "0..24"}},
        {"box outside the frets",
         diagramLine("\"Pentatoniczna moll\" A --two-per-string 1 --frets 0..4"),
         Why::BoxOutsideFrets, 3, {"pudełko „Pentatoniczna moll” od 1. stopnia", "progach 0..4"}},
        {"positions of six notes", diagramLine("\"Whole Tone\" C --positions"), Why::NoPositions,
         3, {"wszystkie pozycje", "„Whole Tone” ma 6 dźwięków"}},
        {"positions in chosen frets", diagramLine("Jo\xc5\x84ska A --positions --frets 5..9"),
         Why::PositionsBeside, 3, {"opcja --positions", "--frets"}},
        {"caption without a diagram", diagramLine("--caption \"Pozycja 1\""),
         Why::CaptionWithoutDiagram, 3, {"podpis (--caption)", "skali i tonacji albo --blank"}},
        {"empty caption", diagramLine("Jo\xc5\x84ska A --caption \"\""), Why::CaptionValue, 3,
         {"podpis (--caption) to krótki wiersz"}},
        {"caption too long",
         diagramLine(("Jo\xc5\x84ska A --caption " + std::string(101, 'x')).c_str()),
         Why::CaptionTooLong, 3, {"najwyżej 100 znaków, a ma 101"}},
        {"empty text", "tonvera-worksheet 2\n" + jonian + "text:  \n", Why::TextEmpty, 3,
         {"po text: brak tekstu"}},
        {"paper sideways", "tonvera-worksheet 2\npaper: a4 bokiem\n", Why::PaperValue, 2,
         {"landscape", "„a4 bokiem”"}},
    };
    // clang-format on
}

} // namespace

// Qt Test finds the private slots through the meta-object and runs each as a test of its own, so a
// new test has to be declared among them to be run.
class FileRefusalTest : public QObject {
    Q_OBJECT

private slots:
    void everyReasonOfAFileIsToldInPolish();
    void aFileTooLargeIsRefusedInPolish();
    void aPageThatCannotBeDrawnIsToldInPolishSentences();
};

// Takes each case down two paths: the bytes straight through readWorksheet for the kind of
// problem, then the same bytes from disk through readWorksheetFile for the line and the Polish. A
// failed check returns from the function, so the cases after it are not tried.
void FileRefusalTest::everyReasonOfAFileIsToldInPolish() {
    // The directory and the file in it are removed when this goes out of scope, also when a check
    // returns early.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("zly.tonvera"));
    for (const BadFile& c : badFiles()) {
        // The reason as the pipeline keeps it: the case reaches the reason it is there for.
        try {
            (void)readWorksheet(std::string_view(c.bytes.constData(), c.bytes.size()));
            // Reached when readWorksheet accepts the bytes, that is, when a case is no longer a
            // bad file.
            QFAIL(c.name);
        } catch (const WorksheetFileError& e) {
            QVERIFY2(e.problem.why == c.why, c.name);
        }
        // What the window reads of the same file, as Ctrl+O and the recovery read it.
        QFile file(path);
        // Every case is written to the same path, so the old content has to go first; a short case
        // after a long one must not keep the tail of the long one.
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        QCOMPARE(file.write(c.bytes), c.bytes.size());
        // Closing flushes what is still buffered, so the read by path below finds the whole file.
        file.close();
        // New for each case, so a line or reason left by the case before cannot satisfy the
        // checks.
        FileFailure failure;
        QVERIFY2(!readWorksheetFile(path, failure), c.name);
        const QString told = failure.reason;
        // The three values go in by one arg() call, which does not look for placeholders in the
        // text it inserts. Chained calls would, and the case whose typed word is "%1 %2" would
        // garble its own trace.
        const QString trace =
            QStringLiteral("%1: Wiersz %2: %3")
                .arg(QString::fromUtf8(c.name), QString::number(failure.line), told);
        QVERIFY2(failure.line == c.line, qPrintable(trace));
        // The reason continues a sentence after "Wiersz 3: ", so it starts with a small letter; an
        // opening quotation mark or a digit fails here too. The test for emptiness comes first
        // because front() needs a character to look at.
        QVERIFY2(!told.isEmpty() && told.front().isLower(), qPrintable(trace));
        for (const char* english : kEnglish) {
            // The search is for plain substrings. The short English words carry their spaces so
            // that Polish words and note names with the same letters, such as "podpis" or "Fis",
            // do not match.
            QVERIFY2(!told.contains(QString::fromUtf8(english)), qPrintable(trace));
        }
        for (const char* fact : c.mentions) {
            // Each fact has to be found, in any order and with any words between, so the wording
            // around the facts may change freely.
            QVERIFY2(told.contains(QString::fromUtf8(fact)), qPrintable(trace + " ≠ " + fact));
        }
    }
}

void FileRefusalTest::aFileTooLargeIsRefusedInPolish() {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("duzy.tonvera"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("tonvera-worksheet 1\n");
    // The header alone is 20 bytes, so together with this filling the file is 20 bytes over
    // kMaxWorksheetBytes.
    file.write(QByteArray(static_cast<qsizetype>(kMaxWorksheetBytes), '#'));
    file.close();
    FileFailure failure;
    QVERIFY(!readWorksheetFile(path, failure));
    QCOMPARE(failure.line, 0);
    QVERIFY2(failure.reason.contains(QStringLiteral("za duży")), qPrintable(failure.reason));
}

// These worksheets are built in code and fail in layOutWorksheet, not in reading. With no line
// number to stand before it, refusalSentence gives a full sentence, with a capital and a full
// stop, and it is compared whole.
void FileRefusalTest::aPageThatCannotBeDrawnIsToldInPolishSentences() {
    // Jońska in G, letter 4, on frets 0 to `frets`.
    const auto jonian = [](int frets) {
        DiagramRequest d;
        d.scale = ScaleInKey{*scaleItemByCaption("Jońska"), SpelledNote{4, 0}};
        d.frets = FretWindow{0, frets};
        // A window that ends below kMinDiagramFret also asks for the fingering from degree 1. For
        // 6 that fingering lies on frets 3..8 and runs past the window 0..6, which is the refusal
        // expected below.
        d.threePerString = frets < kMinDiagramFret ? 1 : 0;
        return d;
    };
    Worksheet outside;
    outside.items = {jonian(6)};
    const struct {
        const char* name;
        Worksheet worksheet;
        QString told;
    } cases[] = {
        {"outside", outside,
         QStringLiteral("Palcowanie „Jońska” od 1. stopnia leży na progach 3..8, poza wybranymi "
                        "progami 0..6.")},
    };
    for (const auto& c : cases) {
        try {
            (void)layOutWorksheet(c.worksheet);
            // Reached when the page is laid out without a refusal.
            QFAIL(c.name);
        } catch (const RequestError& e) {
            QCOMPARE(refusalSentence(e), c.told);
        }
    }
}

} // namespace tonvera

// Supplies main(), which creates the application object and runs the tests. The class with
// Q_OBJECT is defined in this source file, so its generated .moc is included after it.
QTEST_MAIN(tonvera::FileRefusalTest)
#include "file_refusal_test.moc"
