// Whole tonvera-sheet processes, from just before each is spawned to its exit, as a user or a
// script meets them: loading the program and its libraries, the work, writing the output.
//
// Each command is run alternately with a yardstick, and each goes first every other time, so
// that neither a slow phase of the machine nor what the previous child left behind favours one:
//   - a sheet, an --svg diagram, --find, --chords and --chord-box against bare_cxx, a C++
//     program linked with the same C++ library that writes one line. Goal: at most twice its
//     time.
//   - --wav Dorycka D against the fluidsynth program rendering the MIDI file of the same notes
//     (made by --midi) with the same SoundFont, as `fluidsynth -ni -F out.wav FONT.sf2 FILE.mid`.
//     Goal with FluidR3_GM (fluid-soundfont-gm): at most 0.45 of its time and under 60 MB peak
//     resident memory; with TimGM6mb the figures are reported.
//   - --worksheet --pdf of a worksheet of a hundred diagrams over many pages
//     (hundred_diagrams.tonvera) against rsvg-convert -f pdf of the same pages as SVG files,
//     which tonvera-sheet --page-number wrote. Goal: at most its time.
// Reported: the medians, the peak resident memory (the children's wait4 rusage), and the
// ratio of each pair run side by side: its median and middle half.
//
// Run: ./build/bench/process_bench [runs] [wav-runs] [tonvera-sheet]   (41 and 11 runs by
// default; the tonvera-sheet built beside it unless another, an installed one or an older build,
// is named)

#include "child_runs.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <optional>
#include <spawn.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

struct Sample {
    double ms;
    double peakMb;
};

/// Runs `argv` with standard output into `out`; whether it succeeded.
bool ranWell(const std::vector<std::string>& argv, const std::string& out, Sample& sample) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, out.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0644);
    std::vector<char*> args;
    for (const std::string& a : argv) {
        args.push_back(const_cast<char*>(a.c_str()));
    }
    args.push_back(nullptr);
    const auto started = Clock::now();
    pid_t pid = 0;
    if (posix_spawn(&pid, args[0], &actions, nullptr, args.data(), environ) != 0) {
        std::perror(args[0]);
        std::exit(1);
    }
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    const double ms = std::chrono::duration<double, std::milli>(Clock::now() - started).count();
    posix_spawn_file_actions_destroy(&actions);
    sample = {ms, static_cast<double>(usage.ru_maxrss) / 1024.0};
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

/// Runs `argv` with standard output into `out`, and ends the benchmark if it fails.
Sample run(const std::vector<std::string>& argv, const std::string& out) {
    Sample sample{};
    if (!ranWell(argv, out, sample)) {
        std::fprintf(stderr, "%s ... failed\n", argv[0].c_str());
        std::exit(1);
    }
    return sample;
}

using bench::median;
using bench::percentile;

struct Command {
    std::string label;
    std::vector<std::string> argv;
};

struct Goal {
    double ratio;                 ///< at most this many times the yardstick's time
    std::optional<double> peakMb; ///< and under this peak resident memory
};

void compare(const Command& ours, const Command& yardstick, std::optional<Goal> goal, int runs,
             const std::string& scratch) {
    const std::string out = scratch + "/out";
    // Once each unmeasured, so that both start from files in the page cache.
    run(ours.argv, out);
    run(yardstick.argv, out);
    std::vector<double> oursMs, theirsMs, oursMb, theirsMb, ratios;
    for (int i = 0; i < runs; ++i) {
        Sample a{}, b{};
        if (i % 2 == 0) {
            a = run(ours.argv, out);
            b = run(yardstick.argv, out);
        } else {
            b = run(yardstick.argv, out);
            a = run(ours.argv, out);
        }
        oursMs.push_back(a.ms);
        oursMb.push_back(a.peakMb);
        theirsMs.push_back(b.ms);
        theirsMb.push_back(b.peakMb);
        ratios.push_back(a.ms / b.ms);
    }
    std::printf("  %-44s %8.2f ms (%7.2f .. %7.2f)   peak RSS %7.2f MB\n", ours.label.c_str(),
                median(oursMs), percentile(oursMs, 0), percentile(oursMs, 1), median(oursMb));
    std::printf("  %-44s %8.2f ms (%7.2f .. %7.2f)   peak RSS %7.2f MB\n", yardstick.label.c_str(),
                median(theirsMs), percentile(theirsMs, 0), percentile(theirsMs, 1),
                median(theirsMb));
    std::printf("  ratio %5.3f; pairs: median %5.3f, middle half %5.3f .. %5.3f",
                median(oursMs) / median(theirsMs), median(ratios), percentile(ratios, 0.25),
                percentile(ratios, 0.75));
    if (goal) {
        std::printf("   (goal: at most %.2f", goal->ratio);
        if (goal->peakMb) {
            std::printf(", peak under %.0f MB", *goal->peakMb);
        }
        std::printf(")");
    }
    std::printf("\n\n");
}

} // namespace

int main(int argc, char** argv) {
    const int runs = argc >= 2 ? std::max(1, std::atoi(argv[1])) : 41;
    const int wavRuns = argc >= 3 ? std::max(1, std::atoi(argv[2])) : 11;
    const std::string sheet = argc >= 4 ? argv[3] : TONVERA_SHEET;
    const std::string bare = BARE_CXX;
    char scratchTemplate[] = "/tmp/tonvera-process-bench.XXXXXX";
    if (mkdtemp(scratchTemplate) == nullptr) {
        std::perror("mkdtemp");
        return 1;
    }
    const std::string scratch = scratchTemplate;

    std::printf("whole processes, %d alternating pairs each (median, fastest .. slowest)\n\n",
                runs);
    const Command yardstick{"bare C++ program (libstdc++, one line)", {bare}};
    const Goal twice{2.0, std::nullopt};
    for (const std::vector<std::string>& args : {std::vector<std::string>{"--svg", "Dorycka", "A"},
                                                 {"Dorycka", "A"},
                                                 {"--find", "C", "E", "G"},
                                                 {"--chords", "Dorycka", "D"},
                                                 {"--chord-box", "Dm7"},
                                                 {"--chord-box", "F#m7b5", "--frets", "9..12"}}) {
        Command ours{"tonvera-sheet", {sheet}};
        for (const std::string& a : args) {
            ours.label += " " + a;
            ours.argv.push_back(a);
        }
        compare(ours, yardstick, twice, runs, scratch);
    }

    const std::string fluidsynth = "/usr/bin/fluidsynth";
    const std::string midi = scratch + "/dorycka-d.mid";
    run({sheet, "--midi", "Dorycka", "D"}, midi);
    std::printf("--wav Dorycka D, %d alternating pairs each\n\n", wavRuns);
    for (const char* font : {"FluidR3_GM", "TimGM6mb"}) {
        const std::string path = std::string("/usr/share/sounds/sf2/") + font + ".sf2";
        if (!std::filesystem::is_regular_file(path)) {
            std::printf("  %s is not installed (fluid-soundfont-gm, timgm6mb-soundfont)\n\n",
                        path.c_str());
            continue;
        }
        if (!std::filesystem::is_regular_file(fluidsynth)) {
            std::printf("  %s is not installed (Debian package fluidsynth)\n\n",
                        fluidsynth.c_str());
            break;
        }
        const Command ours{std::string("tonvera-sheet --wav (") + font + ")",
                           {sheet, "--wav", "--soundfont", path, "Dorycka", "D"}};
        const Command theirs{std::string("fluidsynth -ni -F out.wav (") + font + ")",
                             {fluidsynth, "-ni", "-F", scratch + "/fluidsynth.wav", path, midi}};
        const bool large = std::string_view(font) == "FluidR3_GM";
        compare(ours, theirs, large ? std::optional<Goal>(Goal{0.45, 60.0}) : std::nullopt, wavRuns,
                scratch);
    }
    // The same pages for both: tonvera-sheet writes each as SVG, one at a time.
    const std::string worksheet = HUNDRED_DIAGRAMS;
    std::vector<std::string> rsvg = {"/usr/bin/rsvg-convert", "-f", "pdf", "-o",
                                     scratch + "/rsvg.pdf"};
    Sample ignored{};
    for (int page = 1;
         ranWell({sheet, "--worksheet", worksheet, "--page-number", std::to_string(page)},
                 scratch + "/page-" + std::to_string(page) + ".svg", ignored);
         ++page) {
        rsvg.push_back(scratch + "/page-" + std::to_string(page) + ".svg");
    }
    std::printf("a worksheet of a hundred diagrams on %zu pages as one PDF, %d alternating "
                "pairs\n\n",
                rsvg.size() - 5, wavRuns);
    if (!std::filesystem::is_regular_file(rsvg.front())) {
        std::printf("  %s is not installed (Debian package librsvg2-bin)\n\n", rsvg[0].c_str());
    } else {
        compare(
            {"tonvera-sheet --worksheet FILE --pdf", {sheet, "--worksheet", worksheet, "--pdf"}},
            {"rsvg-convert -f pdf of its pages' SVG", rsvg}, Goal{1.0, std::nullopt}, wavRuns,
            scratch);
    }
    std::filesystem::remove_all(scratch);
    return 0;
}
