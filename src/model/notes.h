#pragma once
// Pitch classes and their names. NoteIndex 0..11 runs A, A#, B, C, C#, D, D#, E, F, F#, G, G#;
// the key menu, KeyNotes and every per-note table use this order.

#include "common/numbered.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace tonvera {

using NoteIndex = int;
inline constexpr int kNoteCount = 12;

/// The entry of a per-note table (indexed by NoteIndex) for `note`.
template <typename Table> constexpr auto& forNote(Table& table, NoteIndex note) {
    return table[static_cast<std::size_t>(note)];
}

/// Twelve 0/1 byte flags by NoteIndex: the notes marked (KeyNotes), the note groups shown.
using NoteFlags = std::array<std::uint8_t, kNoteCount>;
/// Twelve 0/1 byte flags by semitone above a scale's root (ScalePattern); element 0 is the root.
using StepFlags = std::array<std::uint8_t, kNoteCount>;

/// A set of notes by pitch class: bit n for NoteIndex n.
using PitchClassSet = std::uint16_t;
/// A scale's steps above its root: bit i for the note i semitones up; bit 0 is the root.
using ScaleSteps = std::uint16_t;

/// Key names, sharps only; also the captions of the key items t1..t12.
inline constexpr std::array<std::string_view, kNoteCount> kNoteNames = {
    "A", "A#", "B", "C", "C#", "D", "D#", "E", "F", "F#", "G", "G#"};

/// Each name padded to three characters, as the notes label lists them.
inline constexpr std::array<std::string_view, kNoteCount> kNoteListForms = {
    "A  ", "A# ", "B  ", "C  ", "C# ", "D  ", "D# ", "E  ", "F  ", "F# ", "G  ", "G# "};

/// Open-string notes from the thin E string (string 1) to the thick E string (string 6).
inline constexpr int kStringCount = 6;
inline constexpr std::array<NoteIndex, kStringCount> kOpenStringNotes = {7, 2, 10, 5, 0, 7};
inline constexpr std::array<std::string_view, kStringCount> kStringNames = {"E", "B", "G",
                                                                            "D", "A", "E"};
inline constexpr int kHighestFret = 12;

[[nodiscard]] constexpr NoteIndex noteAt(int string /*1..6*/, int fret /*0..12*/) {
    return (numbered(kOpenStringNotes, string) + fret) % kNoteCount;
}

/// The NoteIndex whose name is exactly `name`, if any (case-sensitive, whole text).
[[nodiscard]] constexpr std::optional<NoteIndex> noteByName(std::string_view name) {
    for (NoteIndex n = 0; n < kNoteCount; ++n) {
        if (forNote(kNoteNames, n) == name) {
            return n;
        }
    }
    return std::nullopt;
}

} // namespace tonvera
