#pragma once
// Diagrams as the worksheet tests ask for them: a scale by its menu caption in a natural key.

#include "model/catalogue.h"
#include "pipeline/diagram_request.h"

#include <optional>
#include <string_view>

namespace tonvera::test {

/// `caption` in the natural key `letter` (C D E F G A B are 0..6), across `frets` when given.
[[nodiscard]] inline DiagramRequest scale(std::string_view caption, int letter,
                                          std::optional<FretWindow> frets = std::nullopt) {
    DiagramRequest d;
    d.scale = ScaleInKey{*scaleItemByCaption(caption), SpelledNote{letter, 0}};
    d.frets = frets;
    return d;
}

/// The same across the window `frets`, written as `{5, 9}`.
[[nodiscard]] inline DiagramRequest scale(std::string_view caption, int letter, FretWindow frets) {
    return scale(caption, letter, std::optional<FretWindow>(frets));
}

} // namespace tonvera::test
