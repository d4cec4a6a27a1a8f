#pragma once
// A scale heard through the desktop's sound server (PulseAudio, or PipeWire's Pulse server) as
// it is rendered for a WAV file. The samples are streamed from a worker thread in short chunks,
// so that stop() silences them at once; libpulse-simple is opened (dlopen) on the first play,
// never linked, so no program loads it before it plays.
//
// Threading: play(), stop() and the destructor are called from one thread, the owner's (a
// window's GUI thread). status() and waitUntilEnded() may be called from any thread. The end
// callback runs on the worker thread; it must not call play() or stop() (stop() joins that very
// thread), and a window posts it to its own thread (QMetaObject::invokeMethod, queued). stop()
// and the destructor return once the worker has ended and the callback has run: within a chunk
// while it streams, but a server that takes the connection and never answers holds them until
// libpulse gives up on it (its own time-out, half a minute). A callback must not throw.

#include "soundfont.h"
#include "synthesiser.h"

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace tonvera {

enum class PlaybackState {
    idle,     ///< nothing played yet
    playing,  ///< streaming, or connecting to the server to stream
    finished, ///< every sample was played
    stopped,  ///< stop(), a new play() or the destructor ended it
    failed,   ///< never started or broke off: see `failure`
};

/// Why a playback failed, so that each program can say it in its own language.
enum class PlaybackFailure {
    none,
    noPlayerLibrary, ///< libpulse-simple cannot be opened
    noSoundFont,     ///< none named and none installed
    badSoundFont,    ///< the SoundFont cannot be read
    noSynthesiser,   ///< libfluidsynth cannot be opened
    synthesiser,     ///< the synthesiser failed otherwise
    noServer,        ///< no sound server took the stream
    serverBrokeOff,  ///< the server stopped taking samples
};

struct PlaybackStatus {
    PlaybackState state = PlaybackState::idle;
    std::string failure;      ///< when failed: one line for the user, saying why
    std::uint64_t serial = 0; ///< the play() it tells of, counted from 1; 0 before the first
    PlaybackFailure why = PlaybackFailure::none;

    friend bool operator==(const PlaybackStatus&, const PlaybackStatus&) = default;
};

class ScalePlayer {
public:
    /// Told once of the end of every play() that returned `playing`: finished, stopped or
    /// failed. A play() that fails at once is only answered, not told. The end of a playback
    /// that a new play() stopped is told too, with its own serial: a window that posts the call
    /// to its thread compares the serial with that of its last play() before it shows the end.
    using EndCallback = std::function<void(const PlaybackStatus&)>;

    explicit ScalePlayer(EndCallback onEnd = {});
    /// Stops what is playing and waits for the worker to end.
    ~ScalePlayer();
    ScalePlayer(const ScalePlayer&) = delete;
    ScalePlayer& operator=(const ScalePlayer&) = delete;

    /// Stops what is playing, then plays interleaved 16-bit stereo samples at kSampleRate.
    /// Answers `playing`, or `failed` when libpulse-simple cannot be loaded. The server is
    /// reached on the worker thread, so that a slow one cannot freeze the window: no server or no
    /// device ends the playback as `failed`, through status() and the callback.
    PlaybackStatus play(std::vector<std::int16_t> samples);

    /// As above, the performance rendered with the SoundFont first, as --wav renders it, on the
    /// calling thread (a scale takes a fraction of a second). No SoundFont (none installed), one
    /// that cannot be read, or no synthesiser: answered `failed` with the reason --wav gives.
    PlaybackStatus play(const Performance& performance,
                        const std::optional<std::string>& soundFont);

    /// Silences what is playing within one chunk (a few hundredths of a second), and returns
    /// once the worker has ended. Does nothing when nothing plays.
    void stop();

    [[nodiscard]] PlaybackStatus status() const;

    /// The status once the playback has ended, or as it is after `limit`.
    PlaybackStatus waitUntilEnded(std::chrono::milliseconds limit) const;

private:
    void stream(std::stop_token stop, std::vector<std::int16_t> samples, std::uint64_t serial);
    void end(PlaybackStatus ended);

    EndCallback onEnd_;
    mutable std::mutex mutex_;
    mutable std::condition_variable_any changed_;
    PlaybackStatus status_;
    std::uint64_t serials_ = 0;
    std::jthread worker_; // last: joined first, while the members it uses still live
};

} // namespace tonvera
