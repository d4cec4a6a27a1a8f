#pragma once
// A request that cannot be carried out: a wrong word on a command line or on a line of a
// worksheet file, a diagram that cannot be drawn. What
// is wrong is kept as facts, so that each program can say it in its own language; the message
// is tonvera-sheet's line, without the program's name or the line's place, which the reader of
// the words adds.

#include "scale_lookup.h"

#include "output/worksheet_page.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tonvera {

/// What is wrong with a request, and the facts a message needs to say it. Each `Why` names the
/// fields it fills; the others keep their defaults.
struct RequestProblem {
    enum class Why {
        Unworded, ///< a check of tonvera-sheet's own command line: only the message says why
        // Options and their values.
        UnknownOption,           ///< `word` as typed; `nearest` holds the nearest option, if any
        TakesNoValue,            ///< `option` was given `value`
        GivenTwice,              ///< `option`
        NotOnWorksheetLine,      ///< `option`
        OnlyForMarks,            ///< `option` beside --blank
        NamingValue,             ///< --names: `value`, none at the end of the words
        LabelsValue,             ///< --labels: `value`, or none
        LastFretValue,           ///< --frets N: `value`, or none
        FretWindowValue,         ///< --frets FROM..TO: `value`
        NarrowFretWindow,        ///< --frets: `value`, fewer than four frets
        TuningMissing,           ///< --tuning at the end of the words
        TuningValue,             ///< --tuning: `value`, and `tuning` says what is wrong with it
        DegreeValue,             ///< --three-per-string: `value`, or none
        BoxDegreeValue,          ///< --two-per-string: `value`, or none
        CaptionValue,            ///< --caption: `value`, empty as kept, or none
        ChordValue,              ///< --chord: `value`
        FingersWithoutFingering, ///< --labels fingers on a diagram that is not a fingering
        FingersTooManyNotes,     ///< string `fingering.degree` has `fingering.notes` notes
        CaptionTooLong,          ///< --caption: `value`, past kMaxCaptionLetters
        // The scale and the key.
        UnknownScale,       ///< `word`; `nearest` holds up to three captions, closest first
        UnknownKey,         ///< `word`, read in `naming`
        MissingScaleAndKey, ///< no words at all
        MissingKey,         ///< the scale `word` without a key after it
        UnexpectedWord,     ///< `word` after the scale and the key
        WordOnBlank,        ///< `word` given to --blank
        UnclosedQuote,      ///< `word` as far as the line goes
        // A three-notes-per-string fingering, of `fingering.scaleItem` from `fingering.degree`.
        NotSevenNotes, ///< the scale has `fingering.notes` notes
        OffTheNeck,    ///< it does not fit on frets 0 to kMaxDiagramFret in the tuning
        OutsideFrets,  ///< it lies on `fingering.lowest`..`highest`, outside the frets asked for
        // A box of two notes per string, of `fingering.scaleItem` from `fingering.degree`.
        NotFiveNotes,    ///< the scale has `fingering.notes` notes
        BoxOffTheNeck,   ///< it does not fit on frets 0 to kMaxDiagramFret in the tuning
        BoxOutsideFrets, ///< it does not lie within `fingering.firstAsked`..`lastAsked`
        // Every position of a scale at once (--positions), of `fingering.scaleItem`.
        NoPositions, ///< the scale has `fingering.notes` notes, neither five nor seven
        // The chords of a scale, of `fingering.scaleItem`.
        ChordsNotSevenNotes, ///< `option`: the scale has `fingering.notes` notes
        PositionsBeside, ///< `option` given with --positions, which chooses each position's frets
        // A chord box (--chord-box).
        ChordSymbolValue, ///< `value`, not a chord symbol read in `naming`, or none
        ChordSpelling,    ///< `value`: a tone would need more than a double accidental
        NotForChordBox,   ///< `option` beside --chord-box
        WordOnChordBox,   ///< `word` given to --chord-box
        ShapeValue,       ///< --shape: `value`, or none
        ShapeWithoutBox,  ///< --shape without --chord-box
        ShapeNotTriad,    ///< --shape for the chord `value`, neither a major nor a minor triad
        ShapeTuning,      ///< --shape with a tuning other than the standard one
        ShapeBesideFrets, ///< --shape and --frets both
        NoVoicing,        ///< the chord `value` has no voicing in frets `fingering.firstAsked`..
                          ///< `lastAsked` (both 0: nowhere)
        ChordBoxesValue,  ///< --chords on a worksheet line: `value`, neither 7 nor none
        // A worksheet file's own lines.
        EmptyFile,
        NotAWorksheet,    ///< the first line does not name the format
        UnknownVersion,   ///< the version `word` is no number this program knows
        NewerVersion,     ///< written in worksheet `version`, newer than this program's
        NotUtf8,          ///< the line's bytes are not UTF-8
        ControlCharacter, ///< the line holds one
        TitleTwice,
        PaperTwice,
        PaperValue,            ///< paper: `word`
        TextEmpty,             ///< text: with nothing after it
        CaptionWithoutDiagram, ///< --caption on a line without a scale and key or --blank
    };

    /// A fingering that cannot be drawn.
    struct Fingering {
        int scaleItem = 0;
        int degree = 0;
        int notes = 0;
        int lowest = 0;
        int highest = 0;
        int firstAsked = 0;
        int lastAsked = 0;
    };

    Why why = Why::Unworded;
    std::string_view option{};               ///< as the option table names it: "--frets"
    std::optional<std::string> value{};      ///< an option's value as typed
    std::string word{};                      ///< a word of the request as typed
    std::vector<std::string_view> nearest{}; ///< option names or scale captions, closest first
    NoteNaming naming = NoteNaming::English;
    TuningProblem tuning{};
    Fingering fingering{};
    int version = 0;
};

struct RequestError {
    std::string message;      ///< as tonvera-sheet says it
    RequestProblem problem{}; ///< Unworded for the command line's own checks
};

/// `problem` as tonvera-sheet says it: "unknown scale "Doryczna"; did you mean "Dorycka"?".
[[nodiscard]] std::string problemInEnglish(const RequestProblem& problem);

/// The error to throw for `problem`, its message in tonvera-sheet's words.
[[nodiscard]] RequestError requestError(RequestProblem problem);

/// The words a row's `choices` lists, as a message says them, each after `before`: "a4 or
/// letter", "--page a4 or --page letter".
[[nodiscard]] std::string choicesInWords(std::string_view choices, std::string_view before = {});

/// What a key, or a note, which is named as a key is, may be: "a key is ...".
[[nodiscard]] std::string keyExamples(NoteNaming naming, std::string_view what = "a key");

} // namespace tonvera
