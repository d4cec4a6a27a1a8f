#include "sheet_cli.h"

#include "cli/scale_lookup.h"
#include "model/catalogue.h"
#include "headless/headless_window.h"
#include "model/scale_cycle.h"
#include "output/sheet.h"
#include "output/windows_text.h"

#include <string>
#include <vector>

namespace tonvera {

namespace {

constexpr std::string_view kProgram = "tonvera-sheet";

constexpr std::string_view kHelp = R"(Usage: tonvera-sheet [--cp1250] SCALE KEY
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
  --list    print the 62 scale names in the order of the "Skala" menu, one a line.
  --help    print this help.

Exit status: 0 on success, 2 for a wrong command line (nothing is written to standard
output then), 1 when the output cannot be written.
)";

std::string quoted(std::string_view word) { return "\"" + std::string(word) + "\""; }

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

/// Runs the same path as the window: the user picks the scale item, then the key item, and
/// each choice runs the recompute cycle.
SheetLines sheetFor(int scaleItemNumber, NoteIndex key) {
    HeadlessWindow window;
    ScaleCycle cycle(window);
    window.scaleItems.userClick(scaleItemNumber);
    cycle.sklecenie();
    window.keyItems.userClick(key);
    cycle.sklecenie();
    const TabLines tabLines = buildTabLines(cycle.state().KeyNotes);
    return sheetLines({.scale = window.label1,
                       .key = window.label2,
                       .intervals = window.label6,
                       .notes = window.label4},
                      tabLines);
}

} // namespace

int runSheetCli(std::span<const std::string_view> args, std::ostream& out, std::ostream& err) {
    bool cp1250 = false;
    bool list = false;
    std::vector<std::string_view> words;
    for (std::string_view arg : args) {
        if (arg == "--help" || arg == "-h") {
            out << kHelp;
            return kExitOk;
        }
        if (arg == "--cp1250") {
            cp1250 = true;
        } else if (arg == "--list") {
            list = true;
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

    const SheetLines lines = sheetFor(*scale, *key);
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
