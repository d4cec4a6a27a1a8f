/*
 * Builds runs of MIDI note numbers that climb through a scale or a fingering and come back down. A
 * tuning gives note names without octaves, so lowestOpenStringPitch picks a sounding pitch that
 * can serve as the starting point of either run. Pitch arithmetic passes through pitchClass first,
 * because NoteIndex counts from A while MIDI classes count from C.
 */
#include "note_sequence.h"

#include <array>

namespace tonvera {

namespace {

/// A is MIDI pitch class 9 (A4 = 69); NoteIndex counts from A.
constexpr int kPitchClassOfA = 9;

int pitchClass(NoteIndex note) { return (note + kPitchClassOfA) % kNoteCount; }

int semitonesUp(int fromPitchClass, int toPitchClass) {
    return ((toPitchClass - fromPitchClass) % kNoteCount + kNoteCount) % kNoteCount;
}

/// The lowest open string of the usual instrument with 4, 5, 6, 7 and 8 strings.
constexpr std::array<int, 5> kUsualLowestString = {28, 23, kStandardLowString, 35, 30};
constexpr int kFewestStrings = 4;

} // namespace

int pitchAtOrAbove(NoteIndex note, int octaveBase) {
    return octaveBase + semitonesUp(octaveBase % kNoteCount, pitchClass(note));
}

int lowestOpenStringPitch(NoteIndex open, int stringCount) {
    // A count outside 4 to 8 makes at() throw instead of reading past the table.
    const int usual = kUsualLowestString.at(static_cast<std::size_t>(stringCount - kFewestStrings));
    const int above = pitchAtOrAbove(open, usual);
    // The distance is 0 to 11, and 6 or more drops an octave: D lies 10 above 40, so 50 becomes
    // 38.
    return above - usual < kNoteCount / 2 ? above : above - kNoteCount;
}

std::vector<int> scaleUpAndDown(const NoteFlags& keyNotes, NoteIndex key, int openPitch) {
    const int root = pitchAtOrAbove(key, openPitch);
    std::vector<int> up;
    for (int step = 0; step < kNoteCount; ++step) {
        if (forNote(keyNotes, (key + step) % kNoteCount) != 0) {
            up.push_back(root + step);
        }
    }
    up.push_back(root + kNoteCount);
    std::vector<int> run = up;
    // Starting one past rbegin() keeps the top root from sounding twice.
    run.insert(run.end(), up.rbegin() + 1, up.rend());
    return run;
}

std::vector<int> fingeringUpAndDown(const ThreePerString& fingering, int lowestOpenPitch) {
    std::vector<int> up;
    for (int s = 0; s < fingering.strings; ++s) {
        const auto string = static_cast<std::size_t>(s);
        for (int fret : fingering.frets[string]) {
            up.push_back(lowestOpenPitch + fingering.openAboveLowest[string] + fret);
        }
    }
    // The descent skips the last note of the climb, so the fingering must hold at least one.
    std::vector<int> run = up;
    run.insert(run.end(), up.rbegin() + 1, up.rend());
    return run;
}

} // namespace tonvera
