#pragma once
// Standard output for tonvera-sheet as a stream whose failures keep their reason: iostreams only
// say that a write failed, and errno read afterwards may belong to some later call.

#include <array>
#include <streambuf>

namespace tonvera {

/// Buffers what is written and hands it to write(2) on `fd`. The first write that fails keeps
/// its errno, and the stream fails from then on; nothing more is tried.
class FdOutputBuffer : public std::streambuf {
public:
    explicit FdOutputBuffer(int fd);
    FdOutputBuffer(const FdOutputBuffer&) = delete;
    FdOutputBuffer& operator=(const FdOutputBuffer&) = delete;

    /// The errno of the write that failed, or 0 while every write has gone through.
    [[nodiscard]] int error() const { return error_; }

protected:
    int_type overflow(int_type ch) override;
    int sync() override;
    std::streamsize xsputn(const char_type* s, std::streamsize n) override;

private:
    /// Hands the buffered bytes on; false once a write has failed.
    bool drain();
    bool writeAll(const char* data, std::size_t size);

    int fd_;
    int error_ = 0;
    std::array<char, 16384> buffer_{};
};

} // namespace tonvera
