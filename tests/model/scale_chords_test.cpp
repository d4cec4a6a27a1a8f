// The chords of a seven-note scale: the scale's own notes stacked in thirds, one letter for each
// chord tone, named by their intervals as guitar books name them, checked against the harmony of
// the church modes and the minor scales as theory books give it.

#include "model/catalogue.h"
#include "model/interval_spelling.h"
#include "model/scale_chords.h"
#include "model/three_per_string.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tonvera {
namespace {

SpelledNote key(std::string_view name) { return *parseNoteName(name, NoteNaming::English); }

/// "I C Cmaj7" for each degree: the numeral, the triad's symbol, the seventh chord's symbol.
std::vector<std::string> harmony(std::string_view caption, std::string_view keyName) {
    const auto chords = scaleChords(scaleItem(*scaleItemByCaption(caption)).pattern, key(keyName));
    EXPECT_TRUE(chords.has_value()) << caption;
    std::vector<std::string> lines;
    if (!chords) {
        return lines;
    }
    for (const ScaleChord& c : *chords) {
        const std::string root = noteName(c.notes[0], NoteNaming::English);
        lines.push_back(chordNumeral(c.degree, c.triad) + " " + root + chordSuffix(c.triad) + " " +
                        chordNumeral(c.degree, c.seventhChord) + " " + root +
                        chordSuffix(c.seventhChord));
    }
    return lines;
}

TEST(ScaleChords, TheHarmonyOfTheModesAndTheMinorScalesAsBooksGiveIt) {
    const struct {
        std::string_view scale, key;
        std::vector<std::string> chords;
    } cases[] = {
        {"Jońska",
         "C",
         {"I C Imaj7 Cmaj7", "ii Dm ii7 Dm7", "iii Em iii7 Em7", "IV F IVmaj7 Fmaj7", "V G V7 G7",
          "vi Am vi7 Am7", "vii° B° viiø7 Bø7"}},
        {"Dorycka",
         "D",
         {"i Dm i7 Dm7", "ii Em ii7 Em7", "III F IIImaj7 Fmaj7", "IV G IV7 G7", "v Am v7 Am7",
          "vi° B° viø7 Bø7", "VII C VIImaj7 Cmaj7"}},
        {"Frygijska",
         "E",
         {"i Em i7 Em7", "II F IImaj7 Fmaj7", "III G III7 G7", "iv Am iv7 Am7", "v° B° vø7 Bø7",
          "VI C VImaj7 Cmaj7", "vii Dm vii7 Dm7"}},
        {"Lidyjska",
         "F",
         {"I F Imaj7 Fmaj7", "II G II7 G7", "iii Am iii7 Am7", "iv° B° ivø7 Bø7", "V C Vmaj7 Cmaj7",
          "vi Dm vi7 Dm7", "vii Em vii7 Em7"}},
        {"Miksolidyjska",
         "G",
         {"I G I7 G7", "ii Am ii7 Am7", "iii° B° iiiø7 Bø7", "IV C IVmaj7 Cmaj7", "v Dm v7 Dm7",
          "vi Em vi7 Em7", "VII F VIImaj7 Fmaj7"}},
        {"Eolska",
         "A",
         {"i Am i7 Am7", "ii° B° iiø7 Bø7", "III C IIImaj7 Cmaj7", "iv Dm iv7 Dm7", "v Em v7 Em7",
          "VI F VImaj7 Fmaj7", "VII G VII7 G7"}},
        {"Lokrycka",
         "B",
         {"i° B° iø7 Bø7", "II C IImaj7 Cmaj7", "iii Dm iii7 Dm7", "iv Em iv7 Em7",
          "V F Vmaj7 Fmaj7", "VI G VI7 G7", "vii Am vii7 Am7"}},
        // Harmonic minor: the raised seventh makes III augmented, V major and vii diminished.
        {"Harmonic",
         "A",
         {"i Am i(maj7) Am(maj7)", "ii° B° iiø7 Bø7", "III+ C+ III+maj7 C+maj7", "iv Dm iv7 Dm7",
          "V E V7 E7", "VI F VImaj7 Fmaj7", "vii° G#° vii°7 G#°7"}},
        // Melodic minor, rising: the "jazz minor".
        {"Hawaiska",
         "A",
         {"i Am i(maj7) Am(maj7)", "ii Bm ii7 Bm7", "III+ C+ III+maj7 C+maj7", "IV D IV7 D7",
          "V E V7 E7", "vi° F#° viø7 F#ø7", "vii° G#° viiø7 G#ø7"}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(harmony(c.scale, c.key), c.chords) << c.scale << ' ' << c.key;
    }
}

TEST(ScaleChords, ChordsAreSpelledAsTheScaleSpellsThem) {
    const struct {
        std::string_view scale, key;
        int degree;
        std::string notes;
    } cases[] = {
        {"Jońska", "Gb", 4, "Cb Eb Gb Bb"}, // IV of G flat major is C flat, not B
        {"Jońska", "Db", 2, "Eb Gb Bb Db"}, // ii7 of D flat major is Ebm7, not D#m7
        {"Eolska", "D#", 1, "D# F# A# C#"},
        {"Harmonic", "Eb", 7, "D F Ab Cb"}, // the diminished seventh of its leading note
        // A key whose scale would need a triple accidental is spelled from its twin, as the
        // diagram's header says ("tonacja: Bb (zamiast A#)").
        {"Lokrycka super", "Fb", 1, "E G Bb D"},
    };
    for (const auto& c : cases) {
        const auto chords =
            scaleChords(scaleItem(*scaleItemByCaption(c.scale)).pattern, key(c.key));
        ASSERT_TRUE(chords.has_value());
        std::string notes;
        for (const SpelledNote& n : (*chords)[static_cast<std::size_t>(c.degree - 1)].notes) {
            notes += (notes.empty() ? "" : " ") + noteName(n, NoteNaming::English);
        }
        EXPECT_EQ(notes, c.notes) << c.scale << ' ' << c.key << ' ' << c.degree;
    }
}

// Every seven-note scale of the catalogue, in every key as typed: the chords are the scale's
// notes, one letter a chord tone a third apart, and each symbol says the intervals it stacks.
TEST(ScaleChords, EveryChordOfEverySevenNoteScaleInEveryKey) {
    // What each interval pattern is called, from the books' table; a stack named by nearness
    // ("7b5") is checked by its own rule below.
    const struct {
        ChordStack stack;
        std::string_view suffix;
    } named[] = {
        {{4, 7, 0}, ""},        {{3, 7, 0}, "m"},    {{3, 6, 0}, "°"},      {{4, 8, 0}, "+"},
        {{4, 7, 11}, "maj7"},   {{4, 7, 10}, "7"},   {{3, 7, 10}, "m7"},    {{3, 7, 11}, "m(maj7)"},
        {{3, 6, 10}, "ø7"},     {{3, 6, 9}, "°7"},   {{4, 8, 11}, "+maj7"}, {{4, 6, 10}, "7b5"},
        {{4, 6, 11}, "maj7b5"}, {{4, 8, 10}, "7#5"}, {{4, 7, 9}, "6"},      {{3, 7, 9}, "m6"},
    };
    int scales = 0;
    for (const ScaleEntry& row : kScalesInMenuOrder) {
        if (noteCount(row.pattern) != kSevenNoteScale) {
            continue;
        }
        ++scales;
        const ScaleFormula formula = scaleFormula(row.pattern);
        for (int letter = 0; letter < kLetterCount; ++letter) {
            for (int alteration = -1; alteration <= 1; ++alteration) {
                const SpelledNote typed{letter, alteration};
                const auto chords = scaleChords(row.pattern, typed);
                ASSERT_TRUE(chords.has_value()) << row.caption;
                const SpelledNote root = spellingKey(typed, formula);
                for (const ScaleChord& c : *chords) {
                    SCOPED_TRACE(std::string(row.caption) + " " +
                                 noteName(typed, NoteNaming::English) + " degree " +
                                 std::to_string(c.degree));
                    for (std::size_t tone = 0; tone < c.notes.size(); ++tone) {
                        const SpelledNote& n = c.notes[tone];
                        // A third apart in letters, from the degree's own letter up.
                        EXPECT_EQ(n.letter,
                                  (root.letter + c.degree - 1 + 2 * static_cast<int>(tone)) %
                                      kLetterCount);
                        const int above = (pitchOf(n) - pitchOf(root) + kNoteCount) % kNoteCount;
                        EXPECT_TRUE((row.pattern >> above) & 1u) << "a note of the scale";
                    }
                    EXPECT_EQ(c.seventhChord.third, c.triad.third);
                    EXPECT_EQ(c.seventhChord.fifth, c.triad.fifth);
                    for (const ChordStack stack : {c.triad, c.seventhChord}) {
                        const std::string suffix = chordSuffix(stack);
                        bool listed = false;
                        for (const auto& n : named) {
                            if (n.stack.third == stack.third && n.stack.fifth == stack.fifth &&
                                n.stack.seventh == stack.seventh) {
                                EXPECT_EQ(suffix, n.suffix);
                                listed = true;
                            }
                        }
                        if (!listed) {
                            // Named by the nearest kind, its differing notes written out.
                            EXPECT_TRUE(suffix.find('b') != std::string::npos ||
                                        suffix.find('#') != std::string::npos)
                                << suffix << " for " << stack.third << ' ' << stack.fifth << ' '
                                << stack.seventh;
                        }
                        // The numeral's case says the third: upper for a major one.
                        const std::string numeral = chordNumeral(c.degree, stack);
                        const bool upper = numeral[0] == 'I' || numeral[0] == 'V';
                        if (stack.third == 3 || stack.third == 4) {
                            EXPECT_EQ(upper, stack.third == 4) << numeral;
                        }
                    }
                }
            }
        }
    }
    EXPECT_GE(scales, 20);
}

TEST(ScaleChords, AScaleOfAnotherSizeHasNone) {
    for (const char* caption : {"Pentatoniczna moll", "Blues", "Whole Tone", "Chromatyczna"}) {
        EXPECT_FALSE(scaleChords(scaleItem(*scaleItemByCaption(caption)).pattern, key("C")))
            << caption;
    }
}

} // namespace
} // namespace tonvera
