#pragma once
// The scale as a neck diagram in SVG, for print and the web: the window's picture drawn as
// vector graphics, for any tuning of kMinTuningStrings to kMaxTuningStrings strings, frets 0 to
// kMaxDiagramFret, either hand, lying or upright. Every note mark carries data attributes, so
// other programs can read the diagram back.

#include "model/chord_voicing.h"
#include "model/note_spelling.h"
#include "model/notes.h"
#include "model/tuning.h"
#include "sheet.h"

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace tonvera {

inline constexpr int kMinDiagramFret = 12;
inline constexpr int kMaxDiagramFret = 24;
/// A window of frets (FROM..TO) shows at least this many fret numbers, FROM and TO included.
inline constexpr int kMinWindowFrets = 4;

enum class MarkLabels { Notes, Intervals, Fingers };

/// Per string, the lowest-sounding first, the finger (1 to 4) that plays each fret; 0 for none.
using FretFingers = std::array<std::array<std::uint8_t, kMaxDiagramFret + 1>, kMaxTuningStrings>;

/// Per string, the lowest-sounding first, the frets that may get a mark: bit f for fret f.
using StringFrets = std::array<std::uint32_t, kMaxTuningStrings>;

/// A chord of the scale shown inside its diagram: each note's place in the chord, by NoteIndex
/// (0 for a note outside it, 1 the root, 3 the third, 5 the fifth, 7 the seventh), and its name
/// for the header, "Dm7 (ii7)".
struct ChordInScale {
    std::array<std::uint8_t, kNoteCount> place{};
    std::string name;
};

/// A chord as chord books draw it, upright over five frets: what goes over each string and the
/// bar of a barre. Its marks are the voicing's fretted notes (`onlyAt`), their fingers
/// (`fingers`), their places in the chord (`chord`).
struct ChordBoxSigns {
    std::string name; ///< the header, "Dm7"
    /// From the lowest string: kMutedString ("x" over it), 0 ("o") or the fret pressed.
    std::array<int, kMaxTuningStrings> frets{};
    std::optional<Barre> barre;
    std::array<std::string, kNoteCount> names; ///< each tone's name as spelled, by NoteIndex
};

struct DiagramOptions {
    bool leftHanded = false; ///< nut on the right; upright, the lowest string on the right
    /// Upright as chord and position charts are drawn: the nut at the top, the lowest string on
    /// the left, the fret numbers beside the neck.
    bool vertical = false;
    MarkLabels labels = MarkLabels::Notes;
    int lastFret = kMinDiagramFret; ///< up to kMaxDiagramFret
    Tuning tuning = standardTuning();
    NoteNaming naming = NoteNaming::English;
    /// The open strings' names as typed, lowest first like `tuning`; unset ones are named with
    /// sharps.
    std::array<std::optional<SpelledNote>, kMaxTuningStrings> spelledStrings{};
    /// 0 draws the nut and the open strings; above 0 the frets firstFret..lastFret alone, the
    /// first one's number beside the neck. lastFret - firstFret + 1 >= kMinWindowFrets.
    int firstFret = 0;
    std::optional<StringFrets> onlyAt; ///< marks on these positions only (a fingering)
    bool blank = false;                ///< the neck alone: no header and no marks
    /// The chord's tones drawn apart from the scale's other notes, in styles that differ in fill
    /// and outline, not in hue alone; the header names it.
    std::optional<ChordInScale> chord;
    /// With MarkLabels::Fingers, the finger of each fretted mark, which it shows and carries as
    /// data-finger; an open string's mark names its note.
    std::optional<FretFingers> fingers;
    /// A chord box instead of a scale: the name alone over the neck, the signs over the strings
    /// instead of open marks, a barre's bar, and without the nut the first fret's number alone.
    std::optional<ChordBoxSigns> chordBox;
};

/// What a diagram shows: the window's labels for its header (the scale named as print names
/// it), the notes it marks and the key as typed (Bb, not A#), which the notes are spelled from
/// and whose marks are red. Without a key
/// (a scale alone, or a blank neck) nothing is spelled and no mark is red.
struct DiagramContent {
    SheetLabels labels;
    NoteFlags keyNotes{};
    std::optional<SpelledNote> root;
};

/// The drawing's size in SVG user units.
struct DiagramSize {
    double width = 0;
    double height = 0;
};
/// The scale's notes count too: a key that its scale spells from the enharmonic twin widens the
/// header ("Bb (zamiast A#)").
[[nodiscard]] DiagramSize diagramSize(const DiagramContent& content, const DiagramOptions& options);

/// The drawing alone, without the document around it, from (0, 0) in its own user units, for
/// a page that places several diagrams: measured when made, since the page plans with every
/// diagram's size before it places any, and drawn later from that same measure. Keeps the
/// content and the options by reference.
class DiagramDrawing {
public:
    DiagramDrawing(const DiagramContent& content, const DiagramOptions& options);
    DiagramDrawing(DiagramDrawing&&) noexcept;
    DiagramDrawing& operator=(DiagramDrawing&&) noexcept;
    ~DiagramDrawing();

    [[nodiscard]] DiagramSize size() const;
    void appendTo(std::string& out) const;

private:
    struct Parts;
    std::unique_ptr<const Parts> parts_;
};

/// The lettering's smallest size and a note mark's radius, in a drawing's own units: what a page
/// that shrinks diagrams keeps legible. A mark's name of three letters or more ("Fis", "Cisis")
/// is the one text set smaller, to stay inside its mark.
inline constexpr double kDiagramSmallestFont = 12;
inline constexpr double kDiagramMarkRadius = 12;

/// The font families of the diagrams' lettering, best first.
inline constexpr std::string_view kDiagramFonts = "DejaVu Sans, Verdana, Arial, sans-serif";

/// Appends the whole SVG document to `out`.
void appendSvgDiagram(std::string& out, const DiagramContent& content,
                      const DiagramOptions& options);

[[nodiscard]] std::string svgDiagram(const DiagramContent& content, const DiagramOptions& options);

} // namespace tonvera
