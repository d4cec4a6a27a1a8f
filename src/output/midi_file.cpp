/*
 * Turns notes timed in ticks into the bytes of a MIDI file. Notes are split into on and off events
 * and sorted by time, and each event is written after its distance from the one before, a distance
 * that only the sorting keeps from going negative. The track is built whole first, since its
 * length is written ahead of it.
 */
#include "midi_file.h"

#include <algorithm>
#include <cstdint>

namespace tonvera {

namespace {

/// Microseconds per quarter note, as a MIDI tempo event stores `bpm`.
int microsecondsPerBeat(int bpm) { return (60'000'000 + bpm / 2) / bpm; }

// Writes the low `bytes` bytes of the value, the highest first: 480 in two bytes is 01 e0.
void appendBigEndian(std::string& out, std::uint32_t value, int bytes) {
    for (int shift = 8 * (bytes - 1); shift >= 0; shift -= 8) {
        out.push_back(static_cast<char>((value >> shift) & 0xffu));
    }
}

/// MIDI's variable-length quantity: seven bits a byte, the high bit set on all but the last.
void appendVariableLength(std::string& out, std::uint32_t value) {
    // The lowest seven bits are pushed up as higher groups come in below them, so the second loop
    // emits the highest group first: 480 becomes 0x6083 and is written 83 60. Four groups fill the
    // 32 bits, so the value must stay below 2^28.
    std::uint32_t groups = value & 0x7fu;
    while ((value >>= 7) != 0) {
        groups = (groups << 8) | 0x80u | (value & 0x7fu);
    }
    for (;;) {
        out.push_back(static_cast<char>(groups & 0xffu));
        if ((groups & 0x80u) == 0) {
            break;
        }
        groups >>= 8;
    }
}

void appendBytes(std::string& out, std::initializer_list<int> bytes) {
    for (int b : bytes) {
        out.push_back(static_cast<char>(b));
    }
}

constexpr int kNoteOn = 0x90;
constexpr int kNoteOff = 0x80;
constexpr int kProgramChange = 0xc0;
constexpr int kMeta = 0xff;
constexpr int kMetaTrackName = 0x03;
constexpr int kMetaTempo = 0x51;
constexpr int kMetaEndOfTrack = 0x2f;

std::string trackEvents(const MidiTune& tune) {
    std::string events;
    appendVariableLength(events, 0);
    appendBytes(events, {kMeta, kMetaTrackName});
    appendVariableLength(events, static_cast<std::uint32_t>(tune.title.size()));
    events += tune.title;

    appendVariableLength(events, 0);
    appendBytes(events, {kMeta, kMetaTempo, 3});
    // Three bytes hold up to 16,777,215, and kMinTempo needs 3,000,000. The tempo is a divisor and
    // must not be 0.
    appendBigEndian(events, static_cast<std::uint32_t>(microsecondsPerBeat(tune.tempo)), 3);

    appendVariableLength(events, 0);
    appendBytes(events, {kProgramChange, kGuitarProgram});

    int tick = 0;
    for (const NoteEvent& e : noteEvents(tune.notes)) {
        appendVariableLength(events, static_cast<std::uint32_t>(e.tick - tick));
        appendBytes(events, {e.on ? kNoteOn : kNoteOff, e.pitch, e.on ? kNoteVelocity : 0});
        tick = e.tick;
    }
    // The track ends where the last note's beat does.
    int end = 0;
    // Each end is rounded up to a whole beat: a lone note of 420 ticks gives 480, leaving 60 ticks
    // of silence before the end event.
    for (const PlayedNote& note : tune.notes) {
        end = std::max(end, (note.start + note.length + kTicksPerBeat - 1) / kTicksPerBeat *
                                kTicksPerBeat);
    }
    appendVariableLength(events, static_cast<std::uint32_t>(std::max(0, end - tick)));
    appendBytes(events, {kMeta, kMetaEndOfTrack, 0});
    return events;
}

} // namespace

std::vector<PlayedNote> oneABeat(std::span<const int> pitches) {
    std::vector<PlayedNote> notes;
    notes.reserve(pitches.size());
    for (std::size_t i = 0; i < pitches.size(); ++i) {
        notes.push_back({pitches[i], static_cast<int>(i) * kTicksPerBeat, kSoundingTicks});
    }
    return notes;
}

std::vector<NoteEvent> noteEvents(std::span<const PlayedNote> notes) {
    std::vector<NoteEvent> events;
    events.reserve(2 * notes.size());
    for (const PlayedNote& note : notes) {
        events.push_back({note.start, note.pitch, true});
        events.push_back({note.start + note.length, note.pitch, false});
    }
    std::stable_sort(events.begin(), events.end(), [](const NoteEvent& a, const NoteEvent& b) {
        return a.tick != b.tick ? a.tick < b.tick : !a.on && b.on;
    });
    return events;
}

std::string standardMidiFile(const MidiTune& tune) {
    std::string file = "MThd";
    // Six is the size in bytes of the three two-byte fields that follow.
    appendBigEndian(file, 6, 4);
    appendBigEndian(file, 0, 2); // format 0: one track
    appendBigEndian(file, 1, 2);
    appendBigEndian(file, kTicksPerBeat, 2);

    const std::string events = trackEvents(tune);
    file += "MTrk";
    appendBigEndian(file, static_cast<std::uint32_t>(events.size()), 4);
    file += events;
    return file;
}

} // namespace tonvera
