#include "player.h"

#include "common/shared_library.h"

#include <pulse/error.h>
#include <pulse/simple.h>

#include <algorithm>
#include <memory>
#include <utility>

// The tests build a copy that opens a library no system has, to see what a machine without
// libpulse0 is told; the program itself always opens the real one.
#ifndef TONVERA_PULSE_SIMPLE_LIBRARY
#define TONVERA_PULSE_SIMPLE_LIBRARY "libpulse-simple.so.0"
#endif

namespace tonvera {

namespace {

constexpr const char* kPulseSimpleLibrary = TONVERA_PULSE_SIMPLE_LIBRARY;
constexpr const char* kPulsePackage = "libpulse0";

/// libpulse-simple, opened on the first play rather than linked: linked, libpulse and what it
/// needs (D-Bus, libsndfile, X11's libraries) would be loaded at every start of every program.
struct PulseSimple {
    decltype(&::pa_simple_new) newStream;
    decltype(&::pa_simple_write) write;
    decltype(&::pa_simple_drain) drain;
    decltype(&::pa_simple_flush) flush;
    decltype(&::pa_simple_get_latency) latency;
    decltype(&::pa_simple_free) free;
    decltype(&::pa_strerror) strerror;
};

struct OpenedPulseSimple {
    std::optional<PulseSimple> functions;
    std::string failure;
};

std::string whyNotLoaded(const std::string& reason) {
    return "the PulseAudio sound library cannot be loaded (" + reason +
           "); install the Debian package " + kPulsePackage;
}

OpenedPulseSimple openPulseSimple() {
    // Never closed: libpulse keeps threads and atexit handlers of its own.
    SharedLibrary library(kPulseSimpleLibrary);
    PulseSimple p{};
    library.bind("pa_simple_new", p.newStream);
    library.bind("pa_simple_write", p.write);
    library.bind("pa_simple_drain", p.drain);
    library.bind("pa_simple_flush", p.flush);
    library.bind("pa_simple_get_latency", p.latency);
    library.bind("pa_simple_free", p.free);
    // libpulse's, found through the libraries the handle brought in.
    library.bind("pa_strerror", p.strerror);
    if (const auto& failure = library.failure()) {
        return {std::nullopt, whyNotLoaded(*failure)};
    }
    return {p, {}};
}

const OpenedPulseSimple& pulseSimple() {
    static const OpenedPulseSimple library = openPulseSimple();
    return library;
}

// A chunk is the longest stop() waits for a write to return; the server holds a few of them, so
// that a worker that wakes late does not leave a gap, and a flush drops them.
constexpr std::chrono::milliseconds kChunk{25};
constexpr std::chrono::milliseconds kServerBuffer{200};
// Once everything is written, how long the buffered tail may take to be heard before drain.
constexpr std::chrono::seconds kTailLimit{10};

constexpr std::size_t framesIn(std::chrono::milliseconds time) {
    return static_cast<std::size_t>(kSampleRate * time.count() / 1000);
}
constexpr std::size_t kChunkSamples = framesIn(kChunk) * kChannels;
constexpr std::uint32_t kServerBufferBytes =
    static_cast<std::uint32_t>(framesIn(kServerBuffer) * kChannels * sizeof(std::int16_t));

struct StreamCloser {
    void (*free)(pa_simple*);
    void operator()(pa_simple* stream) const { free(stream); }
};
using Stream = std::unique_ptr<pa_simple, StreamCloser>;

} // namespace

ScalePlayer::ScalePlayer(EndCallback onEnd) : onEnd_(std::move(onEnd)) {}

ScalePlayer::~ScalePlayer() { stop(); }

PlaybackStatus ScalePlayer::play(std::vector<std::int16_t> samples) {
    stop();
    const OpenedPulseSimple& pulse = pulseSimple();
    std::lock_guard lock(mutex_);
    const std::uint64_t serial = ++serials_;
    if (!pulse.functions) {
        status_ = {PlaybackState::failed, pulse.failure, serial, PlaybackFailure::noPlayerLibrary};
        return status_;
    }
    status_ = {PlaybackState::playing, {}, serial, PlaybackFailure::none};
    // The worker may end before play() returns, so the answer is this copy, not status_.
    const PlaybackStatus started = status_;
    worker_ = std::jthread([this, s = std::move(samples), serial](std::stop_token stop) mutable {
        stream(std::move(stop), std::move(s), serial);
    });
    return started;
}

PlaybackStatus ScalePlayer::play(const Performance& performance,
                                 const std::optional<std::string>& soundFont) {
    stop();
    std::string failure;
    PlaybackFailure why = PlaybackFailure::noSoundFont;
    try {
        if (!soundFont) {
            failure = kNoSoundFontInstalled;
        } else {
            return play(renderPerformance(performance, *soundFont));
        }
    } catch (const SoundFontError& e) {
        failure = e.what();
        why = PlaybackFailure::badSoundFont;
    } catch (const SynthesiserMissing& e) {
        failure = e.what();
        why = PlaybackFailure::noSynthesiser;
    } catch (const SoundError& e) {
        failure = e.what();
        why = PlaybackFailure::synthesiser;
    }
    std::lock_guard lock(mutex_);
    status_ = {PlaybackState::failed, std::move(failure), ++serials_, why};
    return status_;
}

void ScalePlayer::stop() {
    if (worker_.joinable()) {
        worker_.request_stop();
        worker_.join();
    }
}

PlaybackStatus ScalePlayer::status() const {
    std::lock_guard lock(mutex_);
    return status_;
}

PlaybackStatus ScalePlayer::waitUntilEnded(std::chrono::milliseconds limit) const {
    std::unique_lock lock(mutex_);
    changed_.wait_for(lock, limit, [this] { return status_.state != PlaybackState::playing; });
    return status_;
}

void ScalePlayer::end(PlaybackStatus ended) {
    {
        std::lock_guard lock(mutex_);
        status_ = ended;
    }
    changed_.notify_all();
    if (onEnd_) {
        onEnd_(ended);
    }
}

void ScalePlayer::stream(std::stop_token stop, std::vector<std::int16_t> samples,
                         std::uint64_t serial) {
    const PulseSimple& pa = *pulseSimple().functions;
    const auto failed = [&](PlaybackFailure why, std::string what, int error) {
        end({PlaybackState::failed, std::move(what) + ": " + pa.strerror(error), serial, why});
    };

    const pa_sample_spec spec{PA_SAMPLE_S16LE, kSampleRate, kChannels};
    // The server's default buffer holds two seconds; a small one keeps the stream paced by the
    // writes, so that the worker looks at `stop` every chunk.
    constexpr auto kServerDefault = static_cast<std::uint32_t>(-1);
    const pa_buffer_attr buffer{.maxlength = kServerDefault,
                                .tlength = kServerBufferBytes,
                                .prebuf = kServerDefault,
                                .minreq = kServerDefault,
                                .fragsize = kServerDefault};
    int error = 0;
    const Stream stream(pa.newStream(nullptr, "Tonvera", PA_STREAM_PLAYBACK, nullptr, "scale",
                                     &spec, nullptr, &buffer, &error),
                        {pa.free});
    if (!stream) {
        failed(PlaybackFailure::noServer, "cannot play through the sound server", error);
        return;
    }
    const auto stopped = [&] {
        // What the server still holds is dropped, not played out.
        pa.flush(stream.get(), &error);
        end({PlaybackState::stopped, {}, serial, PlaybackFailure::none});
    };
    const auto brokeOff = [&] {
        failed(PlaybackFailure::serverBrokeOff, "the sound server broke off the playing", error);
    };

    for (std::size_t at = 0; at < samples.size(); at += kChunkSamples) {
        if (stop.stop_requested()) {
            stopped();
            return;
        }
        const std::size_t count = std::min(kChunkSamples, samples.size() - at);
        if (pa.write(stream.get(), samples.data() + at, count * sizeof(std::int16_t), &error) < 0) {
            brokeOff();
            return;
        }
    }
    // pa_simple_drain cannot be interrupted: it is called once what is left is less than a
    // chunk, and until then the worker waits in chunks, looking at `stop`.
    const auto tailEnd = std::chrono::steady_clock::now() + kTailLimit;
    while (std::chrono::steady_clock::now() < tailEnd) {
        if (stop.stop_requested()) {
            stopped();
            return;
        }
        const pa_usec_t left = pa.latency(stream.get(), &error);
        if (left == static_cast<pa_usec_t>(-1)) {
            brokeOff();
            return;
        }
        const std::chrono::microseconds tail(left);
        if (tail < kChunk) {
            break;
        }
        std::this_thread::sleep_for(std::min<std::chrono::microseconds>(tail, kChunk));
    }
    if (pa.drain(stream.get(), &error) < 0) {
        brokeOff();
        return;
    }
    end({PlaybackState::finished, {}, serial, PlaybackFailure::none});
}

} // namespace tonvera
