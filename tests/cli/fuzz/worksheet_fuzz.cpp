// libFuzzer's entry point for the worksheet file reader: any bytes, read as a worksheet file.
// What the reader promises is checked on every run, so a broken promise stops the fuzzer as a
// crash would: a refusal names a line of the file and says why in one line; a worksheet it
// accepts draws, and what the worksheet program would save of it reads back the same.

#include "pipeline/worksheet_file.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace {

[[noreturn]] void broken(const char* promise) {
    std::fprintf(stderr, "the worksheet reader broke its promise: %s\n", promise);
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    tonvera::Worksheet worksheet;
    try {
        worksheet = tonvera::readWorksheet(text);
    } catch (const tonvera::WorksheetFileError& e) {
        const auto lines = std::count(text.begin(), text.end(), '\n') + 1;
        if (e.line < 1 || e.line > lines) {
            broken("a refusal names a line of the file");
        }
        if (e.reason.empty() || e.reason.find('\n') != std::string::npos) {
            broken("a refusal says why in one line");
        }
        return 0;
    }
    try {
        const tonvera::WorksheetPages laid = tonvera::layOutWorksheet(worksheet);
        if (laid.pages.empty() || laid.pages.front().svg.empty()) {
            broken("an accepted worksheet draws a page");
        }
        if (tonvera::readWorksheet(tonvera::worksheetText(worksheet)) != worksheet) {
            broken("a worksheet as it is saved reads back the same");
        }
    } catch (const tonvera::WorksheetFileError&) {
        broken("a worksheet as it is saved reads back");
    } catch (const tonvera::RequestError&) {
        broken("an accepted worksheet draws");
    }
    return 0;
}
