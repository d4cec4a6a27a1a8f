#pragma once
// One diagram as the user chose it, in typed values: a scale in a key as typed, or a blank
// neck, and how to draw it. A command line, a line of a worksheet file and the worksheet
// program's editor all make one; the drawing, the page and the sound are made from it.

#include "command_words.h"
#include "scale_lookup.h"

#include "model/chord_symbol.h"
#include "model/chord_voicing.h"
#include "model/note_spelling.h"
#include "output/svg_diagram.h"

#include <optional>
#include <string>
#include <variant>

namespace tonvera {

/// A scale item (s1..s62) in a key as typed: Bb stays Bb though its pitch is the window's A#.
struct ScaleInKey {
    int scaleItem = 0;
    SpelledNote key;

    friend bool operator==(const ScaleInKey&, const ScaleInKey&) = default;
};

/// The whole neck from the nut up to `fret`, kMinDiagramFret to kMaxDiagramFret: "--frets N".
struct LastFret {
    int fret = kMinDiagramFret;

    friend bool operator==(const LastFret&, const LastFret&) = default;
};

/// Frets FROM..TO of the neck, at least kMinWindowFrets of them: "--frets FROM..TO"; 0..N draws
/// the nut and the open strings.
struct FretWindow {
    int first = 0;
    int last = kMinDiagramFret;

    friend bool operator==(const FretWindow&, const FretWindow&) = default;
};

/// The frets chosen for a diagram: a count from the nut, or a window. Each is written back as
/// it was typed, so "--frets 12" and "--frets 0..12" draw the same frets and stay two choices.
using FretChoice = std::variant<LastFret, FretWindow>;

/// The frets `choice` draws, from the first to the last.
[[nodiscard]] constexpr FretWindow fretsDrawn(const FretChoice& choice) {
    if (const auto* last = std::get_if<LastFret>(&choice)) {
        return {0, last->fret};
    }
    return std::get<FretWindow>(choice);
}

/// One of the scale's own chords, shown inside its diagram: "--chord 2" its triad on the second
/// degree, "--chord 27" its seventh chord there.
struct ChordChoice {
    int degree = 1; ///< 1..7
    bool seventh = false;

    friend bool operator==(const ChordChoice&, const ChordChoice&) = default;
};

/// A chord drawn as chord books draw it, instead of a scale: "--chord-box Dm7 --shape E".
struct ChordBoxChoice {
    ChordSymbol chord;
    std::optional<ChordShape> shape; ///< none: the lowest voicing, or one inside the frets

    friend bool operator==(const ChordBoxChoice&, const ChordBoxChoice&) = default;
};

struct DiagramRequest {
    std::optional<ScaleInKey> scale; ///< none: a blank neck, for exercises
    bool leftHanded = false;
    /// Upright, nut at the top ("--vertical").
    bool vertical = false;
    MarkLabels labels = MarkLabels::Notes;
    NoteNaming naming = NoteNaming::English; ///< for the names drawn and those typed
    std::optional<FretChoice> frets;         ///< none: 0..12, or the frets a fingering lies on
    std::optional<TypedTuning> tuning;       ///< none: standard tuning
    int threePerString = 0;                  ///< the degree a fingering starts on; 0 for none
    int twoPerString = 0;                    ///< the degree a box starts on; 0 for none
    std::optional<ChordChoice> chord;        ///< none: the scale alone
    /// A chord box instead of a scale (`scale` is then none): upright, its fingers in its marks.
    std::optional<ChordBoxChoice> chordBox;
    std::string caption; ///< a line under it on a page, as oneLineText keeps it; empty: none

    friend bool operator==(const DiagramRequest&, const DiagramRequest&) = default;
};

/// The options of --svg in `line`, each checked, for a diagram whose scale is still to come.
/// Throws RequestError naming the first wrong value.
[[nodiscard]] DiagramRequest diagramOptionsFrom(const CommandLine& line);

/// The diagram that `line` asks for: its two words, SCALE KEY, or none with --blank, and the
/// options of --svg. What else a command may hold (--svg itself, --page …) is the caller's to
/// refuse first. Throws RequestError naming the first wrong word.
[[nodiscard]] DiagramRequest diagramRequestFrom(const CommandLine& line);

/// Refuses anything but the two words SCALE KEY, saying what is missing or too much.
void checkScaleAndKeyWords(const CommandLine& line);

/// The scale and the key the user typed, looked up. Throws RequestError naming the first that
/// is unknown, with a suggestion.
[[nodiscard]] ScaleInKey scaleInKeyFrom(std::string_view scaleWord, std::string_view keyWord,
                                        NoteNaming naming);

/// The naming read first from `line`: the key and the tuning are read in the names it chooses.
[[nodiscard]] NoteNaming namingOf(const CommandLine& line);

/// The tuning typed as --tuning's value.
[[nodiscard]] TypedTuning tuningFrom(std::optional<std::string_view> value, NoteNaming naming);

/// The degree --three-per-string names, 1 to kMaxStartDegree, or 0 when it is not given.
[[nodiscard]] int threePerStringFrom(const CommandLine& line);

/// The degree --two-per-string names, 1 to kFiveNoteScale, or 0 when it is not given.
[[nodiscard]] int twoPerStringFrom(const CommandLine& line);

/// The chord box --chord-box and --shape ask for, read in `naming`. Throws RequestError for a
/// symbol that names no chord, or a shape that is no CAGED letter.
[[nodiscard]] ChordBoxChoice chordBoxFrom(const CommandLine& line, NoteNaming naming);

/// The chord --chord's value names: "2", or "27" for the seventh chord. Throws RequestError for
/// anything else.
[[nodiscard]] ChordChoice chordFrom(std::optional<std::string_view> value);

/// The longest caption, in letters: a caption is a line under a diagram, not a paragraph.
inline constexpr std::size_t kMaxCaptionLetters = 100;

/// The caption typed as --caption's value, as oneLineText keeps it. Throws RequestError for none,
/// one that is empty so kept, or one longer than kMaxCaptionLetters.
[[nodiscard]] std::string captionFrom(std::optional<std::string_view> value);

/// Refuses frets that no worksheet line could give back: a last fret outside kMinDiagramFret to
/// kMaxDiagramFret, a window of fewer than kMinWindowFrets frets, one running backwards, or one
/// past kMaxDiagramFret. Frets come typed from a line, or chosen in a window's editor; both are
/// held to this one rule.
void checkFrets(const FretChoice& frets);

/// The request in the command line's own words, which `diagramRequestFrom` reads back to the
/// same request: `Dorycka D --frets 5..9`, `"Pentatoniczna moll" A --names polish`,
/// `--blank --frets 0..4`.
[[nodiscard]] std::string diagramWords(const DiagramRequest& request);

} // namespace tonvera
