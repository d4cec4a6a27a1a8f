#pragma once
// Windows-1250, the code page of the exported sheet, through glibc's iconv.

#include <iconv.h>

#include <stdexcept>
#include <string>
#include <string_view>

namespace tonvera {

/// A text that has no Windows-1250 form, or is not valid UTF-8. Nothing is ever dropped or
/// replaced silently.
class EncodingError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class Cp1250Encoder {
public:
    Cp1250Encoder();
    ~Cp1250Encoder();
    Cp1250Encoder(const Cp1250Encoder&) = delete;
    Cp1250Encoder& operator=(const Cp1250Encoder&) = delete;

    /// UTF-8 in, Windows-1250 out; throws EncodingError naming the offending character.
    [[nodiscard]] std::string encode(std::string_view utf8);

private:
    void appendConverted(std::string_view utf8, std::string& out, std::string_view whole);
    iconv_t cd_;
};

/// Convenience for one-off calls.
[[nodiscard]] std::string toCp1250(std::string_view utf8);

} // namespace tonvera
