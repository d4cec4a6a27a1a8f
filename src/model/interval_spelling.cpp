#include "interval_spelling.h"

#include <bit>
#include <cstdlib>
#include <tuple>

namespace tonvera {

namespace {

constexpr bool has(ScaleSteps pattern, int semitone) { return ((pattern >> semitone) & 1u) != 0; }

constexpr SpelledInterval relativeToMajor(int degree, int semitones) {
    return {degree, semitones - kMajorDegrees[static_cast<std::size_t>(degree - 1)]};
}

// The rule for every scale that has not seven notes (pentatonics, blues, triads, whole tone,
// the diminished scales, chromatic ...). The naturals are the major scale's degrees; b2 and b7
// are always flats. Three semitones depend on their neighbours, as chord symbols name them:
//  - 3 is b3, but #2 when the scale has the major third and no 2 (the half-whole diminished
//    scale: 1 b2 #2 3);
//  - 6 is #4, but b5 when the scale has a perfect fourth and no major third (the blue note:
//    1 b3 4 b5 5), so that a 4 and a #4 never stand side by side there;
//  - 8 is b6, but #5 when the scale has no perfect fifth (whole tone: 1 2 3 #4 #5 b7).
SpelledInterval otherSizeName(ScaleSteps pattern, int semitones) {
    switch (semitones) {
    case 1:
        return {2, -1};
    case 3:
        return has(pattern, 4) && !has(pattern, 2) ? SpelledInterval{2, 1} : SpelledInterval{3, -1};
    case 6:
        return has(pattern, 5) && !has(pattern, 4) ? SpelledInterval{5, -1} : SpelledInterval{4, 1};
    case 8:
        return has(pattern, 7) ? SpelledInterval{6, -1} : SpelledInterval{5, 1};
    case 10:
        return {7, -1};
    default:
        for (int degree = 1; degree <= kLetterCount; ++degree) {
            if (kMajorDegrees[static_cast<std::size_t>(degree - 1)] == semitones) {
                return {degree, 0};
            }
        }
        return {1, semitones}; // unreachable: every other semitone is a major degree
    }
}

SpelledNote plainSpelling(NoteIndex pitch, bool flats) {
    if (!flats) {
        return sharpSpelling(pitch);
    }
    const SpelledNote sharp = sharpSpelling(pitch);
    if (sharp.alteration == 0) {
        return sharp;
    }
    return {(sharp.letter + 1) % kLetterCount, -1};
}

/// How many accidentals the notes of `formula` above `root` take, the root's own included, or
/// nothing when a note's letter would need more than a double accidental.
std::optional<int> accidentalsAbove(SpelledNote root, const ScaleFormula& formula) {
    int accidentals = 0;
    for (int s = 0; s < kNoteCount; ++s) {
        const auto& interval = formula[static_cast<std::size_t>(s)];
        if (!interval) {
            continue;
        }
        const auto note = spelledAbove(root, interval->degree - 1, s);
        if (!note) {
            return std::nullopt;
        }
        accidentals += std::abs(note->alteration);
    }
    return accidentals;
}

} // namespace

ScaleFormula scaleFormula(ScaleSteps pattern) {
    ScaleFormula formula{};
    const bool sevenNotes = std::popcount(pattern) == kLetterCount;
    // A seven-note scale names its k-th note as degree k, whatever its distance.
    int degree = 0;
    for (int s = 0; s < kNoteCount; ++s) {
        if (!has(pattern, s)) {
            continue;
        }
        ++degree;
        formula[static_cast<std::size_t>(s)] =
            sevenNotes ? relativeToMajor(degree, s) : otherSizeName(pattern, s);
    }
    return formula;
}

std::string intervalName(SpelledInterval interval) {
    std::string name(static_cast<std::size_t>(std::abs(interval.alteration)),
                     interval.alteration < 0 ? 'b' : '#');
    name += static_cast<char>('0' + interval.degree);
    return name;
}

std::string formulaText(const ScaleFormula& formula) {
    std::string text;
    for (const auto& interval : formula) {
        if (interval) {
            if (!text.empty()) {
                text += ' ';
            }
            text += intervalName(*interval);
        }
    }
    return text;
}

SpelledNote noteAbove(SpelledNote root, SpelledInterval interval, int semitones) {
    if (const auto note = spelledAbove(root, interval.degree - 1, semitones)) {
        return *note;
    }
    return plainSpelling((pitchOf(root) + semitones) % kNoteCount, root.alteration < 0);
}

SpelledNote spellingKey(SpelledNote typed, const ScaleFormula& formula) {
    if (accidentalsAbove(typed, formula)) {
        return typed;
    }
    // The key's accidentals, then the scale's; between equals (F# major or Gb major for E##
    // major) a key typed with flats keeps flats and one typed with sharps keeps sharps.
    const auto costOf = [&](SpelledNote key, int accidentals) {
        return std::tuple{std::abs(key.alteration), accidentals,
                          key.alteration * typed.alteration < 0};
    };
    SpelledNote best = typed;
    std::optional<decltype(costOf(typed, 0))> bestCost;
    for (int letter = 0; letter < kLetterCount; ++letter) {
        for (int alteration = -kMaxAlteration; alteration <= kMaxAlteration; ++alteration) {
            const SpelledNote key{letter, alteration};
            if (pitchOf(key) != pitchOf(typed)) {
                continue;
            }
            const auto accidentals = accidentalsAbove(key, formula);
            if (!accidentals) {
                continue;
            }
            const auto cost = costOf(key, *accidentals);
            if (!bestCost || cost < *bestCost) {
                best = key;
                bestCost = cost;
            }
        }
    }
    return best;
}

} // namespace tonvera
