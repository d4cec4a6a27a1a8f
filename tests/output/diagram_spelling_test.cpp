// A diagram's names as theory books write a scale: one letter per degree, never beyond a double
// accidental, in every key that can be typed. A key that would need a triple accidental is
// spelled from its enharmonic twin, and the header says so. Names are read back here by their
// letters and endings, not through the program's own reader.

#include "model/catalogue.h"
#include "output/diagram_spelling.h"
#include "support/scale_patterns.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdlib>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace tonvera {
namespace {

using test::patternNamed;
using test::semitonesIn;

struct ReadName {
    char letter;    ///< C D E F G A B
    int alteration; ///< semitones
};

constexpr int kNaturalAboveC[] = {9, 11, 0, 2, 4, 5, 7}; // A B C D E F G

int semitonesAboveC(ReadName n) {
    return ((kNaturalAboveC[n.letter - 'A'] + n.alteration) % 12 + 12) % 12;
}

/// "F##", "Bbb", "G"; H is B.
ReadName readEnglish(const std::string& name) {
    ReadName n{name.at(0) == 'H' ? 'B' : name.at(0), 0};
    for (std::size_t i = 1; i < name.size(); ++i) {
        n.alteration += name[i] == '#' ? 1 : name[i] == 'b' ? -1 : 100;
    }
    return n;
}

/// "Fisis", "Heses", "As", "B": -is raises, -es (-s after E and A) lowers, H is B natural and B
/// alone is B flat.
ReadName readPolish(const std::string& name) {
    if (name == "B") {
        return {'B', -1};
    }
    ReadName n{name.at(0) == 'H' ? 'B' : name.at(0), 0};
    std::string rest = name.substr(1);
    if ((n.letter == 'E' || n.letter == 'A') && rest.starts_with('s')) {
        rest.insert(0, "e");
    }
    for (std::size_t i = 0; i < rest.size(); i += 2) {
        const std::string ending = rest.substr(i, 2);
        n.alteration += ending == "is" ? 1 : ending == "es" ? -1 : 100;
    }
    return n;
}

std::vector<std::string> wordsOf(const std::string& text) {
    std::istringstream in(text);
    std::vector<std::string> words;
    for (std::string w; in >> w;) {
        words.push_back(w);
    }
    return words;
}

/// The window counts its notes from A, which lies 9 semitones above C.
NoteIndex windowNote(int aboveC) { return (aboveC + 3) % kNoteCount; }

/// The pitch classes of `pattern` on a root `rootAboveC` semitones above C, as the window marks
/// them.
NoteFlags keyNotesOf(ScaleSteps pattern, int rootAboveC) {
    NoteFlags flags{};
    for (int s : semitonesIn(pattern)) {
        forNote(flags, windowNote(rootAboveC + s)) = 1;
    }
    return flags;
}

struct TypedKey {
    std::string text;
    NoteNaming naming;
};

/// Every key that can be typed: each letter (and H) with up to two flats or sharps in English,
/// and each Polish name.
std::vector<TypedKey> everyTypedKey() {
    std::vector<TypedKey> keys;
    for (const char* letter : {"C", "D", "E", "F", "G", "A", "B", "H"}) {
        for (const char* accidentals : {"", "b", "bb", "#", "##"}) {
            keys.push_back({std::string(letter) + accidentals, NoteNaming::English});
        }
    }
    for (const char* name :
         {"C",     "Cis",   "Cisis", "Ces",   "Ceses", "D",     "Dis",   "Disis", "Des",
          "Deses", "E",     "Eis",   "Eisis", "Es",    "Eses",  "F",     "Fis",   "Fisis",
          "Fes",   "Feses", "G",     "Gis",   "Gisis", "Ges",   "Geses", "A",     "Ais",
          "Aisis", "As",    "Ases",  "H",     "His",   "Hisis", "B",     "Hes",   "Heses"}) {
        keys.push_back({name, NoteNaming::Polish});
    }
    return keys;
}

ReadName readName(const std::string& name, NoteNaming naming) {
    return naming == NoteNaming::Polish ? readPolish(name) : readEnglish(name);
}

/// Whether the notes of a seven-note scale on `root`, named one letter per degree from the
/// root's letter, would need more than a double accidental: worked out here from the letters.
bool needsATripleAccidental(ReadName root, ScaleSteps pattern) {
    const std::string letters = "CDEFGAB";
    const std::size_t first = letters.find(root.letter);
    const int rootAboveC = semitonesAboveC(root);
    const std::vector<int> semitones = semitonesIn(pattern);
    for (std::size_t degree = 0; degree < semitones.size(); ++degree) {
        const char letter = letters[(first + degree) % letters.size()];
        const int wanted = (rootAboveC + semitones[degree]) % 12;
        int alteration = ((wanted - semitonesAboveC({letter, 0})) % 12 + 12) % 12;
        alteration = alteration > 6 ? alteration - 12 : alteration;
        if (alteration < -2 || alteration > 2) {
            return true;
        }
    }
    return false;
}

TEST(DiagramSpelling, SevenNoteScalesTakeOneLetterPerDegreeInEveryKeyThatCanBeTyped) {
    const std::vector<TypedKey> keys = everyTypedKey();
    int respelled = 0;
    for (const ScaleEntry& scale : kScalesInMenuOrder) {
        if (std::popcount(scale.pattern) != kLetterCount) {
            continue;
        }
        for (const TypedKey& key : keys) {
            SCOPED_TRACE(std::string(scale.caption) + " in " + key.text);
            const auto root = parseNoteName(key.text, key.naming);
            ASSERT_TRUE(root);
            const ReadName typed = readName(key.text, key.naming);
            const int rootAboveC = semitonesAboveC(typed);
            const DiagramSpelling spelling =
                spellDiagram(keyNotesOf(scale.pattern, rootAboveC), *root, key.naming);

            const std::vector<std::string> names = wordsOf(spelling.notes);
            ASSERT_EQ(names.size(), 7u) << spelling.notes;
            std::set<char> letters;
            std::set<int> pitches;
            for (const std::string& name : names) {
                const ReadName n = readName(name, key.naming);
                EXPECT_LE(std::abs(n.alteration), 2) << name;
                letters.insert(n.letter);
                pitches.insert(semitonesAboveC(n));
                // The marks of that note carry the same name as the header's row.
                EXPECT_EQ(forNote(spelling.noteNames, windowNote(semitonesAboveC(n))), name);
            }
            EXPECT_EQ(letters.size(), 7u) << spelling.notes;
            std::set<int> scalePitches;
            for (int s : semitonesIn(scale.pattern)) {
                scalePitches.insert((rootAboveC + s) % 12);
            }
            EXPECT_EQ(pitches, scalePitches) << spelling.notes;

            // The key as typed stays whenever it can; otherwise the header names both.
            const ReadName spelledRoot = readName(spelling.rootName, key.naming);
            EXPECT_EQ(names.front(), spelling.rootName);
            EXPECT_EQ(semitonesAboveC(spelledRoot), rootAboveC);
            const bool mustMove = needsATripleAccidental(typed, scale.pattern);
            EXPECT_EQ(spelling.respelled, mustMove);
            EXPECT_EQ(spelledRoot.letter != typed.letter, mustMove);
            const std::string typedName = noteName(*root, key.naming);
            EXPECT_EQ(spelling.keyText,
                      mustMove ? spelling.rootName + " (zamiast " + typedName + ")" : typedName);
            respelled += mustMove ? 1 : 0;
        }
    }
    // Keys such as A#, Fb and the double accidentals do need their twin in some scales.
    EXPECT_GT(respelled, 0);
}

TEST(DiagramSpelling, AKeyThatWouldNeedATripleAccidentalIsSpelledFromItsTwin) {
    struct Case {
        const char* scale;
        const char* key;
        NoteNaming naming;
        const char* keyText;
        const char* notes;
        const char* formula;
    };
    constexpr NoteNaming en = NoteNaming::English;
    constexpr NoteNaming pl = NoteNaming::Polish;
    // Written out from the formulas: the enigmatic scale on Bb, the altered scale on E, Lydian
    // augmented on C, Hungarian major on F; E## major is F# major, Fbb minor Eb minor, each
    // keeping the side its accidentals were typed on.
    const Case cases[] = {
        {"Enigmatic", "A#", en, "Bb (zamiast A#)", "Bb Cb D E F# G# A", "1 b2 3 #4 #5 #6 7"},
        {"Enigmatic", "Ais", pl, "B (zamiast Ais)", "B Ces D E Fis Gis A", "1 b2 3 #4 #5 #6 7"},
        {"Lokrycka super", "Fb", en, "E (zamiast Fb)", "E F G Ab Bb C D", "1 b2 b3 b4 b5 b6 b7"},
        {"Lidyjska zwiększona", "B#", en, "C (zamiast B#)", "C D E F# G# A B", "1 2 3 #4 #5 6 7"},
        {"Węgierska", "Eis", pl, "F (zamiast Eis)", "F Gis A H C D Es", "1 #2 3 #4 5 6 b7"},
        {"Jońska", "E##", en, "F# (zamiast E##)", "F# G# A# B C# D# E#", "1 2 3 4 5 6 7"},
        {"Eolska", "Fbb", en, "Eb (zamiast Fbb)", "Eb F Gb Ab Bb Cb Db", "1 2 b3 4 5 b6 b7"},
        {"Heksatoniczna", "B#", en, "C (zamiast B#)", "C Db E F G# A", "1 b2 3 4 #5 6"},
        // Keys that spell fine stay as typed, double flats and sharps included.
        {"Jońska", "Cb", en, "Cb", "Cb Db Eb Fb Gb Ab Bb", "1 2 3 4 5 6 7"},
        {"Lokrycka super", "Cb", en, "Cb", "Cb Dbb Ebb Fbb Gbb Abb Bbb", "1 b2 b3 b4 b5 b6 b7"},
        {"Jońska", "E#", en, "E#", "E# F## G## A# B# C## D##", "1 2 3 4 5 6 7"},
        {"Enigmatic", "Bb", en, "Bb", "Bb Cb D E F# G# A", "1 b2 3 #4 #5 #6 7"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.scale) + " in " + c.key);
        const auto root = parseNoteName(c.key, c.naming);
        ASSERT_TRUE(root);
        const ScaleSteps pattern = patternNamed(c.scale);
        const DiagramSpelling spelling = spellDiagram(
            keyNotesOf(pattern, semitonesAboveC(readName(c.key, c.naming))), *root, c.naming);
        EXPECT_EQ(spelling.keyText, c.keyText);
        EXPECT_EQ(spelling.notes, c.notes);
        EXPECT_EQ(spelling.formula, c.formula);
    }
}

} // namespace
} // namespace tonvera
