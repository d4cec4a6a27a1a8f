#pragma once
// The scale as a neck diagram in SVG, for print and the web: the window's picture drawn as
// vector graphics, for any tuning of 4 to 8 strings, frets 0 to 24, either hand. Every note
// mark carries data attributes, so other programs can read the diagram back.

#include "model/note_spelling.h"
#include "model/notes.h"
#include "sheet.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace tonvera {

inline constexpr int kMinTuningStrings = 4;
inline constexpr int kMaxTuningStrings = 8;
inline constexpr int kMinDiagramFret = 12;
inline constexpr int kMaxDiagramFret = 24;

/// The open strings from the lowest-sounding to the highest, as a player names a tuning.
struct Tuning {
    std::array<NoteIndex, kMaxTuningStrings> lowToHigh{};
    int count = 0;

    friend bool operator==(const Tuning&, const Tuning&) = default;
};

/// E A D G B E: the window's six strings, read from the thick one up.
constexpr Tuning standardTuning() {
    Tuning t;
    for (int s = 0; s < kStringCount; ++s) {
        t.lowToHigh[static_cast<std::size_t>(s)] = numbered(kOpenStringNotes, kStringCount - s);
    }
    t.count = kStringCount;
    return t;
}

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
