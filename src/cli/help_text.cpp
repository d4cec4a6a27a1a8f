/*
 * Assembles the whole help text as one string: a fixed usage block, then one wrapped entry for
 * each row of kOptions that has help, then a fixed closing block. helpText builds the indented
 * name of an option, with its value if it takes one, and appendWrapped lays the explanation beside
 * or below it. The rows follow the table's order, so a new option with help appears by itself, but
 * the usage lines at the top are typed by hand and have to be edited along with the table.
 */
#include "help_text.h"

#include "pipeline/options.h"

namespace tonvera {

namespace {

constexpr std::string_view kUsage = R"(Usage: tonvera-sheet [--cp1250] [--] SCALE KEY
       tonvera-sheet --svg [--left-handed] [--vertical] [--labels notes|intervals]
                     [--frets N|FROM..TO] [--tuning NOTES] [--three-per-string N]
                     [--names english|polish] [--] SCALE KEY
       tonvera-sheet --page a4|letter [--title TEXT] [the options of --svg]
                     [--] SCALE KEY [SCALE KEY]...
       tonvera-sheet --worksheet FILE
       tonvera-sheet --blank [--left-handed] [--vertical] [--frets N|FROM..TO]
                     [--tuning NOTES]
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
            "Dur" and "Moll" stay the triads. The window's menu spells three names
            otherwise than "--list" prints them: "Neolopitańska moll",
            "Neopolitańska dur" and "Mahomatańska" are read too.
  KEY       the root note: a letter A to G with at most one b or # (C, F#, Bb, Eb, Cb,
            E#), in any letter case; H is B natural. With --names polish: C, Cis, Des, D,
            Dis, Es, E, F, Fis, Ges, G, Gis, As, A, Ais, B (B flat), H (B natural) ...

)";

// Follows the last option with no blank line between, so "--" is laid out by hand to match: two
// spaces of indent and text from column 12, the values at depth 0.
constexpr std::string_view kClosing =
    R"(  --        end of the options: every argument after it is a scale or a key.

Each option may be given once; --help and --version take nothing else. A value may follow
its option as the next argument or after "=" (--frets=15); letter case does not matter.

Exit status: 0 on success, 2 for a wrong command line (nothing is written to standard
output then), 1 when the output cannot be written or no SoundFont can be read.
)";

// Compared with std::string sizes, so it counts bytes: a line holding two-byte UTF-8 letters
// breaks a little earlier than it looks.
constexpr std::size_t kWidth = 90;
// Where an option's name starts and where its explanation does, by depth.
constexpr std::size_t kIndent[] = {2, 4};
constexpr std::size_t kTextColumn[] = {12, 23};

/// `text` as lines of at most kWidth characters from `column` on; the first line goes after
/// `head`, or below it when `head` reaches the column.
void appendWrapped(std::string& out, std::string head, std::string_view text, std::size_t column) {
    std::string line = std::move(head);
    const auto startLine = [&] {
        // With column 12, a head of 11 characters stays on the line and is padded by one space; a
        // head of 12 goes out alone and the text starts below it.
        if (line.size() + 1 > column) { // the text needs a space before it
            out += line;
            out += '\n';
            line.clear();
        }
        line.resize(column, ' ');
    };
    startLine();
    bool first = true;
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t end = std::min(text.find(' ', at), text.size());
        const std::string_view word = text.substr(at, end - at);
        // The first word of a line is never wrapped, so a word too long for the width overruns it
        // instead of leaving an empty line before it.
        if (!first && line.size() + 1 + word.size() > kWidth) {
            out += line;
            out += '\n';
            line.assign(column, ' ');
            first = true;
        }
        if (!first) {
            line += ' ';
        }
        line += word;
        first = false;
        // Steps over the space; after the last word this lands past the end of the text and stops
        // the loop.
        at = end + 1;
    }
    out += line;
    out += '\n';
}

} // namespace

std::string helpText() {
    std::string out(kUsage);
    for (const OptionName& o : kOptions) {
        if (o.help.empty()) {
            continue;
        }
        // Indexes both kIndent and kTextColumn, so only 0 and 1 are valid; a deeper level needs an
        // entry in each array.
        const auto depth = static_cast<std::size_t>(o.depth);
        std::string head(kIndent[depth], ' ');
        head += o.name;
        if (o.takesValue()) {
            head += ' ';
            head += o.value;
        }
        appendWrapped(out, std::move(head), o.help, kTextColumn[depth]);
    }
    out += kClosing;
    return out;
}

} // namespace tonvera
