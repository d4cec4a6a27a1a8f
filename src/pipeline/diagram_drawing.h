#pragma once
// From a diagram as chosen to what the drawing shows: the scale item and the key clicked in a
// window without widgets, running the recompute cycle after each as the window does, and the
// options fitted to a fingering.

#include "diagram_request.h"

#include "model/scale_chords.h"
#include "model/sheet_labels.h"
#include "model/three_per_string.h"
#include "output/worksheet_page.h"

#include <string>

namespace tonvera {

/// What the window shows once the user has picked the scale item, then the key item.
struct ChosenScale {
    SheetLabels labels;
    NoteFlags keyNotes{};
};

[[nodiscard]] ChosenScale chooseInWindow(const ScaleInKey& choice);

/// The tuning asked for, or the standard one.
[[nodiscard]] Tuning tuningOf(const std::optional<TypedTuning>& typed);

/// The three-notes-per-string fingering from `degree` of the chosen scale. Throws RequestError
/// when the scale has not seven notes or the fingering does not fit on frets 0 to
/// kMaxDiagramFret.
[[nodiscard]] ThreePerString fingeringOf(const ScaleInKey& choice, int degree,
                                         const Tuning& tuning);

/// The chords on the seven degrees of the scale `choice` (scaleChords). Throws RequestError for a
/// scale without seven notes, naming the option `asking` for them.
[[nodiscard]] std::array<ScaleChord, kSevenNoteScale> chordsOfScale(const ScaleInKey& choice,
                                                                    OptionId asking);

/// The chord `chord` of the scale `choice`, as its diagram shows it: each note's place in the
/// chord and the header's name, "Dm7 (ii7)", in `naming`. Throws RequestError for a scale
/// without seven notes.
[[nodiscard]] ChordInScale chordInScale(const ScaleInKey& choice, ChordChoice chord,
                                        NoteNaming naming);

/// The drawing's content and its options, spelled from the key as typed, on the frets asked
/// for, or, for a fingering or a box, on the frets it lies on. Throws RequestError when a
/// fingering or a box does not fit, or lies outside the frets asked for.
[[nodiscard]] PageDiagram drawnDiagram(const DiagramRequest& request);

/// The diagram as a whole SVG document.
[[nodiscard]] std::string diagramSvg(const DiagramRequest& request);

} // namespace tonvera
