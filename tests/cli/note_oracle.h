#pragma once
// The tests' own reading of note names and marks, written from the note names' meaning, not
// from the program: C is 0 semitones above C, each # raises by one, each b after the letter
// lowers by one.

#include "support/svg_reader.h"

#include <cctype>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

namespace tonvera::test {

inline constexpr const char* kSharpNames[] = {"C",  "C#", "D",  "D#", "E",  "F",
                                              "F#", "G",  "G#", "A",  "A#", "B"};

/// Semitones above C, 0..11, of an English note name in either letter case ("Bb", "f#", "E").
inline int semitonesAboveC(const std::string& name) {
    const std::map<char, int> naturals = {{'C', 0}, {'D', 2}, {'E', 4}, {'F', 5},
                                          {'G', 7}, {'A', 9}, {'B', 11}};
    int pitch = naturals.at(static_cast<char>(std::toupper(static_cast<unsigned char>(name[0]))));
    for (std::size_t i = 1; i < name.size(); ++i) {
        pitch += name[i] == '#' ? 1 : -1;
    }
    return (pitch % 12 + 12) % 12;
}

/// "E,A,D,G" as its names.
inline std::vector<std::string> splitCommas(std::string_view commaSeparated) {
    std::vector<std::string> parts;
    std::istringstream in{std::string(commaSeparated)};
    for (std::string part; std::getline(in, part, ',');) {
        parts.push_back(part);
    }
    return parts;
}

/// A mark as a position: string (1 = the highest-sounding), fret, data-note, root or not.
using Position = std::tuple<int, int, std::string, bool>;

inline std::set<Position> positionsOf(const std::vector<Mark>& marks) {
    std::set<Position> p;
    for (const Mark& m : marks) {
        p.emplace(m.string, m.fret, m.note, m.root);
    }
    return p;
}

/// Every place on frets `firstFret` to `lastFret` of `tuning` ("E,A,D,G,B,E", the lowest string
/// first) whose note lies one of `intervals` semitones above `key`: the string's open note plus
/// the fret.
inline std::set<Position> scalePositions(std::string_view tuning, std::string_view key,
                                         const std::set<int>& intervals, int firstFret,
                                         int lastFret) {
    const std::vector<std::string> open = splitCommas(tuning);
    const int root = semitonesAboveC(std::string(key));
    std::set<Position> positions;
    for (std::size_t s = 1; s <= open.size(); ++s) {
        const int openNote = semitonesAboveC(open[open.size() - s]); // 1 sounds highest
        for (int fret = firstFret; fret <= lastFret; ++fret) {
            const int note = (openNote + fret) % 12;
            if (intervals.contains((note - root + 12) % 12)) {
                positions.emplace(static_cast<int>(s), fret, kSharpNames[note], note == root);
            }
        }
    }
    return positions;
}

} // namespace tonvera::test
