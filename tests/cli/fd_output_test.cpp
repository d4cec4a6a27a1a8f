// The standard output stream of tonvera-sheet: every byte reaches the file descriptor, and a
// failed write keeps the reason the system gave for that very write.

#include "cli/fd_output.h"
#include "cli_run.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <functional>
#include <ostream>
#include <string>
#include <unistd.h>

namespace tonvera {
namespace {

/// Text of `size` bytes that differs from line to line, so a lost or doubled piece shows.
std::string numberedLines(std::size_t size) {
    std::string text;
    for (int line = 0; text.size() < size; ++line) {
        text += "line " + std::to_string(line) + "\n";
    }
    text.resize(size);
    return text;
}

TEST(FdOutput, EveryByteArrivesInOrderWhateverThePieceSizes) {
    // Pieces smaller than the buffer, one larger, and single characters across its edge.
    const std::string big = numberedLines(100000);
    char path[] = "/tmp/tonvera-fd-output-XXXXXX";
    const int fd = ::mkstemp(path);
    ASSERT_GE(fd, 0);
    {
        FdOutputBuffer buffer(fd);
        std::ostream out(&buffer);
        out << "head\n";
        out.write(big.data(), static_cast<std::streamsize>(big.size()));
        for (char c : big.substr(0, 20000)) {
            out.put(c);
        }
        out << "tail\n" << std::flush;
        EXPECT_TRUE(out.good());
        EXPECT_EQ(buffer.error(), 0);
    }
    ::close(fd);
    const std::string written = test::fileText(path);
    ::unlink(path);
    EXPECT_EQ(written, "head\n" + big + big.substr(0, 20000) + "tail\n");
}

struct FailingTarget {
    const char* what;
    std::function<int()> open; ///< a descriptor whose writes fail
    int expectedError;
    std::function<int()> openOther; ///< one whose writes fail for another reason
};

void PrintTo(const FailingTarget& target, std::ostream* os) { *os << target.what; }

class FdOutputFailure : public ::testing::TestWithParam<FailingTarget> {};

TEST_P(FdOutputFailure, KeepsTheReasonOfTheWriteThatFailed) {
    // With SIGPIPE at its default, the write to a closed pipe would end the test instead.
    const auto previous = std::signal(SIGPIPE, SIG_IGN);
    const int fd = GetParam().open();
    ASSERT_GE(fd, 0);
    FdOutputBuffer buffer(fd);
    std::ostream out(&buffer);
    out << numberedLines(40000) << std::flush;
    EXPECT_FALSE(out.good());
    EXPECT_EQ(buffer.error(), GetParam().expectedError)
        << std::strerror(buffer.error()) << " instead of "
        << std::strerror(GetParam().expectedError);
    // Later calls that fail for other reasons leave the first reason alone: errno left by
    // something else, and the descriptor now one whose writes would fail differently.
    const int other = GetParam().openOther();
    ASSERT_GE(other, 0);
    ASSERT_EQ(::dup2(other, fd), fd);
    ::close(other);
    errno = EACCES;
    out.clear();
    out << "more" << std::flush;
    EXPECT_EQ(buffer.error(), GetParam().expectedError)
        << std::strerror(buffer.error()) << " instead of "
        << std::strerror(GetParam().expectedError);
    ::close(fd);
    std::signal(SIGPIPE, previous);
}

int fullDisk() { return ::open("/dev/full", O_WRONLY); }

int readOnly() { return ::open("/dev/null", O_RDONLY); }

int pipeWithoutReader() {
    int ends[2];
    if (::pipe(ends) != 0) {
        return -1;
    }
    ::close(ends[0]);
    return ends[1];
}

INSTANTIATE_TEST_SUITE_P(
    Targets, FdOutputFailure,
    ::testing::Values(FailingTarget{"full disk", fullDisk, ENOSPC, readOnly},
                      FailingTarget{"closed pipe", pipeWithoutReader, EPIPE, readOnly},
                      FailingTarget{"read-only descriptor", readOnly, EBADF, fullDisk}),
    [](const auto& info) {
        std::string name = info.param.what;
        for (char& c : name) {
            c = c == ' ' || c == '-' ? '_' : c;
        }
        return name;
    });

} // namespace
} // namespace tonvera
