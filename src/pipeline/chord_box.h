#pragma once
// A chord box from its request: the voicing asked for (the lowest, a CAGED shape, or one inside
// a window of frets), on the five frets chord books draw, with the signs over its strings.

#include "diagram_request.h"

#include "model/chord_voicing.h"
#include "output/worksheet_page.h"

#include <vector>

namespace tonvera {

/// The voicing `request.chordBox` asks for. Throws RequestError for a shape that is not a major
/// or minor triad's or not in standard tuning, and for frets that hold no voicing.
[[nodiscard]] ChordVoicing chordBoxVoicing(const DiagramRequest& request);

/// The chord boxes of the scale `scale` draws, one a degree, its triads or with `sevenths` its
/// seventh chords, each voiced inside the frets the scale's diagram shows (a box, a fingering's
/// frets, a window) and captioned with its numeral ("ii7"), in the scale diagram's names,
/// tuning and hand. Throws RequestError for a scale without seven notes, or a chord that has no
/// voicing inside those frets.
[[nodiscard]] std::vector<DiagramRequest> scaleChordBoxes(const DiagramRequest& scale,
                                                          bool sevenths);

/// Fills `drawn` with the chord box `request.chordBox`: its voicing, as chordBoxVoicing finds it,
/// drawn upright from the nut when every fretted note lies on the first five frets, else from
/// the window's first fret when it holds it, else from its lowest fretted note.
void drawChordBox(const DiagramRequest& request, PageDiagram& drawn);

} // namespace tonvera
