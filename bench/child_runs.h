#pragma once
// What the start-up benchmarks share: a child program run and measured (its output, CPU time and
// peak memory), two programs started alternately in pairs, and the statistics and the table of
// the pairs.

#include <string>
#include <vector>

namespace bench {

/// A program and its arguments, the program's path first.
using Command = std::vector<std::string>;

struct ChildRun {
    long long spawnedNs; ///< bench::nowNs() just before the child was spawned
    std::string output;  ///< all it wrote on standard output
    double cpuMs;        ///< user and system time, all its threads
    double peakMb;       ///< peak resident memory
};

/// Runs `command` to its end; a child that fails or says nothing ends this program.
ChildRun runChild(const Command& command);

/// A start-up child's run: it prints the moment of its first frame and the window's size.
struct StartSample {
    double ms; ///< from the spawn to the end of the first frame
    double cpuMs;
    double peakMb;
    std::string window; ///< the window's size as the child saw it, "WIDTHxHEIGHT"
};

StartSample startChild(const Command& command);

double median(std::vector<double> v);
/// The value at fraction `p` of the sorted values: 0 the smallest, 1 the largest.
double percentile(std::vector<double> v, double p);

struct Pairs {
    std::vector<StartSample> real;
    std::vector<StartSample> bare;
};

/// Starts `real` and `bare` `runs` times each, in pairs, each of them first every other time.
Pairs startInPairs(const Command& real, const Command& bare, int runs);

/// The table of `pairs`: each program's median time, CPU time and peak memory, and the ratios
/// of the pairs against `goal`.
void printPairs(const Pairs& pairs, const char* realName, const char* bareName, double goal);

} // namespace bench
