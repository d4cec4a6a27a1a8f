/*
 * Turns the sorted options and words of a command line into a DiagramRequest, and a request back
 * into words. diagramRequestFrom first has diagramOptionsFrom read the option values, then settles
 * which of three kinds the diagram is: a chord box, a blank neck, or a scale in a key. Each kind
 * refuses the options and words that mean nothing to it. diagramWords goes the other way, using
 * the same tables of words and leaving out what equals the default. Bad input is reported by
 * throwing a RequestError that carries what was typed.
 */
#include "diagram_request.h"

#include "one_line_text.h"

#include "output/utf8.h"

#include "model/catalogue.h"
#include "model/three_per_string.h"
#include "model/two_per_string.h"

#include <algorithm>
#include <array>

namespace tonvera {

namespace {

// What the words of --names and --labels stand for, in the order their rows list them.
constexpr std::array kNamings = {NoteNaming::English, NoteNaming::Polish};
// A word's position in its row is its index in the array, so both must change together. The
// assertion catches a differing count; the order has to be kept by hand.
static_assert(choiceCount(optionRow(OptionId::Names).choices) == kNamings.size());
constexpr std::array kMarkLabels = {MarkLabels::Notes, MarkLabels::Intervals, MarkLabels::Fingers};
static_assert(choiceCount(optionRow(OptionId::Labels).choices) == kMarkLabels.size());
constexpr std::array kShapes = {ChordShape::C, ChordShape::A, ChordShape::G, ChordShape::E,
                                ChordShape::D};
static_assert(choiceCount(optionRow(OptionId::Shape).choices) == kShapes.size());

using Why = RequestProblem::Why;

// Makes an owned copy, because the typed value is only a view into the words given to splitWords
// and the error should not depend on how long they live.
std::optional<std::string> typedValue(std::optional<std::string_view> value) {
    return value ? std::optional<std::string>(*value) : std::nullopt;
}

// Builds the error without throwing it, so each caller writes the throw itself and the end of its
// path stays visible.
RequestError wrongValue(Why why, std::optional<std::string_view> value) {
    return requestError({.why = why, .value = typedValue(value)});
}

/// What the word typed as `typed`'s value stands for, as `meanings` lists them.
template <typename T, std::size_t N>
T meaningOf(const TypedOption& typed, const std::array<T, N>& meanings, Why why) {
    // choiceOf yields nothing both for a missing value and for an unknown word, so the two share
    // one error. Index 1 of --labels gives kMarkLabels[1], Intervals.
    if (const auto choice = choiceOf(typed)) {
        return meanings[*choice];
    }
    throw wrongValue(why, typed.value);
}

/// The word of `id`'s row that stands for `value`, as `meanings` lists them.
template <typename T, std::size_t N>
std::string_view wordFor(OptionId id, const std::array<T, N>& meanings, T value) {
    // The reverse of meaningOf. `value` must be in `meanings`: a miss would give the index N, one
    // past the last word of the row.
    const auto at = std::find(meanings.begin(), meanings.end(), value);
    return choiceWord(optionRow(id).choices, static_cast<std::size_t>(at - meanings.begin()));
}

NoteNaming namingFrom(const TypedOption& names) {
    return meaningOf(names, kNamings, Why::NamingValue);
}

/// Between the first and the last fret of a window: "5..9".
constexpr std::string_view kWindowDots = "..";

/// The frets as --frets takes them back: "15", "5..9".
std::string fretsAsTyped(const FretChoice& frets) {
    if (const auto* last = std::get_if<LastFret>(&frets)) {
        return std::to_string(last->fret);
    }
    const auto& window = std::get<FretWindow>(frets);
    return std::to_string(window.first) + std::string(kWindowDots) + std::to_string(window.last);
}

/// One rule for frets, typed on a line or chosen in an editor; `typed` is what the message
/// quotes.
void checkFrets(const FretChoice& frets, std::string_view typed) {
    // The limits on a last fret and on a window differ, so each form has its own error.
    if (const auto* last = std::get_if<LastFret>(&frets)) {
        if (last->fret < kMinDiagramFret || last->fret > kMaxDiagramFret) {
            throw wrongValue(Why::LastFretValue, typed);
        }
        return;
    }
    const auto& window = std::get<FretWindow>(frets);
    if (window.first < 0 || window.last > kMaxDiagramFret) {
        throw wrongValue(Why::FretWindowValue, typed);
    }
    // Both ends count: 5..9 is 9 - 5 + 1 = 5 frets. A window typed backwards is caught here too,
    // since 9..5 gives -3. With the width and the upper end checked, the first fret needs no upper
    // limit of its own.
    if (window.last - window.first + 1 < kMinWindowFrets) {
        throw wrongValue(Why::NarrowFretWindow, typed);
    }
}

/// "N" draws frets 0 to N as it always has; "FROM..TO" draws a window of the neck.
FretChoice fretChoiceFrom(std::optional<std::string_view> value) {
    // A missing value takes the same path as one without dots, and is then refused as a bad last
    // fret.
    const std::size_t dots = value ? value->find(kWindowDots) : std::string_view::npos;
    if (dots == std::string_view::npos) {
        const auto fret = value ? wholeNumber(*value) : std::nullopt;
        if (!fret) {
            throw wrongValue(Why::LastFretValue, value);
        }
        const LastFret last{*fret};
        checkFrets(last, *value);
        return last;
    }
    // For "5..9" the dots are found at 1, so the parts are "5" and, from 1 + 2 = 3, "9". With
    // "5.." the second part is empty and with "5...9" it is ".9"; wholeNumber refuses both.
    const auto from = wholeNumber(value->substr(0, dots));
    const auto to = wholeNumber(value->substr(dots + kWindowDots.size()));
    if (!from || !to) {
        throw wrongValue(Why::FretWindowValue, value);
    }
    const FretWindow window{*from, *to};
    checkFrets(window, *value);
    return window;
}

/// A word as the command line would take it back: in double quotes when it holds a space, a
/// quote or a backslash, or could be read as an option.
std::string wordAsTyped(std::string_view word) {
    // An empty word must be quoted, or it would vanish between the spaces around it. A leading '#'
    // is quoted as well.
    const bool plain = !word.empty() && !word.starts_with('-') && !word.starts_with('#') &&
                       word.find_first_of(" \t\"\\") == std::string_view::npos;
    if (plain) {
        return std::string(word);
    }
    std::string quoted = "\"";
    // Quotes and backslashes inside get a backslash in front, so that the closing quote can be
    // told from one in the text: a"b becomes "a\"b".
    for (char c : word) {
        if (c == '"' || c == '\\') {
            quoted += '\\';
        }
        quoted += c;
    }
    return quoted + '"';
}

} // namespace

NoteNaming namingOf(const CommandLine& line) {
    const TypedOption* names = line.find(OptionId::Names);
    return names != nullptr ? namingFrom(*names) : NoteNaming::English;
}

TypedTuning tuningFrom(std::optional<std::string_view> value, NoteNaming naming) {
    if (!value) {
        throw requestError({.why = Why::TuningMissing});
    }
    // Left unset on purpose for findTuning to fill; it is read only when no tuning was found.
    TuningProblem why;
    const auto tuning = findTuning(*value, naming, why);
    if (!tuning) {
        throw requestError({.why = Why::TuningValue, .value = std::string(*value), .tuning = why});
    }
    return *tuning;
}

// Returns 0 when the option was not typed. Degrees start at 1, so 0 cannot be mistaken for one,
// and drawnDiagram and diagramWords test for it.
int threePerStringFrom(const CommandLine& line) {
    const TypedOption* o = line.find(OptionId::ThreePerString);
    if (o == nullptr) {
        return 0;
    }
    const auto degree = numberIn(o->value, 1, kMaxStartDegree);
    if (!degree) {
        throw wrongValue(Why::DegreeValue, o->value);
    }
    return *degree;
}

// Uses 0 for "not asked" as threePerStringFrom does, but its degrees end at kFiveNoteScale, since
// a box belongs to a five-note scale.
int twoPerStringFrom(const CommandLine& line) {
    const TypedOption* o = line.find(OptionId::TwoPerString);
    if (o == nullptr) {
        return 0;
    }
    const auto degree = numberIn(o->value, 1, kFiveNoteScale);
    if (!degree) {
        throw wrongValue(Why::BoxDegreeValue, o->value);
    }
    return *degree;
}

// The scale is looked up first, so when both words are wrong the error names the scale. The naming
// matters to the key alone, as it decides how note names are read.
ScaleInKey scaleInKeyFrom(std::string_view scaleWord, std::string_view keyWord, NoteNaming naming) {
    const auto scale = findScaleItem(scaleWord);
    if (!scale) {
        throw requestError({.why = Why::UnknownScale,
                            .word = std::string(scaleWord),
                            .nearest = closestScaleNames(scaleWord)});
    }
    const auto key = findKey(keyWord, naming);
    if (!key) {
        throw requestError(
            {.why = Why::UnknownKey, .word = std::string(keyWord), .naming = naming});
    }
    return {*scale, *key};
}

// Guards the reads of words[0] and words[1] in diagramRequestFrom and must run before them. With
// too many words, the third is the one reported.
void checkScaleAndKeyWords(const CommandLine& line) {
    if (line.words.empty()) {
        throw requestError({.why = Why::MissingScaleAndKey});
    }
    if (line.words.size() == 1) {
        throw requestError({.why = Why::MissingKey, .word = std::string(line.words[0])});
    }
    if (line.words.size() > 2) {
        throw requestError({.why = Why::UnexpectedWord, .word = std::string(line.words[2])});
    }
}

DiagramRequest diagramOptionsFrom(const CommandLine& line) {
    DiagramRequest request;
    // Read before the loop because tuningFrom needs it and options come in any order: in "--tuning
    // X --names Y" the tuning is met first.
    request.naming = namingOf(line);
    for (const TypedOption& o : line.options) {
        switch (o.option->id) {
        case OptionId::LeftHanded:
            request.leftHanded = true;
            break;
        case OptionId::Vertical:
            request.vertical = true;
            break;
        case OptionId::Labels:
            request.labels = meaningOf(o, kMarkLabels, Why::LabelsValue);
            break;
        case OptionId::Frets:
            request.frets = fretChoiceFrom(o.value);
            break;
        case OptionId::Tuning:
            request.tuning = tuningFrom(o.value, request.naming);
            break;
        case OptionId::Caption:
            request.caption = captionFrom(o.value);
            break;
        case OptionId::Chord:
            request.chord = chordFrom(o.value);
            break;
        // Other options pass without complaint here: --names was read above, the per-string
        // options follow the loop, and --chord-box, --shape and --blank are handled by
        // diagramRequestFrom and the code it calls.
        default:
            break;
        }
    }
    request.threePerString = threePerStringFrom(line);
    request.twoPerString = twoPerStringFrom(line);
    // A shape selects a voicing of a chord box, so without a box it would have no effect and is
    // refused.
    if (line.has(OptionId::Shape) && !line.has(OptionId::ChordBox)) {
        throw requestError({.why = Why::ShapeWithoutBox});
    }
    return request;
}

// The chord box option must be on the line, as `box` is used without a null test;
// diagramRequestFrom checks that first.
ChordBoxChoice chordBoxFrom(const CommandLine& line, NoteNaming naming) {
    const TypedOption* box = line.find(OptionId::ChordBox);
    const auto chord = box->value ? parseChordSymbol(*box->value, naming) : std::nullopt;
    if (!chord) {
        throw requestError(
            {.why = Why::ChordSymbolValue, .value = typedValue(box->value), .naming = naming});
    }
    // A symbol can be read and still name a chord whose tones cannot be spelled. The value is
    // present here, because `chord` is set only from a typed value.
    if (!chordTones(*chord)) {
        throw requestError({.why = Why::ChordSpelling, .value = std::string(*box->value)});
    }
    ChordBoxChoice choice{*chord, std::nullopt};
    if (const TypedOption* shape = line.find(OptionId::Shape)) {
        choice.shape = meaningOf(*shape, kShapes, Why::ShapeValue);
    }
    return choice;
}

DiagramRequest diagramRequestFrom(const CommandLine& line) {
    // Values are read before the kinds are told apart, so a malformed value is reported ahead of
    // an option that does not belong.
    DiagramRequest request = diagramOptionsFrom(line);
    if (line.has(OptionId::ChordBox)) {
        // Walks the options in typed order, so the first one that does not fit is the one named.
        // --blank is among them, which keeps a chord box from also being a blank neck.
        for (const TypedOption& o : line.options) {
            if (o.is(OptionId::Labels) || o.is(OptionId::ThreePerString) ||
                o.is(OptionId::TwoPerString) || o.is(OptionId::Title) || o.is(OptionId::Chord) ||
                o.is(OptionId::Vertical) || o.is(OptionId::Positions) || o.is(OptionId::Blank)) {
                throw requestError({.why = Why::NotForChordBox, .option = o.name()});
            }
        }
        if (!line.words.empty()) {
            throw requestError(
                {.why = Why::WordOnChordBox, .word = std::string(line.words.front())});
        }
        // Shape and frets are two ways to pick the voicing, and a request may use only one of
        // them.
        if (line.has(OptionId::Shape) && line.has(OptionId::Frets)) {
            throw requestError({.why = Why::ShapeBesideFrets});
        }
        request.chordBox = chordBoxFrom(line, request.naming);
        return request;
    }
    // A blank neck has no marks, so options about marks are refused, but --vertical, which a chord
    // box refuses, is accepted. The request returns with neither scale nor chordBox set.
    if (line.has(OptionId::Blank)) {
        for (const TypedOption& o : line.options) {
            if (o.is(OptionId::Labels) || o.is(OptionId::ThreePerString) ||
                o.is(OptionId::TwoPerString) || o.is(OptionId::Title) || o.is(OptionId::Chord)) {
                throw requestError({.why = Why::OnlyForMarks, .option = o.name()});
            }
        }
        if (!line.words.empty()) {
            throw requestError({.why = Why::WordOnBlank, .word = std::string(line.words.front())});
        }
        return request;
    }
    checkScaleAndKeyWords(line);
    request.scale = scaleInKeyFrom(line.words[0], line.words[1], request.naming);
    return request;
}

// For frets that were not typed: the message quotes them in the form --frets takes, so a window
// from 5 to 6 is shown as "5..6".
void checkFrets(const FretChoice& frets) { checkFrets(frets, fretsAsTyped(frets)); }

ChordChoice chordFrom(std::optional<std::string_view> value) {
    // A missing value becomes an empty text, so the tests below and the error can use `typed`
    // without asking whether there was one.
    const std::string_view typed = value.value_or("");
    // "2": the triad on degree 2; "27": its seventh chord.
    const bool seventh = typed.size() == 2 && typed[1] == '7';
    const auto degree = numberIn(seventh ? typed.substr(0, 1) : typed, 1, kSevenNoteScale);
    // The length test refuses what numberIn would let through: "02" reads as 2 but is not a degree
    // as written here. "7" alone is the triad on degree 7, and "77" its seventh chord.
    if (!value || !degree || (typed.size() != 1 && !seventh)) {
        throw requestError({.why = Why::ChordValue, .value = std::string(typed)});
    }
    return {*degree, seventh};
}

std::string captionFrom(std::optional<std::string_view> value) {
    // Emptiness and length are judged on the text after oneLineText, the form that is kept. The
    // error for an empty caption quotes the value as typed instead, since nothing is left of the
    // other.
    std::string caption = oneLineText(value.value_or(""));
    if (caption.empty()) {
        throw requestError({.why = Why::CaptionValue, .value = std::string(value.value_or(""))});
    }
    // Counts characters and not bytes, so an accented letter that takes two bytes in UTF-8 uses up
    // one place.
    if (utf8CharacterCount(caption) > kMaxCaptionLetters) {
        throw requestError({.why = Why::CaptionTooLong, .value = std::move(caption)});
    }
    return caption;
}

std::string diagramWords(const DiagramRequest& request) {
    const NoteNaming naming = request.naming;
    // A freshly made request supplies the defaults, so labels and naming are written only when
    // they differ, and a changed default needs no edit here.
    const DiagramRequest byDefault;
    std::string words;
    const auto add = [&words](std::string_view word) {
        if (!words.empty()) {
            words += ' ';
        }
        words += word;
    };
    // An empty value writes the name of the option alone, which is how the switches below use it.
    const auto option = [&add](OptionId id, std::string_view value = {}) {
        add(optionRow(id).name);
        if (!value.empty()) {
            add(value);
        }
    };
    if (request.chordBox) {
        option(OptionId::ChordBox, wordAsTyped(chordSymbolName(request.chordBox->chord, naming)));
        if (request.chordBox->shape) {
            option(OptionId::Shape, wordFor(OptionId::Shape, kShapes, *request.chordBox->shape));
        }
    } else if (request.scale) {
        add(wordAsTyped(scaleItem(request.scale->scaleItem).printedName));
        add(noteName(request.scale->key, naming));
    } else {
        // Neither a chord box nor a scale is written as --blank, matching what diagramRequestFrom
        // returns for that option.
        option(OptionId::Blank);
    }
    if (request.leftHanded) {
        option(OptionId::LeftHanded);
    }
    if (request.vertical) {
        option(OptionId::Vertical);
    }
    if (request.labels != byDefault.labels) {
        option(OptionId::Labels, wordFor(OptionId::Labels, kMarkLabels, request.labels));
    }
    // The chord, key and tuning words are spelled in this naming, so it has to be written with
    // them. It may come after them, because namingOf searches the whole line before any name is
    // read.
    if (naming != byDefault.naming) {
        option(OptionId::Names, wordFor(OptionId::Names, kNamings, naming));
    }
    if (request.frets) {
        option(OptionId::Frets, fretsAsTyped(*request.frets));
    }
    if (request.tuning) {
        option(OptionId::Tuning, tuningAsTyped(*request.tuning, naming));
    }
    if (request.threePerString != 0) {
        option(OptionId::ThreePerString, std::to_string(request.threePerString));
    }
    if (request.twoPerString != 0) {
        option(OptionId::TwoPerString, std::to_string(request.twoPerString));
    }
    if (request.chord) {
        // Writes the form chordFrom reads: degree 2 gives "2", and with its seventh "27".
        option(OptionId::Chord,
               std::to_string(request.chord->degree) + (request.chord->seventh ? "7" : ""));
    }
    // An empty caption means none was given; captionFrom refuses an empty value, so it must not be
    // written out.
    if (!request.caption.empty()) {
        option(OptionId::Caption, wordAsTyped(request.caption));
    }
    return words;
}

} // namespace tonvera
