#pragma once
// A scale as it is heard: the notes a guitarist plays for it, up and back down or along a
// fingering, as a MIDI file or rendered by the synthesiser as a WAV file.

#include "diagram_request.h"

#include "output/midi_file.h"
#include "sound/synthesiser.h"

#include <optional>
#include <span>
#include <string>
#include <vector>

namespace tonvera {

struct PlayRequest {
    ScaleInKey scale;
    std::optional<TypedTuning> tuning; ///< none: standard tuning
    int threePerString = 0;            ///< the degree a fingering starts on; 0 for none
    int tempo = kDefaultTempo;         ///< beats a minute
};

/// MIDI note numbers, one a beat: the scale from its root at its lowest place on the lowest
/// string up to the octave and back, or the fingering's notes up and back. Throws RequestError
/// as fingeringOf does.
[[nodiscard]] std::vector<int> notesToPlay(const PlayRequest& request);

/// The Standard MIDI File of the notes, its track named after the scale and the key.
[[nodiscard]] std::string midiFileOf(const PlayRequest& request);

/// The notes as the guitar plays them, for the synthesiser: the one performance that --wav
/// renders and the window's player plays. `notes` must outlive it.
[[nodiscard]] Performance guitarPerformance(std::span<const int> notes, int tempo);

/// The notes played on a guitar with the SoundFont at `soundFont`, as a WAV file. Throws
/// RequestError, and SoundError when the synthesiser or the SoundFont cannot be used.
[[nodiscard]] std::string wavFileOf(const PlayRequest& request, const std::string& soundFont);

} // namespace tonvera
