#pragma once
// Where the 78 note buttons stand over the neck picture, in window client pixels. The rows are
// not level: the neck widens to the right, so the strings spread apart.

#include "model/notes.h"

#include <array>

namespace tonvera {

inline constexpr int kNoteButtonCount = 78;
inline constexpr int kNoteButtonWidth = 20;
inline constexpr int kNoteButtonHeight = 16;

/// Left edge of the buttons of each fret 0..12.
inline constexpr std::array<int, 13> kFretButtonLeft = {86,  190, 282, 366, 446, 522, 595,
                                                        663, 728, 787, 844, 898, 950};

/// Top edge of each button, by fret 0..12 and string 1..6.
// clang-format off
inline constexpr std::array<std::array<int, kStringCount>, 13> kNoteButtonTop = {{
    {122, 140, 158, 176, 195, 213},
    {121, 139, 157, 176, 195, 214},
    {121, 139, 157, 176, 195, 214},
    {121, 139, 157, 177, 196, 215},
    {119, 138, 158, 177, 197, 217},
    {118, 138, 157, 177, 197, 218},
    {117, 137, 157, 177, 198, 219},
    {116, 136, 157, 178, 199, 220},
    {115, 136, 157, 178, 200, 221},
    {114, 134, 155, 177, 200, 222},
    {113, 134, 156, 178, 201, 223},
    {113, 134, 156, 177, 201, 224},
    {113, 134, 156, 178, 201, 225},
}};
// clang-format on

struct NoteButtonPlace {
    int number; ///< SpeedButton<number>, 1..78
    int string; ///< 1 (thin E) .. 6 (thick E)
    int fret;   ///< 0..12
    int left;
    int top;
    NoteIndex note;
};

/// Frets 1..12 hold buttons 1..72, six to a fret, string 1 first; the open strings hold 73..78.
[[nodiscard]] constexpr int noteButtonNumber(int string, int fret) {
    return fret == 0 ? 72 + string : 6 * (fret - 1) + string;
}

/// Every button's place, indexed by number - 1.
inline constexpr std::array<NoteButtonPlace, kNoteButtonCount> kNoteButtons = [] {
    std::array<NoteButtonPlace, kNoteButtonCount> places{};
    for (int fret = 0; fret <= kHighestFret; ++fret) {
        for (int string = 1; string <= kStringCount; ++string) {
            const int number = noteButtonNumber(string, fret);
            const auto byFret = static_cast<std::size_t>(fret);
            numbered(places, number) = {number,
                                        string,
                                        fret,
                                        kFretButtonLeft[byFret],
                                        numbered(kNoteButtonTop[byFret], string),
                                        noteAt(string, fret)};
        }
    }
    return places;
}();

/// The buttons of each note (its group), by NoteIndex: 6, 7 or 8 button numbers each.
struct NoteGroup {
    std::array<int, 8> numbers{};
    std::size_t count = 0;
    const int* begin() const { return numbers.data(); }
    const int* end() const { return numbers.data() + count; }
};

inline constexpr std::array<NoteGroup, kNoteCount> kNoteGroups = [] {
    std::array<NoteGroup, kNoteCount> groups{};
    for (const NoteButtonPlace& place : kNoteButtons) {
        NoteGroup& group = forNote(groups, place.note);
        group.numbers[group.count++] = place.number;
    }
    return groups;
}();

} // namespace tonvera
