#pragma once
// A scale as notes to be played, one after the other, as MIDI note numbers (60 = middle C,
// 69 = the A of 440 Hz): the scale from its root up to the octave and back down, starting at the
// root's lowest place on the lowest string.

#include "notes.h"
#include "three_per_string.h"

#include <vector>

namespace tonvera {

/// E2, the open low E string of a guitar in standard tuning.
inline constexpr int kStandardLowString = 40;

/// The MIDI note number of `note` in the octave where `octaveBase` lies, counting up from
/// `octaveBase` (the result is octaveBase .. octaveBase + 11).
[[nodiscard]] int pitchAtOrAbove(NoteIndex note, int octaveBase);

/// The sounding pitch of the lowest open string of a tuning with `stringCount` strings (4..8)
/// whose lowest string is `open`. Only the note names of a tuning are typed, so its octave is
/// assumed: the one nearest the lowest string of the usual instrument with that many strings
/// (4: bass E1, 5: five-string bass B0, 6: guitar E2, 7: seven-string B1, 8: eight-string F#1),
/// the lower of the two when a note lies a tritone from it. Drop D is then D2 and open G D2;
/// a bass E,A,D,G sounds from E1.
[[nodiscard]] int lowestOpenStringPitch(NoteIndex open, int stringCount);

/// The notes of `keyNotes` (by NoteIndex) from the root `key` at its lowest place on the string
/// tuned to `openPitch`, up to the root an octave higher and back down to the start: 2n + 1
/// notes for a scale of n notes.
[[nodiscard]] std::vector<int> scaleUpAndDown(const NoteFlags& keyNotes, NoteIndex key,
                                              int openPitch);

/// The notes of a three-notes-per-string fingering from its lowest up and back down to the
/// start, its lowest open string sounding `lowestOpenPitch`.
[[nodiscard]] std::vector<int> fingeringUpAndDown(const ThreePerString& fingering,
                                                  int lowestOpenPitch);

} // namespace tonvera
