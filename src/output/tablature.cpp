#include "tablature.h"

namespace tonvera {

TabLines buildTabLines(const NoteFlags& keyNotes) {
    // Every note's letter becomes "X" where the note is marked and "-" where it is not. The
    // marks are no code letters, so no replacement can touch another note's letter and the
    // notes may be taken in any order: one pass over each template replaces them all at once.
    // A flag other than 0 or 1 leaves its letter standing.
    std::array<char, 256> replacement{};
    for (std::size_t c = 0; c < replacement.size(); ++c) {
        replacement[c] = static_cast<char>(c);
    }
    for (std::size_t n = 0; n < keyNotes.size(); ++n) {
        const auto letter = static_cast<unsigned char>(kTabNoteLetters[n]);
        if (keyNotes[n] == 1) {
            replacement[letter] = 'X';
        } else if (keyNotes[n] == 0) {
            replacement[letter] = '-';
        }
    }
    TabLines lines;
    for (std::size_t s = 0; s < lines.size(); ++s) {
        std::string& line = lines[s];
        line.assign(kTabTemplates[s]);
        for (char& c : line) {
            c = replacement[static_cast<unsigned char>(c)]; // other characters map to themselves
        }
    }
    return lines;
}

} // namespace tonvera
