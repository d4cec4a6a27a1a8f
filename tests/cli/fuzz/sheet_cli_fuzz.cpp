// libFuzzer's entry point for tonvera-sheet's whole command line: the input, split at NUL bytes
// as the kernel splits argv, is run through runSheetCli from the option parser to the written
// sheet or diagram. What the program promises about its output is checked on every run, so a
// broken promise stops the fuzzer as a crash would.
//
// The same file serves the fuzzer (built with -DTONVERA_FUZZ=ON and clang) and the replay runner
// that feeds it the corpus in every test run.

#include "cli/sheet_cli.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <ostream>
#include <string_view>
#include <vector>

namespace {

/// Keeps nothing of what is written but its size, its line ends and its last character.
class CountingBuffer : public std::streambuf {
public:
    std::size_t bytes = 0;
    std::size_t lineEnds = 0;
    char last = '\0';

protected:
    int_type overflow(int_type ch) override {
        if (!traits_type::eq_int_type(ch, traits_type::eof())) {
            const char c = traits_type::to_char_type(ch);
            xsputn(&c, 1);
        }
        return traits_type::not_eof(ch);
    }
    std::streamsize xsputn(const char_type* s, std::streamsize n) override {
        for (std::streamsize i = 0; i < n; ++i) {
            lineEnds += s[i] == '\n' ? 1 : 0;
        }
        if (n > 0) {
            last = s[n - 1];
        }
        bytes += static_cast<std::size_t>(n);
        return n;
    }
};

/// Each argument in an allocation of its own, exactly as long as the argument, so that reading
/// one byte past any of them is caught by AddressSanitizer.
struct Arguments {
    std::vector<std::unique_ptr<char[]>> storage;
    std::vector<std::string_view> views;
};

Arguments split(const std::uint8_t* data, std::size_t size) {
    Arguments args;
    std::vector<std::string_view> pieces;
    const char* text = reinterpret_cast<const char*>(data);
    // A NUL ends an argument; one at the very end starts no empty argument after it.
    for (std::size_t start = 0; start < size;) {
        const void* nul = std::memchr(text + start, '\0', size - start);
        const std::size_t end =
            nul != nullptr ? static_cast<std::size_t>(static_cast<const char*>(nul) - text) : size;
        auto copy = std::make_unique<char[]>(end - start);
        std::memcpy(copy.get(), text + start, end - start);
        pieces.emplace_back(copy.get(), end - start);
        args.storage.push_back(std::move(copy));
        start = end + 1;
    }
    // Built from a range of known length, the vector holds exactly its arguments: an index one
    // past the last one lands outside the allocation.
    args.views.assign(pieces.begin(), pieces.end());
    return args;
}

[[noreturn]] void broken(const char* promise) {
    std::fprintf(stderr, "tonvera-sheet broke its promise: %s\n", promise);
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const Arguments args = split(data, size);
    // --worksheet reads a file or standard input, which would wait for a terminal; the reader has
    // a fuzzer of its own (worksheet_fuzz.cpp).
    for (std::string_view arg : args.views) {
        if (arg.starts_with("--worksheet")) {
            return 0;
        }
    }
    CountingBuffer outBuffer, errBuffer;
    std::ostream out(&outBuffer), err(&errBuffer);
    const int status = tonvera::runSheetCli(args.views, out, err);

    switch (status) {
    case tonvera::kExitOk:
        if (errBuffer.bytes != 0) {
            broken("a success says nothing on standard error");
        }
        break;
    case tonvera::kExitUsage:
        if (outBuffer.bytes != 0) {
            broken("a refused command line writes nothing to standard output");
        }
        if (errBuffer.lineEnds != 1 || errBuffer.last != '\n') {
            broken("a refused command line says why in exactly one line");
        }
        break;
    case tonvera::kExitFailure:
        if (errBuffer.bytes == 0) {
            broken("a failure says why");
        }
        break;
    default:
        broken("the exit status is 0, 1 or 2");
    }
    return 0;
}
