#include "diagram_request.h"

#include "model/catalogue.h"
#include "model/three_per_string.h"

#include <array>
#include <stdexcept>

namespace tonvera {

namespace {

constexpr const OptionName& rowOf(OptionId id) {
    for (const OptionName& row : kOptions) {
        if (row.id == id) {
            return row;
        }
    }
    throw std::logic_error("an option without a row"); // a compile-time error where constant
}

constexpr std::size_t wordCount(std::string_view choices) {
    return static_cast<std::size_t>(std::count(choices.begin(), choices.end(), '|')) + 1;
}

// What the words of --names and --labels stand for, in the order their rows list them.
constexpr std::array kNamings = {NoteNaming::English, NoteNaming::Polish};
static_assert(wordCount(rowOf(OptionId::Names).choices) == kNamings.size());
constexpr std::array kMarkLabels = {MarkLabels::Notes, MarkLabels::Intervals};
static_assert(wordCount(rowOf(OptionId::Labels).choices) == kMarkLabels.size());

using Why = RequestProblem::Why;

std::optional<std::string> typedValue(std::optional<std::string_view> value) {
    return value ? std::optional<std::string>(*value) : std::nullopt;
}

RequestError wrongValue(Why why, std::optional<std::string_view> value) {
    return requestError({.why = why, .value = typedValue(value)});
}

NoteNaming namingFrom(const TypedOption& names) {
    if (const auto choice = choiceOf(names)) {
        return kNamings[*choice];
    }
    throw wrongValue(Why::NamingValue, names.value);
}

MarkLabels labelsFrom(const TypedOption& labels) {
    if (const auto choice = choiceOf(labels)) {
        return kMarkLabels[*choice];
    }
    throw wrongValue(Why::LabelsValue, labels.value);
}

/// One rule for a window, typed on a line or chosen in an editor; `typed` is what the message
/// quotes.
void checkFretWindow(const FretWindow& frets, std::string_view typed) {
    if (frets.first < 0 || frets.last > kMaxDiagramFret) {
        throw wrongValue(Why::FretWindowValue, typed);
    }
    if (frets.last - frets.first + 1 < kMinWindowFrets) {
        throw wrongValue(Why::NarrowFretWindow, typed);
    }
}

/// "N" draws frets 0 to N as it always has; "FROM..TO" draws a window of the neck.
FretWindow fretWindowFrom(std::optional<std::string_view> value) {
    const std::size_t dots = value ? value->find("..") : std::string_view::npos;
    if (dots == std::string_view::npos) {
        if (const auto fret = numberIn(value, kMinDiagramFret, kMaxDiagramFret)) {
            return {0, *fret};
        }
        throw wrongValue(Why::LastFretValue, value);
    }
    const auto from = wholeNumber(value->substr(0, dots));
    const auto to = wholeNumber(value->substr(dots + 2));
    if (!from || !to) {
        throw wrongValue(Why::FretWindowValue, value);
    }
    const FretWindow window{*from, *to};
    checkFretWindow(window, *value);
    return window;
}

/// A word as the command line would take it back: in double quotes when it holds a space, a
/// quote or a backslash, or could be read as an option.
std::string wordAsTyped(std::string_view word) {
    const bool plain = !word.empty() && !word.starts_with('-') && !word.starts_with('#') &&
                       word.find_first_of(" \t\"\\") == std::string_view::npos;
    if (plain) {
        return std::string(word);
    }
    std::string quoted = "\"";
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
    TuningProblem why;
    const auto tuning = findTuning(*value, naming, why);
    if (!tuning) {
        throw requestError({.why = Why::TuningValue, .value = std::string(*value), .tuning = why});
    }
    return *tuning;
}

int threePerStringFrom(const CommandLine& line) {
    const TypedOption* o = line.find(OptionId::ThreePerString);
    if (o == nullptr) {
        return 0;
    }
    const auto degree = numberIn(o->value, 1, kSevenNoteScale);
    if (!degree) {
        throw wrongValue(Why::DegreeValue, o->value);
    }
    return *degree;
}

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
    request.naming = namingOf(line);
    for (const TypedOption& o : line.options) {
        switch (o.option->id) {
        case OptionId::LeftHanded:
            request.leftHanded = true;
            break;
        case OptionId::Labels:
            request.labels = labelsFrom(o);
            break;
        case OptionId::Frets:
            request.frets = fretWindowFrom(o.value);
            break;
        case OptionId::Tuning:
            request.tuning = tuningFrom(o.value, request.naming);
            break;
        default:
            break;
        }
    }
    request.threePerString = threePerStringFrom(line);
    return request;
}

DiagramRequest diagramRequestFrom(const CommandLine& line) {
    DiagramRequest request = diagramOptionsFrom(line);
    if (line.has(OptionId::Blank)) {
        for (const TypedOption& o : line.options) {
            if (o.is(OptionId::Labels) || o.is(OptionId::ThreePerString) || o.is(OptionId::Title)) {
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

void checkFretWindow(const FretWindow& frets) {
    checkFretWindow(frets, std::to_string(frets.first) + ".." + std::to_string(frets.last));
}

std::string diagramWords(const DiagramRequest& request) {
    const NoteNaming naming = request.naming;
    std::string words;
    const auto add = [&words](std::string_view word) {
        if (!words.empty()) {
            words += ' ';
        }
        words += word;
    };
    if (request.scale) {
        add(wordAsTyped(scaleItem(request.scale->scaleItem).printedName));
        add(noteName(request.scale->key, naming));
    } else {
        add("--blank");
    }
    if (request.leftHanded) {
        add("--left-handed");
    }
    if (request.labels == MarkLabels::Intervals) {
        add("--labels intervals");
    }
    if (naming == NoteNaming::Polish) {
        add("--names polish");
    }
    if (const auto& f = request.frets) {
        const bool wholeNeck = f->first == 0 && f->last >= kMinDiagramFret;
        add("--frets " + (wholeNeck ? std::to_string(f->last)
                                    : std::to_string(f->first) + ".." + std::to_string(f->last)));
    }
    if (const auto& t = request.tuning) {
        std::string notes;
        for (int s = 0; s < t->tuning.count; ++s) {
            const auto i = static_cast<std::size_t>(s);
            notes += s > 0 ? "," : "";
            notes += noteName(t->names[i].value_or(sharpSpelling(t->tuning.lowToHigh[i])), naming);
        }
        add("--tuning " + notes);
    }
    if (request.threePerString != 0) {
        add("--three-per-string " + std::to_string(request.threePerString));
    }
    return words;
}

} // namespace tonvera
