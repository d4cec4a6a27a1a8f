#pragma once
// tonvera-sheet run in the test's own process, with what it wrote and how it ended.

#include "cli/sheet_cli.h"

#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace tonvera::test {

struct CliResult {
    int status;
    std::string out;
    std::string err;
};

inline CliResult run(std::vector<std::string_view> args) {
    std::ostringstream out, err;
    const int status = runSheetCli(args, out, err);
    return {status, out.str(), err.str()};
}

} // namespace tonvera::test
