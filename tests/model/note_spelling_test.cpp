/*
 * Checks note names against SpelledNote, a letter with a signed count of accidentals, in English
 * and Polish naming. Case tables drive parseNoteName one way and noteName the other, and a loop
 * over letters and alterations joins the two. pitchOf ties a spelling to the key it sounds,
 * compared through the sharp names in kNoteNames. The last tests step from one spelled note to
 * another and spell bare keys with sharps.
 */
#include "model/note_spelling.h"

#include <gtest/gtest.h>

#include <string>

namespace tonvera {
namespace {

// Letters written as a musician reads them, so the tables below stay readable.
constexpr int C = 0, D = 1, E = 2, F = 3, G = 4, A = 5, B = 6;

struct NameCase {
    const char* text;
    int letter;
    int alteration;
    const char* soundsAs; ///< the window's sharp name of the same key, worked out on a keyboard
};

// The first character is the letter in either case and what follows is accidentals, so "bb" and
// "BB" are B flat and "Bbb" is B with two flats. H is a second name for B natural. The letter
// survives even when the pitch passes C: "B#" stays letter B with alteration 1 and sounds C.
TEST(NoteSpelling, ReadsEnglishNamesWithFlatsSharpsAndH) {
    const NameCase cases[] = {
        {"C", C, 0, "C"},     {"Bb", B, -1, "A#"},     {"A#", A, 1, "A#"},
        {"Eb", E, -1, "D#"},  {"Db", D, -1, "C#"},     {"Gb", G, -1, "F#"},
        {"Ab", A, -1, "G#"},  {"Cb", C, -1, "B"},      {"Fb", F, -1, "E"},
        {"E#", E, 1, "F"},    {"B#", B, 1, "C"},       {"H", B, 0, "B"},
        {"B", B, 0, "B"},     {"bb", B, -1, "A#"},     {"BB", B, -1, "A#"},
        {"f#", F, 1, "F#"},   {"h", B, 0, "B"},        {"Bbb", B, -2, "A"},
        {"F##", F, 2, "G"},   {"C\u266F", C, 1, "C#"}, {"E\u266D", E, -1, "D#"},
        {"Cbb", C, -2, "A#"}, {"G##", G, 2, "A"},
    };
    for (const NameCase& c : cases) {
        const auto note = parseNoteName(c.text, NoteNaming::English);
        // Ends the test at the first name that is refused, because the checks below dereference
        // the optional.
        ASSERT_TRUE(note) << c.text;
        EXPECT_EQ(*note, (SpelledNote{c.letter, c.alteration})) << c.text;
        EXPECT_EQ(kNoteNames[static_cast<std::size_t>(pitchOf(*note))], c.soundsAs) << c.text;
    }
}

// Here B alone is already flat and H is the natural. E and A take a bare "s" for one flat ("Es",
// "As") and "ses" for two, where other letters take "es" and "eses". "Hes" is read as B flat too,
// although noteName writes that note as "B".
TEST(NoteSpelling, ReadsPolishNamesIncludingTheExceptions) {
    const NameCase cases[] = {
        {"C", C, 0, "C"},     {"Cis", C, 1, "C#"},   {"D", D, 0, "D"},     {"Dis", D, 1, "D#"},
        {"Es", E, -1, "D#"},  {"E", E, 0, "E"},      {"F", F, 0, "F"},     {"Fis", F, 1, "F#"},
        {"G", G, 0, "G"},     {"Gis", G, 1, "G#"},   {"As", A, -1, "G#"},  {"A", A, 0, "A"},
        {"B", B, -1, "A#"},   {"H", B, 0, "B"},      {"Des", D, -1, "C#"}, {"Ges", G, -1, "F#"},
        {"Ais", A, 1, "A#"},  {"Fes", F, -1, "E"},   {"Ces", C, -1, "B"},  {"His", B, 1, "C"},
        {"Eis", E, 1, "F"},   {"Cisis", C, 2, "D"},  {"Eses", E, -2, "D"}, {"Heses", B, -2, "A"},
        {"Ases", A, -2, "G"}, {"Deses", D, -2, "C"}, {"Fisis", F, 2, "G"}, {"Hisis", B, 2, "C#"},
        {"fis", F, 1, "F#"},  {"ES", E, -1, "D#"},   {"b", B, -1, "A#"},   {"Hes", B, -1, "A#"},
    };
    for (const NameCase& c : cases) {
        const auto note = parseNoteName(c.text, NoteNaming::Polish);
        ASSERT_TRUE(note) << c.text;
        EXPECT_EQ(*note, (SpelledNote{c.letter, c.alteration})) << c.text;
        EXPECT_EQ(kNoteNames[static_cast<std::size_t>(pitchOf(*note))], c.soundsAs) << c.text;
    }
}

// The whole text has to be a name: spaces are not trimmed, sharps and flats do not mix, and a
// third accidental is refused. Each naming also refuses the other's accidentals, so "Cis" fails in
// English and "F#" in Polish. "Ees", "Aes" and "Bes" fail although they follow the regular "es"
// pattern.
TEST(NoteSpelling, RefusesWhatIsNoNoteName) {
    struct Refusal {
        const char* text;
        NoteNaming naming;
    };
    const Refusal cases[] = {
        {"", NoteNaming::English},     {"X", NoteNaming::English},
        {"C#b", NoteNaming::English},  {"Bbbb", NoteNaming::English},
        {"F###", NoteNaming::English}, {"C #", NoteNaming::English},
        {" C", NoteNaming::English},   {"Cis", NoteNaming::English},
        {"Es", NoteNaming::English},   {"Ees", NoteNaming::Polish},
        {"Aes", NoteNaming::Polish},   {"Bb", NoteNaming::Polish},
        {"F#", NoteNaming::Polish},    {"Cisisis", NoteNaming::Polish},
        {"", NoteNaming::Polish},      {"Bes", NoteNaming::Polish},
    };
    for (const Refusal& c : cases) {
        EXPECT_FALSE(parseNoteName(c.text, c.naming)) << '"' << c.text << '"';
    }
}

TEST(NoteSpelling, WritesNamesInBothLanguages) {
    struct WriteCase {
        SpelledNote note;
        const char* english;
        const char* polish;
    };
    const WriteCase cases[] = {
        {{C, 0}, "C", "C"},       {{B, -1}, "Bb", "B"},      {{B, 0}, "B", "H"},
        {{B, 1}, "B#", "His"},    {{B, -2}, "Bbb", "Heses"}, {{E, -1}, "Eb", "Es"},
        {{A, -1}, "Ab", "As"},    {{E, -2}, "Ebb", "Eses"},  {{A, -2}, "Abb", "Ases"},
        {{F, 1}, "F#", "Fis"},    {{C, 2}, "C##", "Cisis"},  {{C, -1}, "Cb", "Ces"},
        {{F, -1}, "Fb", "Fes"},   {{E, 1}, "E#", "Eis"},     {{D, -2}, "Dbb", "Deses"},
        {{G, 2}, "G##", "Gisis"},
    };
    for (const WriteCase& c : cases) {
        EXPECT_EQ(noteName(c.note, NoteNaming::English), c.english);
        EXPECT_EQ(noteName(c.note, NoteNaming::Polish), c.polish);
    }
}

TEST(NoteSpelling, EveryNameReadsBackAsTheSameNote) {
    for (int letter = 0; letter < kLetterCount; ++letter) {
        for (int alteration = -kMaxAlteration; alteration <= kMaxAlteration; ++alteration) {
            const SpelledNote note{letter, alteration};
            for (NoteNaming naming : {NoteNaming::English, NoteNaming::Polish}) {
                const std::string name = noteName(note, naming);
                // Compares the optional itself with the note, so a name that cannot be read fails
                // here instead of being dereferenced.
                EXPECT_EQ(parseNoteName(name, naming), note) << name;
            }
        }
    }
}

// letterSteps counts from zero, so a sixth is 5 steps. The steps fix the letter and the semitones
// then fix the alteration: 5 letters above D is B, which lies 9 semitones up, and 8 are asked for,
// so the result is B with -1.
TEST(NoteSpelling, SpellsTheNoteAboveByLetterAndSemitones) {
    struct AboveCase {
        SpelledNote from;
        int letterSteps;
        int semitones;
        SpelledNote expected;
    };
    // Worked out from the circle of fifths and the major scale's intervals.
    const AboveCase cases[] = {
        {{D, 0}, 5, 8, {B, -1}},  // minor sixth above D: Bb
        {{F, 1}, 3, 6, {B, 1}},   // augmented fourth above F#: B#
        {{F, 1}, 6, 11, {E, 1}},  // major seventh above F#: E#
        {{E, -1}, 2, 3, {G, -1}}, // minor third above Eb: Gb
        {{C, 0}, 6, 9, {B, -2}},  // diminished seventh above C: Bbb
        {{A, 0}, 1, 3, {B, 1}},   // augmented second above A: B#
        {{B, -1}, 3, 5, {E, -1}}, // perfect fourth above Bb: Eb
        {{G, 0}, 0, 0, {G, 0}},   // unison
        {{C, 1}, 6, 9, {B, -1}},  // diminished seventh above C#: Bb
    };
    for (const AboveCase& c : cases) {
        EXPECT_EQ(spelledAbove(c.from, c.letterSteps, c.semitones), c.expected)
            << noteName(c.from, NoteNaming::English) << " +" << c.letterSteps;
    }
    // A diminished seventh above Cb would be B triple flat: no name within two accidentals.
    EXPECT_FALSE(spelledAbove({C, -1}, 6, 9));
    // Zero steps must keep the letter F, and three semitones on top of two sharps would need five.
    EXPECT_FALSE(spelledAbove({F, 2}, 0, 3));
}

TEST(NoteSpelling, SharpSpellingMatchesTheWindowsNames) {
    for (NoteIndex n = 0; n < kNoteCount; ++n) {
        EXPECT_EQ(noteName(sharpSpelling(n), NoteNaming::English), kNoteNames[n]);
    }
}

} // namespace
} // namespace tonvera
