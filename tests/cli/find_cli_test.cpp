// tonvera-sheet --find against answers worked out here, by rotating each scale's semitone
// pattern into every key and checking that the notes asked for lie among its notes.

#include "cli_run.h"
#include "model/catalogue.h"
#include "support/note_sets.h"
#include "support/scale_patterns.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace tonvera {
namespace {

using test::CliResult;
using test::run;

// One row of the answer. Both the parsed output and the computed expectation become this type, so
// whole lists can be compared in order.
struct Line {
    std::string scale, key;
    std::set<std::string> added; ///< the notes the third field names, or none when exact
    bool exact = false;

    // Compares all four fields. Since `added` is a set, the order in which a row names its added
    // notes does not matter.
    friend bool operator==(const Line&, const Line&) = default;
};

// GoogleTest picks this up to print a row when a comparison fails.
std::ostream& operator<<(std::ostream& os, const Line& l) {
    os << l.scale << " | " << l.key << " | " << (l.exact ? "exact" : "adds");
    for (const std::string& n : l.added) {
        os << ' ' << n;
    }
    return os;
}

// Indexed by semitones above A, so kNames[3] is "C". Black keys have sharp names only, for keys
// and added notes alike: a scale in B flat is expected under "A#".
constexpr std::array<const char*, 12> kNames = {"A",  "A#", "B", "C",  "C#", "D",
                                                "D#", "E",  "F", "F#", "G",  "G#"};

// Turns the output back into rows, keeping their order. "Dorycka\tD\tadds E G" becomes scale
// Dorycka, key D, added {E, G}, not exact.
std::vector<Line> parsed(const std::string& out) {
    std::vector<Line> lines;
    std::istringstream in(out);
    for (std::string text; std::getline(in, text);) {
        const std::size_t tab1 = text.find('\t');
        const std::size_t tab2 = text.find('\t', tab1 + 1);
        // A row without two tabs is reported but does not stop the parsing: the substr calls below
        // stay in range even when a tab is not found.
        EXPECT_NE(tab2, std::string::npos) << text;
        Line line{text.substr(0, tab1), text.substr(tab1 + 1, tab2 - tab1 - 1), {}, false};
        const std::string rest = text.substr(tab2 + 1);
        if (rest == "exactly these notes") {
            line.exact = true;
        } else {
            // The first word must be "adds"; it is taken off before the loop so that it does not
            // land among the notes.
            std::istringstream words(rest);
            std::string word;
            words >> word;
            EXPECT_EQ(word, "adds") << text;
            while (words >> word) {
                line.added.insert(word);
            }
        }
        lines.push_back(line);
    }
    return lines;
}

/// Every scale in every key, in menu order and keys from A, that holds `wanted`; then the
/// fewest added notes first, ties kept in that order.
std::vector<Line> expectedFor(std::set<int> wanted) {
    // Keeps the number of added notes beside its row, for sorting once all rows are known.
    struct Found {
        Line line;
        std::size_t addedCount;
    };
    std::vector<Found> found;
    for (const ScaleEntry& scale : kScalesInMenuOrder) {
        for (int key = 0; key < 12; ++key) {
            std::set<int> notes;
            // Wraps past G# back to A: key 10 (G) with semitone 4 gives 14 % 12 = 2, which is B.
            for (int semitone : test::semitonesIn(scale.pattern)) {
                notes.insert((key + semitone) % 12);
            }
            // std::includes needs both ranges sorted, which std::set provides.
            if (!std::includes(notes.begin(), notes.end(), wanted.begin(), wanted.end())) {
                continue;
            }
            Line line{std::string(scale.printedName), kNames[key], {}, notes == wanted};
            for (int n : notes) {
                if (!wanted.contains(n)) {
                    line.added.insert(kNames[n]);
                }
            }
            // The subtraction cannot wrap below zero, because only scales that contain all of
            // `wanted` get this far.
            found.push_back({line, notes.size() - wanted.size()});
        }
    }
    // Must be a stable sort: std::sort could shuffle rows with equal counts and lose the menu and
    // key order the loops produced.
    std::stable_sort(found.begin(), found.end(),
                     [](const Found& a, const Found& b) { return a.addedCount < b.addedCount; });
    std::vector<Line> lines;
    for (const Found& f : found) {
        lines.push_back(f.line);
    }
    return lines;
}

TEST(FindCli, AnswersEveryScaleAndKeyThatHoldsTheNotesInOrder) {
    using namespace test;
    struct Case {
        std::vector<std::string_view> typed;
        std::set<int> notes;
    };
    // The inputs vary in more than their notes: lower case, flats, H for B, and descending order.
    // "E", "Fb" and "e" are one note typed three ways, so the expected set holds E alone.
    const Case cases[] = {
        {{"C", "E", "G"}, {C, E, G}},
        {{"B", "A", "G", "F", "E", "D", "C"}, {A, B, C, D, E, F, G}},
        {{"Bb", "Eb", "F"}, {As, Ds, F}},
        {{"d", "f", "a", "c"}, {D, F, A, C}},
        {{"Db", "Gb", "H"}, {Cs, Fs, B}},
        {{"E", "Fb", "e"}, {E}},
        {{"F#", "A#", "C#", "E"}, {Fs, As, Cs, E}},
        {{"C", "C#", "D", "Eb", "E"}, {C, Cs, D, Ds, E}},
        {{"A", "A#", "B", "C", "C#", "D", "D#", "E", "F", "F#", "G", "G#"},
         {A, As, B, C, Cs, D, Ds, E, F, Fs, G, Gs}},
    };
    for (const Case& c : cases) {
        std::vector<std::string_view> args = {"--find"};
        args.insert(args.end(), c.typed.begin(), c.typed.end());
        const CliResult r = run(args);
        SCOPED_TRACE(args.size() > 1 ? std::string(args[1]) : "");
        ASSERT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(r.err, "");
        const std::vector<Line> expected = expectedFor(c.notes);
        // Keeps the comparison below from passing with two empty lists.
        ASSERT_FALSE(expected.empty());
        EXPECT_EQ(parsed(r.out), expected);
    }
}

// These answers are written out by hand instead of coming from expectedFor, so a mistake in that
// calculation cannot hide here.
TEST(FindCli, KnownAnswersFromTheoryLeadTheList) {
    // The C major triad is the "Dur" chord in C and nothing else of three notes.
    const std::vector<Line> triad = parsed(run({"--find", "C", "E", "G"}).out);
    ASSERT_GE(triad.size(), 2u);
    EXPECT_EQ(triad.front(), (Line{"Dur", "C", {}, true}));
    // Exact rows add nothing and so sort first; a second row that is not exact means the first was
    // the only exact one.
    EXPECT_FALSE(triad[1].exact);

    // The white keys are the seven modes of C major, each from its own degree.
    const std::vector<Line> white = parsed(run({"--find", "C", "D", "E", "F", "G", "A", "B"}).out);
    const std::vector<Line> modes = {
        {"Jońska", "C", {}, true},   {"Dorycka", "D", {}, true},       {"Frygijska", "E", {}, true},
        {"Lidyjska", "F", {}, true}, {"Miksolidyjska", "G", {}, true}, {"Eolska", "A", {}, true},
        {"Lokrycka", "B", {}, true},
    };
    // Has to come before std::equal, which reads as many rows from `white` as `modes` has. Rows
    // after those seven are allowed.
    ASSERT_GE(white.size(), modes.size());
    EXPECT_TRUE(std::equal(modes.begin(), modes.end(), white.begin()));

    // Five semitones in a row fit only the chromatic scale, once from every key.
    const std::vector<Line> run5 = parsed(run({"--find", "C", "C#", "D", "D#", "E"}).out);
    ASSERT_EQ(run5.size(), 12u);
    for (std::size_t k = 0; k < run5.size(); ++k) {
        EXPECT_EQ(run5[k].scale, "Chromatyczna");
        EXPECT_EQ(run5[k].key, kNames[k]);
        // The chromatic scale has 12 notes and 5 were asked for, leaving 7 to add.
        EXPECT_EQ(run5[k].added.size(), 7u);
    }
}

// The same four notes are asked for in both naming styles, so the two lists must agree row by row.
// Only the added notes change their names.
TEST(FindCli, ReadsAndWritesPolishNoteNames) {
    // B is B flat and H is B natural in Polish; Es is E flat.
    const std::vector<Line> polish =
        parsed(run({"--find", "--names", "polish", "C", "Es", "G", "B"}).out);
    const std::vector<Line> english = parsed(run({"--find", "C", "Eb", "G", "Bb"}).out);
    ASSERT_EQ(polish.size(), english.size());
    ASSERT_FALSE(polish.empty());
    for (std::size_t i = 0; i < polish.size(); ++i) {
        EXPECT_EQ(polish[i].scale, english[i].scale);
        EXPECT_EQ(polish[i].key, english[i].key) << "the key keeps the window's name";
    }
    // C minor seventh: Dorian in C adds D, F and A, named the Polish way.
    const auto dorian = std::find_if(polish.begin(), polish.end(), [](const Line& l) {
        return l.scale == "Dorycka" && l.key == "C";
    });
    // Stops the test before the iterator is dereferenced, in case no such row was found.
    ASSERT_NE(dorian, polish.end());
    EXPECT_EQ(dorian->added, (std::set<std::string>{"D", "F", "A"}));
    const auto phrygian = std::find_if(polish.begin(), polish.end(), [](const Line& l) {
        return l.scale == "Frygijska" && l.key == "C";
    });
    ASSERT_NE(phrygian, polish.end());
    // Phrygian in C adds D flat, F and A flat. The black keys are expected under their sharp
    // names, Cis and Gis, even though the question was typed with a flat.
    EXPECT_EQ(phrygian->added, (std::set<std::string>{"Cis", "F", "Gis"}));
}

TEST(FindCli, WritesTheExportBytesWithCp1250) {
    const CliResult utf8 = run({"--find", "A", "B", "C", "D", "E", "F", "G"});
    const CliResult bytes = run({"--find", "--cp1250", "A", "B", "C", "D", "E", "F", "G"});
    ASSERT_EQ(bytes.status, 0) << bytes.err;
    // In code page 1250 the letter ń is the single byte F1, where UTF-8 takes two. The line must
    // also end in a carriage return and a newline.
    EXPECT_TRUE(bytes.out.starts_with("Jo\xF1ska\tC\texactly these notes\r\n"));
    // One carriage return for each newline of the UTF-8 run, so the line ending is converted on
    // all rows and not just the first.
    EXPECT_EQ(std::count(bytes.out.begin(), bytes.out.end(), '\r'),
              std::count(utf8.out.begin(), utf8.out.end(), '\n'));
}

// Covers a missing note, words that are no note, and options that do not go with --find. "Bb" is
// refused under Polish names, where B alone already means B flat. The escape byte typed after E
// must come back as the visible text \x1b, not as the raw byte.
TEST(FindCli, RefusesWhatIsNoNoteOrDoesNotFit) {
    struct Case {
        std::vector<std::string_view> args;
        std::string mention;
    };
    const Case cases[] = {
        {{"--find"}, "one or more notes"},
        {{"--find", "--"}, "one or more notes"},
        {{"--find", "C", "X"}, "unknown note \"X\""},
        {{"--find", "C###"}, "unknown note \"C###\""},
        {{"--find", "--names", "polish", "Bb"}, "unknown note \"Bb\""},
        {{"--find", "Cb#"}, "unknown note \"Cb#\""},
        {{"--find", ""}, "unknown note \"\""},
        {{"--find", "Do"}, "unknown note \"Do\""},
        {{"--find", "E\x1b"}, "unknown note \"E\\x1b\""},
        {{"--find", "--svg", "C"}, "\"--svg\""},
        {{"--find", "--vertical", "C"},
         "takes only notes, --cp1250 and --names, got \"--vertical\""},
        {{"--find", "--midi", "C"}, "\"--midi\""},
        {{"--find", "--tempo", "90", "C"}, "\"--tempo\""},
        {{"--find", "--tuning", "E,A,D,G", "C"}, "\"--tuning\""},
        {{"--find", "--list"}, "--list takes only --cp1250"},
        {{"--find", "--find", "C"}, "--find is given twice"},
        {{"--find=C"}, "--find takes no value"},
    };
    for (const Case& c : cases) {
        test::expectRefusal(run(c.args), {c.mention});
    }
}

} // namespace
} // namespace tonvera
