#include "sheet_cli.h"

#include "cli/quoted_argument.h"
#include "cli/scale_lookup.h"
#include "common/version.h"
#include "headless/headless_window.h"
#include "model/catalogue.h"
#include "model/scale_cycle.h"
#include "output/sheet.h"
#include "output/svg_diagram.h"
#include "output/windows_text.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <optional>
#include <string>
#include <vector>

namespace tonvera {

namespace {

constexpr std::string_view kProgram = "tonvera-sheet";

constexpr std::string_view kHelp = R"(Usage: tonvera-sheet [--cp1250] [--] SCALE KEY
       tonvera-sheet --svg [--left-handed] [--labels notes|intervals] [--frets N]
                     [--tuning NOTES] [--] SCALE KEY
       tonvera-sheet --list [--cp1250]
       tonvera-sheet --help | --version

Writes the scale sheet of SCALE in KEY to standard output: the scale, the key, the steps
in semitones and the notes, then a fret ruler and a six-string tablature (frets 0 to 12)
with "X" on every fret whose note belongs to the scale. It is the sheet that Tonvera's
"Eskport skali do pliku txt" writes.

  SCALE     a scale name as "--list" prints it; Polish letters may be typed without their
            marks and letter case does not matter ("Jońska", "jonska", "ZYDOWSKA").
            Quote names with spaces: "Pentatoniczna moll".
  KEY       the root note: A, A#, B, C, C#, D, D#, E, F, F#, G or G# (also lower case).

  --cp1250  write exactly the bytes of the exported file (Windows-1250, CR LF line ends)
            instead of UTF-8 with LF line ends; also for --list.
  --svg     write the scale as a neck diagram instead: an SVG document (UTF-8) with a
            round mark on every position whose note is in the scale, the key's in red.
            Turn it into PDF or PNG with rsvg-convert. Only with --svg:
    --left-handed      the neck mirrored, the nut on the right.
    --labels WHAT      "notes" (the default) names the note in each mark, "intervals"
                       its interval from the key: 1, b2, 2, b3, 3, 4, b5, 5, b6, 6, b7, 7.
    --frets N          the last fret drawn, 12 (the default) to 24.
    --tuning NOTES     the open strings from the lowest to the highest, 4 to 8 notes
                       separated by commas; the default is E,A,D,G,B,E.
  --list    print the 62 scale names in the order of the "Skala" menu, one a line.
  --help    print this help.
  --version print the program's name and version.
  --        end of the options: every argument after it is a scale or a key.

Each option may be given once; --help and --version take nothing else. A value may follow
its option as the next argument or after "=" (--frets=15).

Exit status: 0 on success, 2 for a wrong command line (nothing is written to standard
output then), 1 when the output cannot be written.
)";

/// A command line that cannot be carried out; the message is the one line the user sees.
struct UsageError {
    std::string message;
};

// Parsing: the command line into a request, without looking up any name.

enum class OptionId { Help, Version, List, Cp1250, Svg, LeftHanded, Labels, Frets, Tuning };

struct OptionName {
    std::string_view name;
    OptionId id;
    bool takesValue;
};

constexpr std::array<OptionName, 10> kOptions = {{
    {"--help", OptionId::Help, false},
    {"-h", OptionId::Help, false},
    {"--version", OptionId::Version, false},
    {"--list", OptionId::List, false},
    {"--cp1250", OptionId::Cp1250, false},
    {"--svg", OptionId::Svg, false},
    {"--left-handed", OptionId::LeftHanded, false},
    {"--labels", OptionId::Labels, true},
    {"--frets", OptionId::Frets, true},
    {"--tuning", OptionId::Tuning, true},
}};

/// One option as typed; a value option at the very end has no value.
struct TypedOption {
    const OptionName* option;
    std::optional<std::string_view> value;

    [[nodiscard]] std::string_view name() const { return option->name; }
    [[nodiscard]] bool is(OptionId id) const { return option->id == id; }
    [[nodiscard]] bool standsAlone() const { return is(OptionId::Help) || is(OptionId::Version); }
    [[nodiscard]] bool shapesDiagram() const {
        return is(OptionId::LeftHanded) || is(OptionId::Labels) || is(OptionId::Frets) ||
               is(OptionId::Tuning);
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
    [[nodiscard]] bool has(OptionId id) const {
        return first([id](const TypedOption& o) { return o.is(id); }) != nullptr;
    }
};

enum class Task { Sheet, Diagram, List, Help, Version };

/// What the user asked for. The scale and the key are still the words typed.
struct Request {
    Task task = Task::Sheet;
    bool cp1250 = false;
    DiagramOptions diagram;
    std::string_view scale;
    std::string_view key;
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
        if (!option->takesValue) {
            throw UsageError{std::string(option->name) + " takes no value, got " +
                             quotedArgument(arg.substr(equals + 1))};
        }
        return {option, arg.substr(equals + 1)};
    }
    if (option->takesValue && i + 1 < args.size() + kPlantedOverrun) {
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

MarkLabels labelsFrom(std::optional<std::string_view> value) {
    if (value == "notes") {
        return MarkLabels::Notes;
    }
    if (value == "intervals") {
        return MarkLabels::Intervals;
    }
    throw UsageError{"--labels takes notes or intervals" +
                     (value ? ", got " + quotedArgument(*value) : std::string())};
}

int lastFretFrom(std::optional<std::string_view> value) {
    int fret = 0;
    if (value) {
        const auto [end, ec] = std::from_chars(value->data(), value->data() + value->size(), fret);
        if (ec == std::errc() && end == value->data() + value->size() && fret >= kMinDiagramFret &&
            fret <= kMaxDiagramFret) {
            return fret;
        }
    }
    throw UsageError{"--frets takes the last fret, a number from 12 to 24" +
                     (value ? ", got " + quotedArgument(*value) : std::string())};
}

Tuning tuningFrom(std::optional<std::string_view> value) {
    if (!value) {
        throw UsageError{"--tuning takes the open strings from the lowest, such as D,A,D,G,B,E"};
    }
    std::string why;
    const auto tuning = findTuning(*value, why);
    if (!tuning) {
        throw UsageError{"--tuning " + quotedArgument(*value) + ": " + why +
                         "; give 4 to 8 notes from the lowest string, separated by commas, "
                         "such as D,A,D,G,B,E"};
    }
    return *tuning;
}

DiagramOptions diagramOptionsFrom(const CommandLine& line) {
    DiagramOptions options;
    for (const TypedOption& o : line.options) {
        switch (o.option->id) {
        case OptionId::LeftHanded:
            options.leftHanded = true;
            break;
        case OptionId::Labels:
            options.labels = labelsFrom(o.value);
            break;
        case OptionId::Frets:
            options.lastFret = lastFretFrom(o.value);
            break;
        case OptionId::Tuning:
            options.tuning = tuningFrom(o.value);
            break;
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
        if (o.is(OptionId::Svg) || o.shapesDiagram()) {
            throw UsageError{"--list prints the scale names; " + std::string(o.name()) +
                             " is for the neck diagram of one scale"};
        }
    }
}

void checkScaleRequest(const CommandLine& line) {
    const bool svg = line.has(OptionId::Svg);
    const TypedOption* shaping = line.first([](const TypedOption& o) { return o.shapesDiagram(); });
    if (shaping != nullptr && !svg) {
        throw UsageError{std::string(shaping->name()) +
                         " shapes the neck diagram and needs --svg; the text sheet is always "
                         "six strings in standard tuning, frets 0 to 12"};
    }
    if (svg && line.has(OptionId::Cp1250)) {
        throw UsageError{"--cp1250 is for the text sheet; the --svg diagram is UTF-8"};
    }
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

Request parse(std::span<const std::string_view> args) {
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
    checkScaleRequest(line);
    request.task = line.has(OptionId::Svg) ? Task::Diagram : Task::Sheet;
    request.scale = line.words[0];
    request.key = line.words[1];
    return request;
}

// Checking: the typed names into the window's items.

struct Choice {
    int scaleItem;
    NoteIndex key;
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

Choice lookUp(const Request& request) {
    const auto scale = findScaleItem(request.scale);
    if (!scale) {
        throw UsageError{"unknown scale " + quotedArgument(request.scale) +
                         suggestion(request.scale)};
    }
    const auto key = findKey(request.key);
    if (!key) {
        throw UsageError{"unknown key " + quotedArgument(request.key) +
                         "; keys are A, A#, B, C, C#, D, D#, E, F, F#, G, G#"};
    }
    return {*scale, *key};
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

int carryOut(const Request& request, std::ostream& out, std::ostream& err) {
    switch (request.task) {
    case Task::Help:
        out << kHelp;
        return kExitOk;
    case Task::Version:
        out << kProgram << ' ' << kVersion << '\n';
        return kExitOk;
    case Task::List:
        return printCaptions(request.cp1250, out, err);
    case Task::Sheet:
    case Task::Diagram:
        break;
    }
    const CycleResult chosen = choose(lookUp(request));
    return request.task == Task::Diagram ? printDiagram(chosen, request.diagram, out)
                                         : printSheet(chosen, request.cp1250, out, err);
}

} // namespace

int runSheetCli(std::span<const std::string_view> args, std::ostream& out, std::ostream& err) {
    try {
        return carryOut(parse(args), out, err);
    } catch (const UsageError& e) {
        err << kProgram << ": " << e.message << '\n';
        return kExitUsage;
    }
}

} // namespace tonvera
