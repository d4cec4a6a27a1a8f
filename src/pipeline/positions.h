#pragma once
// Every position of a scale at once, as teachers hand them out: the seven three-notes-per-string
// fingerings of a seven-note scale, or the five boxes of a five-note one.
//
// A line with --positions, on a worksheet or among the pairs of --page, stands for these
// diagrams and is expanded where it is read. A worksheet thus holds them one by one, each with
// its own --three-per-string N or --frets FROM..TO (with --two-per-string N where the window
// alone would show more than the box): the worksheet program edits each on its own, a saved
// file writes each on a line of its own, and the file's format needs no word for the whole.

#include "command_words.h"
#include "diagram_request.h"

#include <vector>

namespace tonvera {

/// The positions of the scale that `request` draws, each a diagram with the request's other
/// options (labels, names, tuning, hand, upright …):
/// - seven notes: the fingerings from degree 1 to 7 (`threePerString`), each at its own place;
/// - five notes: the boxes from degree 1 to 5, box 1 from the key at its lowest place on the
///   lowest string, each next box from the upper note of the one before on that string, so
///   that the boxes climb the neck sharing their edges. Each box is the fret window it spans
///   (at least kMinWindowFrets frets), as books draw it; where that window shows more notes of
///   the scale than the box's two a string (drop D, the scales with semitones), the box is
///   also asked for by name (`twoPerString`), which marks its notes alone.
/// A caption is each one's with its number after it ("Pozycja 1" …).
/// Throws RequestError for a blank neck, frets, a fingering or a box already chosen, a scale
/// of another size, and a box that does not fit on the neck in this tuning.
[[nodiscard]] std::vector<DiagramRequest> positionsOf(const DiagramRequest& request);

/// The diagrams `line` asks for: the one diagramRequestFrom reads, or with --positions each of
/// its positions.
[[nodiscard]] std::vector<DiagramRequest> diagramsFrom(const CommandLine& line);

} // namespace tonvera
