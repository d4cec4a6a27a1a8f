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

NoteFlags transpose(const NoteFlags& scalePattern, NoteIndex key) {
    NoteFlags keyNotes{};
    for (int i = 0; i < kNoteCount; ++i) {
        keyNotes[static_cast<std::size_t>((key + i) % kNoteCount)] =
            scalePattern[static_cast<std::size_t>(i)];
    }
    return keyNotes;
}

} // namespace tonvera
