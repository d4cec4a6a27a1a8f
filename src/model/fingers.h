#pragma once
// Which finger of the fretting hand plays each note of a fingering, as teachers finger a
// position: one finger a fret within four frets from the position's first, the first or the
// fourth finger reaching out for a fifth, and on each string the fingers rising with the frets.

#include <optional>
#include <span>
#include <vector>

namespace tonvera {

inline constexpr int kFingers = 4;

/// The fingers, 1 (index) to 4 (little), for the fretted notes `frets` of one string, lowest
/// first, in a position whose first fret is `position` (the index finger's): fret
/// position + k takes finger k + 1, a fret past the fourth finger's the fourth finger, one below
/// the index finger's the index finger; where two notes would take one finger, the lower takes
/// the finger below, or, below the index finger, the higher the finger above. Nothing when the
/// string has more notes than fingers.
[[nodiscard]] std::optional<std::vector<int>> stringFingers(std::span<const int> frets,
                                                            int position);

} // namespace tonvera
