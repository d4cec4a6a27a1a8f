#pragma once
// The names a neck diagram writes: each note of the scale spelled from the key, its interval
// as the scale's formula names it, and the header's key, formula and note row. Worked out once
// per diagram, so drawing a mark only looks its texts up.

#include "model/interval_spelling.h"
#include "model/note_spelling.h"

#include <array>
#include <optional>
#include <string>

namespace tonvera {

struct DiagramSpelling {
    std::array<std::string, kNoteCount> noteNames;     ///< by NoteIndex; empty if not in the scale
    std::array<std::string, kNoteCount> intervalNames; ///< by NoteIndex; empty if not in the scale
    std::string rootName;                              ///< the key the names are spelled from
    /// The header's key: rootName, followed by the key as typed when the names are spelled from
    /// its enharmonic twin instead: "Bb (zamiast A#)", in Polish "B (zamiast Ais)".
    std::string keyText;
    bool respelled = false; ///< spelled from another key than the one typed
    std::string formula;    ///< "1 2 b3 4 5 6 b7"
    std::string notes;      ///< the scale's notes from the root up, "D E F G A Bb C"
};

/// Spells the notes of `keyNotes` (pitch classes) as a scale on `typedRoot`, or on its
/// enharmonic twin where `typedRoot` would need a triple accidental (spellingKey); the root is
/// counted as a member even when `keyNotes` lacks it, since every name is measured from it.
[[nodiscard]] DiagramSpelling spellDiagram(const NoteFlags& keyNotes, SpelledNote typedRoot,
                                           NoteNaming naming);

} // namespace tonvera
