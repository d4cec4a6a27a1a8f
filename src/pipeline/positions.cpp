#include "positions.h"

#include "diagram_drawing.h"

#include "model/catalogue.h"
#include "model/three_per_string.h"
#include "model/two_per_string.h"

#include <algorithm>

namespace tonvera {

namespace {

using Why = RequestProblem::Why;

/// A fret window holds the box alone when it shows exactly two of the scale's notes on every
/// string: the box's own.
bool showsOnlyTheBox(const FretWindow& window, ScaleSteps scale, NoteIndex key,
                     const Tuning& tuning) {
    for (int s = 0; s < tuning.count; ++s) {
        int shown = 0;
        for (int fret = window.first; fret <= window.last; ++fret) {
            const int aboveKey =
                (tuning.lowToHigh[static_cast<std::size_t>(s)] + fret - key + 2 * kNoteCount) %
                kNoteCount;
            shown += static_cast<int>((scale >> aboveKey) & 1u);
        }
        if (shown != kBoxNotesPerString) {
            return false;
        }
    }
    return true;
}

/// The frets a box spans, widened upwards, or downwards at the neck's end, to a window's least.
FretWindow windowOf(const TwoPerString& box) {
    const int last = std::max(box.highestFret(), box.lowestFret() + kMinWindowFrets - 1);
    if (last > kMaxDiagramFret) {
        return {kMaxDiagramFret - kMinWindowFrets + 1, kMaxDiagramFret};
    }
    return {box.lowestFret(), last};
}

std::vector<DiagramRequest> boxes(const DiagramRequest& request) {
    const ScaleInKey& choice = *request.scale;
    const ScaleSteps scale = scaleItem(choice.scaleItem).pattern;
    const NoteIndex key = pitchOf(choice.key);
    const Tuning tuning = tuningOf(request.tuning);
    const std::span open(tuning.lowToHigh.data(), static_cast<std::size_t>(tuning.count));
    std::vector<DiagramRequest> diagrams;
    // Each box starts on the notes its predecessor ends on: none of it lies lower than they do.
    int from = 0;
    for (int degree = 1; degree <= kFiveNoteScale; ++degree) {
        const auto box = twoNotesPerString(scale, key, degree, open, from, kMaxDiagramFret);
        if (!box) {
            throw requestError({.why = Why::BoxOffTheNeck,
                                .fingering = {.scaleItem = choice.scaleItem, .degree = degree}});
        }
        from = kMaxDiagramFret;
        for (int s = 0; s < box->strings; ++s) {
            from = std::min(from, box->frets[static_cast<std::size_t>(s)][kBoxNotesPerString - 1]);
        }
        DiagramRequest& diagram = diagrams.emplace_back(request);
        diagram.frets = windowOf(*box);
        // A window is how books draw a box, and reads in every version of the file; where it
        // shows more of the scale, the box is asked for by name and lies at its place in it.
        if (!showsOnlyTheBox(std::get<FretWindow>(*diagram.frets), scale, key, tuning)) {
            diagram.twoPerString = degree;
        }
    }
    return diagrams;
}

/// A caption given to every position is each one's with its number: "Pozycja 1" ….
std::vector<DiagramRequest> numbered(std::vector<DiagramRequest> positions) {
    for (std::size_t i = 0; i < positions.size(); ++i) {
        std::string& caption = positions[i].caption;
        if (!caption.empty()) {
            // Held to a caption's limit as typed, so that the file gives it back.
            caption = captionFrom(caption + ' ' + std::to_string(i + 1));
        }
    }
    return positions;
}

std::vector<DiagramRequest> positionsInOrder(const DiagramRequest& request);

} // namespace

std::vector<DiagramRequest> positionsOf(const DiagramRequest& request) {
    return numbered(positionsInOrder(request));
}

namespace {

std::vector<DiagramRequest> positionsInOrder(const DiagramRequest& request) {
    const auto beside = [](OptionId id) {
        return requestError({.why = Why::PositionsBeside, .option = optionRow(id).name});
    };
    if (!request.scale) {
        throw beside(OptionId::Blank);
    }
    if (request.threePerString != 0) {
        throw beside(OptionId::ThreePerString);
    }
    if (request.twoPerString != 0) {
        throw beside(OptionId::TwoPerString);
    }
    if (request.frets) {
        throw beside(OptionId::Frets);
    }
    const int scaleItemNumber = request.scale->scaleItem;
    const int notes = noteCount(scaleItem(scaleItemNumber).pattern);
    if (notes == kFiveNoteScale) {
        return boxes(request);
    }
    if (notes != kSevenNoteScale) {
        throw requestError(
            {.why = Why::NoPositions, .fingering = {.scaleItem = scaleItemNumber, .notes = notes}});
    }
    std::vector<DiagramRequest> fingerings;
    for (int degree = 1; degree <= kMaxStartDegree; ++degree) {
        fingerings.emplace_back(request).threePerString = degree;
    }
    return fingerings;
}

} // namespace

std::vector<DiagramRequest> diagramsFrom(const CommandLine& line) {
    const DiagramRequest request = diagramRequestFrom(line);
    if (!line.has(OptionId::Positions)) {
        return {request};
    }
    return positionsOf(request);
}

} // namespace tonvera
