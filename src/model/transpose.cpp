/*
 * Rotates the pattern by the key: semitone 3 in key 10 marks note 1.
 */
#include "transpose.h"

namespace tonvera {

NoteFlags transpose(const StepFlags& scalePattern, NoteIndex key) {
    NoteFlags keyNotes{};
    for (int i = 0; i < kNoteCount; ++i) {
        forNote(keyNotes, (key + i) % kNoteCount) = forNote(scalePattern, i);
    }
    return keyNotes;
}

} // namespace tonvera
