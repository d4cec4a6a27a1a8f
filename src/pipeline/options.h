/*
 * Holds a constant table with one row for each name an option can be typed under, and the small
 * functions that read it. Rows may share an OptionId, and optionRow settles on the first, so the
 * order of the rows matters beyond the help text. A row's fixed words sit in one string split by
 * '|': choiceCount and choiceWord take it apart, and wordList builds one from another table, so
 * that --page follows kPapers. The rows hold string_views, so the text they point at must last as
 * long as the table, as the literals and kPaperWordList do.
 */
#pragma once
// The options of tonvera-sheet in one table: how each is typed, what value it takes and how
// --help explains it. The command line and the lines of a worksheet file are read by it,
// --help is drawn from it and a test holds the manual page and the README to it, so none of
// them can drift apart.

#include "output/paper.h"

#include <algorithm>
#include <array>
#include <stdexcept>
#include <string_view>

namespace tonvera {

// Identifies an option apart from its spelling. The enumerators stand in another order than the
// rows of kOptions, so an id is no index into the table; optionRow searches for it. A new
// enumerator needs a row, and the array's size must grow with it: a size larger than the number of
// rows still compiles and leaves blank rows, whose id is the zero value, Help.
enum class OptionId {
    Help,
    Version,
    List,
    Cp1250,
    Svg,
    LeftHanded,
    Vertical,
    Labels,
    Frets,
    Tuning,
    Names,
    ThreePerString,
    TwoPerString,
    Positions,
    // Three ids have close names: Chord marks one degree's chord inside a scale's diagram, Chords
    // prints the chords of a scale as text, and ChordBox draws a chord given by its symbol, with
    // no scale.
    Chord,
    Caption,
    Page,
    Landscape,
    PageNumber,
    Worksheet,
    Pdf,
    Title,
    Blank,
    Find,
    Chords,
    ChordBox,
    Shape,
    Midi,
    Wav,
    Tempo,
    SoundFont
};

// The rows of kOptions fill this aggregate by position, so the order of the members is part of the
// table. Swapping `value` and `choices`, both string_views, would still compile and would mix up
// the two in the rows.
struct OptionName {
    std::string_view name; ///< as typed: "--frets"
    OptionId id;
    // A '|' in here is only for the reader of --help: "N|FROM..TO" describes a form and is not
    // split into words, as `choices` is.
    std::string_view value;   ///< what --help shows it takes ("N|FROM..TO"); empty: no value
    std::string_view choices; ///< the words it takes, '|' between them; empty: free text
    // Read together with the row's place: a row of depth 1 belongs to the nearest row of depth 0
    // above it, --tempo to --wav and --shape to --chord-box, so moving a row can change its
    // parent. It does not settle which commands accept the option: --positions stands under --svg,
    // yet its help says it is not for --svg.
    int depth;                ///< 0 an option of its own, 1 one that shapes the option above it
    std::string_view help;    ///< the explanation, one paragraph; empty for a second name

    // Rests on the text shown by --help: a row with an empty `value` counts as a plain switch,
    // even if its `choices` held words.
    [[nodiscard]] constexpr bool takesValue() const { return !value.empty(); }
};

/// The words of `rows` (each row's `word`), '|' between them, as an option's `choices` lists
/// them.
template <const auto& rows> constexpr auto wordList() {
    // A constant expression, as the array's size must be one. Each word is counted with a bar
    // after it and the last bar is taken off again: the words "a4" and "letter" give 3 + 7 - 1 =
    // 9, the length of "a4|letter".
    constexpr std::size_t length = [] {
        std::size_t n = 0;
        for (const auto& row : rows) {
            n += row.word.size() + 1;
        }
        // `rows` must have at least one row: with none, 0 - 1 wraps round to the largest size_t, a
        // size no such array can have.
        return n - 1;
    }();
    // There is no room for a closing zero, so the list is read by data() and size() together, as
    // the --page row does.
    std::array<char, length> list{};
    std::size_t at = 0;
    for (const auto& row : rows) {
        // Puts a bar before each word but the first, so none trails. The test looks at `at`, not
        // at the row, so the first word must not be empty: the bar after it would be left out and
        // the list would end in a zero byte.
        if (at > 0) {
            list[at++] = '|';
        }
        for (char c : row.word) {
            list[at++] = c;
        }
    }
    // Returned by value, so it must be stored before a string_view is taken of it; kPaperWordList
    // does that at namespace scope.
    return list;
}

/// --page takes the words of the paper table.
inline constexpr auto kPaperWordList = wordList<kPapers>();

// In the order --help explains them.
inline constexpr std::array<OptionName, 32> kOptions = {{
    {"--cp1250", OptionId::Cp1250, "", "", 0,
     "write exactly the bytes of the exported file (Windows-1250, CR LF line ends) instead of "
     "UTF-8 with LF line ends; also for --list."},
    {"--svg", OptionId::Svg, "", "", 0,
     "write the scale as a neck diagram instead: an SVG document (UTF-8) with a round mark on "
     "every position whose note is in the scale, the key's in red. The header shows the "
     "scale's formula, its steps and its notes from the key. Notes are spelled from the key as "
     "typed, one letter per degree (D minor has Bb, F# Lydian has B# and E#). Turn it into PDF "
     "or PNG with rsvg-convert. Only with --svg or --page:"},
    {"--left-handed", OptionId::LeftHanded, "", "", 1, "the neck mirrored, the nut on the right."},
    {"--vertical", OptionId::Vertical, "", "", 1,
     "the neck upright, as chord charts draw it: the nut at the top, the lowest string on the "
     "left (on the right with --left-handed), the fret numbers beside the neck."},
    {"--labels", OptionId::Labels, "WHAT", "notes|intervals|fingers", 1,
     "\"notes\" (the default) names the note in each mark, \"intervals\" its interval as the "
     "scale's formula names it: Lydian 1 2 3 #4 5 6 7, the blues scale 1 b3 4 b5 5 b7. "
     "\"fingers\", for a fingering (a window of at most five frets, --three-per-string or "
     "--two-per-string), the finger that plays each fretted note, 1 to 4, as teachers finger a "
     "position: one finger a fret from the position's first, the first or fourth finger "
     "reaching out for a fifth fret, the fingers rising with the frets on each string; each "
     "such mark carries data-finger, and an open string's mark names its note."},
    {"--frets", OptionId::Frets, "N|FROM..TO", "", 1,
     "N: the last fret drawn, 12 (the default) to 24. FROM..TO: only frets FROM to TO, within "
     "0..24 and at least 4 of them (5..9, 0..4); above 0 without the nut, the first fret named "
     "under the neck (\"5fr\")."},
    {"--tuning", OptionId::Tuning, "NOTES", "", 1,
     "the open strings from the lowest to the highest, 4 to 8 notes separated by commas, named "
     "as keys are; the default is E,A,D,G,B,E. For --midi and --wav too: the lowest string "
     "sounds in the octave nearest E1 for 4 strings, B0 for 5, E2 for 6, B1 for 7 and F#1 for "
     "8."},
    {"--names", OptionId::Names, "LANGUAGE", "english|polish", 1,
     "\"english\" (the default: Bb, F#) or \"polish\" (B, Fis) for the names drawn and for the "
     "key and the tuning typed."},
    {"--three-per-string", OptionId::ThreePerString, "N", "", 1,
     "only the fingering of a seven-note scale with three notes on each string: from degree N "
     "(1 to 7, 1 = the key) at its lowest place on the lowest string where the fingering stays "
     "on the neck, each string taking the next three notes up. The frets drawn fit it, unless "
     "--frets chooses them; they must then hold it. With --midi and --wav: the fingering's "
     "notes played up and back down."},
    {"--two-per-string", OptionId::TwoPerString, "N", "", 1,
     "only the box of a five-note scale with two notes on each string: from degree N (1 to 5, "
     "1 = the key) at its lowest place on the lowest string where the box stays on the neck, "
     "each string taking the next two notes up. The frets drawn fit it, unless --frets chooses "
     "them; the box then lies at its lowest place within them."},
    {"--positions", OptionId::Positions, "", "", 1,
     "(--page and worksheet lines, not --svg) every position of the scale, one diagram each: "
     "for a seven-note scale the seven three-notes-per-string fingerings, from degree 1 to 7; "
     "for a five-note scale the five boxes of two notes per string, box 1 from the key on the "
     "lowest string at its lowest place, each next box from the next degree, up the neck, each "
     "on the frets it spans (with --two-per-string where those frets show other notes of the "
     "scale too). Other scales, --frets, --three-per-string and --blank are "
     "refused. A worksheet line with it is read as its diagrams, and saved as them; a "
     "--caption beside it is written under each with the position's number (\"Pozycja 1\")."},
    {"--chord", OptionId::Chord, "N|N7", "", 1,
     "one of the scale's own chords drawn inside it (seven-note scales): N its triad on degree "
     "N (1 to 7), N7 its seventh chord (27 is ii7). Its root is filled dark, its other tones "
     "ringed heavily, the rest of the scale faint, and the header names it (\"akord: Dm7 "
     "(ii7)\"); each of its marks carries data-chord=\"1\", \"3\", \"5\" or \"7\"."},
    {"--caption", OptionId::Caption, "TEXT", "", 1,
     "(--page and worksheet lines, not --svg) a short line written under the diagram "
     "(\"Pozycja 1\", \"ćwiczenie 3\"), at most 100 letters."},
    {"--page", OptionId::Page, "PAPER",
     std::string_view(kPaperWordList.data(), kPaperWordList.size()), 0,
     "write a worksheet instead, on \"a4\" or \"letter\" (US Letter) pages, as SVG in "
     "millimetres, with a diagram of each SCALE KEY pair and a line for the student's name. It "
     "takes the options of --svg, the same for every diagram. The diagrams flow in rows, as "
     "many side by side as fit, all at one size that stays legible, onto as many pages as they "
     "need; a worksheet of more than one page is written one page at a time (--page-number) "
     "or whole as a PDF (--pdf)."},
    {"--landscape", OptionId::Landscape, "", "", 1, "(--page) the paper turned on its side."},
    {"--title", OptionId::Title, "TEXT", "", 0, "the worksheet's title, above its diagrams."},
    {"--worksheet", OptionId::Worksheet, "FILE", "", 0,
     "write the pages that a worksheet file (.tonvera) describes; - reads standard input. Its "
     "first line is \"tonvera-worksheet 1\" (2 when it uses anything of --vertical, "
     "--two-per-string, --caption, text, page breaks or landscape), then may come \"title: "
     "TEXT\" and \"paper: a4\" or \"paper: letter\", either followed by \"landscape\", then "
     "the items in their order: a diagram a line in this command line's own words, each with "
     "options of its own (\"Jońska A --frets 5..9\", \"--blank --frets 0..4\"), \"text: "
     "TEXT\" for a paragraph, and \"---\" to start a new page. Quote a scale name that has "
     "spaces; lines that start with # are comments. A wrong line is named by its number."},
    {"--page-number", OptionId::PageNumber, "N", "", 1,
     "with --worksheet or --page: write page N (from 1) of a worksheet of several pages."},
    {"--pdf", OptionId::Pdf, "", "", 1,
     "with --worksheet or --page: write every page as one PDF instead of SVG, each the paper's "
     "size, its drawing vector and its text kept as text, as the worksheet program exports it. "
     "A binary file: redirect it (> lesson.pdf)."},
    {"--blank", OptionId::Blank, "", "", 0,
     "write an empty neck (SVG) for exercises: strings, frets, their numbers and inlays, no "
     "scale and no key; it takes --left-handed, --vertical, --frets and --tuning."},
    {"--find", OptionId::Find, "", "", 0,
     "print every scale and key whose notes include all the NOTEs (one or more, in any order, "
     "named as keys are: C Eb G), one a line: the scale, a tab, the key (A to G#), a tab, and "
     "the notes the scale adds, from the key up. The scales of exactly these notes come first, "
     "then those that add fewer notes, each in menu order and by key from A. It takes "
     "--cp1250 and --names."},
    {"--chords", OptionId::Chords, "", "", 0,
     "print the chords of a seven-note SCALE in KEY, one degree a line, separated by tabs: the "
     "degree, its Roman numeral, the triad's symbol and notes, the seventh chord's symbol and "
     "notes (1\tI\tC\tC E G\tCmaj7\tC E G B). Each chord is the scale's own notes stacked in "
     "thirds, spelled as its diagram spells them; symbols as guitar books write them (Dm, B°, "
     "C+, Cmaj7, C7, Cm7, Cm(maj7), Bø7, C°7, C+maj7, and the nearest with its altered notes "
     "written out: C7b5). It takes --names (polish: Hm, B7, Fis)."},
    {"--chord-box", OptionId::ChordBox, "CHORD", "", 0,
     "write one chord as chord books draw it (SVG): upright over five frets, the nut when it "
     "starts at the first fret and otherwise that fret's number (\"5fr\"), x over a silent "
     "string and o over an open one, the finger that presses each note, 1 to 4, and a barre as "
     "one bar. CHORD is a symbol as --chords writes it, or as books also write it (Dm7, F#m7b5, "
     "Cdim7, CM7), its root named in the names --names chooses; H, Fis and Es are read either "
     "way. The voicing is the lowest on the neck (the one whose highest fretted note is lowest) "
     "that sounds its root lowest, every tone of a triad and at least the root, third and "
     "seventh of a seventh chord (its fifth too unless perfect), only chord tones, on strings side "
     "by side, within four frets "
     "and with at most four fingers, a barre counting as one. Each fretted note carries "
     "data-string, data-fret, data-finger, data-note, data-name and data-chord; the signs over "
     "the strings have the class \"muted\" or \"open\" and data-string. It takes --frets "
     "FROM..TO (every fretted note inside; open strings only from 0), --tuning, --names, "
     "--left-handed, and:"},
    {"--shape", OptionId::Shape, "SHAPE", "C|A|G|E|D", 1,
     "the CAGED shape of a major or minor triad in standard tuning: the open C, A, G, E or D "
     "chord moved up the neck with its root (--chord-box Bb --shape A is x13331)."},
    {"--midi", OptionId::Midi, "", "", 0,
     "write the scale as a Standard MIDI File (one track, General MIDI programme 25, "
     "nylon-string guitar): one note a beat from the root at its lowest place on the lowest "
     "string (E2 up in standard tuning), up to the octave and back down; with --chord N the "
     "chord's tones so, root to root; with --chord-box CHORD instead of SCALE KEY the chord's "
     "voicing strummed from its lowest string up, a sixteenth of a beat a string, and held for "
     "four beats."},
    {"--wav", OptionId::Wav, "", "", 0,
     "play the same notes on a guitar and write them as a WAV file (44.1 kHz, 16-bit stereo): "
     "tonvera-sheet --wav Dorycka D | aplay. Standard output must not be a terminal for --midi "
     "and --wav. They take --tuning, --names, --three-per-string, --chord, and --chord-box with "
     "--shape or --frets, and only with them:"},
    {"--tempo", OptionId::Tempo, "BPM", "", 1, "beats a minute, 20 to 300; the default is 100."},
    {"--soundfont", OptionId::SoundFont, "FILE", "", 1,
     "(--wav) the General MIDI SoundFont to play with; the default is $TONVERA_SOUNDFONT, else "
     "/usr/share/sounds/sf2/default-GM.sf2 (the one Debian's timgm6mb-soundfont or "
     "fluid-soundfont-gm installs)."},
    {"--list", OptionId::List, "", "", 0,
     "print the 62 scale names in the order of the \"Skala\" menu, one a line."},
    {"--help", OptionId::Help, "", "", 0, "print this help (also -h)."},
    {"-h", OptionId::Help, "", "", 0, ""},
    {"--version", OptionId::Version, "", "", 0, "print the program's name and version."},
}};

/// The first row of `id`: the one --help explains, under the name messages and files use.
[[nodiscard]] constexpr const OptionName& optionRow(OptionId id) {
    // Two rows have the id Help. --help stands before -h and is the one found; with the two
    // swapped, callers would get the row that has no explanation. The reference returned points
    // into kOptions itself, so it stays valid while the program runs.
    for (const OptionName& row : kOptions) {
        if (row.id == id) {
            return row;
        }
    }
    // Each enumerator has a row, so only a new one added without its row, or a number cast to
    // OptionId, gets this far.
    throw std::logic_error("an option without a row"); // a compile-time error where constant
}

/// How many words a row's `choices` lists.
[[nodiscard]] constexpr std::size_t choiceCount(std::string_view choices) {
    // A list of n words has n - 1 bars: "notes|intervals|fingers" has two bars and three words. An
    // empty string gives 1, not 0, so free text has to be told apart by testing `choices` for
    // emptiness first.
    return static_cast<std::size_t>(std::count(choices.begin(), choices.end(), '|')) + 1;
}

/// The word at `index` (from 0) of a row's `choices`.
[[nodiscard]] constexpr std::string_view choiceWord(std::string_view choices, std::size_t index) {
    // Each turn cuts one word and its bar off the front: for index 2 of "C|A|G|E|D" the view
    // becomes "A|G|E|D", then "G|E|D".
    for (; index > 0; --index) {
        const std::size_t bar = choices.find('|');
        // Once no bar is left the view becomes empty and stays so, which makes an index past the
        // last word give an empty word. The test for npos is needed because npos + 1 wraps to 0,
        // and substr(0) would return the last word again.
        choices = bar == std::string_view::npos ? std::string_view() : choices.substr(bar + 1);
    }
    // For the last word find gives npos, and substr then takes all that remains. The result is a
    // view into the caller's text, not a copy, and must not outlive it.
    return choices.substr(0, choices.find('|'));
}

} // namespace tonvera
