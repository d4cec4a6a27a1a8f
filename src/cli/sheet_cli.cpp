#include "sheet_cli.h"

#include "cli/scale_lookup.h"
#include "model/catalogue.h"
#include "headless/headless_window.h"
#include "model/scale_cycle.h"
#include "output/sheet.h"
#include "output/windows_text.h"
#include "output/svg_diagram.h"

#include <charconv>
#include <optional>
#include <string>
#include <vector>

namespace tonvera {

namespace {

constexpr std::string_view kProgram = "tonvera-sheet";

constexpr std::string_view kHelp = R"(Usage: tonvera-sheet [--cp1250] SCALE KEY
       tonvera-sheet --svg [--left-handed] [--labels notes|intervals] [--frets N]
                     [--tuning NOTES] SCALE KEY
       tonvera-sheet --list
       tonvera-sheet --help

Writes the scale sheet of SCALE in KEY to standard output: the scale, the key, the steps
in semitones and the notes, then a fret ruler and a six-string tablature (frets 0 to 12)
with "X" on every fret whose note belongs to the scale. It is the sheet that Tonvera's
"Eskport skali do pliku txt" writes.

  SCALE     a scale name as "--list" prints it; Polish letters may be typed without their
            marks and letter case does not matter ("Jońska", "jonska", "ZYDOWSKA").
            Quote names with spaces: "Pentatoniczna moll".
  KEY       the root note: A, A#, B, C, C#, D, D#, E, F, F#, G or G# (also lower case).

  --cp1250  write exactly the bytes of the exported file (Windows-1250, CR LF line ends)
            instead of UTF-8 with LF line ends.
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

Exit status: 0 on success, 2 for a wrong command line (nothing is written to standard
output then), 1 when the output cannot be written.
)";

std::string quoted(std::string_view word) {
    return "\"" + std::string(word) + "\"";
}

int usageError(std::ostream& err, const std::string& message) {
    err << kProgram << ": " << message << '\n';
    return kExitUsage;
}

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
        text += quoted(near[i]);
    }
    return text + "?";
}

/// What the window shows once the user has picked the scale item, then the key item, each
/// choice running the recompute cycle, as in the window.
struct CycleResult {
    HeadlessWindow window;
    NoteFlags keyNotes{};

    SheetLabels labels() const {
        return {.scale = window.label1,
                .key = window.label2,
                .intervals = window.label6,
                .notes = window.label4};
    }
};

CycleResult choose(int scaleItemNumber, NoteIndex key) {
    CycleResult result;
    ScaleCycle cycle(result.window);
    result.window.scaleItems.userClick(scaleItemNumber);
    cycle.sklecenie();
    result.window.keyItems.userClick(key);
    cycle.sklecenie();
    result.keyNotes = cycle.state().KeyNotes;
    return result;
}

/// The options that only the diagram draws, as typed; the first one typed names them all in
/// the message that refuses them without --svg.
struct DiagramWords {
    std::string_view firstGiven;
    DiagramOptions options;
};

/// Takes the value of `--name VALUE` or `--name=VALUE` at args[i], moving i past it.
/// Returns false when `args[i]` is not this option.
bool optionValue(std::span<const std::string_view> args, std::size_t& i, std::string_view name,
                 std::optional<std::string_view>& value) {
    const std::string_view arg = args[i];
    if (!arg.starts_with(name)) {
        return false;
    }
    if (arg.size() == name.size()) {
        value = i + 1 < args.size() ? std::optional(args[++i]) : std::nullopt;
        return true;
    }
    if (arg[name.size()] == '=') {
        value = arg.substr(name.size() + 1);
        return true;
    }
    return false;
}

std::optional<int> lastFret(std::string_view typed) {
    int fret = 0;
    const auto [end, ec] = std::from_chars(typed.data(), typed.data() + typed.size(), fret);
    if (ec != std::errc() || end != typed.data() + typed.size() || fret < kMinDiagramFret ||
        fret > kMaxDiagramFret) {
        return std::nullopt;
    }
    return fret;
}

} // namespace

int runSheetCli(std::span<const std::string_view> args, std::ostream& out, std::ostream& err) {
    bool cp1250 = false;
    bool list = false;
    bool svg = false;
    DiagramWords diagram;
    std::vector<std::string_view> words;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string_view arg = args[i];
        std::optional<std::string_view> value;
        if (arg == "--help" || arg == "-h") {
            out << kHelp;
            return kExitOk;
        }
        if (arg == "--cp1250") {
            cp1250 = true;
        } else if (arg == "--list") {
            list = true;
        } else if (arg == "--svg") {
            svg = true;
        } else if (arg == "--left-handed") {
            diagram.options.leftHanded = true;
            diagram.firstGiven = diagram.firstGiven.empty() ? arg : diagram.firstGiven;
        } else if (optionValue(args, i, "--labels", value)) {
            if (value == "notes") {
                diagram.options.labels = MarkLabels::Notes;
            } else if (value == "intervals") {
                diagram.options.labels = MarkLabels::Intervals;
            } else {
                return usageError(err, "--labels takes notes or intervals" +
                                           (value ? ", got " + quoted(*value) : std::string()));
            }
            diagram.firstGiven = diagram.firstGiven.empty() ? "--labels" : diagram.firstGiven;
        } else if (optionValue(args, i, "--frets", value)) {
            const auto fret = value ? lastFret(*value) : std::nullopt;
            if (!fret) {
                return usageError(err, "--frets takes the last fret, a number from 12 to 24" +
                                           (value ? ", got " + quoted(*value) : std::string()));
            }
            diagram.options.lastFret = *fret;
            diagram.firstGiven = diagram.firstGiven.empty() ? "--frets" : diagram.firstGiven;
        } else if (optionValue(args, i, "--tuning", value)) {
            if (!value) {
                return usageError(err, "--tuning takes the open strings from the lowest, "
                                       "such as D,A,D,G,B,E");
            }
            std::string why;
            const auto tuning = findTuning(*value, why);
            if (!tuning) {
                return usageError(err, "--tuning " + quoted(*value) + ": " + why +
                                           "; give 4 to 8 notes from the lowest string, "
                                           "separated by commas, such as D,A,D,G,B,E");
            }
            diagram.options.tuning = *tuning;
            diagram.firstGiven = diagram.firstGiven.empty() ? "--tuning" : diagram.firstGiven;
        } else if (arg.size() > 1 && arg.starts_with("-") && !findKey(arg)) {
            return usageError(err, "unknown option " + quoted(arg) + " (try --help)");
        } else {
            words.push_back(arg);
        }
    }

    if (list) {
        if (!words.empty()) {
            return usageError(err, "--list takes no scale or key, got " + quoted(words[0]));
        }
        for (const ScaleEntry& e : kScalesInMenuOrder) {
            out << e.caption << '\n';
        }
        return kExitOk;
    }
    if (!svg && !diagram.firstGiven.empty()) {
        return usageError(err, std::string(diagram.firstGiven) +
                                   " shapes the neck diagram and needs --svg; the text sheet "
                                   "is always six strings in standard tuning, frets 0 to 12");
    }
    if (svg && cp1250) {
        return usageError(err, "--cp1250 is for the text sheet; the --svg diagram is UTF-8");
    }

    if (words.empty()) {
        return usageError(err, "missing the scale and the key (try --help)");
    }
    if (words.size() == 1) {
        return usageError(err, "missing the key after " + quoted(words[0]) + " (try --help)");
    }
    if (words.size() > 2) {
        return usageError(err, "unexpected argument " + quoted(words[2]) +
                                   "; quote a scale name that has spaces");
    }
    const auto scale = findScaleItem(words[0]);
    if (!scale) {
        return usageError(err, "unknown scale " + quoted(words[0]) + suggestion(words[0]));
    }
    const auto key = findKey(words[1]);
    if (!key) {
        return usageError(err, "unknown key " + quoted(words[1]) +
                                   "; keys are A, A#, B, C, C#, D, D#, E, F, F#, G, G#");
    }

    const CycleResult chosen = choose(*scale, *key);
    if (svg) {
        out << svgDiagram(chosen.labels(), chosen.keyNotes, diagram.options);
        return kExitOk;
    }
    const SheetLines lines = sheetLines(chosen.labels(), buildTabLines(chosen.keyNotes));
    if (cp1250) {
        try {
            out << windowsTextFile(lines);
        } catch (const EncodingError& e) {
            err << kProgram << ": " << e.what() << '\n';
            return kExitFailure;
        }
    } else {
        out << joinLines(lines, "\n");
    }
    return kExitOk;
}

} // namespace tonvera
