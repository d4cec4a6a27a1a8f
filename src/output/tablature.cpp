#include "tablature.h"

#include "model/text_replace.h"

namespace tonvera {

TabLines buildTabLines(const NoteFlags& keyNotes) {
    TabLines lines;
    for (std::size_t s = 0; s < lines.size(); ++s) {
        lines[s] = kTabTemplates[s];
    }
    for (std::size_t n = 0; n < keyNotes.size(); ++n) {
        const char letter[] = {kTabNoteLetters[n], '\0'};
        if (keyNotes[n] != 0 && keyNotes[n] != 1) {
            continue; // flags are 0 or 1; anything else leaves the letter standing
        }
        const std::string_view mark = keyNotes[n] == 1 ? "X" : "-";
        // A letter stands at most twice in a line (frets 0 and 12), so two single
        // replacements catch all of it.
        for (std::string& line : lines) {
            replaceFirst(line, letter, mark);
            replaceFirst(line, letter, mark);
        }
    }
    return lines;
}

} // namespace tonvera
