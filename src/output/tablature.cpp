#include "tablature.h"


namespace tonvera {

TabLines buildTabLines(const NoteFlags& keyNotes) {
    TabLines lines;
    for (std::size_t s = 0; s < lines.size(); ++s) {
        lines[s] = kTabTemplates[s];
    }
    for (std::size_t n = 0; n < keyNotes.size(); ++n) {
        const char letter = kTabNoteLetters[n];
        if (keyNotes[n] != 0 && keyNotes[n] != 1) {
            continue; // flags are 0 or 1; anything else leaves the letter standing
        }
        const char mark = keyNotes[n] == 1 ? 'X' : '-';
        // A letter stands at most twice in a line (frets 0 and 12), so two replacements of its
        // first occurrence catch all of it. Letter and mark are one character each, so the
        // replacement is done in place.
        // The second search may start behind the first hit: everything before it has been
        // searched already and the hit itself is no longer the letter.
        for (std::string& line : lines) {
            std::size_t at = 0;
            for (int i = 0; i < 2; ++i) {
                at = line.find(letter, at);
                if (at == std::string::npos) {
                    break;
                }
                line[at] = mark;
            }
        }
    }
    return lines;
}

} // namespace tonvera
