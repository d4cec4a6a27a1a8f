#pragma once
// A diagram as it is heard: a scale up and back down or along its fingering, a chord inside a
// scale as an arpeggio, a chord box strummed; as a MIDI file, or rendered by the synthesiser as
// a WAV file.

#include "diagram_request.h"

#include "output/midi_file.h"
#include "sound/synthesiser.h"

#include <span>
#include <string>
#include <vector>

namespace tonvera {

struct PlayRequest {
    DiagramRequest diagram;    ///< a scale, or a chord box; a blank neck plays nothing
    int tempo = kDefaultTempo; ///< beats a minute
};

/// A strum reaches the next string this many ticks after the one below it.
inline constexpr int kStrumTicks = kTicksPerBeat / 16;
/// A strummed chord rings this many beats from its first string.
inline constexpr int kStrumBeats = 4;

/// The notes as a guitarist plays the diagram: a scale from its root at its lowest place on the
/// lowest string up to the octave and back, one a beat, or its fingering's notes up and back;
/// with a chord shown inside it, the chord's tones so, root to root; a chord box strummed from
/// its lowest sounding string up, each string a little after the one below, then held. Throws
/// RequestError as drawing the diagram does.
[[nodiscard]] std::vector<PlayedNote> notesToPlay(const PlayRequest& request);

/// The Standard MIDI File of the notes, its track named after the scale and the key, or the
/// chord.
[[nodiscard]] std::string midiFileOf(const PlayRequest& request);

/// The notes as the guitar plays them, for the synthesiser: the one performance that --wav
/// renders and the window's player plays. `notes` must outlive it.
[[nodiscard]] Performance guitarPerformance(std::span<const PlayedNote> notes, int tempo);

/// The notes played on a guitar with the SoundFont at `soundFont`, as a WAV file. Throws
/// RequestError, and SoundError when the synthesiser or the SoundFont cannot be used.
[[nodiscard]] std::string wavFileOf(const PlayRequest& request, const std::string& soundFont);

} // namespace tonvera
