/*
 * Checks what tonvera-sheet answers to a command line: its exit status, what it prints and what it
 * reports as an error. Each test hands arguments to run and reads the CliResult. Exact text or
 * bytes are compared where the format is fixed, and two runs are compared where two command lines
 * must mean the same. Wrong command lines sit in a table whose rows go through expectRefusal with
 * fragments of the message, so a new refusal is one more row. The last test leaves the wording
 * aside and bounds the message's length for very long input.
 */
#include "cli/sheet_cli.h"
#include "cli_run.h"
#include "common/version.h"
#include "model/catalogue.h"
#include "pipeline/scale_lookup.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <regex>
#include <set>
#include <sstream>
#include <vector>

namespace tonvera {
namespace {

using test::CliResult;
using test::run;

// Splits at each end marker and drops the marker. Text that finishes with a marker gives no empty
// last element: "a\nb\n" yields "a" and "b", because start then equals the size. A last line
// without a marker is kept, since substr clips the huge length that npos gives. Empty text yields
// no lines.
std::vector<std::string> linesOf(const std::string& text, std::string_view end) {
    std::vector<std::string> lines;
    for (std::size_t start = 0; start < text.size();) {
        const std::size_t stop = text.find(end, start);
        lines.push_back(text.substr(start, stop - start));
        start = stop == std::string::npos ? text.size() : stop + end.size();
    }
    return lines;
}

TEST(SheetCli, PrintsTheSheetInUtf8AndInTheExportBytes) {
    const CliResult utf8 = run({"Dorycka", "C"});
    ASSERT_EQ(utf8.status, 0) << utf8.err;
    EXPECT_EQ(utf8.err, "");
    // Cutting at the first blank line leaves the four header lines, and the trailing spaces are
    // part of what is compared. The intervals count from the key and add up to 12 (C to D is 2, D
    // to D# is 1, and so on back to C), while the notes are listed from A upwards, whatever the
    // key.
    EXPECT_EQ(utf8.out.substr(0, utf8.out.find("\n\n")), "skala:       Dorycka\n"
                                                         "tonacja:     C\n"
                                                         "interwały:   2 1 2 2 2 1 2 \n"
                                                         "dźwięki:     A  A# C  D  D# F  G  ");
    // The row of the open G string. X before the double bar marks the open string, then the marks
    // fall on frets 2, 3, 5, 7, 8, 10 and 12, which are A, A#, C, D, D#, F and G. The newline in
    // front ties the match to the start of a row.
    EXPECT_NE(utf8.out.find("\nG  X||-----|---X-|---X-|-----|---X-|-----|---X-|---X-|-----|---X-|"
                            "-----|---X-|--\n"),
              std::string::npos);
    EXPECT_EQ(utf8.out.find('\r'), std::string::npos);

    const CliResult bytes = run({"--cp1250", "jonska", "c"});
    ASSERT_EQ(bytes.status, 0) << bytes.err;
    // The size is in bytes, so an added space, a changed line ending or a letter left in UTF-8
    // alters it.
    EXPECT_EQ(bytes.out.size(), 677u);
    // 21 bytes are the whole first line: 13 for the label with its padding, 6 for the name and 2
    // for CR LF. The ń is the single byte F1 here, where UTF-8 would need two.
    EXPECT_EQ(bytes.out.substr(0, 21), "skala:       Jo\xF1ska\r\n");
}

TEST(SheetCli, ListsTheScaleNamesInMenuOrder) {
    const CliResult r = run({"--list"});
    ASSERT_EQ(r.status, 0);
    std::istringstream lines(r.out);
    std::vector<std::string> captions;
    for (std::string line; std::getline(lines, line);) {
        captions.push_back(line);
    }
    // The size is asserted before indexing, so a short list stops the test instead of reading past
    // the end. Index 23 is the 24th name in the menu.
    ASSERT_EQ(captions.size(), 62u);
    EXPECT_EQ(captions.front(), "Dur");
    EXPECT_EQ(captions[23], "Whole Tone");
    EXPECT_EQ(captions.back(), "Żydowska");
}

TEST(SheetCli, ListsTheScaleNamesInTheExportBytes) {
    const CliResult utf8 = run({"--list"});
    const CliResult bytes = run({"--cp1250", "--list"});
    ASSERT_EQ(bytes.status, 0) << bytes.err;
    EXPECT_EQ(bytes.err, "");
    EXPECT_TRUE(bytes.out.ends_with("\r\n"));
    EXPECT_EQ(std::count(bytes.out.begin(), bytes.out.end(), '\n'), 62);
    // Equal counts alone would not prove that each CR stands before an LF. The split on CR LF
    // further down adds that, as it must give as many pieces as the UTF-8 list has lines.
    EXPECT_EQ(std::count(bytes.out.begin(), bytes.out.end(), '\r'), 62) << "CR LF only";
    EXPECT_NE(bytes.out.find("\nJo\xF1ska\r\n"), std::string::npos);
    EXPECT_TRUE(bytes.out.ends_with("\r\n\xAFydowska\r\n"));

    const std::vector<std::string> encoded = linesOf(bytes.out, "\r\n");
    const std::vector<std::string> captions = linesOf(utf8.out, "\n");
    ASSERT_EQ(encoded.size(), captions.size());
    for (std::size_t i = 0; i < captions.size(); ++i) {
        // Only names made wholly of ASCII can be compared directly, because both encodings share
        // the bytes below 0x80. The cast matters where char is signed: a byte such as C5 would be
        // negative there and pass for ASCII.
        if (std::all_of(captions[i].begin(), captions[i].end(),
                        [](char c) { return static_cast<unsigned char>(c) < 0x80; })) {
            EXPECT_EQ(encoded[i], captions[i]);
        }
    }
    // The same order with the options the other way round.
    EXPECT_EQ(run({"--list", "--cp1250"}).out, bytes.out);
}

TEST(SheetCli, TakesEveryArgumentAfterADoubleDashAsAScaleOrAKey) {
    struct Case {
        std::vector<std::string_view> args;
        std::vector<std::string_view> same; // without the double dash
    };
    // The double dash may stand before, between or after the names, and may have nothing after it.
    // Options in front of it keep their effect, as the rows with --cp1250 and --frets show.
    const Case cases[] = {
        {{"--", "Dur", "C"}, {"Dur", "C"}},
        {{"Dur", "--", "C"}, {"Dur", "C"}},
        {{"Dur", "C", "--"}, {"Dur", "C"}},
        {{"--cp1250", "--", "jonska", "c"}, {"--cp1250", "jonska", "c"}},
        {{"--svg", "--frets", "15", "--", "Dorycka", "A"},
         {"--svg", "--frets", "15", "Dorycka", "A"}},
        {{"--list", "--"}, {"--list"}},
    };
    for (const Case& c : cases) {
        const CliResult with = run(c.args);
        const CliResult without = run(c.same);
        SCOPED_TRACE(with.err);
        // Equal outputs would also result if both runs failed and printed nothing, so success and
        // some output are required first.
        EXPECT_EQ(with.status, 0);
        EXPECT_FALSE(with.out.empty());
        EXPECT_EQ(with.out, without.out);
    }
}

TEST(SheetCli, PrintsItsNameAndVersion) {
    const CliResult r = run({"--version"});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.err, "");
    // regex_match must cover the whole output, so an extra line or a suffix after the third number
    // fails. The comparison with kVersion then pins the numbers themselves.
    EXPECT_TRUE(std::regex_match(r.out, std::regex("tonvera-sheet [0-9]+\\.[0-9]+\\.[0-9]+\n")))
        << r.out;
    EXPECT_EQ(r.out, "tonvera-sheet " + std::string(kVersion) + "\n");
}

TEST(SheetCli, WrongCommandLinesExitWithOneLineNamingTheWord) {
    struct Case {
        std::vector<std::string_view> args;
        std::vector<std::string> mentions;
    };
    // In the arguments \x1b is the real byte, while \\x1b in the mentions is the visible escape
    // the message must print. An unquoted "Pentatoniczna moll" arrives as two words, so moll lands
    // in the key's place and C is the word left over. After a first double dash a second one is an
    // ordinary word: in "-- Dur -- C" it takes the key's place and C is unexpected. Two spellings
    // of one option, such as -h and --help or --frets 15 and --frets=20, count as giving it twice.
    const Case cases[] = {
        {{}, {"missing the scale and the key"}},
        {{"Dorycka"}, {"missing the key", "\"Dorycka\""}},
        {{"Dorycka", "C", "extra"}, {"\"extra\""}},
        {{"Pentatoniczna", "moll", "C"}, {"\"C\"", "quote"}},
        {{"Doryka", "C"}, {"unknown scale \"Doryka\"", "did you mean \"Dorycka\"?"}},
        {{"pentatoniczna", "C"}, {"\"Pentatoniczna dur\"", "\"Pentatoniczna moll\""}},
        {{"Qwertyuiop", "C"}, {"unknown scale \"Qwertyuiop\"", "--list"}},
        {{"Dorycka", "Hb#"}, {"unknown key \"Hb#\"", "F#, Bb"}},
        {{"Dorycka", "Cbb"}, {"unknown key \"Cbb\"", "at most one b or #"}},
        {{"Dorycka", ""}, {"unknown key \"\""}},
        {{"--frobnicate", "Dur", "C"}, {"unknown option \"--frobnicate\""}},
        // A mistyped option is offered the nearest one; one unlike any is sent to --help.
        {{"--svg", "--three-per-strng", "1", "Jońska", "A"},
         {"unknown option \"--three-per-strng\"; did you mean --three-per-string?"}},
        {{"--svg", "--FRETS=5..9", "Dur", "C"},
         {"unknown option \"--FRETS=5..9\"; did you mean --frets?"}},
        {{"--qwerty", "Dur", "C"}, {"unknown option \"--qwerty\" (try --help)"}},
        {{"--list", "Dur"}, {"\"Dur\""}},
        // After a double dash nothing is an option.
        {{"--", "-Dur", "C"}, {"unknown scale \"-Dur\"", "\"Dur\"?"}},
        {{"--", "--list"}, {"missing the key after \"--list\""}},
        {{"Dur", "--", "C", "--svg"}, {"unexpected argument \"--svg\""}},
        {{"--", "Dur", "--", "C"}, {"unexpected argument \"C\""}},
        // Nothing typed is silently left unused.
        {{"--help", "extra"}, {"--help takes nothing else", "\"extra\""}},
        {{"-h", "Dur", "C"}, {"-h takes nothing else", "\"Dur\""}},
        {{"--help", "--list"}, {"--help", "\"--list\""}},
        {{"--list", "--help"}, {"--help", "\"--list\""}},
        {{"--version", "Dur", "C"}, {"--version takes nothing else", "\"Dur\""}},
        {{"--cp1250", "--version"}, {"--version", "\"--cp1250\""}},
        {{"--help", "--version"}, {"--help", "\"--version\""}},
        {{"--list", "--svg"}, {"--list", "--svg"}},
        {{"--list", "--left-handed"}, {"--list", "--left-handed"}},
        {{"--list", "--vertical"}, {"--list", "--vertical"}},
        {{"--list", "--labels", "intervals"}, {"--list", "--labels"}},
        {{"--frets=15", "--list"}, {"--list", "--frets"}},
        {{"--list", "--tuning", "E,A,D,G"}, {"--list", "--tuning"}},
        {{"--list", "--list"}, {"--list is given twice"}},
        {{"--help", "--help"}, {"--help is given twice"}},
        {{"-h", "--help"}, {"--help is given twice"}},
        {{"--cp1250", "Dur", "--cp1250", "C"}, {"--cp1250 is given twice"}},
        {{"--svg", "--svg", "Dur", "C"}, {"--svg is given twice"}},
        {{"--svg", "--left-handed", "--left-handed", "Dur", "C"}, {"--left-handed is given twice"}},
        {{"--svg", "--vertical", "Dur", "C", "--vertical"}, {"--vertical is given twice"}},
        {{"--svg", "--frets", "15", "--frets=20", "Dur", "C"}, {"--frets is given twice"}},
        {{"--svg", "--labels", "notes", "--labels", "notes", "Dur", "C"},
         {"--labels is given twice"}},
        {{"--svg", "--tuning=E,A,D,G", "--tuning", "E,A,D,G", "Dur", "C"},
         {"--tuning is given twice"}},
        {{"--svg=yes", "Dur", "C"}, {"--svg takes no value", "\"yes\""}},
        {{"--list="}, {"--list takes no value", "\"\""}},
        {{"--help=all"}, {"--help takes no value"}},
        // Whatever was typed is quoted on the same line, without anything a terminal acts on.
        {{"Dur\x1b[2J", "C"}, {"unknown scale \"Dur\\x1b[2J\""}},
        {{"Dur", "\xFF"}, {"unknown key \"\\xff\""}},
        {{"Dur", "C\nD"}, {"unknown key \"C\\x0aD\""}},
        {{"--frob\rnicate"}, {"unknown option \"--frob\\x0dnicate\""}},
        {{"Dur\x07"}, {"missing the key after \"Dur\\x07\""}},
        {{"Dur", "C", "\x1b]0;title\x07"}, {"unexpected argument \"\\x1b]0;title\\x07\""}},
        {{"--list", "\xC0\xAF"}, {"\"\\xc0\\xaf\""}},
        {{"--help", "\x1b"}, {"\"\\x1b\""}},
        {{"--svg=\x1b", "Dur", "C"}, {"\"\\x1b\""}},
        {{"--svg", "--labels", "\x1b[31m", "Dur", "C"}, {"got \"\\x1b[31m\""}},
        {{"--svg", "--frets", "1\x1b", "Dur", "C"}, {"got \"1\\x1b\""}},
        {{"--svg", "--tuning", "E,A,D,G,B,\x1b", "Dur", "C"},
         {"--tuning \"E,A,D,G,B,\\x1b\"", "unknown note \"\\x1b\""}},
        {{"Zażółć", "C"}, {"unknown scale \"Zażółć\""}},
        {{"Dur", "C\xE2\x80\xAE"}, {"unknown key \"C\\u202e\""}},
    };
    for (const Case& c : cases) {
        test::expectRefusal(run(c.args), c.mentions);
    }
}

TEST(SheetCli, MessagesStayShortWhateverIsTyped) {
    // Three kinds of long input: plain letters, bytes that are not valid UTF-8 and print as four
    // characters each, and 4000 Polish letters of two bytes each, where a cut by bytes could split
    // a letter.
    const std::string letters(5000, 'x');
    const std::string bytes(5000, '\xFF');
    std::string polish;
    for (int i = 0; i < 2000; ++i) {
        polish += "ąę";
    }
    // The strings are owned here because the arguments are passed on as views. They reach the
    // error text by different ways: as a scale, a key, an option, a surplus word and an option's
    // value.
    const std::vector<std::vector<std::string>> commandLines = {
        {letters, "C"},
        {"Dur", bytes},
        {"--" + letters},
        {"--list", polish},
        {"--svg", "--tuning", "E,A,D,G,B," + letters, "Dur", "C"},
        {"--svg", "--frets", bytes, "Dur", "C"},
    };
    for (const auto& typed : commandLines) {
        // The inner braces build the argument list from the iterator pair. Its views point into
        // commandLines, which outlives the call.
        const CliResult r = run({typed.begin(), typed.end()});
        // The trace is cut to 300 bytes so that a message that did grow long does not flood the
        // test log.
        SCOPED_TRACE(r.err.substr(0, 300));
        EXPECT_EQ(r.status, kExitUsage);
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1);
        // The limit is in bytes for the whole line, so escapes and multi-byte letters count in
        // full.
        EXPECT_LT(r.err.size(), 320u);
        // The ellipsis must stand directly before the closing quote, which shows that the typed
        // text was shortened and not the message around it.
        EXPECT_NE(r.err.find("…\""), std::string::npos) << "marked as cut short";
    }
}

} // namespace
} // namespace tonvera
