#pragma once
// Where a guitarist's hand plays a chord: one fret or none on each string, found among every
// way the chord lies on the neck as chord books voice it, and the fingers that hold it.

#include "chord_symbol.h"
#include "notes.h"
#include "tuning.h"

#include <array>
#include <optional>
#include <span>
#include <string_view>

namespace tonvera {

/// The five CAGED shapes of a major or a minor triad in standard tuning, named after the open
/// chord each one moves up the neck.
enum class ChordShape { C, A, G, E, D };
inline constexpr std::array<std::string_view, 5> kChordShapeLetters = {"C", "A", "G", "E", "D"};

/// A string that does not sound.
inline constexpr int kMutedString = -1;
/// Fretted notes lie within this many frets, the first and the last counted.
inline constexpr int kChordSpanFrets = 4;
/// A voicing with every fretted note at or below this fret is drawn from the nut, which shows
/// frets 1 to 5.
inline constexpr int kNutBoxLastFret = 5;

/// The first finger laid across strings lowString..highString (counted from 0 at the lowest
/// string) at `fret`.
struct Barre {
    int fret = 1;
    int lowString = 0;
    int highString = 1;

    friend bool operator==(const Barre&, const Barre&) = default;
};

struct ChordVoicing {
    int strings = 0;
    /// From the lowest string: kMutedString, 0 for an open string, or the fret pressed.
    std::array<int, kMaxTuningStrings> frets{};
    /// From the lowest string: the finger (1 to 4) that presses its fret, the barre's 1 under
    /// the barre; 0 for an open or a muted string.
    std::array<int, kMaxTuningStrings> fingers{};
    std::optional<Barre> barre;

    friend bool operator==(const ChordVoicing&, const ChordVoicing&) = default;
};

/// What a voicing must sound: its tones by NoteIndex, the ones it may not leave out, its root.
struct ChordSound {
    std::array<bool, kNoteCount> tones{};
    std::array<bool, kNoteCount> needed{};
    NoteIndex root = 0;
};

/// Where to look: fretted notes from `lowestFret` to `highestFret`, open strings only when
/// `lowestFret` is 0; with `rootString` (from 0 at the lowest), the root sounding lowest on it.
struct VoicingArea {
    int lowestFret = 0;
    int highestFret = 15;
    std::optional<int> rootString;
};

/// The voicing of `sound` in `area` whose highest fretted note is lowest (an open string counts
/// as fret 0), and among those the fullest, the one with every tone, the one with the fewest
/// fingers. Every sounding note is a tone, no two sound one pitch, the lowest is the root, the
/// needed tones all sound,
/// the sounding strings lie side by side, so a strum plays them, the fretted notes lie within
/// kChordSpanFrets frets and take at most four fingers, a barre counting as one. Nothing when
/// no voicing is.
[[nodiscard]] std::optional<ChordVoicing> findVoicing(const ChordSound& sound, const Tuning& tuning,
                                                      VoicingArea area);

/// The area of `shape` for a chord on `root` in standard tuning: the root on the shape's string
/// at its lowest place where the shape stays on the neck, and the frets the shape spans there.
[[nodiscard]] VoicingArea shapeArea(ChordShape shape, NoteIndex root);

/// The fingers that hold `frets` (from the lowest string, kMutedString or a fret), and the barre
/// if one is needed: each fretted note its own finger, rising with the frets and, where room is,
/// one finger a fret from the lowest pressed (from the first, at the nut, when no two notes
/// share a fret); more than four notes only with the first finger across the lowest fret.
/// Nothing when four fingers cannot.
[[nodiscard]] std::optional<ChordVoicing> fingered(std::span<const int> frets);

/// What `chord` must sound: its tones, all of a triad's and of a seventh chord all but a
/// perfect fifth, its root lowest.
[[nodiscard]] ChordSound chordSound(ChordSymbol chord);

} // namespace tonvera
