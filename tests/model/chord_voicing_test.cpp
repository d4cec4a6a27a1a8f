// Chord symbols read as guitar books write them, and chords voiced on the neck as chord books
// voice them: a handful of boxes from any chord book, and the rules every voicing keeps, over
// every chord of every seven-note scale in every key and every shape.

#include "model/catalogue.h"
#include "model/chord_symbol.h"
#include "model/chord_voicing.h"
#include "model/fingers.h"
#include "model/interval_spelling.h"
#include "model/scale_chords.h"
#include "model/three_per_string.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <vector>

namespace tonvera {
namespace {

// Reads a symbol the test relies on. Googletest's ASSERT macros cannot be used in a function that
// returns a value, so an unreadable symbol is recorded as a failure and a default chord is
// returned for the test to go on with.
ChordSymbol symbol(std::string_view text, NoteNaming naming = NoteNaming::English) {
    const auto chord = parseChordSymbol(text, naming);
    EXPECT_TRUE(chord.has_value()) << text;
    return chord.value_or(ChordSymbol{});
}

// Checks that the chord's tones can be spelled before asking for its sound; a failure is recorded
// but does not stop the caller.
ChordSound soundOf(ChordSymbol chord) {
    EXPECT_TRUE(chordTones(chord).has_value());
    return chordSound(chord);
}

/// "x32010" from the lowest string, frets over 9 in parentheses.
std::string tab(const ChordVoicing& v) {
    std::string text;
    for (int s = 0; s < v.strings; ++s) {
        const int fret = v.frets[static_cast<std::size_t>(s)];
        // The parentheses keep frets of two digits apart from their neighbours: 8, 10, 10, 9, 8, 8
        // reads "8(10)(10)988".
        text += fret == kMutedString ? "x"
                : fret > 9           ? "(" + std::to_string(fret) + ")"
                                     : std::to_string(fret);
    }
    return text;
}

// One character for each string from the lowest, with "-" where no finger presses, whether the
// string is open or muted. The C box x32010 gives "-32-1-".
std::string fingerText(const ChordVoicing& v) {
    std::string text;
    for (int s = 0; s < v.strings; ++s) {
        const int fret = v.frets[static_cast<std::size_t>(s)];
        text += fret <= 0 ? "-" : std::to_string(v.fingers[static_cast<std::size_t>(s)]);
    }
    return text;
}

// Each row is read in its own naming and written back in English, so different ways of typing one
// chord meet in a single spelling, as "CM7" and "Cmaj7" do.
TEST(ChordSymbol, SymbolsAreReadAsBooksAndBothNamingsWriteThem) {
    const struct {
        std::string_view typed;
        NoteNaming naming;
        std::string_view english; ///< read back as chordSymbolName writes it; empty: refused
    } cases[] = {
        {"C", NoteNaming::English, "C"},
        {"Dm7", NoteNaming::English, "Dm7"},
        {"Bb7", NoteNaming::English, "Bb7"},
        {"B7", NoteNaming::English, "B7"},
        {"B7", NoteNaming::Polish, "Bb7"}, // B is B flat in Polish names
        {"Hm", NoteNaming::English, "Bm"}, // names only Polish has are read either way
        {"Hm", NoteNaming::Polish, "Bm"},
        {"Fis7", NoteNaming::English, "F#7"},
        {"Es", NoteNaming::English, "Eb"},
        {"As", NoteNaming::English, "Ab"},
        {"Eb", NoteNaming::Polish, "Eb"},
        {"Bm", NoteNaming::English, "Bm"},
        {"F#m7b5", NoteNaming::English, "F#ø7"},
        {"Bø7", NoteNaming::English, "Bø7"},
        {"Cdim", NoteNaming::English, "C°"},
        {"Cdim7", NoteNaming::English, "C°7"},
        {"C°7", NoteNaming::English, "C°7"},
        {"Caug", NoteNaming::English, "C+"},
        {"C+maj7", NoteNaming::English, "C+maj7"},
        {"CM7", NoteNaming::English, "Cmaj7"},
        {"Cm(maj7)", NoteNaming::English, "Cm(maj7)"},
        {"CmM7", NoteNaming::English, "Cm(maj7)"},
        {"C7b5", NoteNaming::English, "C7b5"},
        {"C7#5", NoteNaming::English, "C7#5"},
        {"Am6", NoteNaming::English, "Am6"},
        {"gb", NoteNaming::English, "Gb"}, // a root's case carries nothing
        {"Cm7", NoteNaming::English, "Cm7"},
        {"CM7", NoteNaming::English, "Cmaj7"}, // but a kind's does: M7 is not m7
        {"", NoteNaming::English, ""},
        {"X7", NoteNaming::English, ""},
        {"C9", NoteNaming::English, ""},
        {"Csus4", NoteNaming::English, ""},
        {"Dm7 ", NoteNaming::English, ""},
        {"Bes", NoteNaming::English, ""}, // B in English is not read as Polish
    };
    for (const auto& c : cases) {
        const auto chord = parseChordSymbol(c.typed, c.naming);
        SCOPED_TRACE(std::string(c.typed));
        if (c.english.empty()) {
            EXPECT_FALSE(chord.has_value());
            continue;
        }
        ASSERT_TRUE(chord.has_value());
        // Always written in English, whatever naming it was read in, which shows that a Polish
        // "B7" was taken as B flat.
        EXPECT_EQ(chordSymbolName(*chord, NoteNaming::English), c.english);
    }
    // The other direction, where the Polish names differ: B flat is written B, B is written H, and
    // a sharp becomes "is".
    EXPECT_EQ(chordSymbolName(symbol("Bb7"), NoteNaming::Polish), "B7");
    EXPECT_EQ(chordSymbolName(symbol("Bm"), NoteNaming::Polish), "Hm");
    EXPECT_EQ(chordSymbolName(symbol("F#"), NoteNaming::Polish), "Fis");
}

// Spelling matters here and not only pitch. The third of Fb minor has to be a kind of A, since A
// is the letter a third above F, so it is Abb although it sounds as G.
TEST(ChordSymbol, TonesAreALetterAThirdApart) {
    const struct {
        std::string_view chord;
        std::string_view tones;
    } cases[] = {
        {"Dm7", "D F A C"},      {"Bø7", "B D F A"}, {"G#°7", "G# B D F"}, {"Cb", "Cb Eb Gb"},
        {"Ebm7", "Eb Gb Bb Db"}, {"C+", "C E G#"},   {"Fbm", "Fb Abb Cb"}, {"C7b5", "C E Gb Bb"},
    };
    for (const auto& c : cases) {
        const auto tones = chordTones(symbol(c.chord));
        // The tones are read right below, so a chord that cannot be spelled has to end the test
        // here.
        ASSERT_TRUE(tones.has_value()) << c.chord;
        std::string text;
        for (const SpelledNote& n : *tones) {
            text += (text.empty() ? "" : " ") + noteName(n, NoteNaming::English);
        }
        EXPECT_EQ(text, c.tones) << c.chord;
    }
    EXPECT_FALSE(chordTones(symbol("Cb°7")).has_value()); // its seventh would be B triple flat
}

// Every chord every seven-note scale holds, in every key, reads back from its own name in both
// namings, so whatever --chords prints can be typed after --chord-box.
TEST(ChordSymbol, EveryChordOfEveryScaleReadsBackFromItsName) {
    for (const ScaleEntry& row : kScalesInMenuOrder) {
        for (int letter = 0; letter < kLetterCount; ++letter) {
            // Flat, natural and sharp forms of the letter, so keys that sound alike, such as F#
            // and Gb, are both tried under their own names.
            for (int alteration = -1; alteration <= 1; ++alteration) {
                const auto chords = scaleChords(row.pattern, {letter, alteration});
                if (!chords) {
                    // Leaves only the loop over alterations; the next letter asks for the scale's
                    // chords again.
                    break;
                }
                for (const ScaleChord& c : *chords) {
                    for (const ChordStack stack : {c.triad, c.seventhChord}) {
                        for (const NoteNaming naming : {NoteNaming::English, NoteNaming::Polish}) {
                            const ChordSymbol chord{c.notes[0], stack};
                            const std::string name = chordSymbolName(chord, naming);
                            // A name that cannot be read gives an empty optional, which is unequal
                            // to the chord, so refusals fail here as well as misreadings.
                            EXPECT_EQ(parseChordSymbol(name, naming), chord) << name;
                        }
                    }
                }
            }
        }
    }
}

// Each row narrows the search by a shape, by a range of frets or not at all, and expects one exact
// box: its frets, its fingers and its barre. The search must therefore prefer the book's box among
// all those that would fit.
TEST(ChordVoicing, BoxesAsChordBooksDrawThem) {
    const struct {
        std::string_view chord;
        // Picks the area of the neck from the shape and the chord's root; without it the row is
        // not tied to a shape.
        std::optional<ChordShape> shape;
        // The lowest and highest fret allowed, for a box sought at a place on the neck instead of
        // by shape.
        std::optional<std::pair<int, int>> frets;
        std::string_view tab, fingers;
        // The fret, then the lowest and highest string it covers, strings counted from 0 at the
        // lowest. For F, 133211, the barre is on fret 1 from string 0 to 5.
        std::optional<Barre> barre;
    } cases[] = {
        {"C", std::nullopt, std::nullopt, "x32010", "-32-1-", std::nullopt},
        {"Bb", ChordShape::A, std::nullopt, "x13331", "-12341", Barre{1, 1, 5}},
        {"F", ChordShape::E, std::nullopt, "133211", "134211", Barre{1, 0, 5}},
        {"Dm7", std::nullopt, std::pair{5, 8}, "x57565", "-13121", Barre{5, 1, 5}},
        // The open chords, lowest on the neck.
        {"G", std::nullopt, std::nullopt, "320003", "21---3", std::nullopt},
        {"D", std::nullopt, std::nullopt, "xx0232", "---132", std::nullopt},
        {"A", std::nullopt, std::nullopt, "x02220", "--123-", std::nullopt},
        {"E", std::nullopt, std::nullopt, "022100", "-231--", std::nullopt},
        {"Am", std::nullopt, std::nullopt, "x02210", "--231-", std::nullopt},
        {"Em", std::nullopt, std::nullopt, "022000", "-12---", std::nullopt},
        {"Dm", std::nullopt, std::nullopt, "xx0231", "---231", std::nullopt},
        {"B7", std::nullopt, std::nullopt, "x21202", "-213-4", std::nullopt},
        {"Cmaj7", std::nullopt, std::nullopt, "x32000", "-32---", std::nullopt},
        // The five shapes of C and of A moved up the neck.
        {"C", ChordShape::A, std::nullopt, "x35553", "-12341", Barre{3, 1, 5}},
        {"C", ChordShape::E, std::nullopt, "8(10)(10)988", "134211", Barre{8, 0, 5}},
        {"A", ChordShape::C, std::nullopt, "x(12)(11)9(10)9", "-43121", Barre{9, 3, 5}},
        {"D", ChordShape::C, std::nullopt, "x54232", "-43121", Barre{2, 3, 5}},
        {"G", ChordShape::G, std::nullopt, "320003", "21---3", std::nullopt},
        {"D", ChordShape::D, std::nullopt, "xx0232", "---132", std::nullopt},
        {"Am", ChordShape::E, std::nullopt, "577555", "134111", Barre{5, 0, 5}},
        {"Bbm", ChordShape::A, std::nullopt, "x13321", "-13421", Barre{1, 1, 5}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.chord));
        const ChordSymbol chord = symbol(c.chord);
        // Left as it is when a row names neither shape nor frets, which means the whole neck.
        VoicingArea area;
        if (c.shape) {
            area = shapeArea(*c.shape, pitchOf(chord.root));
        }
        if (c.frets) {
            // The empty last member leaves the root free to lie on any string.
            area = {c.frets->first, c.frets->second, std::nullopt};
        }
        const auto voicing = findVoicing(soundOf(chord), standardTuning(), area);
        // The box is read below, so the first chord without one ends the test.
        ASSERT_TRUE(voicing.has_value());
        EXPECT_EQ(tab(*voicing), c.tab);
        EXPECT_EQ(fingerText(*voicing), c.fingers);
        EXPECT_EQ(voicing->barre, c.barre);
    }
}

// Covers a search that has to come back empty, and a tuning whose lowest string changes the
// expected box.
TEST(ChordVoicing, OtherTuningsAndWindowsThatHoldNone) {
    // Nowhere in frets 13..16 does C major sound with its root lowest on strings side by side.
    EXPECT_FALSE(findVoicing(soundOf(symbol("C")), standardTuning(), {13, 16, {}}).has_value());
    // Drop D rings its low D under the open D chord.
    Tuning dropD = standardTuning();
    // Notes count up from A = 0, so D is 5; the string is E, 7, in standard tuning.
    dropD.lowToHigh[0] = 5;
    const auto d = findVoicing(soundOf(symbol("D")), dropD, {});
    ASSERT_TRUE(d.has_value());
    // With the lowest string at D, both it and the open A string below the usual xx0232 can sound:
    // D A D A D F#, the root still lowest.
    EXPECT_EQ(tab(*d), "000232");
}

/// Every rule a voicing keeps, checked apart from the search that found it.
void expectPlayable(const ChordVoicing& v, const ChordSound& sound, const Tuning& tuning,
                    const VoicingArea& area) {
    // An ASSERT here returns from this function only, and the calling test goes on. The loops
    // below index by string, so the count has to agree with the tuning first.
    ASSERT_EQ(v.strings, tuning.count);
    // Note indexes wrap at twelve and cannot tell which string sounds lower. These heights of the
    // open strings can, once the fret is added.
    const auto above = openAboveLowest(tuning);
    std::vector<int> sounding;
    std::array<bool, kNoteCount> heard{};
    // Higher than a pitch on the neck can be, so the first sounding string replaces it.
    int lowestPitch = 1000;
    NoteIndex lowestNote = -1;
    int lowFret = 1000;
    int highFret = 0;
    for (int s = 0; s < v.strings; ++s) {
        const auto at = static_cast<std::size_t>(s);
        const int fret = v.frets[at];
        if (fret == kMutedString) {
            EXPECT_EQ(v.fingers[at], 0);
            // A muted string takes no finger and counts in none of the checks that follow.
            continue;
        }
        sounding.push_back(s);
        // The open string's note plus the fret, wrapped at the octave: the low E, 7, at fret 8
        // gives 15 % 12 = 3, which is C.
        const NoteIndex note = (tuning.lowToHigh[at] + fret) % kNoteCount;
        EXPECT_TRUE(forNote(sound.tones, note)) << "string " << s << " sounds no chord tone";
        forNote(heard, note) = true;
        if (above[at] + fret < lowestPitch) {
            lowestPitch = above[at] + fret;
            lowestNote = note;
        }
        // Open strings leave before the lowest and highest frets are updated, so the span further
        // down is measured between pressed frets only.
        if (fret == 0) {
            EXPECT_EQ(area.lowestFret, 0) << "an open string in a window above the nut";
            EXPECT_EQ(v.fingers[at], 0);
            continue;
        }
        EXPECT_GE(fret, area.lowestFret);
        EXPECT_LE(fret, area.highestFret);
        lowFret = std::min(lowFret, fret);
        highFret = std::max(highFret, fret);
        EXPECT_GE(v.fingers[at], 1);
        EXPECT_LE(v.fingers[at], kFingers);
    }
    // The first and last sounding strings are read below, so there has to be at least one.
    ASSERT_FALSE(sounding.empty());
    std::set<int> pitches;
    for (int s : sounding) {
        // The insertion reports false when the pitch is there already. In standard tuning, fret 5
        // on the lowest string and the open string next to it would be such a pair.
        EXPECT_TRUE(
            pitches
                .insert(above[static_cast<std::size_t>(s)] + v.frets[static_cast<std::size_t>(s)])
                .second)
            << "string " << s << " doubles another in unison";
    }
    // Strings without a gap number as many as the distance between the outer ones plus one: x32010
    // sounds strings 1 to 5, and 5 - 1 + 1 = 5.
    EXPECT_EQ(sounding.back() - sounding.front() + 1, static_cast<int>(sounding.size()))
        << "a silent string between sounding ones cannot be strummed";
    EXPECT_EQ(lowestNote, sound.root) << "the lowest note is not the root";
    // Set only when the area ties the root to a string, which then has to be the lowest one
    // sounding.
    if (area.rootString) {
        EXPECT_EQ(sounding.front(), *area.rootString);
    }
    for (NoteIndex n = 0; n < kNoteCount; ++n) {
        // Needed tones must be heard, while a tone that is allowed but not needed may be left out.
        // The condition reads: if needed, then heard.
        EXPECT_TRUE(!forNote(sound.needed, n) || forNote(heard, n)) << "tone " << n << " missing";
    }
    // Nothing is pressed, so there is no span and no fingering to check, and the lowest fret still
    // holds its starting value of 1000.
    if (highFret == 0) {
        return;
    }
    // Measured from the lowest to the highest pressed fret: in x(12)(11)9(10)9 that is 12 - 9 = 3.
    EXPECT_LT(highFret - lowFret, kChordSpanFrets);
    const bool open = std::any_of(sounding.begin(), sounding.end(),
                                  [&](int s) { return v.frets[static_cast<std::size_t>(s)] == 0; });
    // A hand far up the neck does not go with open strings, so a box with one has to stay near the
    // nut.
    EXPECT_TRUE(!open || highFret <= kNutBoxLastFret);
    // A finger presses one fret; only the first, as a barre, presses it on several strings, and
    // every string under the barre is pressed at or above it. Fingers rise with the frets.
    std::map<int, std::set<int>> fretsOfFinger;
    // Counts strings, while the sets above hold different frets. A barre is one fret on several
    // strings, and only the two together tell it from a finger used twice.
    std::map<int, int> stringsOfFinger;
    for (int a : sounding) {
        for (int b : sounding) {
            const int fa = v.frets[static_cast<std::size_t>(a)];
            const int fb = v.frets[static_cast<std::size_t>(b)];
            // The loops meet each pair in both orders, so testing only the higher second fret is
            // enough. Strings on the same fret are not compared, since either finger may come
            // first there.
            if (fa > 0 && fb > fa) {
                EXPECT_LT(v.fingers[static_cast<std::size_t>(a)],
                          v.fingers[static_cast<std::size_t>(b)]);
            }
        }
        // Outside the inner loop, so that each string is counted once.
        if (v.frets[static_cast<std::size_t>(a)] > 0) {
            const int finger = v.fingers[static_cast<std::size_t>(a)];
            fretsOfFinger[finger].insert(v.frets[static_cast<std::size_t>(a)]);
            ++stringsOfFinger[finger];
        }
    }
    for (const auto& [finger, frets] : fretsOfFinger) {
        EXPECT_EQ(frets.size(), 1u) << "finger " << finger << " on two frets";
        // Two strings under one finger are allowed for the first finger alone, and only if the
        // voicing reports a barre.
        if (stringsOfFinger[finger] > 1) {
            EXPECT_EQ(finger, 1);
            ASSERT_TRUE(v.barre.has_value()) << "finger " << finger << " on two strings";
        }
    }
    // The barre lies on the lowest pressed fret and covers at least two strings. An open string
    // beneath it would be at fret 0, under the barre's fret, and fails the check: the barre would
    // press it.
    if (v.barre) {
        EXPECT_EQ(v.barre->fret, lowFret);
        EXPECT_LT(v.barre->lowString, v.barre->highString);
        for (int s = v.barre->lowString; s <= v.barre->highString; ++s) {
            EXPECT_GE(v.frets[static_cast<std::size_t>(s)], v.barre->fret);
        }
    }
}

// Fills the front of the tuning's array and sets the count to match, so the list must not be
// longer than the array. The longest one used here has seven strings.
Tuning tuningOf(std::initializer_list<NoteIndex> lowToHigh) {
    Tuning t;
    std::copy(lowToHigh.begin(), lowToHigh.end(), t.lowToHigh.begin());
    t.count = static_cast<int>(lowToHigh.size());
    return t;
}

/// Drop D, DADGAD, open G, a seven-string in B and a four-string bass (NoteIndex: A = 0).
std::vector<Tuning> otherTunings() {
    // Each list runs from the lowest string: 5, 0, 5, 10, 2, 7 is D A D G B E.
    return {tuningOf({5, 0, 5, 10, 2, 7}), tuningOf({5, 0, 5, 10, 0, 5}),
            tuningOf({5, 10, 5, 10, 2, 5}), tuningOf({2, 7, 0, 5, 10, 2, 7}),
            tuningOf({7, 0, 5, 10})};
}

// The intervals are semitones above the root, with 0 for no seventh. A fifth of 7 with a third of
// 4 is major and with 3 minor; C+ with its fifth of 8 and C7 with its seventh are both turned
// down, so they are not tried in the five shapes.
bool isMajorOrMinorTriad(ChordStack stack) {
    return stack.seventh == 0 && stack.fifth == 7 && (stack.third == 3 || stack.third == 4);
}

// Every chord of every seven-note scale in every key: voiced on the whole neck (always found),
// in each shape of a major or a minor triad (always found), and inside the windows a scale box
// uses (when found).
TEST(ChordVoicing, EveryChordOfEverySevenNoteScaleIsPlayableAndRight) {
    // The same chord turns up in many scales and keys. Root pitch and intervals identify it here,
    // so each sound is searched for once, and a root spelled F# or Gb counts as one.
    std::set<std::tuple<int, int, int, int>> seen;
    int voiced = 0;
    for (const ScaleEntry& row : kScalesInMenuOrder) {
        for (int key = 0; key < kNoteCount; ++key) {
            const auto chords = scaleChords(row.pattern, sharpSpelling(key));
            if (!chords) {
                break;
            }
            for (const ScaleChord& c : *chords) {
                for (const ChordStack stack : {c.triad, c.seventhChord}) {
                    const ChordSymbol chord{c.notes[0], stack};
                    if (!seen.insert({pitchOf(chord.root), stack.third, stack.fifth, stack.seventh})
                             .second) {
                        // Already voiced under an earlier scale or key, perhaps with another
                        // spelling of the root.
                        continue;
                    }
                    const std::string name = chordSymbolName(chord, NoteNaming::English);
                    SCOPED_TRACE(name);
                    const ChordSound sound = soundOf(chord);
                    // The flag says whether a voicing must exist in that area. The whole neck
                    // always has to give one.
                    std::vector<std::pair<VoicingArea, bool>> areas = {{VoicingArea{}, true}};
                    if (isMajorOrMinorTriad(stack)) {
                        for (ChordShape shape : {ChordShape::C, ChordShape::A, ChordShape::G,
                                                 ChordShape::E, ChordShape::D}) {
                            // A major or minor triad must be found in all five shapes, whatever
                            // its root.
                            areas.push_back({shapeArea(shape, sound.root), true});
                        }
                    }
                    for (int first : {0, 2, 5, 7, 9, 12}) {
                        // Windows of five frets, such as 5 to 9. A chord may have no playable box
                        // in one, so finding none is no failure, but a box that is found must keep
                        // every rule.
                        areas.push_back({VoicingArea{first, first + 4, {}}, false});
                    }
                    for (const auto& [area, always] : areas) {
                        SCOPED_TRACE(std::to_string(area.lowestFret) + ".." +
                                     std::to_string(area.highestFret));
                        const auto voicing = findVoicing(sound, standardTuning(), area);
                        if (always) {
                            // Ends the whole test at the first chord missing where one is
                            // required; the two traces name the chord and the frets.
                            ASSERT_TRUE(voicing.has_value());
                        }
                        if (voicing) {
                            ++voiced;
                            expectPlayable(*voicing, sound, standardTuning(), area);
                        }
                    }
                    // Other tunings, on the whole neck, where they hold the chord.
                    for (const Tuning& tuning : otherTunings()) {
                        // No voicing is required here, and those found are not added to the count.
                        if (const auto voicing = findVoicing(sound, tuning, {})) {
                            expectPlayable(*voicing, sound, tuning, {});
                        }
                    }
                }
            }
        }
    }
    // Without this the test would pass with nothing checked if no scale gave any chords, since
    // every loop above would simply be left.
    EXPECT_GT(voiced, 0);
}

} // namespace
} // namespace tonvera
