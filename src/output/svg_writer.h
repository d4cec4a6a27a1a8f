#pragma once
// Writing SVG text: numbers to at most one decimal, text escaped for XML.

#include <charconv>
#include <cstdlib>
#include <string>
#include <string_view>

namespace tonvera {

/// Writes SVG text with numbers to at most one decimal and text escaped for XML.
class SvgWriter {
public:
    explicit SvgWriter(std::string& out) : out_(out) {}

    SvgWriter& operator<<(std::string_view raw) {
        out_.append(raw);
        return *this;
    }
    SvgWriter& operator<<(char raw) {
        out_.push_back(raw);
        return *this;
    }
    SvgWriter& operator<<(double value) {
        // Rounded half away from zero, as lround does, without its library call per number.
        const long tenths = static_cast<long>(value * 10 + (value < 0 ? -0.5 : 0.5));
        char buffer[24];
        const long whole = tenths / 10;
        const long fraction = std::labs(tenths % 10);
        char* end = buffer;
        if (tenths < 0 && whole == 0) {
            *end++ = '-';
        }
        end = std::to_chars(end, buffer + sizeof buffer, whole).ptr;
        if (fraction != 0) {
            *end++ = '.';
            *end++ = static_cast<char>('0' + fraction);
        }
        out_.append(buffer, end);
        return *this;
    }
    SvgWriter& operator<<(int value) {
        char buffer[12];
        out_.append(buffer, std::to_chars(buffer, buffer + sizeof buffer, value).ptr);
        return *this;
    }

    /// Character data or an attribute value (double-quoted); UTF-8 passes through. XML allows
    /// no control characters but tab and line ends, not even as references: a title typed with
    /// one would make the whole document unreadable, so each becomes U+FFFD.
    SvgWriter& escaped(std::string_view text) {
        for (char c : text) {
            const auto byte = static_cast<unsigned char>(c);
            if (byte < 0x20 && c != '\t' && c != '\n' && c != '\r') {
                out_.append("\uFFFD");
                continue;
            }
            switch (c) {
            case '&':
                out_.append("&amp;");
                break;
            case '<':
                out_.append("&lt;");
                break;
            case '>':
                out_.append("&gt;");
                break;
            case '"':
                out_.append("&quot;");
                break;
            default:
                out_.push_back(c);
            }
        }
        return *this;
    }

private:
    std::string& out_;
};

} // namespace tonvera
