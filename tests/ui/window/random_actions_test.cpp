// Tens of thousands of random user actions on the real window, each followed by a comparison
// of everything the window shows with a small reference model kept here, written without the
// program's own music code. A failure names the seed and the action; TONVERA_SEED repeats it.

#include "command_fixture.h"
#include "model/catalogue.h"
#include "ui/window/note_button.h"
#include "ui/window/tform1.h"

#include <QAction>
#include <QFile>
#include <QLabel>
#include <QTemporaryDir>
#include <QtTest>

#include <array>
#include <optional>
#include <random>

using namespace tonvera;
using tonvera::testing::ScriptedDialogs;

namespace {

// Notes are numbered in semitones from A = 0 throughout this file; the key menu counts the same
// notes from 1.
const char* const kNames[12] = {"A", "A#", "B", "C", "C#", "D", "D#", "E", "F", "F#", "G", "G#"};
constexpr int kOpen[6] = {7, 2, 10, 5, 0, 7}; // thin E .. thick E

// Buttons 1 to 72 go fret by fret, six strings to a fret; 73 to 78 are the open strings. Button 10
// is string 4 at fret 2: D is 5, plus 2 is 7, an E. Button 74 is open string 2, a B.
int noteOfButton(int number) {
    const int string = number > 72 ? number - 72 : (number - 1) % 6 + 1;
    const int fret = number > 72 ? 0 : (number - 1) / 6 + 1;
    return (kOpen[string - 1] + fret) % 12;
}

/// What the window should show, kept the plain way.
struct Reference {
    std::optional<int> scaleItem; // checked s-item
    std::optional<int> keyItem;   // checked key, 0..11
    // Counted from the scale's root, unlike `notes`, which is counted from A.
    std::array<bool, 12> pattern{};
    std::array<bool, 12> notes{};
    QString scaleName, keyName;
    QString label1, label2, label4, label6;
    bool allNotes = false;

    // Works out everything shown from the two checked items. With no scale checked, the pattern
    // and scale name of the last one stay; with no key checked, the key name stays but no note is
    // shown.
    void cycle() {
        if (scaleItem) {
            const ScaleEntry& e = scaleItem_(*scaleItem);
            for (int i = 0; i < 12; ++i) {
                // Bit i stands for the note i semitones above the root.
                pattern[i] = (e.pattern >> i) & 1;
            }
            scaleName = QString::fromUtf8(e.caption.data(), qsizetype(e.caption.size()));
        }
        notes = {};
        if (keyItem) {
            keyName = kNames[*keyItem];
            for (int n = 0; n < 12; ++n) {
                // The 12 keeps the remainder from going negative: in C (3), note A (0) gives (0 -
                // 3 + 12) % 12 = 9, and A lies nine semitones above C.
                notes[n] = pattern[(n - *keyItem + 12) % 12];
            }
        }
        label4.clear();
        for (int n = 0; n < 12; ++n) {
            if (notes[n]) {
                label4 += QString(kNames[n]).leftJustified(3, ' ');
            }
        }
        label6.clear();
        int previous = -1;
        // Runs to 12 so that the root an octave up closes the last interval: 0 2 4 5 7 9 11 12
        // gives "2 2 1 2 2 2 1 ". An empty pattern gives an empty label.
        for (int i = 0; i <= 12; ++i) {
            if (pattern[i % 12]) {
                if (previous >= 0) {
                    label6 += QString::number(i - previous) + ' ';
                }
                previous = i;
            }
        }
        label1 = scaleName;
        label2 = keyName;
        allNotes = false;
    }
    static const ScaleEntry& scaleItem_(int item) { return kScalesByItem[item - 1]; }

    void clickScale(int item) {
        // Choosing the checked item again unchecks it; cycle() then keeps the old pattern, so the
        // notes stay on show.
        scaleItem = scaleItem == item ? std::nullopt : std::optional<int>(item);
        cycle();
    }
    void clickKey(int key) {
        keyItem = keyItem == key ? std::nullopt : std::optional<int>(key);
        cycle();
    }
    void clickNote(int note) {
        // No toggle here: clicking the note that is already the key leaves it checked. After
        // allNotesShown() the pattern is empty, so a click sets the key and hides every note.
        keyItem = note;
        cycle();
    }
    void clear() {
        scaleItem.reset();
        keyItem.reset();
        // The pattern and names are emptied by hand, because cycle() leaves them alone when
        // nothing is checked.
        pattern = {};
        scaleName.clear();
        keyName.clear();
        cycle();
    }
    void allNotesShown() {
        // Must come first, since it ends in cycle(), which empties the notes and resets the flag.
        // The notes label is not built again, so it stays empty while all notes show.
        clear();
        notes.fill(true);
        allNotes = true;
    }
    // Goes by the key's name, not the checked item, so the colour outlasts unchecking the key.
    bool redNote(int note) const { return !allNotes && keyName == kNames[note]; }
};

} // namespace

// Gives each random action to the window and to Reference alike, then compares the two, so a
// disagreement is found at the action that caused it.
class RandomActionsTest : public QObject {
    Q_OBJECT

private slots:
    void windowAgreesWithTheReferenceAfterEveryAction() {
        const QByteArray seedText = qgetenv("TONVERA_SEED");
        // A fixed seed by default, so that ordinary runs repeat the same actions.
        const unsigned seed = seedText.isEmpty() ? 20261215u : seedText.toUInt();
        const QByteArray countText = qgetenv("TONVERA_ACTIONS");
        const int actions = countText.isEmpty() ? 30000 : countText.toInt();
        std::mt19937 random(seed);
        // Gives 0 to n - 1; n must not be 0. A plain remainder is used because the generator's
        // numbers are fixed by the C++ standard, while those of its distributions are not, and a
        // seed should mean the same actions everywhere.
        const auto pick = [&random](int n) { return int(random() % unsigned(n)); };

        QTemporaryDir dir;
        TForm1 form;
        auto scripted = std::make_unique<ScriptedDialogs>();
        ScriptedDialogs* dialogs = scripted.get();
        form.setCommandDialogs(std::move(scripted));
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        Reference ref;

        for (int step = 0; step < actions; ++step) {
            QString action;
            const int kind = pick(100);
            // Out of 100: 35 scales, 25 keys, 30 note clicks, 4 clears, 4 times all notes, 2
            // exports.
            if (kind < 35) {
                const int item = pick(62) + 1;
                action = QStringLiteral("scale s%1").arg(item);
                form.scaleMenuItem(item)->trigger();
                ref.clickScale(item);
            } else if (kind < 60) {
                const int key = pick(12);
                action = QStringLiteral("key %1").arg(kNames[key]);
                form.keyMenuItem(key + 1)->trigger();
                ref.clickKey(key);
            } else if (kind < 90) {
                QList<int> shown;
                for (int n = 1; n <= 78; ++n) {
                    if (form.SpeedButton(n)->isVisibleTo(&form)) {
                        shown << n;
                    }
                }
                if (shown.isEmpty()) {
                    // With no button to click nothing has changed, so the checks are skipped; the
                    // step still counts.
                    continue;
                }
                const int button = shown[pick(int(shown.size()))];
                action = QStringLiteral("click SpeedButton%1").arg(button);
                QTest::mouseClick(form.SpeedButton(button), Qt::LeftButton);
                ref.clickNote(noteOfButton(button));
            } else if (kind < 94) {
                action = QStringLiteral("Czyść");
                form.Czy1->trigger();
                ref.clear();
            } else if (kind < 98) {
                action = QStringLiteral("Wszystkie dźwięki");
                form.Wszystkiedwiki1->trigger();
                ref.allNotesShown();
            } else {
                action = QStringLiteral("export");
                // Three names in turn, so later exports also write over existing files.
                const QString file = dir.filePath(QStringLiteral("sheet%1.txt").arg(step % 3));
                dialogs->fileAnswer = file;
                form.Eskportskalidoplikutxt1->trigger();
                QFile f(file);
                QVERIFY(f.open(QIODevice::ReadOnly));
                const QList<QByteArray> lines = f.readAll().split('\n');
                const auto where =
                    QStringLiteral("seed %1, action %2 (%3)").arg(seed).arg(step).arg(action);
                // Twelve lines, each ended by a line break, split into thirteen pieces, the last
                // one empty. The \r stays on each piece, which is why the next check expects it.
                QVERIFY2(lines.size() == 13 && lines[12].isEmpty(), qPrintable(where));
                QVERIFY2(lines[1] == "tonacja:     " + ref.label2.toLatin1() + "\r",
                         qPrintable(where));
                for (int s = 0; s < 6; ++s) {
                    const QByteArray& line = lines[6 + s];
                    for (int fret = 0; fret <= 12; ++fret) {
                        const char mark = ref.notes[(kOpen[s] + fret) % 12] ? 'X' : '-';
                        // Marks stand six characters apart: the open string at 3, fret 1 at 9,
                        // fret 12 at 75. The reference is not touched by an export, so the checks
                        // below also show that the window did not change.
                        QVERIFY2(line.at(3 + 6 * fret) == mark, qPrintable(where));
                    }
                }
            }

            const QString where =
                QStringLiteral("seed %1, action %2 (%3)").arg(seed).arg(step).arg(action);
            QVERIFY2(form.Label(1)->text() == ref.label1, qPrintable(where + ": scale label"));
            QVERIFY2(form.Label(2)->text() == ref.label2, qPrintable(where + ": key label"));
            QVERIFY2(form.Label(4)->text() == ref.label4, qPrintable(where + ": notes label"));
            QVERIFY2(form.Label(6)->text() == ref.label6, qPrintable(where + ": intervals label"));
            for (int item = 1; item <= 62; ++item) {
                // An empty optional equals no number, so with no scale chosen every item must be
                // unchecked.
                QVERIFY2(form.scaleMenuItem(item)->isChecked() == (ref.scaleItem == item),
                         qPrintable(where + QStringLiteral(": s%1 check").arg(item)));
            }
            for (int key = 0; key < 12; ++key) {
                QVERIFY2(form.keyMenuItem(key + 1)->isChecked() == (ref.keyItem == key),
                         qPrintable(where + QStringLiteral(": t%1 check").arg(key + 1)));
            }
            for (int n = 1; n <= 78; ++n) {
                const int note = noteOfButton(n);
                NoteButton* b = form.SpeedButton(n);
                QVERIFY2(b->isVisibleTo(&form) == ref.notes[note],
                         qPrintable(where + QStringLiteral(": SpeedButton%1 shown").arg(n)));
                // Hidden buttons are compared too, so a colour left over from an earlier key is
                // noticed before the button is shown again.
                QVERIFY2((b->captionColor() == QColor(255, 0, 0)) == ref.redNote(note),
                         qPrintable(where + QStringLiteral(": SpeedButton%1 colour").arg(n)));
            }
        }
    }
};

QTEST_MAIN(RandomActionsTest)
#include "random_actions_test.moc"
