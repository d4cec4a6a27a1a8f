// The player on a machine without libpulse0: play() answers at once, naming the package, and
// never reaches for a server.

#include "sound/player.h"

#include <gtest/gtest.h>

#include <vector>

namespace tonvera {
namespace {

TEST(ScalePlayerWithoutPulseAudio, NamesThePackageToInstall) {
    bool told = false;
    ScalePlayer player([&](const PlaybackStatus&) { told = true; });
    const std::vector<std::int16_t> silence(kSampleRate * kChannels / 10, 0);
    for (std::uint64_t serial : {1, 2}) {
        const PlaybackStatus answer = player.play(silence);
        EXPECT_EQ(answer.state, PlaybackState::failed);
        EXPECT_EQ(answer.serial, serial);
        EXPECT_EQ(answer.why, PlaybackFailure::noPlayerLibrary);
        EXPECT_EQ(answer.failure,
                  "the PulseAudio sound library cannot be loaded "
                  "(libpulse-simple-not-installed.so.0: cannot open shared object file: No such "
                  "file or directory); install the Debian package libpulse0");
        EXPECT_EQ(player.status(), answer);
    }
    player.stop();
    EXPECT_FALSE(told);
}

} // namespace
} // namespace tonvera
