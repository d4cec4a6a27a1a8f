// The editor of one diagram as a teacher meets it by keyboard and by eye: a key typed into the
// closed "Tonacja" box is the natural note of that letter, in English and in Polish names, and
// the ways of choosing "Progi" are named for the frets they draw.

#include "ui/arkusze/diagram_editor.h"

#include "model/catalogue.h"
#include "pipeline/diagram_drawing.h"

#include <QCheckBox>
#include <QComboBox>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTest>

#include <memory>

namespace tonvera {
namespace {

DiagramRequest major(SpelledNote key, NoteNaming naming) {
    DiagramRequest d;
    d.scale = ScaleInKey{*scaleItemByCaption("Jońska"), key};
    d.naming = naming;
    return d;
}

/// What the editor proposes after `act`, or nothing.
std::optional<DiagramRequest> proposedBy(DiagramEditor& editor, const std::function<void()>& act) {
    QSignalSpy spy(&editor, &DiagramEditor::proposed);
    act();
    if (spy.isEmpty()) {
        return std::nullopt;
    }
    return spy.last().first().value<DiagramRequest>();
}

} // namespace

class DiagramEditorTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { qRegisterMetaType<DiagramRequest>(); }
    void aTypedLetterPicksTheNaturalKey_data();
    void aTypedLetterPicksTheNaturalKey();
    void fretModesAreNamedForWhatTheyDraw();
    void everyTickBoxProposesItsChange();
    void aChordOfTheScaleIsChosenByItsNumeralAndName();
};

void DiagramEditorTest::aTypedLetterPicksTheNaturalKey_data() {
    QTest::addColumn<int>("naming");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("letter");
    QTest::addColumn<int>("alteration");
    const auto english = static_cast<int>(NoteNaming::English);
    const auto polish = static_cast<int>(NoteNaming::Polish);
    // Every letter, and in Polish names "h" for B and "b" for B flat, as the box names them.
    const struct {
        const char* name;
        int naming;
        const char* typed;
        int letter;
        int alteration;
    } cases[] = {
        {"c", english, "c", 0, 0},      {"d", english, "d", 1, 0},
        {"e", english, "e", 2, 0},      {"f", english, "f", 3, 0},
        {"g", english, "g", 4, 0},      {"a", english, "a", 5, 0},
        {"b", english, "b", 6, 0},      {"c (pl)", polish, "c", 0, 0},
        {"d (pl)", polish, "d", 1, 0},  {"e (pl)", polish, "e", 2, 0},
        {"f (pl)", polish, "f", 3, 0},  {"g (pl)", polish, "g", 4, 0},
        {"a (pl)", polish, "a", 5, 0},  {"h (pl)", polish, "h", 6, 0},
        {"b (pl)", polish, "b", 6, -1},
    };
    for (const auto& c : cases) {
        QTest::newRow(c.name) << c.naming << QString::fromLatin1(c.typed) << c.letter
                              << c.alteration;
    }
}

void DiagramEditorTest::aTypedLetterPicksTheNaturalKey() {
    QFETCH(int, naming);
    QFETCH(QString, typed);
    QFETCH(int, letter);
    QFETCH(int, alteration);
    // A fresh editor each time: the box's search would join letters typed in quick succession.
    DiagramEditor editor;
    // Shown in a key of another letter, as the teacher finds it.
    const SpelledNote other{letter == 3 ? 0 : 3, 1};
    editor.showDiagram(major(other, static_cast<NoteNaming>(naming)));
    const auto proposed = proposedBy(editor, [&] { QTest::keyClicks(editor.keyBox(), typed); });
    QVERIFY2(proposed.has_value(), qPrintable(editor.keyBox()->currentText()));
    QVERIFY(proposed->scale.has_value());
    QCOMPARE(proposed->scale->key.letter, letter);
    QCOMPARE(proposed->scale->key.alteration, alteration);
}

void DiagramEditorTest::fretModesAreNamedForWhatTheyDraw() {
    DiagramEditor editor;
    editor.showDiagram(major({0, 0}, NoteNaming::English));
    QComboBox* mode = editor.fretModeBox();
    QCOMPARE(mode->count(), 3);
    const auto choose = [&](int index) {
        return proposedBy(editor, [&] {
            mode->setCurrentIndex(index);
            emit mode->activated(index);
        });
    };

    // The way chosen at first draws frets 0 to 12, or, with a fingering, the frets it lies on:
    // its name gives both.
    const DiagramRequest plain = editor.shown();
    const DiagramOptions drawn = drawnDiagram(plain).options;
    const QString range = QStringLiteral("%1–%2").arg(drawn.firstFret).arg(drawn.lastFret);
    QVERIFY2(mode->itemText(0).contains(range), qPrintable(mode->itemText(0)));
    QVERIFY2(mode->itemText(0).contains(QStringLiteral("palcowani")),
             qPrintable(mode->itemText(0)));
    DiagramRequest fingered = plain;
    fingered.threePerString = 3;
    const DiagramOptions fingering = drawnDiagram(fingered).options;
    QVERIFY(fingering.firstFret != drawn.firstFret || fingering.lastFret != drawn.lastFret);

    // The second draws from fret 0 to the fret chosen beside it, whichever that is.
    editor.lastFretBox()->setValue(17);
    const auto fromNut = choose(1);
    QVERIFY(fromNut.has_value());
    QCOMPARE(fromNut->frets, (std::optional<FretChoice>{LastFret{17}}));
    QVERIFY2(mode->itemText(1).contains(QStringLiteral("od progu 0")),
             qPrintable(mode->itemText(1)));

    // No two read alike, and each says in full what it draws where the pointer rests on it.
    QCOMPARE(QSet<QString>({mode->itemText(0), mode->itemText(1), mode->itemText(2)}).size(), 3);
    for (int i = 0; i < mode->count(); ++i) {
        QVERIFY2(!mode->itemData(i, Qt::ToolTipRole).toString().isEmpty(),
                 qPrintable(mode->itemText(i)));
    }
}

void DiagramEditorTest::everyTickBoxProposesItsChange() {
    // A box ticked changes that choice of the diagram and nothing else; unticked, it changes it
    // back.
    const struct {
        const char* name;
        QCheckBox* (DiagramEditor::*box)() const;
        bool DiagramRequest::*choice;
    } cases[] = {
        {"Dla leworęcznych", &DiagramEditor::leftHandedBox, &DiagramRequest::leftHanded},
        {"Pionowo", &DiagramEditor::verticalBox, &DiagramRequest::vertical},
    };
    for (const auto& c : cases) {
        DiagramEditor editor;
        const DiagramRequest shown = major(SpelledNote{4, 0}, NoteNaming::English);
        editor.showDiagram(shown);
        QCheckBox* box = (editor.*c.box)();
        QVERIFY2(!box->isChecked(), c.name);
        const std::optional<DiagramRequest> ticked = proposedBy(editor, [box] { box->click(); });
        QVERIFY2(ticked.has_value(), c.name);
        DiagramRequest expected = shown;
        expected.*c.choice = true;
        QVERIFY2(*ticked == expected, c.name);
        editor.showDiagram(*ticked);
        QVERIFY2(box->isChecked(), c.name);
        const std::optional<DiagramRequest> unticked = proposedBy(editor, [box] { box->click(); });
        QVERIFY2(unticked.has_value() && *unticked == shown, c.name);
    }
}

void DiagramEditorTest::aChordOfTheScaleIsChosenByItsNumeralAndName() {
    DiagramEditor editor;
    const DiagramRequest cMajor = major(SpelledNote{0, 0}, NoteNaming::English);
    editor.showDiagram(cMajor);
    QComboBox* chords = editor.chordBox();
    QVERIFY(chords->isEnabled());
    // "bez akordu", then each degree's triad and seventh chord, named as the scale spells them.
    QCOMPARE(chords->count(), 15);
    QCOMPARE(chords->itemText(0), QStringLiteral("bez akordu"));
    QCOMPARE(chords->itemText(3), QStringLiteral("ii — Dm"));
    QCOMPARE(chords->itemText(4), QStringLiteral("ii7 — Dm7"));
    QCOMPARE(chords->itemText(14), QStringLiteral("viiø7 — Bø7"));
    const std::optional<DiagramRequest> dm7 = proposedBy(editor, [chords] {
        chords->setCurrentIndex(4);
        emit chords->activated(4);
    });
    QVERIFY(dm7.has_value());
    QVERIFY(dm7->chord == (ChordChoice{2, true}));
    QCOMPARE(drawnDiagram(*dm7).options.chord->name, std::string("Dm7 (ii7)"));

    // In Polish names; shown again, the choice stays.
    DiagramRequest polish = *dm7;
    polish.naming = NoteNaming::Polish;
    polish.chord = ChordChoice{7, false};
    editor.showDiagram(polish);
    QCOMPARE(chords->currentText(), QStringLiteral("vii° — H°"));

    // A scale of five notes has no chords of its own: the choice goes, and is offered no more.
    const int pentatonic = editor.scaleBox()->findData(*scaleItemByCaption("Pentatoniczna moll"));
    const std::optional<DiagramRequest> five = proposedBy(editor, [&editor, pentatonic] {
        editor.scaleBox()->setCurrentIndex(pentatonic);
        emit editor.scaleBox()->activated(pentatonic);
    });
    QVERIFY(five.has_value());
    QVERIFY(!five->chord.has_value());
    editor.showDiagram(*five);
    QVERIFY(!chords->isEnabled());
    QCOMPARE(chords->count(), 1);
}

} // namespace tonvera

QTEST_MAIN(tonvera::DiagramEditorTest)
#include "diagram_editor_test.moc"
