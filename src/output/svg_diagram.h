#pragma once
// The scale as a neck diagram in SVG, for print and the web: the window's picture drawn as
// vector graphics, for any tuning of 4 to 8 strings, frets 0 to 24, either hand. Every note
// mark carries data attributes, so other programs can read the diagram back.

#include "model/note_spelling.h"
#include "model/notes.h"
#include "model/tuning.h"
#include "sheet.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace tonvera {

inline constexpr int kMinDiagramFret = 12;
inline constexpr int kMaxDiagramFret = 24;

enum class MarkLabels { Notes, Intervals };

struct DiagramOptions {
    bool leftHanded = false; ///< nut on the right
    MarkLabels labels = MarkLabels::Notes;
    int lastFret = kMinDiagramFret; ///< kMinDiagramFret..kMaxDiagramFret
    Tuning tuning = standardTuning();
    /// The key as typed (Bb, not A#): the notes are spelled from it. Without it, from the
    /// key the labels name, with its sharp.
    std::optional<SpelledNote> spelledRoot;
    NoteNaming naming = NoteNaming::English;
    /// The open strings' names as typed, lowest first like `tuning`; unset ones are named with
    /// sharps.
    std::array<std::optional<SpelledNote>, kMaxTuningStrings> spelledStrings{};
};

/// Appends the whole SVG document to `out`. The header comes from the window's labels and the
/// scale spelled from its key; the marks from `keyNotes`, with the notes of the key named by
/// `labels.key` drawn in red.
void appendSvgDiagram(std::string& out, const SheetLabels& labels, const NoteFlags& keyNotes,
                      const DiagramOptions& options);

[[nodiscard]] std::string svgDiagram(const SheetLabels& labels, const NoteFlags& keyNotes,
                                     const DiagramOptions& options);

} // namespace tonvera
