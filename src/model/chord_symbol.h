#pragma once
// A chord as guitar books write it, "Dm7", "Bø7", "Fis7": its root and its stack of thirds, read
// from the symbols that the scales' chords are named with and the ones books write beside them
// ("dim", "m7b5", "maj7"), and its tones spelled one letter a third apart.

#include "note_spelling.h"
#include "scale_chords.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tonvera {

struct ChordSymbol {
    SpelledNote root;
    ChordStack stack;

    friend bool operator==(const ChordSymbol&, const ChordSymbol&) = default;
};

/// Reads a chord symbol: a root named in `naming`, then its kind, as chordSuffix names it or as
/// books also write it ("", "maj", "m", "min", "-", "dim", "aug", "M7", "m7b5", "dim7", "mM7" …;
/// the kind's letters are case-sensitive, since "M7" and "m7" differ). Names that only the other
/// naming has are read too (H, Fis and Es in English, Eb and F# in Polish), but not a B, which
/// the two read as different notes. Nothing for anything else.
[[nodiscard]] std::optional<ChordSymbol> parseChordSymbol(std::string_view text, NoteNaming naming);

/// "Dm7", or in Polish names "Hm", "B7", "Fism".
[[nodiscard]] std::string chordSymbolName(ChordSymbol chord, NoteNaming naming);

/// The chord's tones from its root: the root, the third, the fifth and, for a seventh chord, the
/// seventh, each on the letter a third above the one before; nothing when one would need more
/// than a double accidental (Cb°7's seventh).
[[nodiscard]] std::optional<std::vector<SpelledNote>> chordTones(ChordSymbol chord);

/// A chord's place for each of its tones, by position in chordTones: 1, 3, 5, 7.
inline constexpr std::array<int, 4> kChordPlaces = {1, 3, 5, 7};

} // namespace tonvera
