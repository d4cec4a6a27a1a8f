#include "cp1250.h"

#include "utf8.h"

#include <cerrno>
#include <cstring>

namespace tonvera {

namespace {
const iconv_t kInvalid = reinterpret_cast<iconv_t>(-1); // iconv_open's failure value

std::string describeAt(std::string_view whole, std::size_t offset) {
    // Name the character as the user typed it: the UTF-8 sequence starting at the offset.
    const std::size_t length = utf8CharacterLength(whole, offset);
    return "\"" + std::string(whole.substr(offset, length)) + "\" at byte " +
           std::to_string(offset);
}
} // namespace

Cp1250Encoder::Cp1250Encoder() : cd_(iconv_open("WINDOWS-1250", "UTF-8")) {
    if (cd_ == kInvalid) {
        throw EncodingError(std::string("cannot convert to Windows-1250: ") + std::strerror(errno));
    }
}

Cp1250Encoder::~Cp1250Encoder() { iconv_close(cd_); }

std::string Cp1250Encoder::encode(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    // ASCII is the same in both code pages; only the runs of other characters go through
    // iconv, which keeps the common all-ASCII line out of the converter altogether.
    std::size_t i = 0;
    while (i < utf8.size()) {
        std::size_t j = i;
        while (j < utf8.size() && static_cast<unsigned char>(utf8[j]) < 0x80) {
            ++j;
        }
        out.append(utf8.substr(i, j - i));
        i = j;
        while (j < utf8.size() && static_cast<unsigned char>(utf8[j]) >= 0x80) {
            ++j;
        }
        if (j > i) {
            appendConverted(utf8.substr(i, j - i), out, utf8);
            i = j;
        }
    }
    return out;
}

void Cp1250Encoder::appendConverted(std::string_view run, std::string& out,
                                    std::string_view whole) {
    iconv(cd_, nullptr, nullptr, nullptr, nullptr); // fresh shift state for each run
    char buffer[256];
    char* in = const_cast<char*>(run.data());
    std::size_t inLeft = run.size();
    while (inLeft > 0) {
        char* outPtr = buffer;
        std::size_t outLeft = sizeof buffer;
        const std::size_t rc = iconv(cd_, &in, &inLeft, &outPtr, &outLeft);
        out.append(buffer, static_cast<std::size_t>(outPtr - buffer));
        if (rc == static_cast<std::size_t>(-1)) {
            if (errno == E2BIG) {
                continue;
            }
            const auto offset = static_cast<std::size_t>(in - whole.data());
            if (errno == EILSEQ) {
                throw EncodingError("no Windows-1250 form for " + describeAt(whole, offset));
            }
            throw EncodingError("invalid UTF-8 at byte " + std::to_string(offset));
        }
    }
}

std::string toCp1250(std::string_view utf8) {
    Cp1250Encoder encoder;
    return encoder.encode(utf8);
}

} // namespace tonvera
