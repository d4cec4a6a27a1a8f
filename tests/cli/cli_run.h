#pragma once
// tonvera-sheet run in the test's own process, with what it wrote and how it ended.

#include "cli/sheet_cli.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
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

/// `onTerminal`: standard output is a terminal, where the binary files are refused.
inline CliResult run(std::vector<std::string_view> args, bool onTerminal = false) {
    std::ostringstream out, err;
    const int status = runSheetCli(args, out, err, onTerminal);
    return {status, out.str(), err.str()};
}

/// A refusal as every refusal is made: `status`, nothing on standard output, and one line on
/// standard error, under the program's name, that names each of `mentions`. Whatever was typed
/// is quoted with escapes, so the line holds nothing a terminal would act on.
inline void expectRefusal(const CliResult& r, const std::vector<std::string>& mentions,
                          int status = kExitUsage) {
    SCOPED_TRACE(r.err);
    EXPECT_EQ(r.status, status);
    // Not compared with "": a WAV file would fill the failure message.
    EXPECT_TRUE(r.out.empty()) << r.out.size() << " bytes on standard output";
    EXPECT_TRUE(r.err.starts_with("tonvera-sheet: "));
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << "one line";
    EXPECT_TRUE(r.err.ends_with('\n'));
    EXPECT_TRUE(std::none_of(r.err.begin(), r.err.end(), [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return (byte < 0x20 && c != '\n') || byte == 0x7f;
    })) << "no control characters";
    for (const std::string& m : mentions) {
        EXPECT_NE(r.err.find(m), std::string::npos) << m;
    }
}

/// The bytes of the file at `path`; empty when it cannot be read.
inline std::string fileText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

} // namespace tonvera::test
