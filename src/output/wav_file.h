#pragma once
// A WAV file (RIFF, PCM): what every player and editor opens, aplay and pw-play too.

#include <cstdint>
#include <span>
#include <string>

namespace tonvera {

struct PcmFormat {
    int sampleRate;
    int channels;
};

/// The header and the samples (16-bit, channels interleaved), little-endian as RIFF stores them.
[[nodiscard]] std::string wavFile(std::span<const std::int16_t> samples, const PcmFormat& format);

} // namespace tonvera
