// Plays a scale through the sound server as the window's player does, for a person to listen
// to and for the tests that record it: the player stopped or destroyed after a while, and what
// it reported, on standard output.
// Usage: play_scale [--soundfont FILE] [--tempo N] [--stop-after MS | --destroy-after MS]
//                   SCALE KEY

#include "pipeline/diagram_request.h"
#include "pipeline/performance.h"
#include "sound/player.h"
#include "sound/soundfont.h"

#include <chrono>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <thread>

namespace {

using namespace tonvera;
using Clock = std::chrono::steady_clock;

int usage() {
    std::cerr << "usage: play_scale [--soundfont FILE] [--tempo N] "
                 "[--stop-after MS | --destroy-after MS] SCALE KEY | --chord-box CHORD\n";
    return 2;
}

long millisecondsSince(Clock::time_point start) {
    return static_cast<long>(
        std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count());
}

void print(const PlaybackStatus& status) {
    constexpr const char* kNames[] = {"idle", "playing", "finished", "stopped", "failed"};
    std::cout << "status " << kNames[static_cast<int>(status.state)];
    if (!status.failure.empty()) {
        std::cout << ": " << status.failure;
    }
    std::cout << std::endl;
}

} // namespace

int main(int argc, char** argv) {
    std::optional<std::string> soundFont;
    int tempo = kDefaultTempo;
    std::optional<int> stopAfter;
    std::optional<int> destroyAfter;
    std::vector<std::string_view> words;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        const bool hasValue = i + 1 < argc;
        if (arg == "--soundfont" && hasValue) {
            soundFont = argv[++i];
        } else if (arg == "--tempo" && hasValue) {
            tempo = std::atoi(argv[++i]);
        } else if (arg == "--stop-after" && hasValue) {
            stopAfter = std::atoi(argv[++i]);
        } else if (arg == "--destroy-after" && hasValue) {
            destroyAfter = std::atoi(argv[++i]);
        } else {
            words.push_back(arg);
        }
    }
    if (words.size() != 2 || tempo <= 0) {
        return usage();
    }
    if (!soundFont) {
        soundFont = soundFontPath(std::nullopt, std::getenv(kSoundFontVariable.data()));
    }

    std::vector<PlayedNote> notes;
    try {
        DiagramRequest diagram;
        if (words[0] == "--chord-box") {
            diagram.chordBox = ChordBoxChoice{
                parseChordSymbol(words[1], NoteNaming::English).value_or(ChordSymbol{}),
                std::nullopt};
        } else {
            diagram.scale = scaleInKeyFrom(words[0], words[1], NoteNaming::English);
        }
        notes = notesToPlay({.diagram = diagram, .tempo = tempo});
    } catch (const std::exception& e) {
        std::cerr << "play_scale: " << e.what() << '\n';
        return 2;
    }

    auto player = std::make_unique<ScalePlayer>([](const PlaybackStatus& ended) {
        std::cout << "ended ";
        print(ended);
    });
    const PlaybackStatus started = player->play(guitarPerformance(notes, tempo), soundFont);
    print(started);
    if (started.state != PlaybackState::playing) {
        return 1;
    }
    if (stopAfter || destroyAfter) {
        std::this_thread::sleep_for(
            std::chrono::milliseconds(stopAfter ? *stopAfter : *destroyAfter));
        const Clock::time_point start = Clock::now();
        if (stopAfter) {
            player->stop();
            std::cout << "stop took " << millisecondsSince(start) << " ms" << std::endl;
        } else {
            player.reset();
            std::cout << "destruction took " << millisecondsSince(start) << " ms" << std::endl;
            return 0;
        }
    }
    const PlaybackStatus ended = player->waitUntilEnded(std::chrono::hours(1));
    // The status is told before the callback has run; stop() waits for it, so that the lines
    // come in the same order every time.
    player->stop();
    print(ended);
    return ended.state == PlaybackState::failed ? 1 : 0;
}
