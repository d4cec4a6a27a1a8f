/*
 * Builds a whole WAV file in memory: a 44-byte header, its sizes worked out from the sample count
 * before anything is written, then the samples, with every number put out low byte first whatever
 * the machine's own order.
 */
#include "wav_file.h"

#include <string_view>

namespace tonvera {

namespace {

void appendLittleEndian(std::string& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) {
        out.push_back(static_cast<char>((value >> (8 * i)) & 0xffu));
    }
}

constexpr std::uint32_t kBytesPerSample = 2;
constexpr std::uint32_t kFmtChunkSize = 16;
constexpr std::uint32_t kPcm = 1;

} // namespace

std::string wavFile(std::span<const std::int16_t> samples, const PcmFormat& format) {
    const auto rate = static_cast<std::uint32_t>(format.sampleRate);
    const auto channels = static_cast<std::uint32_t>(format.channels);
    const auto dataBytes = static_cast<std::uint32_t>(samples.size() * kBytesPerSample);
    std::string file;
    file.reserve(44 + dataBytes);
    file += "RIFF";
    // Counts what follows this field: 4 for "WAVE", 24 for the fmt chunk, 8 + dataBytes for the
    // data chunk.
    appendLittleEndian(file, 4 + (8 + kFmtChunkSize) + (8 + dataBytes), 4);
    file += "WAVEfmt ";
    appendLittleEndian(file, kFmtChunkSize, 4);
    appendLittleEndian(file, kPcm, 2);
    appendLittleEndian(file, channels, 2);
    appendLittleEndian(file, rate, 4);
    // Bytes per second: 44100 Hz in stereo gives 176400.
    appendLittleEndian(file, rate * channels * kBytesPerSample, 4);
    appendLittleEndian(file, channels * kBytesPerSample, 2);
    appendLittleEndian(file, 8 * kBytesPerSample, 2);
    file += "data";
    appendLittleEndian(file, dataBytes, 4);
    for (std::int16_t sample : samples) {
        // -2 becomes 0xFFFE and goes out as FE FF.
        appendLittleEndian(file, static_cast<std::uint16_t>(sample), 2);
    }
    return file;
}

} // namespace tonvera
