#pragma once
// Note sets written the way a musician reads them: notes({C, E, G}).

#include "model/notes.h"

#include <initializer_list>

namespace tonvera::test {

inline constexpr NoteIndex A = 0, As = 1, B = 2, C = 3, Cs = 4, D = 5, Ds = 6, E = 7, F = 8, Fs = 9,
                           G = 10, Gs = 11;

/// Flags with exactly the given notes marked.
inline NoteFlags notes(std::initializer_list<NoteIndex> marked) {
    NoteFlags flags{};
    for (NoteIndex n : marked) {
        forNote(flags, n) = 1;
    }
    return flags;
}

} // namespace tonvera::test
