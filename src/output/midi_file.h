#pragma once
// A Standard MIDI File (format 0, one track) that plays notes one a beat, for any sequencer,
// notation program or synthesiser.

#include <span>
#include <string>
#include <string_view>

namespace tonvera {

inline constexpr int kMinTempo = 20;  ///< beats per minute
inline constexpr int kMaxTempo = 300; ///< beats per minute
inline constexpr int kDefaultTempo = 100;
/// General MIDI programme 25, "Acoustic Guitar (nylon)", counted from 0 as the file stores it:
/// a classical guitar, the instrument most scale books are written for.
inline constexpr int kGuitarProgram = 24;
inline constexpr int kTicksPerBeat = 480;
/// Each note sounds for this many ticks of its beat, so that repeated and neighbouring notes
/// are heard one by one and none overlaps the next.
inline constexpr int kSoundingTicks = kTicksPerBeat * 7 / 8;
inline constexpr int kNoteVelocity = 96;

struct MidiTune {
    std::span<const int> notes; ///< MIDI note numbers, one a beat
    int tempo = kDefaultTempo;  ///< beats (quarter notes) per minute
    std::string_view title;     ///< the track's name, UTF-8
};

/// The whole file: a tempo, the guitar programme on channel 1, the notes, the end of the track.
[[nodiscard]] std::string standardMidiFile(const MidiTune& tune);

} // namespace tonvera
