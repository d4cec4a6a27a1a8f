#include "cli/fd_output.h"
#include "cli/sheet_cli.h"

#include <cstdio>
#include <cstring>
#include <iostream>
#include <ostream>
#include <string_view>
#include <unistd.h>
#include <vector>

// SIGPIPE keeps the disposition the program was started with. By default a reader that goes
// away (`tonvera-sheet --list | head -3`) ends the program quietly, as it ends any filter; a
// caller that ignores SIGPIPE gets the failed write reported instead, with status 1.
int main(int argc, char** argv) {
    const std::vector<std::string_view> args(argv + 1, argv + argc);
    tonvera::FdOutputBuffer standardOutput(STDOUT_FILENO);
    std::ostream out(&standardOutput);
    int status = tonvera::runSheetCli(args, out, std::cerr, isatty(STDOUT_FILENO) == 1);
    // A sheet cut short by a full disk or a closed pipe must not look like success.
    out.flush();
    if (standardOutput.error() != 0) {
        std::fprintf(stderr, "tonvera-sheet: cannot write to standard output: %s\n",
                     std::strerror(standardOutput.error()));
        status = tonvera::kExitFailure;
    }
    return status;
}
