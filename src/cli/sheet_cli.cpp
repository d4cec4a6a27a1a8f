#include "sheet_cli.h"

#include "cli/options.h"
#include "cli/quoted_argument.h"
#include "cli/scale_lookup.h"
#include "common/version.h"
#include "headless/headless_window.h"
#include "model/catalogue.h"
#include "model/note_sequence.h"
#include "model/scale_cycle.h"
#include "model/scale_search.h"
#include "model/three_per_string.h"
#include "output/midi_file.h"
#include "output/sheet.h"
#include "output/svg_diagram.h"
#include "output/wav_file.h"
#include "output/windows_text.h"
#include "output/worksheet_page.h"
#include "sound/soundfont.h"
#include "sound/synthesiser.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdlib>
#include <deque>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace tonvera {

namespace {

constexpr std::string_view kProgram = "tonvera-sheet";

/// A command line that cannot be carried out; the message is the one line the user sees.
struct UsageError {
    std::string message;
};

// Parsing: the command line into a request, without looking up any name.

/// One option as typed; a value option at the very end has no value.
struct TypedOption {
    const OptionName* option;
    std::optional<std::string_view> value;

    [[nodiscard]] std::string_view name() const { return option->name; }
    [[nodiscard]] bool is(OptionId id) const { return option->id == id; }
    [[nodiscard]] bool standsAlone() const { return is(OptionId::Help) || is(OptionId::Version); }
    [[nodiscard]] bool shapesDiagram() const {
        return is(OptionId::LeftHanded) || is(OptionId::Labels) || is(OptionId::Frets) ||
               is(OptionId::Tuning) || is(OptionId::Names) || is(OptionId::ThreePerString);
    }
    /// Options that make an SVG document of their own, without --svg.
    [[nodiscard]] bool drawsOnItsOwn() const {
        return is(OptionId::Page) || is(OptionId::Title) || is(OptionId::Blank);
    }
    [[nodiscard]] bool findsOrPlays() const {
        return is(OptionId::Find) || is(OptionId::Midi) || is(OptionId::Wav) ||
               is(OptionId::Tempo) || is(OptionId::SoundFont);
    }
};

/// The arguments sorted into options and the words that are not options, each as typed.
struct CommandLine {
    std::vector<TypedOption> options;
    std::vector<std::string_view> words;

    /// The first option typed that `matches`, or null.
    [[nodiscard]] const TypedOption* first(auto matches) const {
        const auto hit = std::find_if(options.begin(), options.end(), matches);
        return hit == options.end() ? nullptr : &*hit;
    }
    /// The option typed under this name, or null (each may be given once).
    [[nodiscard]] const TypedOption* find(OptionId id) const {
        return first([id](const TypedOption& o) { return o.is(id); });
    }
    [[nodiscard]] bool has(OptionId id) const { return find(id) != nullptr; }
};

enum class Task { Sheet, Diagram, List, Help, Version, Page, Blank, Find, Midi, Wav };

/// What the user asked for. The scale and the key are still the words typed.
struct Request {
    Task task = Task::Sheet;
    bool cp1250 = false;
    DiagramOptions diagram;
    std::string_view scale;
    std::string_view key;
    // Fingerings, worksheet pages and blank necks.
    int threePerString = 0; ///< the degree the fingering starts on; 0 for none
    bool fretsGiven = false;
    std::string_view title;
    std::vector<std::string_view> pageWords; ///< SCALE KEY pairs
    std::vector<std::string_view> notes;     ///< --find's notes, as typed
    int tempo = kDefaultTempo;
    std::optional<std::string_view> soundFont;
};

const OptionName* optionNamed(std::string_view name) {
    const auto hit = std::find_if(kOptions.begin(), kOptions.end(),
                                  [name](const OptionName& o) { return o.name == name; });
    return hit == kOptions.end() ? nullptr : &*hit;
}

#ifdef TONVERA_PLANTED_PARSER_BUG
// Defined only for the fuzzing harness's self-test (tests/cli/fuzz), never in a program: a value
// option at the very end then reads past the last argument, a slip the harness must catch.
constexpr std::size_t kPlantedOverrun = 1;
#else
constexpr std::size_t kPlantedOverrun = 0;
#endif

/// Reads the option at args[i], and for a value option its value, either after "=" or as the
/// next argument, moving i past it.
TypedOption readOption(std::span<const std::string_view> args, std::size_t& i) {
    const std::string_view arg = args[i];
    const std::size_t equals = arg.find('=');
    const OptionName* option = optionNamed(arg.substr(0, equals));
    if (option == nullptr) {
        throw UsageError{"unknown option " + quotedArgument(arg) + " (try --help)"};
    }
    if (equals != std::string_view::npos) {
        if (!option->takesValue()) {
            throw UsageError{std::string(option->name) + " takes no value, got " +
                             quotedArgument(arg.substr(equals + 1))};
        }
        return {option, arg.substr(equals + 1)};
    }
    if (option->takesValue() && i + 1 < args.size() + kPlantedOverrun) {
        return {option, args[++i]};
    }
    return {option, std::nullopt};
}

bool looksLikeOption(std::string_view arg) { return arg.size() > 1 && arg.starts_with('-'); }

CommandLine split(std::span<const std::string_view> args) {
    CommandLine line;
    bool optionsEnded = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (optionsEnded || !looksLikeOption(args[i])) {
            line.words.push_back(args[i]);
        } else if (args[i] == "--") {
            optionsEnded = true;
        } else {
            line.options.push_back(readOption(args, i));
        }
    }
    return line;
}

/// A second value would silently replace the first, so every option is taken once only.
void refuseRepeats(const CommandLine& line) {
    for (auto later = line.options.begin(); later != line.options.end(); ++later) {
        const auto earlier = std::find_if(line.options.begin(), later, [&](const TypedOption& o) {
            return o.is(later->option->id);
        });
        if (earlier != later) {
            throw UsageError{std::string(later->name()) +
                             " is given twice; each option may be given once"};
        }
    }
}

// Option values.

std::string gotValue(std::optional<std::string_view> value) {
    return value ? ", got " + quotedArgument(*value) : std::string();
}

std::optional<int> wholeNumber(std::string_view text) {
    int number = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (ec != std::errc() || end != text.data() + text.size() || text.empty() ||
        text.front() == '-') {
        return std::nullopt;
    }
    return number;
}

/// The value as a whole number from `lowest` to `highest`, or nothing.
std::optional<int> numberIn(std::optional<std::string_view> value, int lowest, int highest) {
    const auto number = value ? wholeNumber(*value) : std::nullopt;
    return number && *number >= lowest && *number <= highest ? number : std::nullopt;
}

/// Option values are words, so their case carries nothing (--labels INTERVALS).
std::string lowerCase(std::string_view value) {
    std::string lower(value);
    for (char& c : lower) {
        c = (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
    }
    return lower;
}

/// Which of the words the option's row lists its value is, counted from 0, or nothing.
std::optional<std::size_t> choiceOf(const TypedOption& typed) {
    if (!typed.value) {
        return std::nullopt;
    }
    const std::string word = lowerCase(*typed.value);
    std::string_view rest = typed.option->choices;
    for (std::size_t index = 0;; ++index) {
        const std::size_t bar = rest.find('|');
        if (rest.substr(0, bar) == word) {
            return index;
        }
        if (bar == std::string_view::npos) {
            return std::nullopt;
        }
        rest.remove_prefix(bar + 1);
    }
}

// Note names: spelling and language.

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

NoteNaming namingFrom(const TypedOption& names) {
    if (const auto choice = choiceOf(names)) {
        return kNamings[*choice];
    }
    throw UsageError{"--names takes english or polish" + gotValue(names.value)};
}

/// Read first: the key and the tuning are read in the names it chooses.
NoteNaming namingOf(const CommandLine& line) {
    const TypedOption* names = line.find(OptionId::Names);
    return names != nullptr ? namingFrom(*names) : NoteNaming::English;
}

/// What a key, or a note, which is named as a key is, may be: "a key is ...".
std::string keyExamples(NoteNaming naming, std::string_view what = "a key") {
    return std::string(what) +
           (naming == NoteNaming::Polish
                ? " is C, Cis, Des, D, Dis, Es, E, F, Fis, Ges, G, Gis, As, A, Ais, B or H"
                : " is a letter A to G (H = B) with at most one b or #, such as F#, Bb, Eb");
}

// Diagram options.

MarkLabels labelsFrom(const TypedOption& labels) {
    if (const auto choice = choiceOf(labels)) {
        return kMarkLabels[*choice];
    }
    throw UsageError{"--labels takes notes or intervals" + gotValue(labels.value)};
}

int lastFretFrom(std::optional<std::string_view> value) {
    if (const auto fret = numberIn(value, kMinDiagramFret, kMaxDiagramFret)) {
        return *fret;
    }
    throw UsageError{"--frets takes the last fret, a number from 12 to 24" + gotValue(value)};
}

TypedTuning tuningFrom(std::optional<std::string_view> value, NoteNaming naming) {
    if (!value) {
        throw UsageError{"--tuning takes the open strings from the lowest, such as D,A,D,G,B,E"};
    }
    std::string why;
    const auto tuning = findTuning(*value, naming, why);
    if (!tuning) {
        throw UsageError{"--tuning " + quotedArgument(*value) + ": " + why +
                         "; give 4 to 8 notes from the lowest string, separated by commas, "
                         "such as D,A,D,G,B,E"};
    }
    return *tuning;
}

// Fret windows, fingerings, worksheet pages and blank necks.

/// "N" draws frets 0 to N as it always has; "FROM..TO" draws a window of the neck.
void fretWindowFrom(std::optional<std::string_view> value, DiagramOptions& options) {
    const std::size_t dots = value ? value->find("..") : std::string_view::npos;
    if (dots == std::string_view::npos) {
        options.firstFret = 0;
        options.lastFret = lastFretFrom(value);
        return;
    }
    const auto from = wholeNumber(value->substr(0, dots));
    const auto to = wholeNumber(value->substr(dots + 2));
    if (!from || !to || *to > kMaxDiagramFret) {
        throw UsageError{"--frets takes a window FROM..TO within 0..24, such as 5..9" +
                         gotValue(value)};
    }
    if (*to - *from + 1 < kMinWindowFrets) {
        throw UsageError{"--frets " + quotedArgument(*value) +
                         ": a window shows at least 4 frets, FROM below TO, such as 5..8"};
    }
    options.firstFret = *from;
    options.lastFret = *to;
}

int threePerStringFrom(const CommandLine& line) {
    const TypedOption* o = line.find(OptionId::ThreePerString);
    if (o == nullptr) {
        return 0;
    }
    const auto degree = numberIn(o->value, 1, kSevenNoteScale);
    if (!degree) {
        throw UsageError{"--three-per-string takes the degree to start on, 1 to 7" +
                         gotValue(o->value)};
    }
    return *degree;
}

/// --page and --blank write SVG of their own; what they take besides is checked here.
void parseDrawing(const CommandLine& line, Request& request) {
    const TypedOption* page = line.find(OptionId::Page);
    const TypedOption* blank = line.find(OptionId::Blank);
    if (page == nullptr && blank == nullptr) {
        throw UsageError{"--title names a worksheet and needs --page a4"};
    }
    for (const TypedOption& o : line.options) {
        if (o.is(OptionId::Svg) || o.is(OptionId::Cp1250) || o.findsOrPlays()) {
            throw UsageError{std::string(o.name()) + " does not go with " +
                             std::string((page ? page : blank)->name()) +
                             ", which writes an SVG document of its own"};
        }
    }
    if (page != nullptr && blank != nullptr) {
        throw UsageError{"--blank draws one empty neck and does not go with --page"};
    }
    request.fretsGiven = line.has(OptionId::Frets);
    if (blank != nullptr) {
        for (const TypedOption& o : line.options) {
            if (o.is(OptionId::Labels) || o.is(OptionId::ThreePerString) || o.is(OptionId::Title)) {
                throw UsageError{std::string(o.name()) + " is for marks; a --blank neck has none"};
            }
        }
        if (!line.words.empty()) {
            throw UsageError{"--blank draws the neck without a scale, got " +
                             quotedArgument(line.words.front())};
        }
        request.diagram.blank = true;
        request.task = Task::Blank;
        return;
    }
    if (choiceOf(*page) != 0) {
        throw UsageError{"--page takes a4, the one page size there is" + gotValue(page->value)};
    }
    if (line.words.empty()) {
        throw UsageError{"--page a4 takes one or more SCALE KEY pairs (try --help)"};
    }
    if (line.words.size() % 2 != 0) {
        throw UsageError{"missing the key after " + quotedArgument(line.words.back()) +
                         "; --page takes SCALE KEY pairs"};
    }
    if (const TypedOption* title = line.find(OptionId::Title)) {
        if (!title->value) {
            throw UsageError{"--title takes the worksheet's title"};
        }
        request.title = *title->value;
    }
    request.threePerString = threePerStringFrom(line);
    request.pageWords = line.words;
    request.task = Task::Page;
}

DiagramOptions diagramOptionsFrom(const CommandLine& line) {
    DiagramOptions options;
    options.naming = namingOf(line);
    for (const TypedOption& o : line.options) {
        switch (o.option->id) {
        case OptionId::LeftHanded:
            options.leftHanded = true;
            break;
        case OptionId::Labels:
            options.labels = labelsFrom(o);
            break;
        case OptionId::Frets:
            fretWindowFrom(o.value, options);
            break;
        case OptionId::Tuning: {
            const TypedTuning typed = tuningFrom(o.value, options.naming);
            options.tuning = typed.tuning;
            options.spelledStrings = typed.names;
            break;
        }
        default:
            break;
        }
    }
    return options;
}

/// --help and --version answer on their own: anything beside them would go unused.
void refuseCompanions(const CommandLine& line, const TypedOption& alone) {
    for (const TypedOption& o : line.options) {
        if (&o != &alone) {
            throw UsageError{std::string(alone.name()) + " takes nothing else, got " +
                             quotedArgument(o.name())};
        }
    }
    if (!line.words.empty()) {
        throw UsageError{std::string(alone.name()) + " takes nothing else, got " +
                         quotedArgument(line.words.front())};
    }
}

/// The names are one list for every scale, so nothing that shapes one scale's output fits.
void checkListRequest(const CommandLine& line) {
    if (!line.words.empty()) {
        throw UsageError{"--list takes no scale or key, got " + quotedArgument(line.words.front())};
    }
    for (const TypedOption& o : line.options) {
        if (o.is(OptionId::Svg) || o.shapesDiagram() || o.drawsOnItsOwn()) {
            throw UsageError{"--list prints the scale names; " + std::string(o.name()) +
                             " is for neck diagrams"};
        }
        if (o.findsOrPlays()) {
            throw UsageError{"--list takes only --cp1250, got " + quotedArgument(o.name())};
        }
    }
}

void checkScaleAndKeyWords(const CommandLine& line);

void checkScaleRequest(const CommandLine& line) {
    const bool svg = line.has(OptionId::Svg);
    const TypedOption* shaping = line.first([](const TypedOption& o) { return o.shapesDiagram(); });
    if (shaping != nullptr && !svg) {
        const std::string_view sheet =
            shaping->is(OptionId::Names)
                ? "the text sheet names the notes as the window does, with sharps"
                : "the text sheet is always six strings in standard tuning, frets 0 to 12";
        throw UsageError{std::string(shaping->name()) +
                         " shapes the neck diagram and needs --svg; " + std::string(sheet)};
    }
    if (svg && line.has(OptionId::Cp1250)) {
        throw UsageError{"--cp1250 is for the text sheet; the --svg diagram is UTF-8"};
    }
    if (const TypedOption* playing =
            line.first([](const TypedOption& o) { return o.findsOrPlays(); })) {
        throw UsageError{std::string(playing->name()) + " is for --midi and --wav"};
    }
    checkScaleAndKeyWords(line);
}

void checkScaleAndKeyWords(const CommandLine& line) {
    if (line.words.empty()) {
        throw UsageError{"missing the scale and the key (try --help)"};
    }
    if (line.words.size() == 1) {
        throw UsageError{"missing the key after " + quotedArgument(line.words[0]) +
                         " (try --help)"};
    }
    if (line.words.size() > 2) {
        throw UsageError{"unexpected argument " + quotedArgument(line.words[2]) +
                         "; quote a scale name that has spaces"};
    }
}

// Finding scales and playing them: the command line.

/// The notes are the question; the answer is a list of names, so only the list's encoding fits.
void checkFindRequest(const CommandLine& line) {
    for (const TypedOption& o : line.options) {
        if (!o.is(OptionId::Find) && !o.is(OptionId::Cp1250) && !o.is(OptionId::Names)) {
            throw UsageError{"--find takes only notes, --cp1250 and --names, got " +
                             quotedArgument(o.name())};
        }
    }
    if (line.words.empty()) {
        throw UsageError{"--find needs one or more notes, such as --find C E G"};
    }
}

int tempoFrom(std::optional<std::string_view> value) {
    if (const auto bpm = numberIn(value, kMinTempo, kMaxTempo)) {
        return *bpm;
    }
    throw UsageError{"--tempo takes beats a minute, a number from 20 to 300" + gotValue(value)};
}

/// A MIDI or WAV file on a terminal is only noise, and may leave the terminal in a bad state.
void checkSoundRequest(const CommandLine& line, bool outIsTerminal) {
    const TypedOption* writer = line.first(
        [](const TypedOption& o) { return o.is(OptionId::Midi) || o.is(OptionId::Wav); });
    for (const TypedOption& o : line.options) {
        if (&o == writer || o.is(OptionId::Tempo) || o.is(OptionId::Tuning) ||
            o.is(OptionId::Names) || o.is(OptionId::ThreePerString) ||
            (o.is(OptionId::SoundFont) && writer->is(OptionId::Wav))) {
            continue;
        }
        if (o.is(OptionId::SoundFont)) {
            throw UsageError{"--soundfont is for --wav; a MIDI file is played by the program that "
                             "opens it"};
        }
        throw UsageError{std::string(writer->name()) +
                         " takes only --tempo, --tuning, --names, --three-per-string" +
                         (writer->is(OptionId::Wav) ? ", --soundfont" : "") + ", got " +
                         quotedArgument(o.name())};
    }
    checkScaleAndKeyWords(line);
    if (outIsTerminal) {
        throw UsageError{std::string(writer->name()) +
                         " writes a binary file, not text for a terminal; redirect it to a "
                         "file or a pipe" +
                         (writer->is(OptionId::Wav) ? " (| aplay)" : " (> scale.mid)")};
    }
}

Request parse(std::span<const std::string_view> args, bool outIsTerminal) {
    const CommandLine line = split(args);
    refuseRepeats(line);
    Request request;
    request.diagram = diagramOptionsFrom(line);
    request.cp1250 = line.has(OptionId::Cp1250);
    if (const TypedOption* alone =
            line.first([](const TypedOption& o) { return o.standsAlone(); })) {
        refuseCompanions(line, *alone);
        request.task = alone->is(OptionId::Help) ? Task::Help : Task::Version;
        return request;
    }
    if (line.has(OptionId::List)) {
        checkListRequest(line);
        request.task = Task::List;
        return request;
    }
    if (line.has(OptionId::Page) || line.has(OptionId::Blank) || line.has(OptionId::Title)) {
        parseDrawing(line, request);
        return request;
    }
    if (line.has(OptionId::Find)) {
        checkFindRequest(line);
        request.task = Task::Find;
        request.notes = line.words;
        return request;
    }
    if (line.has(OptionId::Midi) || line.has(OptionId::Wav)) {
        checkSoundRequest(line, outIsTerminal);
        request.task = line.has(OptionId::Midi) ? Task::Midi : Task::Wav;
        request.threePerString = threePerStringFrom(line);
        if (const TypedOption* tempo = line.find(OptionId::Tempo)) {
            request.tempo = tempoFrom(tempo->value);
        }
        if (const TypedOption* font = line.find(OptionId::SoundFont)) {
            if (!font->value) {
                throw UsageError{"--soundfont takes the file of a General MIDI SoundFont (.sf2)"};
            }
            request.soundFont = font->value;
        }
        request.scale = line.words[0];
        request.key = line.words[1];
        return request;
    }
    checkScaleRequest(line);
    request.threePerString = threePerStringFrom(line);
    request.fretsGiven = line.has(OptionId::Frets);
    request.task = line.has(OptionId::Svg) ? Task::Diagram : Task::Sheet;
    request.scale = line.words[0];
    request.key = line.words[1];
    return request;
}

// Checking: the typed names into the window's items.

struct Choice {
    int scaleItem;
    NoteIndex key;
    SpelledNote spelledKey; ///< as typed: Bb stays Bb though the window's key is A#
};

std::string suggestion(std::string_view typed) {
    const std::vector<std::string_view> near = closestCaptions(typed);
    if (near.empty()) {
        return "; \"tonvera-sheet --list\" shows them all";
    }
    std::string text = "; did you mean ";
    for (std::size_t i = 0; i < near.size(); ++i) {
        if (i > 0) {
            text += i + 1 == near.size() ? " or " : ", ";
        }
        text += quotedArgument(near[i]);
    }
    return text + "?";
}

Choice lookUp(std::string_view scaleWord, std::string_view keyWord, NoteNaming naming) {
    const auto scale = findScaleItem(scaleWord);
    if (!scale) {
        throw UsageError{"unknown scale " + quotedArgument(scaleWord) + suggestion(scaleWord)};
    }
    const auto key = findKey(keyWord, naming);
    if (!key) {
        throw UsageError{"unknown key " + quotedArgument(keyWord) + "; " + keyExamples(naming)};
    }
    return {*scale, pitchOf(*key), *key};
}

// Printing.

/// What the window shows once the user has picked the scale item, then the key item, each
/// choice running the recompute cycle, as in the window.
struct CycleResult {
    HeadlessWindow window;
    NoteFlags keyNotes{};

    SheetLabels labels() const { return window.sheetLabels(); }
};

CycleResult choose(const Choice& choice) {
    CycleResult result;
    ScaleCycle cycle(result.window);
    result.window.scaleItems.userClick(choice.scaleItem);
    cycle.sklecenie();
    result.window.keyItems.userClick(choice.key);
    cycle.sklecenie();
    result.keyNotes = cycle.state().KeyNotes;
    return result;
}

/// UTF-8 with LF, or the bytes of a Windows text file.
int printLines(std::span<const std::string> lines, bool cp1250, std::ostream& out,
               std::ostream& err) {
    if (!cp1250) {
        out << joinLines(lines, "\n");
        return kExitOk;
    }
    try {
        out << windowsTextFile(lines);
    } catch (const EncodingError& e) {
        err << kProgram << ": " << e.what() << '\n';
        return kExitFailure;
    }
    return kExitOk;
}

int printCaptions(bool cp1250, std::ostream& out, std::ostream& err) {
    std::vector<std::string> captions;
    captions.reserve(kScalesInMenuOrder.size());
    for (const ScaleEntry& e : kScalesInMenuOrder) {
        captions.emplace_back(e.caption);
    }
    return printLines(captions, cp1250, out, err);
}

int printDiagram(const CycleResult& chosen, const DiagramOptions& options, std::ostream& out) {
    out << svgDiagram(chosen.labels(), chosen.keyNotes, options);
    return kExitOk;
}

int printSheet(const CycleResult& chosen, bool cp1250, std::ostream& out, std::ostream& err) {
    const SheetLines lines = sheetLines(chosen.labels(), buildTabLines(chosen.keyNotes));
    return printLines(lines, cp1250, out, err);
}

// Fret windows, fingerings, worksheet pages and blank necks.

/// The three-notes-per-string fingering asked for, of the chosen scale in the tuning asked for.
ThreePerString fingeringOf(const Request& request, const Choice& choice) {
    const ScaleEntry& scale = scaleItem(choice.scaleItem);
    if (noteCount(scale.pattern) != kSevenNoteScale) {
        throw UsageError{"--three-per-string is for seven-note scales; " +
                         quotedArgument(scale.caption) + " has " +
                         std::to_string(noteCount(scale.pattern)) + " notes"};
    }
    const Tuning& tuning = request.diagram.tuning;
    const auto pattern = threeNotesPerString(
        scale.pattern, choice.key, request.threePerString,
        std::span(tuning.lowToHigh.data(), static_cast<std::size_t>(tuning.count)),
        kMaxDiagramFret);
    if (!pattern) {
        throw UsageError{"--three-per-string " + std::to_string(request.threePerString) +
                         ": the fingering of " + quotedArgument(scale.caption) +
                         " does not fit on frets 0 to 24 in this tuning"};
    }
    return *pattern;
}

/// How the chosen scale is drawn: spelled from the key as typed, on the window asked for, or,
/// for a fingering, on the frets it lies on unless --frets chose them.
DiagramOptions fittedOptions(const Request& request, const Choice& choice) {
    DiagramOptions options = request.diagram;
    options.spelledRoot = choice.spelledKey;
    if (request.threePerString == 0) {
        return options;
    }
    const ScaleEntry& scale = scaleItem(choice.scaleItem);
    const ThreePerString fingering = fingeringOf(request, choice);
    StringFrets only{};
    for (int s = 0; s < fingering.strings; ++s) {
        for (int fret : fingering.frets[static_cast<std::size_t>(s)]) {
            only[static_cast<std::size_t>(s)] |= 1u << fret;
        }
    }
    options.onlyAt = only;
    const int lowest = fingering.lowestFret();
    const int highest = fingering.highestFret();
    if (request.fretsGiven) {
        if (lowest < options.firstFret || highest > options.lastFret) {
            throw UsageError{
                "--three-per-string " + std::to_string(request.threePerString) +
                ": the fingering of " + quotedArgument(scale.caption) + " lies on frets " +
                std::to_string(lowest) + " to " + std::to_string(highest) + ", outside --frets " +
                std::to_string(options.firstFret) + ".." + std::to_string(options.lastFret)};
        }
        return options;
    }
    // A fingering that starts at the first fret is read against the nut.
    options.firstFret = lowest <= 1 ? 0 : lowest;
    options.lastFret = std::max(highest, options.firstFret + kMinWindowFrets - 1);
    return options;
}

int printPage(const Request& request, std::ostream& out) {
    std::deque<CycleResult> chosen; // the labels' texts, kept in place while the page is drawn
    std::vector<PageDiagram> diagrams;
    for (std::size_t i = 0; i + 1 < request.pageWords.size(); i += 2) {
        const Choice choice =
            lookUp(request.pageWords[i], request.pageWords[i + 1], request.diagram.naming);
        const CycleResult& result = chosen.emplace_back(choose(choice));
        diagrams.push_back({result.labels(), result.keyNotes, fittedOptions(request, choice)});
    }
    const Worksheet page = a4Worksheet(request.title, diagrams);
    if (page.svg.empty()) {
        throw UsageError{"an A4 page holds " + std::to_string(page.capacity) +
                         " of these diagrams, got " + std::to_string(diagrams.size())};
    }
    out << page.svg;
    return kExitOk;
}

int printBlank(const Request& request, std::ostream& out) {
    out << svgDiagram({}, {}, request.diagram);
    return kExitOk;
}

// Finding scales and playing them: the answers.

NoteSet notesFrom(std::span<const std::string_view> typed, NoteNaming naming) {
    NoteSet wanted = 0;
    for (std::string_view word : typed) {
        const auto note = parseNoteName(word, naming);
        if (!note) {
            throw UsageError{"unknown note " + quotedArgument(word) + "; " +
                             keyExamples(naming, "a note")};
        }
        wanted = static_cast<NoteSet>(wanted | (1u << pitchOf(*note)));
    }
    return wanted;
}

/// The third field: what a player would have to add to the notes they gave.
std::string addedNotesText(const ScaleMatch& match, NoteNaming naming) {
    if (match.added == 0) {
        return "exactly these notes";
    }
    std::string text = "adds";
    for (int step = 0; step < kNoteCount; ++step) {
        const NoteIndex note = (match.key + step) % kNoteCount;
        if ((match.added >> note) & 1u) {
            text += ' ';
            text += noteName(sharpSpelling(note), naming);
        }
    }
    return text;
}

int printMatches(std::span<const std::string_view> typed, NoteNaming naming, bool cp1250,
                 std::ostream& out, std::ostream& err) {
    const NoteSet wanted = notesFrom(typed, naming);
    std::vector<std::string> lines;
    for (const ScaleMatch& match : scalesHolding(wanted)) {
        lines.push_back(std::string(scaleItem(match.item).caption) + '\t' +
                        std::string(forNote(kNoteNames, match.key)) + '\t' +
                        addedNotesText(match, naming));
    }
    return printLines(lines, cp1250, out, err);
}

/// The notes a guitarist plays for the chosen scale, in the tuning asked for.
std::vector<int> playedNotes(const CycleResult& chosen, const Choice& choice,
                             const Request& request) {
    const Tuning& tuning = request.diagram.tuning;
    const int open = lowestOpenStringPitch(tuning.lowToHigh[0], tuning.count);
    if (request.threePerString != 0) {
        return fingeringUpAndDown(fingeringOf(request, choice), open);
    }
    return scaleUpAndDown(chosen.keyNotes, choice.key, open);
}

int printMidi(const Request& request, const Choice& choice, std::ostream& out) {
    const CycleResult chosen = choose(choice);
    const std::vector<int> notes = playedNotes(chosen, choice, request);
    const std::string title = chosen.window.label1 + ' ' + chosen.window.label2;
    out << standardMidiFile({.notes = notes, .tempo = request.tempo, .title = title});
    return kExitOk;
}

int printWav(const Request& request, const Choice& choice, std::ostream& out, std::ostream& err) {
    const std::optional<std::string> soundFont =
        soundFontPath(request.soundFont, std::getenv(kSoundFontVariable.data()));
    if (!soundFont) {
        err << kProgram
            << ": no General MIDI SoundFont is installed; install timgm6mb-soundfont or "
               "fluid-soundfont-gm, or name one with --soundfont FILE\n";
        return kExitFailure;
    }
    const CycleResult chosen = choose(choice);
    const std::vector<int> notes = playedNotes(chosen, choice, request);
    try {
        const std::vector<std::int16_t> samples =
            renderPerformance({.notes = notes,
                               .tempo = request.tempo,
                               .program = kGuitarProgram,
                               .velocity = kNoteVelocity,
                               .soundingTicks = kSoundingTicks,
                               .ticksPerBeat = kTicksPerBeat},
                              *soundFont);
        out << wavFile(samples, {.sampleRate = kSampleRate, .channels = kChannels});
    } catch (const SoundError& e) {
        err << kProgram << ": " << e.what() << '\n';
        return kExitFailure;
    }
    return kExitOk;
}

int carryOut(const Request& request, std::ostream& out, std::ostream& err) {
    switch (request.task) {
    case Task::Help:
        out << helpText();
        return kExitOk;
    case Task::Version:
        out << kProgram << ' ' << kVersion << '\n';
        return kExitOk;
    case Task::List:
        return printCaptions(request.cp1250, out, err);
    case Task::Page:
        return printPage(request, out);
    case Task::Blank:
        return printBlank(request, out);
    case Task::Find:
        return printMatches(request.notes, request.diagram.naming, request.cp1250, out, err);
    case Task::Midi:
        return printMidi(request, lookUp(request.scale, request.key, request.diagram.naming), out);
    case Task::Wav:
        return printWav(request, lookUp(request.scale, request.key, request.diagram.naming), out,
                        err);
    case Task::Sheet:
    case Task::Diagram:
        break;
    }
    const Choice choice = lookUp(request.scale, request.key, request.diagram.naming);
    const CycleResult chosen = choose(choice);
    return request.task == Task::Diagram ? printDiagram(chosen, fittedOptions(request, choice), out)
                                         : printSheet(chosen, request.cp1250, out, err);
}

} // namespace

int runSheetCli(std::span<const std::string_view> args, std::ostream& out, std::ostream& err,
                bool outIsTerminal) {
    try {
        return carryOut(parse(args, outIsTerminal), out, err);
    } catch (const UsageError& e) {
        err << kProgram << ": " << e.message << '\n';
        return kExitUsage;
    }
}

} // namespace tonvera
