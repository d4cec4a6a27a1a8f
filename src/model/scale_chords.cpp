/*
 * Names chords stacked in thirds and builds the seven chords of a seven-note scale. scaleChords
 * spells the scale, takes every second note from each degree and measures the semitones above that
 * chord's root. chordSuffix and chordNumeral turn such a stack into text: they find the nearest
 * kind in a table and append whatever still differs. A seventh of 0 marks a plain triad and
 * selects the table.
 */
#include "scale_chords.h"

#include "interval_spelling.h"
#include "three_per_string.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <string_view>

namespace tonvera {

namespace {

/// The kinds books name, in the order a tie between two equally near goes.
struct NamedStack {
    // Semitones above the chord's root, with a seventh of 0 in the triad table.
    ChordStack stack;
    std::string_view suffix;
    std::string_view numeral; ///< after the numeral, whose case `upper` gives
    // True exactly for the kinds with a major third, which take a capital numeral.
    bool upper;
};

inline constexpr std::array<NamedStack, 4> kTriads = {{
    {{4, 7, 0}, "", "", true},
    {{3, 7, 0}, "m", "", false},
    {{3, 6, 0}, "°", "°", false},
    {{4, 8, 0}, "+", "+", true},
}};

inline constexpr std::array<NamedStack, 7> kSevenths = {{
    {{4, 7, 11}, "maj7", "maj7", true},
    {{4, 7, 10}, "7", "7", true},
    {{3, 7, 10}, "m7", "7", false},
    {{3, 7, 11}, "m(maj7)", "(maj7)", false},
    {{3, 6, 10}, "ø7", "ø7", false},
    {{3, 6, 9}, "°7", "°7", false},
    {{4, 8, 11}, "+maj7", "+maj7", true},
}};

// Books write a diminished seventh over a major or minor triad as the sixth it sounds.
inline constexpr int kSixth = 9;

constexpr std::array<std::string_view, 7> kNumerals = {"I", "II", "III", "IV", "V", "VI", "VII"};

// Compare triads with triads only: the 0 that stands for no seventh would otherwise count as a
// real distance.
int distance(ChordStack a, ChordStack b) {
    return std::abs(a.third - b.third) + std::abs(a.fifth - b.fifth) +
           std::abs(a.seventh - b.seventh);
}

/// "b", "#", "bb", "##" for an interval `by` semitones off its natural size.
std::string accidentals(int by) {
    return std::string(static_cast<std::size_t>(std::abs(by)), by < 0 ? 'b' : '#');
}

/// The differing notes of `stack` from `named`, as books write them: "b5", "#5", "b3".
std::string alterations(ChordStack stack, ChordStack named) {
    std::string text;
    // Each measured from the interval's own natural size: a major third, a perfect fifth, a
    // major seventh.
    if (stack.third != named.third) {
        // The size is absolute, not relative to the named kind: a minor third gives "b3", and a
        // natural size adds no sign.
        text += accidentals(stack.third - 4) + "3";
    }
    if (stack.fifth != named.fifth) {
        text += accidentals(stack.fifth - 7) + "5";
    }
    if (stack.seventh != named.seventh) {
        text += accidentals(stack.seventh - 11) + "7";
    }
    return text;
}

template <std::size_t N>
const NamedStack& nearest(const std::array<NamedStack, N>& named, ChordStack stack) {
    // min_element keeps the first of equals, so table order decides ties. The triad 4, 6 is one
    // semitone from both major and diminished; major stands first, and the chord is written
    // "(b5)". The result refers into the table passed in, which must outlive it.
    return *std::min_element(named.begin(), named.end(),
                             [stack](const NamedStack& a, const NamedStack& b) {
                                 return distance(a.stack, stack) < distance(b.stack, stack);
                             });
}

// Must be asked before nearest(): the stack 4, 7, 9 would otherwise come out as "7bb7" instead of
// "6". The perfect fifth is required so that 3, 6, 9 stays a diminished seventh.
bool isSixth(ChordStack stack) {
    return stack.seventh == kSixth && stack.fifth == 7 && (stack.third == 3 || stack.third == 4);
}

std::string numeralIn(int degree, bool upper) {
    std::string numeral(kNumerals[static_cast<std::size_t>(degree - 1)]);
    if (!upper) {
        // The shift relies on the numerals being plain capital letters; `degree` must be 1 to 7.
        std::transform(numeral.begin(), numeral.end(), numeral.begin(),
                       [](char c) { return static_cast<char>(c - 'A' + 'a'); });
    }
    return numeral;
}

} // namespace

std::string chordSuffix(ChordStack stack) {
    if (stack.seventh == 0) {
        const NamedStack& named = nearest(kTriads, stack);
        const std::string altered = alterations(stack, named.stack);
        // The brackets keep an alteration apart from a root name written before it, where a bare
        // "b5" after C would read as C flat.
        return std::string(named.suffix) + (altered.empty() ? "" : "(" + altered + ")");
    }
    if (isSixth(stack)) {
        return stack.third == 3 ? "m6" : "6";
    }
    const NamedStack& named = nearest(kSevenths, stack);
    // No brackets here, as the suffix already separates root and alteration: 4, 6, 10 gives "7b5".
    return std::string(named.suffix) + alterations(stack, named.stack);
}

// Case carries the third, so the minor seventh kind needs no "m": on degree 2 the stack 3, 7, 10
// is "ii7", while 4, 7, 10 on degree 5 is "V7".
std::string chordNumeral(int degree, ChordStack stack) {
    if (stack.seventh == 0) {
        const NamedStack& named = nearest(kTriads, stack);
        const std::string altered = alterations(stack, named.stack);
        return numeralIn(degree, named.upper) + std::string(named.numeral) +
               (altered.empty() ? "" : "(" + altered + ")");
    }
    if (isSixth(stack)) {
        return numeralIn(degree, stack.third == 4) + "6";
    }
    const NamedStack& named = nearest(kSevenths, stack);
    return numeralIn(degree, named.upper) + std::string(named.numeral) +
           alterations(stack, named.stack);
}

std::optional<std::array<ScaleChord, 7>> scaleChords(ScaleSteps pattern, SpelledNote key) {
    if (noteCount(pattern) != kSevenNoteScale) {
        return std::nullopt;
    }
    const ScaleFormula formula = scaleFormula(pattern);
    // This may be another letter than `key` but has the same pitch, so the intervals below do not
    // change.
    const SpelledNote root = spellingKey(key, formula);
    // The scale's notes by degree: a seven-note formula names each degree once.
    std::array<SpelledNote, kSevenNoteScale> notes{};
    for (int semitone = 0; semitone < kNoteCount; ++semitone) {
        if (const auto& interval = formula[static_cast<std::size_t>(semitone)]) {
            notes[static_cast<std::size_t>(interval->degree - 1)] =
                noteAbove(root, *interval, semitone);
        }
    }
    const auto above = [](SpelledNote from, SpelledNote to) {
        // Adding kNoteCount keeps the difference from going negative when the upper note has the
        // smaller index: G to B is 2 - 10 + 12 = 4.
        return (pitchOf(to) - pitchOf(from) + kNoteCount) % kNoteCount;
    };
    std::array<ScaleChord, 7> chords{};
    for (int d = 0; d < kSevenNoteScale; ++d) {
        ScaleChord& chord = chords[static_cast<std::size_t>(d)];
        chord.degree = d + 1;
        for (int tone = 0; tone < 4; ++tone) {
            // Every second degree, wrapping past the seventh: in C major, d = 4 takes indexes 4,
            // 6, 1 and 3, which are G, B, D and F.
            chord.notes[static_cast<std::size_t>(tone)] =
                notes[static_cast<std::size_t>((d + 2 * tone) % kSevenNoteScale)];
        }
        const SpelledNote& r = chord.notes[0];
        chord.triad = {above(r, chord.notes[1]), above(r, chord.notes[2]), 0};
        // The seventh is a different scale note from the root, so it is never 0 and cannot be
        // mistaken for a triad.
        chord.seventhChord = {chord.triad.third, chord.triad.fifth, above(r, chord.notes[3])};
    }
    return chords;
}

} // namespace tonvera
