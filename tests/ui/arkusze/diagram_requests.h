#pragma once
// Diagrams as the worksheet tests ask for them: a scale by its menu caption in a natural key, and
// a worksheet's diagrams apart from its other items.

#include "model/catalogue.h"
#include "pipeline/diagram_request.h"
#include "pipeline/worksheet.h"

#include <optional>
#include <string_view>
#include <vector>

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

/// The worksheet's diagrams, without its other items, in their order.
[[nodiscard]] inline std::vector<DiagramRequest> diagramsOf(const Worksheet& worksheet) {
    std::vector<DiagramRequest> diagrams;
    for (const WorksheetItem& item : worksheet.items) {
        if (const auto* d = std::get_if<DiagramRequest>(&item)) {
            diagrams.push_back(*d);
        }
    }
    return diagrams;
}

} // namespace tonvera::test
