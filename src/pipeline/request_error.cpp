/*
 * Words a RequestProblem as an English message and packs both into a RequestError for the caller
 * to throw. requestError calls problemInEnglish, whose switch on the reason decides which of the
 * problem's other fields are read; the small helpers word the pieces that several cases share.
 * Typed text that is echoed passes through quotedArgument, which escapes control characters and
 * cuts long input short. Many limits and choices come from constants and the option table, so
 * those parts of a message follow a change there.
 */
#include "request_error.h"

#include "options.h"
#include "quoted_argument.h"
#include "worksheet.h"
#include "worksheet_file.h"

#include "output/utf8.h"

#include "model/catalogue.h"
#include "model/three_per_string.h"
#include "model/two_per_string.h"

namespace tonvera {

namespace {

using Why = RequestProblem::Why;

/// ", got VALUE" quoted, or nothing when there was no value.
std::string got(const std::optional<std::string>& value) {
    // An empty value is not a missing one: an empty string still adds a pair of quotes with
    // nothing between them, while nullopt adds nothing.
    return value ? ", got " + quotedArgument(*value) : std::string();
}

// Built from the same constants in each of the three messages that quote a worksheet's first line,
// so they keep agreeing when the version number rises.
std::string firstLineWanted() {
    return "\"" + std::string(kWorksheetMagic) + " " + std::to_string(kWorksheetVersion) + "\"";
}

// Always returns a tail that starts with a semicolon, to follow the unknown name directly. With no
// near match it points to the full list instead of asking a question.
std::string nearestCaptions(const std::vector<std::string_view>& nearest) {
    if (nearest.empty()) {
        return "; \"tonvera-sheet --list\" shows them all";
    }
    std::string text = "; did you mean ";
    for (std::size_t i = 0; i < nearest.size(); ++i) {
        if (i > 0) {
            // The word "or" stands before the last caption only: three read as A, B or C, two as A
            // or B, and a single one gets no separator.
            text += i + 1 == nearest.size() ? " or " : ", ";
        }
        text += quotedArgument(nearest[i]);
    }
    return text + "?";
}

// Reads only the degree and the scale item, and leaves the sentence open: the caller adds whether
// the fingering misses the neck or the asked frets.
std::string fingeringOf(const RequestProblem::Fingering& f) {
    return "--three-per-string " + std::to_string(f.degree) + ": the fingering of " +
           quotedArgument(scaleItem(f.scaleItem).printedName);
}

/// Said the same whether the box was asked for alone or among every position.
std::string boxOf(const RequestProblem::Fingering& f) {
    // The option is named in brackets because with --positions the user never typed
    // --two-per-string, and this shows how to ask for the same box alone. Only the degree and the
    // scale item need to be set.
    return "box " + std::to_string(f.degree) + " of " +
           quotedArgument(scaleItem(f.scaleItem).printedName) + " (--two-per-string " +
           std::to_string(f.degree) + ")";
}

} // namespace

// Splits the choices with choiceCount and choiceWord and puts `before` in front of each word, not
// just the first: choices x, y and z with "--" before them give "--x, --y or --z". No choices give
// an empty text.
std::string choicesInWords(std::string_view choices, std::string_view before) {
    const std::size_t count = choiceCount(choices);
    std::string text;
    for (std::size_t i = 0; i < count; ++i) {
        if (i > 0) {
            text += i + 1 == count ? " or " : ", ";
        }
        text += before;
        text += choiceWord(choices, i);
    }
    return text;
}

// The spelling shown must match the naming in which the key is read: in Polish names B is the
// English B flat and H the English B, so the wrong list would lead to another key.
std::string keyExamples(NoteNaming naming, std::string_view what) {
    return std::string(what) +
           (naming == NoteNaming::Polish
                ? " is C, Cis, Des, D, Dis, Es, E, F, Fis, Ges, G, Gis, As, A, Ais, B or H"
                : " is a letter A to G (H = B) with at most one b or #, such as F#, Bb, Eb");
}

// Each reason reads only its own fields, so whoever raises a problem must fill in those its case
// uses; a field left out is worded with its default. A new reason needs a case here, or it falls
// through to the empty text at the end.
std::string problemInEnglish(const RequestProblem& p) {
    const std::string option(p.option);
    const RequestProblem::Fingering& f = p.fingering;
    switch (p.why) {
    case Why::Unworded:
        return {};
    case Why::UnknownOption:
        // Only the nearest option is offered, though `nearest` may hold more; an unknown scale
        // lists them all. It stands unquoted because it is an option's own name, not typed text.
        return "unknown option " + quotedArgument(p.word) +
               (p.nearest.empty() ? " (try --help)"
                                  : "; did you mean " + std::string(p.nearest.front()) + "?");
    case Why::TakesNoValue:
        return option + " takes no value, got " + quotedArgument(p.value.value_or(""));
    case Why::GivenTwice:
        return option + " is given twice; each option may be given once";
    case Why::NotOnWorksheetLine:
        return option + " does not go on a worksheet line, which takes a scale and a key with the "
                        "options of --svg, or --blank with its own";
    case Why::OnlyForMarks:
        return option + " is for marks; a --blank neck has none";
    case Why::NamingValue:
        return "--names takes " + choicesInWords(optionRow(OptionId::Names).choices) + got(p.value);
    case Why::LabelsValue:
        return "--labels takes " + choicesInWords(optionRow(OptionId::Labels).choices) +
               got(p.value);
    case Why::LastFretValue:
        return "--frets takes the last fret, a number from " + std::to_string(kMinDiagramFret) +
               " to " + std::to_string(kMaxDiagramFret) + got(p.value);
    case Why::FretWindowValue:
        return "--frets takes a window FROM..TO within 0.." + std::to_string(kMaxDiagramFret) +
               ", such as 5..9" + got(p.value);
    case Why::NarrowFretWindow:
        // Both ends of a window count, hence the minus 1: with a least width of 4 the example from
        // fret 5 would end at 8, showing frets 5, 6, 7 and 8.
        return "--frets " + quotedArgument(p.value.value_or("")) + ": a window shows at least " +
               std::to_string(kMinWindowFrets) + " frets, FROM below TO, such as 5.." +
               std::to_string(5 + kMinWindowFrets - 1);
    case Why::TuningMissing:
        return "--tuning takes the open strings from the lowest, such as D,A,D,G,B,E";
    case Why::TuningValue:
        // Three parts: the value as typed, what tuningProblemText finds wrong with it, then the
        // accepted form. `tuning` must therefore be set along with the value.
        return "--tuning " + quotedArgument(p.value.value_or("")) + ": " +
               tuningProblemText(p.tuning) + "; give " + std::to_string(kMinTuningStrings) +
               " to " + std::to_string(kMaxTuningStrings) +
               " notes from the lowest string, separated by commas, such as D,A,D,G,B,E";
    case Why::DegreeValue:
        return "--three-per-string takes the degree to start on, 1 to " +
               std::to_string(kMaxStartDegree) + got(p.value);
    case Why::BoxDegreeValue:
        return "--two-per-string takes the degree to start on, 1 to " +
               std::to_string(kFiveNoteScale) + got(p.value);
    case Why::ChordValue:
        return "--chord takes a degree of the scale, 1 to 7, for its triad, or the degree and 7 "
               "for its seventh chord, such as 2 or 27" +
               got(p.value);
    case Why::FingersWithoutFingering:
        return "--labels fingers is for a fingering: a window of at most five frets (--frets "
               "5..9), --three-per-string or --two-per-string";
    case Why::FingersTooManyNotes:
        // Here `degree` carries the number of the string, not a degree of the scale, and `notes`
        // counts the notes on that string rather than in the whole scale.
        return "--labels fingers: string " + std::to_string(f.degree) + " has " +
               std::to_string(f.notes) + " notes in these frets, more than four fingers play";
    case Why::CaptionValue:
        return "--caption takes a short line of text, such as \"Pozycja 1\"" + got(p.value);
    case Why::CaptionTooLong:
        // The value must be set, since it is dereferenced without a fallback. Its length is
        // counted in characters, not bytes, so a Polish letter of two bytes counts once, as the
        // limit in letters implies. The text itself is not echoed.
        return "--caption is a short line of at most " + std::to_string(kMaxCaptionLetters) +
               " letters, got " + std::to_string(utf8CharacterCount(*p.value)) +
               "; write a longer text as a text: line";
    case Why::UnknownScale:
        return "unknown scale " + quotedArgument(p.word) + nearestCaptions(p.nearest);
    case Why::UnknownKey:
        return "unknown key " + quotedArgument(p.word) + "; " + keyExamples(p.naming);
    case Why::MissingScaleAndKey:
        return "missing the scale and the key (try --help)";
    case Why::MissingKey:
        return "missing the key after " + quotedArgument(p.word) + " (try --help)";
    case Why::UnexpectedWord:
        return "unexpected argument " + quotedArgument(p.word) +
               "; quote a scale name that has spaces";
    case Why::WordOnBlank:
        return "--blank draws the neck without a scale, got " + quotedArgument(p.word);
    case Why::UnclosedQuote:
        return "a double quote is not closed: " + quotedArgument(p.word);
    case Why::NotSevenNotes:
        return "--three-per-string is for seven-note scales; " +
               quotedArgument(scaleItem(f.scaleItem).printedName) + " has " +
               std::to_string(f.notes) + " notes";
    case Why::OffTheNeck:
        return fingeringOf(f) + " does not fit on frets 0 to " + std::to_string(kMaxDiagramFret) +
               " in this tuning";
    case Why::OutsideFrets:
        // Needs all four fret fields: `lowest` and `highest` are where the fingering lies,
        // `firstAsked` and `lastAsked` the window given. Showing both lets the user see which way
        // to move the window.
        return fingeringOf(f) + " lies on frets " + std::to_string(f.lowest) + " to " +
               std::to_string(f.highest) + ", outside --frets " + std::to_string(f.firstAsked) +
               ".." + std::to_string(f.lastAsked);
    case Why::NotFiveNotes:
        return "--two-per-string is for five-note scales; " +
               quotedArgument(scaleItem(f.scaleItem).printedName) + " has " +
               std::to_string(f.notes) + " notes";
    case Why::BoxOffTheNeck:
        // Also reached from --positions, which builds the boxes one after another and stops at the
        // first that does not fit; the degree tells which one it was.
        return boxOf(f) + " does not fit on frets 0 to " + std::to_string(kMaxDiagramFret) +
               " in this tuning";
    case Why::BoxOutsideFrets:
        return boxOf(f) + " does not fit within --frets " + std::to_string(f.firstAsked) + ".." +
               std::to_string(f.lastAsked);
    case Why::NoPositions:
        return "--positions is for scales of five notes (boxes) or seven (three notes per "
               "string); " +
               quotedArgument(scaleItem(f.scaleItem).printedName) + " has " +
               std::to_string(f.notes) + " notes";
    case Why::ChordsNotSevenNotes:
        return option + " is for seven-note scales, whose degrees each stack a triad; " +
               quotedArgument(scaleItem(f.scaleItem).printedName) + " has " +
               std::to_string(f.notes) + " notes";
    case Why::PositionsBeside:
        // `option` names the other option on the line, the one in conflict, since --positions is
        // already in the text. For a request without a scale that is the name of --blank.
        return "--positions does not go with " + option +
               ": it draws every position of a scale, each on frets of its own";
    case Why::ChordSymbolValue:
        // The sample symbols are in English names whatever the naming, so the bracket adds how the
        // root is to be written: under Polish names Hm is the English Bm, and B7 the English Bb7.
        return "--chord-box takes a chord symbol such as C, Dm7, Bb7, F#m7b5 or Cdim7 (its root "
               "in " +
               std::string(p.naming == NoteNaming::Polish ? "Polish names: Hm, B7, Fis"
                                                          : "English names") +
               ")" + got(p.value);
    case Why::ChordSpelling:
        return "the chord " + quotedArgument(p.value.value_or("")) +
               " would need a triple flat or sharp; name it from its enharmonic twin";
    case Why::NotForChordBox:
        return option +
               " does not go with --chord-box, which draws one chord, upright, its fingers "
               "in its marks";
    case Why::WordOnChordBox:
        return "--chord-box draws the one chord given to it; " + quotedArgument(p.word) +
               " is one word too many";
    case Why::ShapeValue:
        return "--shape takes " + choicesInWords(optionRow(OptionId::Shape).choices) + got(p.value);
    case Why::ShapeWithoutBox:
        return "--shape is the shape of a chord box; give it with --chord-box";
    case Why::ShapeNotTriad:
        return "--shape is for a major or a minor triad; " + quotedArgument(p.value.value_or("")) +
               " is neither";
    case Why::ShapeTuning:
        return "--shape names the shapes of standard tuning; with --tuning, leave it out for the "
               "lowest voicing, or choose --frets";
    case Why::ShapeBesideFrets:
        return "--shape chooses the frets of its shape; give --shape or --frets, not both";
    case Why::NoVoicing:
        // Both ends at 0 stand for no window asked, and the message then speaks of the whole neck.
        // With 5 and 9 it reads "inside frets 5..9".
        return "no playable voicing of " + quotedArgument(p.value.value_or("")) +
               (f.firstAsked == 0 && f.lastAsked == 0
                    ? std::string(" on this neck")
                    : " inside frets " + std::to_string(f.firstAsked) + ".." +
                          std::to_string(f.lastAsked)) +
               " with its root lowest, its tones on strings side by side, within four frets";
    case Why::ChordBoxesValue:
        return "--chords on a worksheet line takes 7 for the seventh chords, or nothing for the "
               "triads" +
               got(p.value);
    case Why::EmptyFile:
        return "the file is empty; a worksheet starts with the line " + firstLineWanted();
    case Why::NotAWorksheet:
        return "not a Tonvera worksheet: the first line must be " + firstLineWanted();
    case Why::UnknownVersion:
        return "unknown worksheet version " + quotedArgument(p.word) + "; the first line must be " +
               firstLineWanted();
    case Why::NewerVersion:
        // This case takes the version as a number from `version`, whereas an unknown version is
        // quoted from `word` as it was typed.
        return "written by a newer Tonvera (worksheet version " + std::to_string(p.version) +
               "); this one reads version " + std::to_string(kWorksheetVersion);
    case Why::NotUtf8:
        return "this line is not UTF-8 text; save the file as UTF-8";
    case Why::ControlCharacter:
        return "this line holds a control character; a worksheet is plain text";
    case Why::TitleTwice:
        return std::string(kTitleKey) + " is given twice; a worksheet has one";
    case Why::PaperTwice:
        return std::string(kPaperKey) + " is given twice; a worksheet has one";
    case Why::PaperValue:
        // The sizes come from the choices of the page option, so the worksheet's paper line and
        // the command line name the same ones. The word is quoted even when empty, unlike the
        // values that go through got.
        return std::string(kPaperKey) + " takes " +
               choicesInWords(optionRow(OptionId::Page).choices) + ", either followed by " +
               std::string(kLandscapeWord) + ", got " + quotedArgument(p.word);
    case Why::TextEmpty:
        return std::string(kTextKey) + " takes the paragraph's text after it";
    case Why::CaptionWithoutDiagram:
        return "--caption is written under a diagram; give the line a scale and a key, or "
               "--blank";
    }
    // Reached only when `why` holds a value without a case. The switch has no default, which lets
    // a compiler warn when a new reason is left unworded.
    return {};
}

// The message is made first, while the problem is still whole; moving the problem out before
// wording it would leave its strings empty or unspecified. The error keeps the problem beside the
// text, so a caller can word it in another way.
RequestError requestError(RequestProblem problem) {
    std::string message = problemInEnglish(problem);
    return {std::move(message), std::move(problem)};
}

} // namespace tonvera
