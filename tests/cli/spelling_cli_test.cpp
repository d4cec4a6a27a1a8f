// Spelled names on the command line: keys and tunings typed with flats or in Polish, the notes,
// marks and string names spelled from them, and the names a naming does not know refused.
// Expected notes come from key signatures and theory books, written out here.

#include "cli_run.h"
#include "note_oracle.h"
#include "support/svg_reader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

namespace tonvera {
namespace {

using test::CliResult;
using test::kSharpNames;
using test::Mark;
using test::marksOf;
using test::positionsOf;
using test::run;
using test::semitonesAboveC;

/// The text of the header element with this class ("notes", "formula").
std::string headerText(const std::string& svg, const std::string& cls) {
    std::smatch m;
    const std::regex pattern("class=\"" + cls + "\">([^<]*)<");
    return std::regex_search(svg, m, pattern) ? m[1].str() : std::string("(none)");
}

/// The header's key, after "tonacja:".
std::string headerKey(const std::string& svg) {
    std::smatch m;
    const std::regex pattern("tonacja: </tspan><tspan[^>]*>([^<]*)<");
    return std::regex_search(svg, m, pattern) ? m[1].str() : std::string("(none)");
}

std::string titleOf(const std::string& svg) {
    std::smatch m;
    return std::regex_search(svg, m, std::regex("<title>([^<]*)</title>")) ? m[1].str() : "";
}

std::set<std::string> wordsOf(const std::string& text) {
    std::istringstream in(text);
    std::set<std::string> words;
    for (std::string w; in >> w;) {
        words.insert(w);
    }
    return words;
}

struct KeyCase {
    std::vector<std::string_view> args;
    const char* root;
    const char* notes;
};

/// The diagram drawn with `options` for this case, once its header is checked: the notes from
/// the key, and the title naming the key as spelled.
std::string checkedDiagram(std::vector<std::string_view> options, const KeyCase& c) {
    options.insert(options.end(), c.args.begin(), c.args.end());
    const CliResult r = run(options);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(headerText(r.out, "notes"), c.notes);
    EXPECT_EQ(titleOf(r.out), std::string(c.args[0]) + " " + c.root);
    return r.out;
}

TEST(SpellingCli, NotesAreSpelledFromTheKeyAsTyped) {
    // From the key signatures: one letter per degree, sharps from a sharp key, flats from a
    // flat one, B# and E# where F# Lydian needs them.
    const KeyCase cases[] = {
        {{"Eolska", "D"}, "D", "D E F G A Bb C"},
        {{"Lidyjska", "F#"}, "F#", "F# G# A# B# C# D# E#"},
        {{"Jońska", "Bb"}, "Bb", "Bb C D Eb F G A"},
        {{"Dorycka", "Eb"}, "Eb", "Eb F Gb Ab Bb C Db"},
        {{"Jońska", "A#"}, "A#", "A# B# C## D# E# F## G##"},
        {{"Jońska", "Cb"}, "Cb", "Cb Db Eb Fb Gb Ab Bb"},
        {{"Jońska", "E#"}, "E#", "E# F## G## A# B# C## D##"},
        {{"Jońska", "H"}, "B", "B C# D# E F# G# A#"},
        {{"Jońska", "B"}, "B", "B C# D# E F# G# A#"},
        {{"Frygijska", "db"}, "Db", "Db Ebb Fb Gb Ab Bbb Cb"},
        {{"Pentatoniczna moll", "Ab"}, "Ab", "Ab Cb Db Eb Gb"},
        {{"Whole Tone", "Gb"}, "Gb", "Gb Ab Bb C D Fb"},
    };
    for (const KeyCase& c : cases) {
        SCOPED_TRACE(std::string(c.args[0]) + " " + std::string(c.args[1]));
        const std::string svg = checkedDiagram({"--svg"}, c);
        std::set<std::string> names;
        for (const Mark& m : marksOf(svg)) {
            names.insert(m.name);
            EXPECT_EQ(m.label, m.name);
            // data-note stays the sharp name of the same key.
            EXPECT_EQ(m.note, kSharpNames[semitonesAboveC(m.name)]) << m.name;
            EXPECT_EQ(m.root, m.name == c.root) << m.name;
        }
        EXPECT_EQ(names, wordsOf(c.notes));
    }
}

TEST(SpellingCli, AKeyThatWouldNeedATripleAccidentalIsDrawnFromItsTwinAndTheHeaderSaysSo) {
    // The enigmatic scale on A# would need F triple sharp for its sixth note: it is written on
    // Bb, with Cb as its flat second and G# as its sharp sixth.
    const KeyCase twin{{"Enigmatic", "A#"}, "Bb", "Bb Cb D E F# G# A"};
    const std::string svg = checkedDiagram({"--svg", "--labels", "intervals"}, twin);
    EXPECT_EQ(headerKey(svg), "Bb (zamiast A#)");
    std::map<std::string, std::set<std::string>> intervals;
    for (const Mark& m : marksOf(svg)) {
        EXPECT_EQ(m.note, kSharpNames[semitonesAboveC(m.name)]) << m.name;
        EXPECT_EQ(m.root, m.name == "Bb") << m.name;
        intervals[m.name].insert(m.interval);
    }
    EXPECT_EQ(intervals, (std::map<std::string, std::set<std::string>>{{"Bb", {"1"}},
                                                                       {"Cb", {"b2"}},
                                                                       {"D", {"3"}},
                                                                       {"E", {"#4"}},
                                                                       {"F#", {"#5"}},
                                                                       {"G#", {"#6"}},
                                                                       {"A", {"7"}}}));

    // In Polish the header names both keys in Polish: the altered scale on Fes is on E.
    const KeyCase polish{{"Lokrycka super", "Fes"}, "E", "E F G As B C D"};
    const std::string fes = checkedDiagram({"--svg", "--names", "polish"}, polish);
    EXPECT_EQ(headerKey(fes), "E (zamiast Fes)");
    std::set<std::string> names;
    for (const Mark& m : marksOf(fes)) {
        names.insert(m.name);
    }
    EXPECT_EQ(names, wordsOf(polish.notes));

    // A key that spells fine keeps its header as it was.
    EXPECT_EQ(headerKey(run({"--svg", "Enigmatic", "Bb"}).out), "Bb");

    // In a window of four frets a scale with a long name has the title as its widest part:
    // the drawing grows to hold the thirteen characters of " (zamiast E#)" at the title's
    // 18 px, half an em each at least.
    const auto widthOf = [](std::string_view key) {
        return test::viewBoxSize(
                   run({"--svg", "--frets", "3..6", "Whole Tone Half Diminished", key}).out)
            .width;
    };
    EXPECT_GE(widthOf("E#") - widthOf("F"), 13 * 0.5 * 18);

    // A worksheet measures and heads its diagrams the same way.
    const CliResult page = run({"--page", "a4", "Enigmatic", "A#", "Dur", "C"});
    ASSERT_EQ(page.status, 0) << page.err;
    EXPECT_EQ(headerKey(page.out), "Bb (zamiast A#)");
}

TEST(SpellingCli, MarksCarryTheSharpNameTheSpelledNameAndTheInterval) {
    // D minor on standard tuning: the G string's third fret is Bb, the minor sixth above D;
    // the open low E string is the second degree.
    const CliResult r = run({"--svg", "--labels", "intervals", "Eolska", "D"});
    ASSERT_EQ(r.status, 0) << r.err;
    std::map<std::pair<int, int>, Mark> at;
    for (const Mark& m : marksOf(r.out)) {
        at[{m.string, m.fret}] = m;
    }
    const Mark& bFlat = at.at({3, 3});
    EXPECT_EQ(bFlat.note, "A#");
    EXPECT_EQ(bFlat.name, "Bb");
    EXPECT_EQ(bFlat.interval, "b6");
    EXPECT_EQ(bFlat.label, "b6");
    const Mark& lowE = at.at({6, 0});
    EXPECT_EQ(lowE.name, "E");
    EXPECT_EQ(lowE.interval, "2");
    EXPECT_EQ(headerText(r.out, "formula"), "1 2 b3 4 5 b6 b7");
}

TEST(SpellingCli, TuningsAcceptFlatsAndNameTheStringsAsTyped) {
    // E-flat standard is every string a semitone down: the same marks as the sharp names give.
    const CliResult flats = run({"--svg", "--tuning", "Eb,Ab,Db,Gb,Bb,Eb", "Jońska", "Eb"});
    const CliResult sharps = run({"--svg", "--tuning", "D#,G#,C#,F#,A#,D#", "Jońska", "Eb"});
    ASSERT_EQ(flats.status, 0) << flats.err;
    ASSERT_EQ(sharps.status, 0) << sharps.err;
    const auto flatMarks = marksOf(flats.out);
    const auto sharpMarks = marksOf(sharps.out);
    ASSERT_EQ(flatMarks.size(), sharpMarks.size());
    for (std::size_t i = 0; i < flatMarks.size(); ++i) {
        EXPECT_EQ(flatMarks[i].note, sharpMarks[i].note);
        EXPECT_EQ(flatMarks[i].name, sharpMarks[i].name);
    }
    for (const char* name : {">Eb<", ">Ab<", ">Db<", ">Gb<", ">Bb<"}) {
        EXPECT_NE(flats.out.find(name), std::string::npos) << name;
    }
    EXPECT_EQ(sharps.out.find(">Gb<"), std::string::npos) << "sharps typed, sharps shown";
    // H is B natural: the same strings as B.
    EXPECT_EQ(run({"--svg", "--tuning", "E,A,D,G,H,E", "Dur", "C"}).out,
              run({"--svg", "--tuning", "E,A,D,G,B,E", "Dur", "C"}).out);
}

TEST(SpellingCli, PolishNamesAreWrittenAndRead) {
    const KeyCase cases[] = {
        {{"Lidyjska", "Fis"}, "Fis", "Fis Gis Ais His Cis Dis Eis"},
        {{"Eolska", "d"}, "D", "D E F G A B C"},
        {{"Jońska", "B"}, "B", "B C D Es F G A"},
        {{"Jońska", "H"}, "H", "H Cis Dis E Fis Gis Ais"},
        {{"Dorycka", "Es"}, "Es", "Es F Ges As B C Des"},
        {{"Jońska", "CIS"}, "Cis", "Cis Dis Eis Fis Gis Ais His"},
        {{"Moll", "as"}, "As", "As Ces Es"},
    };
    for (const KeyCase& c : cases) {
        SCOPED_TRACE(std::string(c.args[0]) + " " + std::string(c.args[1]));
        const std::string svg = checkedDiagram({"--svg", "--names", "polish"}, c);
        std::set<std::string> names;
        for (const Mark& m : marksOf(svg)) {
            names.insert(m.label);
        }
        EXPECT_EQ(names, wordsOf(c.notes));
    }
    // The open strings too: standard tuning's B string is H, a tuning typed in Polish is read.
    const CliResult strings =
        run({"--svg", "--names", "Polish", "--tuning", "D,A,D,G,H,E", "Dur", "C"});
    ASSERT_EQ(strings.status, 0) << strings.err;
    EXPECT_NE(strings.out.find(">H</text>"), std::string::npos);
    const CliResult english = run({"--svg", "--tuning", "D,A,D,G,B,E", "Dur", "C"});
    EXPECT_EQ(positionsOf(marksOf(strings.out)), positionsOf(marksOf(english.out)));
}

TEST(SpellingCli, RefusesKeysAndNamesThatDoNotFitTheNaming) {
    struct Case {
        std::vector<std::string_view> args;
        std::vector<std::string> mentions;
    };
    const Case cases[] = {
        // English reads no Polish suffix, Polish no b or #; B is B flat only in Polish.
        {{"--svg", "Dur", "Fis"}, {"unknown key \"Fis\"", "Bb"}},
        {{"--svg", "--names", "polish", "Dur", "Bb"}, {"unknown key \"Bb\"", "Fis", "H"}},
        {{"--svg", "--names", "polish", "Dur", "F#"}, {"unknown key \"F#\""}},
        {{"--svg", "--names", "polish", "--tuning", "E,A,D,G,Bb,E", "Dur", "C"},
         {"unknown note \"Bb\""}},
        {{"--svg", "Dur", "Ebb"}, {"unknown key \"Ebb\"", "at most one"}},
        {{"--svg", "--names", "polish", "Dur", "Eses"}, {"unknown key \"Eses\""}},
        {{"--svg", "--names", "german", "Dur", "C"},
         {"--names", "english or polish", "\"german\""}},
        {{"--svg", "Dur", "C", "--names"}, {"--names", "english or polish"}},
        {{"--names", "polish", "Dur", "C"}, {"--names", "needs --svg", "sharps"}},
        {{"--list", "--names", "polish"}, {"--list", "--names"}},
        {{"--svg", "--names", "polish", "--names=polish", "Dur", "C"}, {"--names is given twice"}},
    };
    for (const Case& c : cases) {
        test::expectRefusal(run(c.args), c.mentions);
    }
}

TEST(SpellingCli, OptionValuesIgnoreCase) {
    const std::string intervals = run({"--svg", "--labels", "intervals", "Dorycka", "Eb"}).out;
    ASSERT_FALSE(intervals.empty());
    EXPECT_EQ(run({"--svg", "--labels", "INTERVALS", "Dorycka", "eb"}).out, intervals);
    EXPECT_EQ(run({"--svg", "--labels=Intervals", "DORYCKA", "EB"}).out, intervals);
    EXPECT_EQ(run({"--svg", "--labels", "Notes", "Dorycka", "Eb"}).out,
              run({"--svg", "Dorycka", "Eb"}).out);
    EXPECT_EQ(run({"--svg", "--names", "ENGLISH", "--tuning", "e,a,d,g,b,e", "Dorycka", "Eb"}).out,
              run({"--svg", "Dorycka", "Eb"}).out);
}

TEST(SpellingCli, TheTextSheetTakesFlatKeysAndStaysTheWindowsExport) {
    // The sheet is the window's file: a flat key gives the bytes of its sharp twin.
    const std::pair<const char*, const char*> twins[] = {
        {"Bb", "A#"}, {"Eb", "D#"}, {"Db", "C#"}, {"Gb", "F#"}, {"Ab", "G#"},
        {"Cb", "B"},  {"Fb", "E"},  {"E#", "F"},  {"B#", "C"},  {"H", "B"},
    };
    for (const auto& [flat, sharp] : twins) {
        const CliResult a = run({"--cp1250", "Dorycka", flat});
        ASSERT_EQ(a.status, 0) << a.err;
        EXPECT_EQ(a.out, run({"--cp1250", "Dorycka", sharp}).out) << flat;
    }
}

} // namespace
} // namespace tonvera
