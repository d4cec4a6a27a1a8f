/*
 * Finds each fret as a difference of pitches: the starting fret, plus the note's rise above the
 * pattern's first note, less the string's height above the lowest string. The start moves up by
 * octaves until no fret is negative.
 */
#include "three_per_string.h"

#include <algorithm>
#include <cassert>

namespace tonvera {

bool ThreePerString::holds(int stringFromLow, int fret) const {
    // Rows from `strings` up are not filled by the search, so they are refused before the lookup.
    if (stringFromLow < 0 || stringFromLow >= strings) {
        return false;
    }
    const auto& on = frets[static_cast<std::size_t>(stringFromLow)];
    return std::find(on.begin(), on.end(), fret) != on.end();
}

std::optional<ThreePerString> threeNotesPerString(ScaleSteps scale, NoteIndex key, int degree,
                                                  std::span<const NoteIndex> openLowToHigh,
                                                  int highestFret) {
    assert(noteCount(scale) == kSevenNoteScale);
    assert(degree >= 1 && degree <= kMaxStartDegree);
    assert(!openLowToHigh.empty() && openLowToHigh.size() <= kMaxTuningStrings);

    std::array<int, kSevenNoteScale> above{}; // semitones of each degree above the key
    for (int semitone = 0, d = 0; semitone < kNoteCount; ++semitone) {
        if ((scale >> semitone) & 1u) {
            above[static_cast<std::size_t>(d++)] = semitone;
        }
    }
    // Pitches in semitones above the lowest open string.
    const auto stepOf = [&](int j) { // the j-th note of the pattern, the first being 0
        // The major mode from degree 2 at j = 6 gives d = 7: the index wraps to 0 and an octave is
        // added, 0 + 12 - 2 = 10.
        const int d = degree - 1 + j;
        return above[static_cast<std::size_t>(d % kSevenNoteScale)] +
               kNoteCount * (d / kSevenNoteScale) - above[static_cast<std::size_t>(degree - 1)];
    };
    ThreePerString pattern;
    pattern.strings = static_cast<int>(openLowToHigh.size());
    pattern.openAboveLowest = openAboveLowest(openLowToHigh);
    const auto& openPitch = pattern.openAboveLowest;

    const NoteIndex start = (key + above[static_cast<std::size_t>(degree - 1)]) % kNoteCount;
    for (int first = (start - openLowToHigh[0] + kNoteCount) % kNoteCount; first <= highestFret;
         first += kNoteCount) {
        for (int s = 0, j = 0; s < pattern.strings; ++s) {
            for (int& fret : pattern.frets[static_cast<std::size_t>(s)]) {
                // j runs on across strings. G major from fret 3 of a low E string puts j = 3 on
                // the A string at 3 + 5 - 5 = 3.
                fret = first + stepOf(j++) - openPitch[static_cast<std::size_t>(s)];
            }
        }
        if (pattern.lowestFret() >= 0) {
            // Another octave would only raise the highest fret, so the search ends here.
            if (pattern.highestFret() > highestFret) {
                return std::nullopt;
            }
            return pattern;
        }
    }
    return std::nullopt;
}

} // namespace tonvera
