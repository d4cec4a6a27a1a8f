#include "sheet_cli.h"

#include "cli/quoted_argument.h"
#include "cli/scale_lookup.h"
#include "common/version.h"
#include "headless/headless_window.h"
#include "model/catalogue.h"
#include "model/note_sequence.h"
#include "model/scale_cycle.h"
#include "model/scale_search.h"
#include "output/midi_file.h"
#include "output/sheet.h"
#include "output/svg_diagram.h"
#include "output/wav_file.h"
#include "output/windows_text.h"
#include "sound/soundfont.h"
#include "sound/synthesiser.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

namespace tonvera {

namespace {

constexpr std::string_view kProgram = "tonvera-sheet";

constexpr std::string_view kHelp = R"(Usage: tonvera-sheet [--cp1250] [--] SCALE KEY
       tonvera-sheet --svg [--left-handed] [--labels notes|intervals] [--frets N]
                     [--tuning NOTES] [--names english|polish] [--] SCALE KEY
       tonvera-sheet --list [--cp1250]
       tonvera-sheet --find [--cp1250] [--names english|polish] [--] NOTE...
       tonvera-sheet --midi [--tempo BPM] [--tuning NOTES] [--names english|polish]
                     [--] SCALE KEY > FILE.mid
       tonvera-sheet --wav [--tempo BPM] [--tuning NOTES] [--names english|polish]
                     [--soundfont FILE] [--] SCALE KEY | aplay
       tonvera-sheet --help | --version

Writes the scale sheet of SCALE in KEY to standard output: the scale, the key, the steps
in semitones and the notes, then a fret ruler and a six-string tablature (frets 0 to 12)
with "X" on every fret whose note belongs to the scale. It is the sheet that Tonvera's
"Eskport skali do pliku txt" writes.

  SCALE     a scale name as "--list" prints it; Polish letters may be typed without their
            marks and letter case does not matter ("Jońska", "jonska", "ZYDOWSKA").
            Quote names with spaces: "Pentatoniczna moll". Names teachers use reach the
            scale with the same notes: major, ionian, durowa (Jońska); minor, natural
            minor, aeolian, molowa (Eolska); harmonic minor, harmoniczna moll (Harmonic);
            melodic minor, melodyczna moll (Hawaiska); major pentatonic, minor pentatonic;
            dorian, phrygian, lydian, mixolydian, locrian, altered, lydian dominant ...
            "Dur" and "Moll" stay the triads.
  KEY       the root note: a letter A to G with at most one b or # (C, F#, Bb, Eb, Cb,
            E#), in any letter case; H is B natural. With --names polish: C, Cis, Des, D,
            Dis, Es, E, F, Fis, Ges, G, Gis, As, A, Ais, B (B flat), H (B natural) ...

  --cp1250  write exactly the bytes of the exported file (Windows-1250, CR LF line ends)
            instead of UTF-8 with LF line ends; also for --list.
  --svg     write the scale as a neck diagram instead: an SVG document (UTF-8) with a
            round mark on every position whose note is in the scale, the key's in red.
            The header shows the scale's formula, its steps and its notes from the key.
            Notes are spelled from the key as typed, one letter per degree (D minor has
            Bb, F# Lydian has B# and E#). Turn it into PDF or PNG with rsvg-convert.
            Only with --svg:
    --left-handed      the neck mirrored, the nut on the right.
    --labels WHAT      "notes" (the default) names the note in each mark, "intervals"
                       its interval as the scale's formula names it: Lydian 1 2 3 #4 5 6
                       7, the blues scale 1 b3 4 b5 5 b7.
    --frets N          the last fret drawn, 12 (the default) to 24.
    --tuning NOTES     the open strings from the lowest to the highest, 4 to 8 notes
                       separated by commas, named as keys are; the default is E,A,D,G,B,E.
    --names LANGUAGE   "english" (the default: Bb, F#) or "polish" (B, Fis) for the
                       names drawn and for the key and the tuning typed.
  --list    print the 62 scale names in the order of the "Skala" menu, one a line.
  --find    print every scale and key whose notes include all the NOTEs (one or more, in
            any order, named as keys are: C Eb G), one a line: the scale, a tab, the key
            (A to G#), a tab, and the notes the scale adds, from the key up.
            The scales of exactly these notes come first, then those that add fewer notes,
            each in menu order and by key from A.
  --midi    write the scale as a Standard MIDI File (one track, General MIDI programme 25,
            nylon-string guitar): one note a beat from the root at its lowest place on the
            lowest string (E2 up in standard tuning), up to the octave and back down.
  --wav     play the same notes on a guitar and write them as a WAV file (44.1 kHz, 16-bit
            stereo): tonvera-sheet --wav Dorycka D | aplay
            Standard output must not be a terminal for --midi and --wav. --names reads
            the key and the tuning for them too. Only with them:
    --tempo BPM        beats a minute, 20 to 300; the default is 100.
    --tuning NOTES     as for --svg; the lowest string sounds in the octave nearest E1 for
                       4 strings, B0 for 5, E2 for 6, B1 for 7 and F#1 for 8.
    --soundfont FILE   (--wav) the General MIDI SoundFont to play with; the default is
                       $TONVERA_SOUNDFONT, else /usr/share/sounds/sf2/default-GM.sf2 (the
                       one Debian's timgm6mb-soundfont or fluid-soundfont-gm installs).
  --help    print this help.
  --version print the program's name and version.
  --        end of the options: every argument after it is a scale or a key.

Each option may be given once; --help and --version take nothing else. A value may follow
its option as the next argument or after "=" (--frets=15); letter case does not matter.

Exit status: 0 on success, 2 for a wrong command line (nothing is written to standard
output then), 1 when the output cannot be written or no SoundFont can be read.
)";

/// A command line that cannot be carried out; the message is the one line the user sees.
struct UsageError {
    std::string message;
};

// Parsing: the command line into a request, without looking up any name.

enum class OptionId {
    Help,
    Version,
    List,
    Cp1250,
    Svg,
    LeftHanded,
    Labels,
    Frets,
    Tuning,
    Find,
    Midi,
    Wav,
    Tempo,
    SoundFont,
    Names
};

struct OptionName {
    std::string_view name;
    OptionId id;
    bool takesValue;
};

constexpr std::array<OptionName, 16> kOptions = {{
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
    {"--names", OptionId::Names, true},
    {"--find", OptionId::Find, false},
    {"--midi", OptionId::Midi, false},
    {"--wav", OptionId::Wav, false},
    {"--tempo", OptionId::Tempo, true},
    {"--soundfont", OptionId::SoundFont, true},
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
               is(OptionId::Tuning) || is(OptionId::Names);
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
    [[nodiscard]] bool has(OptionId id) const {
        return first([id](const TypedOption& o) { return o.is(id); }) != nullptr;
    }
};

enum class Task { Sheet, Diagram, List, Help, Version, Find, Midi, Wav };

/// What the user asked for. The scale and the key are still the words typed.
struct Request {
    Task task = Task::Sheet;
    bool cp1250 = false;
    DiagramOptions diagram;
    std::string_view scale;
    std::string_view key;
    std::vector<std::string_view> notes; ///< --find's notes, as typed
    int tempo = kDefaultTempo;
    std::optional<std::string_view> soundFont;
    bool outIsTerminal = false;
};

const OptionName* optionNamed(std::string_view name) {
    const auto hit = std::find_if(kOptions.begin(), kOptions.end(),
                                  [name](const OptionName& o) { return o.name == name; });
    return hit == kOptions.end() ? nullptr : &*hit;
}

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
    if (option->takesValue && i + 1 < args.size()) {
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

// Note names: spelling and language.

/// Option values are words, so their case carries nothing (--labels INTERVALS).
std::string lowerCase(std::string_view value) {
    std::string lower(value);
    for (char& c : lower) {
        c = (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
    }
    return lower;
}

NoteNaming namingFrom(std::optional<std::string_view> value) {
    const std::string word = value ? lowerCase(*value) : std::string();
    if (word == "english") {
        return NoteNaming::English;
    }
    if (word == "polish") {
        return NoteNaming::Polish;
    }
    throw UsageError{"--names takes english or polish" +
                     (value ? ", got " + quotedArgument(*value) : std::string())};
}

/// Read first: the key and the tuning are read in the names it chooses.
NoteNaming namingOf(const CommandLine& line) {
    const TypedOption* names =
        line.first([](const TypedOption& o) { return o.is(OptionId::Names); });
    return names != nullptr ? namingFrom(names->value) : NoteNaming::English;
}

std::string_view keyExamples(NoteNaming naming) {
    return naming == NoteNaming::Polish
               ? "a key is C, Cis, Des, D, Dis, Es, E, F, Fis, Ges, G, Gis, As, A, Ais, B or H"
               : "a key is a letter A to G (H = B) with at most one b or #, such as F#, Bb, Eb";
}

// Diagram options.

MarkLabels labelsFrom(std::optional<std::string_view> value) {
    const std::optional<std::string> word =
        value ? std::optional<std::string>(lowerCase(*value)) : std::nullopt;
    if (word == "notes") {
        return MarkLabels::Notes;
    }
    if (word == "intervals") {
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

DiagramOptions diagramOptionsFrom(const CommandLine& line) {
    DiagramOptions options;
    options.naming = namingOf(line);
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
        if (o.is(OptionId::Svg) || o.shapesDiagram()) {
            throw UsageError{"--list prints the scale names; " + std::string(o.name()) +
                             " is for the neck diagram of one scale"};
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
    int bpm = 0;
    if (value) {
        const auto [end, ec] = std::from_chars(value->data(), value->data() + value->size(), bpm);
        if (ec == std::errc() && end == value->data() + value->size() && bpm >= kMinTempo &&
            bpm <= kMaxTempo) {
            return bpm;
        }
    }
    throw UsageError{"--tempo takes beats a minute, a number from 20 to 300" +
                     (value ? ", got " + quotedArgument(*value) : std::string())};
}

/// A MIDI or WAV file on a terminal is only noise, and may leave the terminal in a bad state.
void checkSoundRequest(const CommandLine& line, bool outIsTerminal) {
    const TypedOption* writer = line.first(
        [](const TypedOption& o) { return o.is(OptionId::Midi) || o.is(OptionId::Wav); });
    for (const TypedOption& o : line.options) {
        if (&o == writer || o.is(OptionId::Tempo) || o.is(OptionId::Tuning) ||
            o.is(OptionId::Names) || (o.is(OptionId::SoundFont) && writer->is(OptionId::Wav))) {
            continue;
        }
        if (o.is(OptionId::SoundFont)) {
            throw UsageError{"--soundfont is for --wav; a MIDI file is played by the program that "
                             "opens it"};
        }
        throw UsageError{std::string(writer->name()) + " takes only --tempo, --tuning, --names" +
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
    if (line.has(OptionId::Find)) {
        checkFindRequest(line);
        request.task = Task::Find;
        request.notes = line.words;
        return request;
    }
    if (line.has(OptionId::Midi) || line.has(OptionId::Wav)) {
        checkSoundRequest(line, outIsTerminal);
        request.task = line.has(OptionId::Midi) ? Task::Midi : Task::Wav;
        if (const TypedOption* tempo =
                line.first([](const TypedOption& o) { return o.is(OptionId::Tempo); })) {
            request.tempo = tempoFrom(tempo->value);
        }
        if (const TypedOption* font =
                line.first([](const TypedOption& o) { return o.is(OptionId::SoundFont); })) {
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

Choice lookUp(const Request& request) {
    const auto scale = findScaleItem(request.scale);
    if (!scale) {
        throw UsageError{"unknown scale " + quotedArgument(request.scale) +
                         suggestion(request.scale)};
    }
    const auto key = findKey(request.key, request.diagram.naming);
    if (!key) {
        throw UsageError{"unknown key " + quotedArgument(request.key) + "; " +
                         std::string(keyExamples(request.diagram.naming))};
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

// Finding scales and playing them: the answers.

NoteSet notesFrom(std::span<const std::string_view> typed, NoteNaming naming) {
    NoteSet wanted = 0;
    for (std::string_view word : typed) {
        const auto note = parseNoteName(word, naming);
        if (!note) {
            // A note is named as a key is, so the keys' examples serve for notes too.
            std::string examples(keyExamples(naming));
            if (examples.starts_with("a key")) {
                examples.replace(0, 5, "a note");
            }
            throw UsageError{"unknown note " + quotedArgument(word) + "; " + examples};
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
                             const Tuning& tuning) {
    const int open = lowestOpenStringPitch(tuning.lowToHigh[0], tuning.count);
    return scaleUpAndDown(chosen.keyNotes, choice.key, open);
}

int printMidi(const Request& request, const Choice& choice, std::ostream& out) {
    const CycleResult chosen = choose(choice);
    const std::vector<int> notes = playedNotes(chosen, choice, request.diagram.tuning);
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
    const std::vector<int> notes = playedNotes(chosen, choice, request.diagram.tuning);
    try {
        const std::vector<std::int16_t> samples =
            renderPerformance({.notes = notes,
                               .tempo = request.tempo,
                               .program = kGuitarProgram,
                               .soundingTicks = kSoundingTicks,
                               .ticksPerBeat = kTicksPerBeat},
                              *soundFont);
        out << wavFile(samples, {.sampleRate = kSampleRate, .channels = kChannels});
    } catch (const SoundFontError& e) {
        err << kProgram << ": " << e.what() << '\n';
        return kExitFailure;
    }
    return kExitOk;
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
    case Task::Find:
        return printMatches(request.notes, request.diagram.naming, request.cp1250, out, err);
    case Task::Midi:
        return printMidi(request, lookUp(request), out);
    case Task::Wav:
        return printWav(request, lookUp(request), out, err);
    case Task::Sheet:
    case Task::Diagram:
        break;
    }
    const Choice choice = lookUp(request);
    const CycleResult chosen = choose(choice);
    DiagramOptions diagram = request.diagram;
    diagram.spelledRoot = choice.spelledKey;
    return request.task == Task::Diagram ? printDiagram(chosen, diagram, out)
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
