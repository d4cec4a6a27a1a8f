/*
 * Runs one command: runSheetCli has the words read into a Request, carryOut picks the print
 * function for its task, and the value that function returns becomes the exit status. Every result
 * is built in full before it is sent to `out`, so a failure found on the way leaves `out` empty
 * and puts its message on `err`. A RequestError may come from reading the words or later from
 * notesFrom, and both end in runSheetCli. Failed writes to `out` are not looked at here; main
 * flushes the stream and checks its buffer afterwards.
 */
#include "sheet_cli.h"

#include "cli/command_request.h"
#include "cli/help_text.h"
#include "common/version.h"
#include "model/catalogue.h"
#include "model/scale_chords.h"
#include "model/scale_search.h"
#include "model/three_per_string.h"
#include "output/sheet.h"
#include "output/tablature.h"
#include "output/windows_text.h"
#include "pdf/pdf_pages.h"
#include "pipeline/diagram_drawing.h"
#include "pipeline/found_scale.h"
#include "pipeline/quoted_argument.h"
#include "pipeline/worksheet_file.h"
#include "sound/soundfont.h"
#include "sound/synthesiser.h"

#include <array>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace tonvera {

namespace {

constexpr std::string_view kProgram = "tonvera-sheet";

/// UTF-8 with LF, or the bytes of a Windows text file.
int printLines(std::span<const std::string> lines, bool cp1250, std::ostream& out,
               std::ostream& err) {
    if (!cp1250) {
        out << joinLines(lines, "\n");
        return kExitOk;
    }
    // The text is converted completely before the insertion starts, so an EncodingError cannot
    // leave half a file in `out`.
    try {
        out << windowsTextFile(lines);
    } catch (const EncodingError& e) {
        err << kProgram << ": " << e.what() << '\n';
        return kExitFailure;
    }
    return kExitOk;
}

/// The names as diagrams and files print them, each of which the command line reads back; the
/// window's menu spells three of them otherwise, and those are read too.
int printScaleNames(bool cp1250, std::ostream& out, std::ostream& err) {
    std::vector<std::string> names;
    names.reserve(kScalesInMenuOrder.size());
    for (const ScaleEntry& e : kScalesInMenuOrder) {
        names.emplace_back(e.printedName);
    }
    return printLines(names, cp1250, out, err);
}

// Needs diagram.scale to be set, since it is dereferenced without a test; the same holds for
// printChords.
int printSheet(const Request& request, std::ostream& out, std::ostream& err) {
    const ChosenScale chosen = chooseInWindow(*request.diagram.scale);
    const SheetLines lines = sheetLines(chosen.labels, buildTabLines(chosen.keyNotes));
    return printLines(lines, request.cp1250, out, err);
}

// Finding scales.

PitchClassSet notesFrom(std::span<const std::string_view> typed, NoteNaming naming) {
    // One bit for each pitch: pitches 0 and 4 give 1 | 16 = 17. A note typed twice sets the same
    // bit again and so counts once.
    PitchClassSet wanted = 0;
    for (std::string_view word : typed) {
        const auto note = parseNoteName(word, naming);
        if (!note) {
            // Thrown while the task is already running, but before printMatches has printed
            // anything, so the user gets one message and the usage status.
            throw RequestError{"unknown note " + quotedArgument(word) + "; " +
                               keyExamples(naming, "a note")};
        }
        wanted = static_cast<PitchClassSet>(wanted | (1u << pitchOf(*note)));
    }
    return wanted;
}

/// The third field: what a player would have to add to the notes they gave.
std::string addedNotesText(const ScaleMatch& match, NoteNaming naming) {
    if (match.added == 0) {
        return "exactly these notes";
    }
    std::string text = "adds";
    // An added note is a bare NoteIndex with no spelling of its own, so it is given the sharp one
    // before being named. Two added notes read like "adds D A".
    for (const NoteIndex note : addedNotes(match)) {
        text += ' ';
        text += noteName(sharpSpelling(note), naming);
    }
    return text;
}

int printMatches(const Request& request, std::ostream& out, std::ostream& err) {
    const PitchClassSet wanted = notesFrom(request.notes, request.naming);
    std::vector<std::string> lines;
    // Finding no scale is not an error: `lines` stays empty and the status is whatever printLines
    // returns.
    for (const ScaleMatch& match : scalesHolding(wanted)) {
        lines.push_back(std::string(scaleItem(match.item).printedName) + '\t' +
                        std::string(forNote(kNoteNames, match.key)) + '\t' +
                        addedNotesText(match, request.naming));
    }
    return printLines(lines, request.cp1250, out, err);
}

/// "C E G": the chord's first `count` notes, named.
std::string chordNotes(const ScaleChord& chord, int count, NoteNaming naming) {
    // `count` must not exceed the notes a chord holds. Callers pass 3 for the triad and 4 for the
    // seventh chord, which is the same triad with one more note.
    std::string text;
    for (int i = 0; i < count; ++i) {
        text += (i > 0 ? " " : "") + noteName(chord.notes[static_cast<std::size_t>(i)], naming);
    }
    return text;
}

int printChords(const Request& request, std::ostream& out, std::ostream& err) {
    const ScaleInKey& scale = *request.diagram.scale;
    const auto chords = chordsOfScale(scale, OptionId::Chords);
    std::vector<std::string> lines;
    for (const ScaleChord& chord : chords) {
        const std::string root = noteName(chord.notes[0], request.naming);
        // Six fields split by tabs: degree, numeral, the triad's name and notes, the seventh
        // chord's name and notes. Both names are built on the same root, notes[0].
        lines.push_back(
            std::to_string(chord.degree) + '\t' + chordNumeral(chord.degree, chord.triad) + '\t' +
            root + chordSuffix(chord.triad) + '\t' + chordNotes(chord, 3, request.naming) + '\t' +
            root + chordSuffix(chord.seventhChord) + '\t' + chordNotes(chord, 4, request.naming));
    }
    return printLines(lines, false, out, err);
}

// Playing.

int printWav(const Request& request, std::ostream& out, std::ostream& err) {
    // getenv takes a C string, so the characters of kSoundFontVariable must end in a zero byte.
    // The variable is looked up even when --soundfont was given; soundFontPath gets both and
    // decides.
    const std::optional<std::string> soundFont =
        soundFontPath(request.soundFont, std::getenv(kSoundFontVariable.data()));
    if (!soundFont) {
        err << kProgram << ": " << kNoSoundFontInstalled << ", or name one with --soundfont FILE\n";
        return kExitFailure;
    }
    try {
        out << wavFileOf(*request.play, *soundFont);
    } catch (const SoundError& e) {
        err << kProgram << ": " << e.what() << '\n';
        return kExitFailure;
    }
    return kExitOk;
}

// Worksheet files.

/// The file's name as a message shows it: whole, since the user must find the file, and as
/// typed unless that would not be safe to print.
std::string shownFileName(std::string_view file) {
    if (file == "-") {
        return "standard input";
    }
    const std::string quoted = quotedArgument(file, std::string_view::npos);
    // If quoting only put marks around the name, it is shown bare: scales.txt becomes "scales.txt"
    // in quotes, matches, and is printed without them. A name that quoting altered in any other
    // way keeps the quoted form.
    return quoted == '"' + std::string(file) + '"' ? std::string(file) : quoted;
}

// unique_ptr calls this only for a non-null pointer. Standard input is never put in the pointer,
// so it stays open, and a failed fopen does not reach fclose.
struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};

/// The whole file, up to a byte past the largest worksheet; nothing when it cannot be read,
/// with the system's reason in `why`.
std::optional<std::string> readFileText(std::string_view file, std::string& why) {
    std::unique_ptr<std::FILE, FileCloser> opened;
    std::FILE* in = stdin;
    if (file != "-") {
        // fopen, unlike a stream, promises errno when it fails.
        opened.reset(std::fopen(std::string(file).c_str(), "rb"));
        in = opened.get();
        if (in == nullptr) {
            why = std::strerror(errno);
            return std::nullopt;
        }
    }
    // Read as it comes rather than into a buffer of the largest size: clearing a megabyte for
    // a file of a few kilobytes costs more than reading it.
    std::string text;
    char chunk[1 << 16];
    // Uses <= so that a file of exactly the limit is read once more to learn whether it goes on.
    // Chunks are appended whole, so the text can pass the limit by up to 65536 bytes; that is
    // enough for printWorksheet to refuse it, and an endless input still stops.
    while (text.size() <= kMaxWorksheetBytes) {
        const std::size_t read = std::fread(chunk, 1, sizeof chunk, in);
        text.append(chunk, read);
        // fread returns less than it was asked for only at the end of the file or on an error;
        // ferror below tells the two apart.
        if (read < sizeof chunk) {
            break;
        }
    }
    if (std::ferror(in) != 0) {
        why = std::strerror(errno);
        return std::nullopt;
    }
    return text;
}

/// The worksheet's pages as one PDF when --pdf asks; else as SVG the page there is, or the one
/// --page-number chooses.
int printPages(const Request& request, const WorksheetPages& laidOut, std::ostream& out,
               std::ostream& err) {
    const auto count = static_cast<int>(laidOut.pages.size());
    const std::string pages = std::to_string(count) + (count == 1 ? " page" : " pages");
    // A page number of 0, meaning none was given, passes this test; page 3 of a two-page worksheet
    // does not.
    if (request.pageNumber > count) {
        err << kProgram << ": --page-number " << request.pageNumber << ": the worksheet has "
            << pages << '\n';
        return kExitUsage;
    }
    // Views into `laidOut`, not copies. The callers pass a temporary, which lives until printPages
    // has returned.
    std::vector<std::string_view> chosen;
    for (int p = 0; p < count; ++p) {
        if (request.pageNumber == 0 || request.pageNumber == p + 1) {
            chosen.emplace_back(laidOut.pages[static_cast<std::size_t>(p)].svg);
        }
    }
    if (!request.pdf) {
        // Reached with several pages only when no page number was given, since a number picks a
        // single page.
        if (chosen.size() > 1) {
            err << kProgram << ": the worksheet has " << pages
                << "; write one with --page-number N (1 to " << count
                << "), or all of them with --pdf\n";
            return kExitUsage;
        }
        // front() relies on the layout having produced at least one page.
        out << chosen.front();
        return kExitOk;
    }
    const auto pdf = pdfOfPages(chosen);
    if (const PdfProblem* why = std::get_if<PdfProblem>(&pdf)) {
        err << kProgram << ": " << pdfProblemInEnglish(*why) << '\n';
        return kExitFailure;
    }
    out << std::get<std::string>(pdf);
    return kExitOk;
}

int printWorksheet(const Request& request, std::ostream& out, std::ostream& err) {
    const std::string name = shownFileName(request.worksheetFile);
    std::string why;
    const std::optional<std::string> text = readFileText(request.worksheetFile, why);
    if (!text) {
        err << kProgram << ": cannot read " << name << ": " << why << '\n';
        return kExitFailure;
    }
    // Tested before parsing, because a text over the limit may have been cut off by readFileText.
    // It counts as wrong input, status 2, while a file that cannot be read gives status 1.
    if (text->size() > kMaxWorksheetBytes) {
        err << kProgram << ": " << name << ": over " << kMaxWorksheetBytes / 1024
            << " KiB, too large for a worksheet\n";
        return kExitUsage;
    }
    // Declared outside the try block so that only the reading is covered by the catch, and the
    // layout below is not.
    Worksheet worksheet;
    try {
        worksheet = readWorksheet(*text);
    } catch (const WorksheetFileError& e) {
        err << kProgram << ": " << name << ':' << e.line << ": " << e.reason << '\n';
        return kExitUsage;
    }
    return printPages(request, layOutWorksheet(worksheet), out, err);
}

int carryOut(const Request& request, std::ostream& out, std::ostream& err) {
    // There is no default label, so a compiler that checks switches can point out a Task added
    // without a case. The return after the switch serves only a value outside the enumeration.
    switch (request.task) {
    case Task::Help:
        out << helpText();
        return kExitOk;
    case Task::Version:
        out << kProgram << ' ' << kVersion << '\n';
        return kExitOk;
    case Task::List:
        return printScaleNames(request.cp1250, out, err);
    case Task::Sheet:
        return printSheet(request, out, err);
    case Task::Diagram:
    case Task::Blank:
        out << diagramSvg(request.diagram);
        return kExitOk;
    case Task::Page:
        return printPages(request, layOutWorksheet(request.page), out, err);
    case Task::Worksheet:
        return printWorksheet(request, out, err);
    case Task::Find:
        return printMatches(request, out, err);
    case Task::Chords:
        return printChords(request, out, err);
    case Task::Midi:
        out << midiFileOf(*request.play);
        return kExitOk;
    case Task::Wav:
        return printWav(request, out, err);
    }
    return kExitUsage;
}

} // namespace

int runSheetCli(std::span<const std::string_view> args, std::ostream& out, std::ostream& err,
                bool outIsTerminal) {
    // Covers carryOut as well as the reading, because notesFrom throws RequestError too. Other
    // exception types that the print functions do not catch pass on to the caller.
    try {
        return carryOut(readCommandLine(args, outIsTerminal), out, err);
    } catch (const RequestError& e) {
        err << kProgram << ": " << e.message << '\n';
        return kExitUsage;
    }
}

} // namespace tonvera
