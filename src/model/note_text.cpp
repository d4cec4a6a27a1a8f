/*
 * Appends the padded name of each flag equal to 1, walking the table in NoteIndex order.
 */
#include "note_text.h"

namespace tonvera {

std::string noteListText(const NoteFlags& keyNotes) {
    std::string text;
    text.reserve(3 * kNoteCount);
    for (std::size_t n = 0; n < keyNotes.size(); ++n) {
        if (keyNotes[n] == 1) {
            text += kNoteListForms[n];
        }
    }
    return text;
}

} // namespace tonvera
