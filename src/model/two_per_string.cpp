/*
 * Places the scale's notes in rising order, two to a string, starting from the chosen degree on
 * the lowest string. The whole box is shifted by octaves until it clears the lower fret bound,
 * then accepted or refused by its upper one.
 */
#include "two_per_string.h"

#include "three_per_string.h"

#include <algorithm>
#include <cassert>

namespace tonvera {

std::optional<TwoPerString> twoNotesPerString(ScaleSteps scale, NoteIndex key, int degree,
                                              std::span<const NoteIndex> openLowToHigh,
                                              int lowestFret, int highestFret) {
    assert(noteCount(scale) == kFiveNoteScale);
    assert(degree >= 1 && degree <= kFiveNoteScale);
    assert(!openLowToHigh.empty() && openLowToHigh.size() <= kMaxTuningStrings);

    std::array<int, kFiveNoteScale> above{}; // semitones of each degree above the key
    for (int semitone = 0, d = 0; semitone < kNoteCount; ++semitone) {
        if ((scale >> semitone) & 1u) {
            above[static_cast<std::size_t>(d++)] = semitone;
        }
    }
    const auto stepOf = [&](int j) { // the j-th note of the box above its first
        const int d = degree - 1 + j;
        return above[static_cast<std::size_t>(d % kFiveNoteScale)] +
               kNoteCount * (d / kFiveNoteScale) - above[static_cast<std::size_t>(degree - 1)];
    };
    std::array<int, kMaxTuningStrings> openPitch{}; // semitones above the lowest open string
    for (std::size_t s = 1; s < openLowToHigh.size(); ++s) {
        // E to A gives (0 - 7 + 12) % 12 = 5; two equal neighbours give 0, which is taken as an
        // octave.
        const int up = (openLowToHigh[s] - openLowToHigh[s - 1] + kNoteCount) % kNoteCount;
        openPitch[s] = openPitch[s - 1] + (up == 0 ? kNoteCount : up);
    }

    TwoPerString box;
    box.strings = static_cast<int>(openLowToHigh.size());
    const NoteIndex start = (key + above[static_cast<std::size_t>(degree - 1)]) % kNoteCount;
    for (int first = (start - openLowToHigh[0] + kNoteCount) % kNoteCount; first <= highestFret;
         first += kNoteCount) {
        for (int s = 0, j = 0; s < box.strings; ++s) {
            for (int& fret : box.frets[static_cast<std::size_t>(s)]) {
                // For steps 0 3 5 7 10 in A on a low E string, first is 5: that string gets 5 and
                // 8, the A string 5 and 7.
                fret = first + stepOf(j++) - openPitch[static_cast<std::size_t>(s)];
            }
        }
        // A negative bound counts as fret 0. With a bound of 7, a box whose lowest fret is 5 is
        // passed over and tried again 12 frets higher.
        if (box.lowestFret() >= std::max(lowestFret, 0)) {
            if (box.highestFret() > highestFret) {
                return std::nullopt;
            }
            return box;
        }
    }
    return std::nullopt;
}

} // namespace tonvera
