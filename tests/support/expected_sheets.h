#pragma once
// Scale sheets written out by hand, line for line, from the scale's notes on each string: the
// expected output of every test that prints or exports a sheet, so none of them takes the code
// under test as its own oracle.

#include <array>
#include <string_view>

namespace tonvera::test {

/// "Jońska" in C: the white keys; an X on every fret of C D E F G A B.
inline constexpr std::array<std::string_view, 12> kIonianInCSheet = {
    "skala:       Jońska",
    "tonacja:     C",
    "interwały:   2 2 1 2 2 2 1 ",
    "dźwięki:     A  B  C  D  E  F  G  ",
    "",
    "     0     1     2     3     4     5     6     7     8     9     10    11    12",
    "E  X||---X-|-----|---X-|-----|---X-|-----|---X-|---X-|-----|---X-|-----|---X-|--",
    "B  X||---X-|-----|---X-|-----|---X-|---X-|-----|---X-|-----|---X-|-----|---X-|--",
    "G  X||-----|---X-|-----|---X-|---X-|-----|---X-|-----|---X-|---X-|-----|---X-|--",
    "D  X||-----|---X-|---X-|-----|---X-|-----|---X-|-----|---X-|---X-|-----|---X-|--",
    "A  X||-----|---X-|---X-|-----|---X-|-----|---X-|---X-|-----|---X-|-----|---X-|--",
    "E  X||---X-|-----|---X-|-----|---X-|-----|---X-|---X-|-----|---X-|-----|---X-|--",
};

} // namespace tonvera::test
