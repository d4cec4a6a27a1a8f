#pragma once
// tonvera-sheet run in the test's own process, with what it wrote and how it ended.

#include "cli/sheet_cli.h"

#include <gtest/gtest.h>

#include <algorithm>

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

/// A refusal as every refusal is made: status 2, nothing on standard output, and one line on
/// standard error, under the program's name, that names each of `mentions`.
inline void expectRefusal(const CliResult& r, const std::vector<std::string>& mentions) {
    SCOPED_TRACE(r.err);
    EXPECT_EQ(r.status, kExitUsage);
    EXPECT_EQ(r.out, "") << "nothing on standard output";
    EXPECT_TRUE(r.err.starts_with("tonvera-sheet: "));
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << "one line";
    EXPECT_TRUE(r.err.ends_with('\n'));
    for (const std::string& m : mentions) {
        EXPECT_NE(r.err.find(m), std::string::npos) << m;
    }
}

} // namespace tonvera::test
