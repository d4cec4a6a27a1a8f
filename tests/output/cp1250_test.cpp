/*
 * Checks that one encoder turns UTF-8 Polish letters into single CP1250 bytes, and throws an
 * EncodingError for malformed or unencodable input.
 */
#include "output/cp1250.h"

#include <gtest/gtest.h>

#include <string>

namespace tonvera {
namespace {

TEST(Cp1250, RefusesWhatItCannotEncodeAndNamesIt) {
    Cp1250Encoder encoder;
    try {
        (void)encoder.encode("ok \xE2\x99\xAA no"); // a musical note sign
        FAIL() << "a character outside the code page was accepted";
    } catch (const EncodingError& e) {
        EXPECT_NE(std::string(e.what()).find("\xE2\x99\xAA"), std::string::npos) << e.what();
        // The position counts bytes from zero: "ok " fills bytes 0 to 2, so the sign starts at 3.
        EXPECT_NE(std::string(e.what()).find("byte 3"), std::string::npos) << e.what();
    }
    EXPECT_THROW(encoder.encode("bad \xC5"), EncodingError) << "a cut-off sequence";
    // 0xFF cannot occur anywhere in UTF-8.
    EXPECT_THROW(encoder.encode("bad \xFF x"), EncodingError);
    // The encoder stays usable after a failure.
    EXPECT_EQ(encoder.encode("ąćęłńóśźż ĄĆĘŁŃÓŚŹŻ"),
              "\xB9\xE6\xEA\xB3\xF1\xF3\x9C\x9F\xBF \xA5\xC6\xCA\xA3\xD1\xD3\x8C\x8F\xAF");
    EXPECT_EQ(encoder.encode(""), "");
}

} // namespace
} // namespace tonvera
