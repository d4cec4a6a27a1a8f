#pragma once
// A Standard MIDI File (format 0, one track) that plays notes one a beat, for any sequencer,
// notation program or synthesiser.

#include <span>
#include <string>
#include <string_view>
#include <vector>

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

/// A note as played: its MIDI note number, when it starts and how long it sounds, in ticks of
/// kTicksPerBeat a beat.
struct PlayedNote {
    int pitch = 60;
    int start = 0;
    int length = kSoundingTicks;

    friend bool operator==(const PlayedNote&, const PlayedNote&) = default;
};

/// The notes one a beat, each sounding kSoundingTicks of it: a scale, an arpeggio.
[[nodiscard]] std::vector<PlayedNote> oneABeat(std::span<const int> pitches);

/// A note-on or note-off of `notes`, in the order they happen: at one tick the notes that end
/// before those that start, so a note repeated at once is heard twice.
struct NoteEvent {
    int tick = 0;
    int pitch = 0;
    bool on = false;
};
[[nodiscard]] std::vector<NoteEvent> noteEvents(std::span<const PlayedNote> notes);

struct MidiTune {
    std::span<const PlayedNote> notes;
    int tempo = kDefaultTempo; ///< beats (quarter notes) per minute
    std::string_view title;    ///< the track's name, UTF-8
};

/// The whole file: a tempo, the guitar programme on channel 1, the notes, the end of the track.
[[nodiscard]] std::string standardMidiFile(const MidiTune& tune);

} // namespace tonvera
