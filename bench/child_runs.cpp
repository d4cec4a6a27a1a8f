/*
 * Spawns a child program, collects what it prints and what it cost, and turns many such runs into
 * a table of two programs compared. runChild is the base: startChild parses its output into a
 * start-up time and window size, startInPairs gathers those samples, and printPairs reduces them
 * with median and percentile. The only state carried between the steps is the returned values. A
 * failed child exits the whole process, so no partial sample reaches the statistics.
 */
#include "child_runs.h"

#include "clock.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

// Handed to posix_spawn, so a variable the caller sets with setenv before a run reaches the child
// too.
extern char** environ;

namespace bench {

namespace {

double milliseconds(const timeval& t) {
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_usec) / 1e3;
}

} // namespace

ChildRun runChild(const Command& command) {
    int out[2];
    if (pipe(out) != 0) {
        std::perror("pipe");
        std::exit(1);
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    std::vector<char*> childArgv;
    for (const std::string& word : command) {
        // The pointers borrow the strings of `command`, which stays alive until the spawn is done.
        childArgv.push_back(const_cast<char*>(word.c_str()));
    }
    childArgv.push_back(nullptr);
    // Read after the arguments and file actions are ready, so that preparing them is not counted
    // as the child's start.
    const long long spawned = nowNs();
    pid_t pid = 0;
    if (posix_spawn(&pid, command[0].c_str(), &actions, nullptr, childArgv.data(), environ) != 0) {
        std::perror("posix_spawn");
        std::exit(1);
    }
    posix_spawn_file_actions_destroy(&actions);
    // While the parent held its own write end, the pipe would never reach end of file and the loop
    // below would not finish.
    close(out[1]);
    std::string text;
    char buffer[64];
    // Drained before the wait: a child blocked on a full pipe would never exit.
    for (ssize_t n; (n = read(out[0], buffer, sizeof buffer)) > 0;) {
        text.append(buffer, static_cast<std::size_t>(n));
    }
    close(out[0]);
    int status = 0;
    rusage usage{};
    // wait4 gives this child's usage, where getrusage(RUSAGE_CHILDREN) would mix in the earlier
    // children.
    wait4(pid, &status, 0, &usage);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || text.empty()) {
        std::fprintf(stderr, "%s failed\n", command[0].c_str());
        std::exit(1);
    }
    // Linux gives ru_maxrss in KiB, so 51200 becomes 50.
    return {spawned, text, milliseconds(usage.ru_utime) + milliseconds(usage.ru_stime),
            static_cast<double>(usage.ru_maxrss) / 1024.0};
}

StartSample startChild(const Command& command) {
    const ChildRun run = runChild(command);
    char* rest = nullptr;
    const long long painted = std::strtoll(run.output.c_str(), &rest, 10);
    std::string window(rest);
    window.erase(0, window.find_first_not_of(' '));
    // From "5000000 800x600\n" this leaves "800x600". Without a newline find returns npos, which
    // erase would throw on; min makes it erase nothing.
    window.erase(std::min(window.find('\n'), window.size()));
    return {static_cast<double>(painted - run.spawnedNs) / 1e6, run.cpuMs, run.peakMb, window};
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    // For 1, 2, 3, 10 this is (2 + 3) / 2 = 2.5. `v` must not be empty.
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

double percentile(std::vector<double> v, double p) {
    std::sort(v.begin(), v.end());
    // The index is cut down, not interpolated: with 30 values, 0.95 * 29 = 27.55 picks v[27]. An
    // empty `v` would wrap size() - 1.
    return v[static_cast<std::size_t>(p * static_cast<double>(v.size() - 1))];
}

Pairs startInPairs(const Command& real, const Command& bare, int runs) {
    Pairs pairs;
    for (int i = 0; i < runs; ++i) {
        // Alternating, and each going first every other time, so that neither a slow phase of
        // the machine nor what the previous child left behind favours one of them.
        if (i % 2 == 0) {
            pairs.real.push_back(startChild(real));
            pairs.bare.push_back(startChild(bare));
        } else {
            pairs.bare.push_back(startChild(bare));
            pairs.real.push_back(startChild(real));
        }
    }
    return pairs;
}

void printPairs(const Pairs& pairs, const char* realName, const char* bareName, double goal) {
    std::vector<double> realMs, bareMs, realCpu, bareCpu, realMb, bareMb, timeRatios, cpuRatios;
    // Index i must be the same round in both lists, as startInPairs fills them.
    for (std::size_t i = 0; i < pairs.real.size(); ++i) {
        const StartSample& real = pairs.real[i];
        const StartSample& bare = pairs.bare[i];
        realMs.push_back(real.ms);
        realCpu.push_back(real.cpuMs);
        realMb.push_back(real.peakMb);
        bareMs.push_back(bare.ms);
        bareCpu.push_back(bare.cpuMs);
        bareMb.push_back(bare.peakMb);
        // Each pair ran side by side, so its ratio is freer of the machine's moods than the
        // ratio of the medians.
        timeRatios.push_back(real.ms / bare.ms);
        cpuRatios.push_back(real.cpuMs / bare.cpuMs);
    }
    std::printf("start-up to first frame, %zu runs each (median; fastest and slowest run)\n",
                pairs.real.size());
    std::printf("  %-16s %8.2f ms (%6.2f .. %6.2f)   CPU %7.2f ms   peak RSS %7.2f MB\n", realName,
                median(realMs), percentile(realMs, 0), percentile(realMs, 1), median(realCpu),
                median(realMb));
    std::printf("  %-16s %8.2f ms (%6.2f .. %6.2f)   CPU %7.2f ms   peak RSS %7.2f MB\n", bareName,
                median(bareMs), percentile(bareMs, 0), percentile(bareMs, 1), median(bareCpu),
                median(bareMb));
    // The first time ratio and the memory ratio divide medians; the "pairs" and CPU figures are
    // medians of per-pair ratios.
    std::printf("  ratio            %8.3f (pairs: median %5.3f)     CPU %7.3f      memory   %7.3f"
                "   (goal: at most %.2f)\n",
                median(realMs) / median(bareMs), median(timeRatios), median(cpuRatios),
                median(realMb) / median(bareMb), goal);
    std::printf("  pairs' time ratio, middle half %5.3f .. %5.3f;  CPU %5.3f .. %5.3f\n",
                percentile(timeRatios, 0.25), percentile(timeRatios, 0.75),
                percentile(cpuRatios, 0.25), percentile(cpuRatios, 0.75));
}

} // namespace bench
