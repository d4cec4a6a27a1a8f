// tonvera-sheet --find and --wav. The goals: --find answers any set of notes in well under a
// millisecond (read "per_find", seconds per answer), and --wav renders a scale at least 50 times
// faster than it plays (read "x_realtime", seconds of sound rendered per second).

#include "cli/sheet_cli.h"
#include "model/catalogue.h"
#include "model/note_sequence.h"
#include "model/scale_search.h"
#include "model/transpose.h"
#include "output/midi_file.h"
#include "output/wav_file.h"
#include "sound/soundfont.h"
#include "sound/synthesiser.h"

#include <benchmark/benchmark.h>

#include <sstream>
#include <string_view>
#include <vector>

namespace tonvera {
namespace {

constexpr int kEverySet = (1 << kNoteCount) - 1;

void perItem(benchmark::State& state, const char* name, std::int64_t itemsPerIteration) {
    state.counters[name] =
        benchmark::Counter(static_cast<double>(state.iterations() * itemsPerIteration),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

/// Every one of the 4095 sets of notes, one search each: the average answer.
void FindEverySet(benchmark::State& state) {
    for (auto _ : state) {
        for (int set = 1; set <= kEverySet; ++set) {
            auto matches = scalesHolding(static_cast<PitchClassSet>(set));
            benchmark::DoNotOptimize(matches);
        }
    }
    perItem(state, "per_find", kEverySet);
}
BENCHMARK(FindEverySet);

/// The whole command for the longest answer (one note: the most scales hold it), from the
/// arguments to the lines written.
void FindCommandOneNote(benchmark::State& state) {
    const std::vector<std::string_view> args = {"--find", "C"};
    for (auto _ : state) {
        std::ostringstream out, err;
        benchmark::DoNotOptimize(runSheetCli(args, out, err));
    }
    perItem(state, "per_find", 1);
}
BENCHMARK(FindCommandOneNote);

/// Dorycka in D at the default tempo, from loading the SoundFont to the WAV file's bytes.
void WavDorianD(benchmark::State& state) {
    const auto font = soundFontPath(std::nullopt, nullptr);
    if (!font) {
        state.SkipWithError("no General MIDI SoundFont is installed (timgm6mb-soundfont)");
        return;
    }
    const std::vector<PlayedNote> notes = oneABeat(
        scaleUpAndDown(transpose(toFlags(scaleItem(2).pattern), 5), 5, kStandardLowString));
    double seconds = 0;
    for (auto _ : state) {
        const auto samples = renderPerformance({.notes = notes,
                                                .tempo = kDefaultTempo,
                                                .program = kGuitarProgram,
                                                .velocity = kNoteVelocity,
                                                .ticksPerBeat = kTicksPerBeat},
                                               *font);
        std::string file = wavFile(samples, {.sampleRate = kSampleRate, .channels = kChannels});
        benchmark::DoNotOptimize(file);
        seconds = static_cast<double>(samples.size() / kChannels) / kSampleRate;
    }
    state.counters["x_realtime"] = benchmark::Counter(
        seconds * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(WavDorianD)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace tonvera

BENCHMARK_MAIN();
