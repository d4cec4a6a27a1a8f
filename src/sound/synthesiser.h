#pragma once
// The notes of a scale played on a General MIDI guitar through libfluidsynth, as 16-bit stereo
// samples. No audio device is opened: the samples are rendered as fast as the processor allows
// and the caller writes them where it likes.

#include "output/midi_file.h"

#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

namespace tonvera {

inline constexpr int kSampleRate = 44100;
inline constexpr int kChannels = 2;

/// Why a performance could not be rendered; what() is the one line the user sees.
class SoundError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// The SoundFont could not be read.
class SoundFontError : public SoundError {
public:
    using SoundError::SoundError;
};

/// libfluidsynth is not installed, or is too old to have what the synthesiser calls. It is
/// opened on the first performance, not linked, so every other use of the program runs without it.
class SynthesiserMissing : public SoundError {
public:
    using SoundError::SoundError;
};

struct Performance {
    std::span<const PlayedNote> notes; ///< when each starts and how long it sounds, in ticks
    int tempo;                         ///< beats per minute
    int program;                       ///< General MIDI programme, counted from 0
    int velocity;                      ///< how hard each note is struck, 1 to 127
    int ticksPerBeat;                  ///< ticks a beat, as in the MIDI file
};

/// The performance rendered with the SoundFont at `soundFont`, left and right samples
/// interleaved, with a second after the last note for it to die away. Throws SoundFontError or
/// SynthesiserMissing.
[[nodiscard]] std::vector<std::int16_t> renderPerformance(const Performance& performance,
                                                          const std::string& soundFont);

} // namespace tonvera
