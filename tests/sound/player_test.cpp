// The scale player's answers that need no sound server: a server that is not there, and a
// SoundFont that cannot be used. What a real server plays is player_heard_back.py's.

#include "pipeline/performance.h"
#include "sound/player.h"
#include "sound/soundfont.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace tonvera {
namespace {

namespace fs = std::filesystem;
using std::chrono::milliseconds;

/// Half a second of A440, interleaved stereo.
std::vector<std::int16_t> tone() {
    std::vector<std::int16_t> samples;
    for (int i = 0; i < kSampleRate / 2; ++i) {
        const auto value = static_cast<std::int16_t>(
            8000 * std::sin(2 * 3.14159265358979 * 440 * i / double{kSampleRate}));
        samples.insert(samples.end(), {value, value});
    }
    return samples;
}

/// Every end the player reports, as its worker reports it.
struct Ends {
    std::mutex mutex;
    std::vector<PlaybackStatus> seen;

    ScalePlayer::EndCallback callback() {
        return [this](const PlaybackStatus& ended) {
            std::lock_guard lock(mutex);
            seen.push_back(ended);
        };
    }
    std::vector<PlaybackStatus> all() {
        std::lock_guard lock(mutex);
        return seen;
    }
};

/// A folder of its own, removed afterwards.
class Scratch {
public:
    Scratch() {
        std::string name = (fs::temp_directory_path() / "tonvera-player-XXXXXX").string();
        if (mkdtemp(name.data()) == nullptr) {
            throw std::runtime_error("no scratch folder");
        }
        path_ = name;
    }
    ~Scratch() {
        std::error_code ignored;
        fs::remove_all(path_, ignored);
    }
    Scratch(const Scratch&) = delete;
    Scratch& operator=(const Scratch&) = delete;
    [[nodiscard]] const fs::path& path() const { return path_; }

private:
    fs::path path_;
};

/// The environment variable set for one test, and put back after it.
class Variable {
public:
    Variable(const char* name, const std::string& value) : name_(name) {
        if (const char* old = std::getenv(name)) {
            old_ = old;
        }
        setenv(name, value.c_str(), 1);
    }
    ~Variable() {
        if (old_) {
            setenv(name_, old_->c_str(), 1);
        } else {
            unsetenv(name_);
        }
    }
    Variable(const Variable&) = delete;
    Variable& operator=(const Variable&) = delete;

private:
    const char* name_;
    std::optional<std::string> old_;
};

// No server: a socket that does not exist, and no daemon started in its place, which libpulse
// would otherwise try (autospawn). The failure comes through status() and the callback, quickly.
TEST(ScalePlayer, WithoutAServerFailsWithTheServersReasonAndDoesNotHang) {
    const Scratch scratch;
    const fs::path config = scratch.path() / "client.conf";
    std::ofstream(config) << "autospawn = no\n";
    const Variable server("PULSE_SERVER", "unix:" + (scratch.path() / "no-server").string());
    const Variable clientConfig("PULSE_CLIENTCONFIG", config.string());

    Ends ends;
    ScalePlayer player(ends.callback());
    for (std::uint64_t serial : {1, 2}) {
        const auto start = std::chrono::steady_clock::now();
        const PlaybackStatus started = player.play(tone());
        EXPECT_EQ(started,
                  (PlaybackStatus{PlaybackState::playing, {}, serial, PlaybackFailure::none}));

        const PlaybackStatus ended = player.waitUntilEnded(milliseconds(20000));
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(20));
        EXPECT_EQ(ended.state, PlaybackState::failed);
        EXPECT_EQ(ended.serial, serial);
        EXPECT_EQ(ended.failure, "cannot play through the sound server: Connection refused");
        EXPECT_EQ(ended.why, PlaybackFailure::noServer);
        EXPECT_EQ(player.status(), ended);
        player.stop(); // joins the worker, whose callback has run by then
        ASSERT_EQ(ends.all().size(), serial);
        EXPECT_EQ(ends.all().back(), ended);
    }
}

// A SoundFont that cannot be used is answered at once, in --wav's words, and not told to the
// callback; a failed play() also stops what played before it (tested in player_heard_back.py).
TEST(ScalePlayer, ASoundFontThatCannotBeUsedIsAnsweredAtOnce) {
    const Scratch scratch;
    const fs::path text = scratch.path() / "notes.sf2";
    std::ofstream(text) << "not a SoundFont\n";
    const fs::path absent = scratch.path() / "absent.sf2";

    const struct {
        std::optional<std::string> soundFont;
        std::string failure;
        PlaybackFailure why;
    } cases[] = {
        {std::nullopt, kNoSoundFontInstalled, PlaybackFailure::noSoundFont},
        {absent.string(),
         "cannot read the SoundFont " + absent.string() + ": No such file or directory",
         PlaybackFailure::badSoundFont},
        {text.string(), text.string() + " is not a SoundFont (sf2) that fluidsynth can read",
         PlaybackFailure::badSoundFont},
    };
    const std::vector<PlayedNote> notes = oneABeat(std::vector<int>{62, 64, 65});
    Ends ends;
    ScalePlayer player(ends.callback());
    std::uint64_t serial = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.failure);
        const PlaybackStatus answer = player.play(guitarPerformance(notes, 300), c.soundFont);
        EXPECT_EQ(answer, (PlaybackStatus{PlaybackState::failed, c.failure, ++serial, c.why}));
        EXPECT_EQ(player.status(), answer);
    }
    player.stop();
    EXPECT_TRUE(ends.all().empty());
}

// Nothing played: nothing to stop, and nothing to wait for (the hour would show as a hang).
TEST(ScalePlayer, StopsAndWaitsForNothingBeforeItPlays) {
    ScalePlayer player;
    player.stop();
    EXPECT_EQ(player.status(), PlaybackStatus{});
    EXPECT_EQ(player.waitUntilEnded(std::chrono::hours(1)), PlaybackStatus{});
}

} // namespace
} // namespace tonvera
