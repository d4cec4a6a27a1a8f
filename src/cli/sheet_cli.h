#pragma once
#include <ostream>
#include <span>
#include <string_view>

namespace tonvera {

/// Exit statuses of tonvera-sheet.
inline constexpr int kExitOk = 0;
inline constexpr int kExitFailure = 1; ///< the output could not be written, or no SoundFont read
inline constexpr int kExitUsage = 2;   ///< a wrong word on the command line

/// Runs tonvera-sheet on `args` (without the program name). On a usage error it writes one line
/// to `err` and nothing to `out`. `outIsTerminal` says that `out` is a terminal, which refuses
/// the binary files of --midi and --wav.
int runSheetCli(std::span<const std::string_view> args, std::ostream& out, std::ostream& err,
                bool outIsTerminal = false);

} // namespace tonvera
