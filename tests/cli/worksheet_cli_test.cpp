// Worksheet files drawn by tonvera-sheet --worksheet: good files draw the page that --page draws
// for the same words, bad ones are refused naming the file's line, and nothing is half-written.

#include "cli_run.h"
#include "support/svg_reader.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace tonvera {
namespace {

using test::CliResult;
using test::run;

/// A worksheet file in the test's own temporary folder.
class WorksheetFiles : public ::testing::Test {
protected:
    std::filesystem::path folder_ = std::filesystem::temp_directory_path() /
                                    ("tonvera-worksheet-" + std::to_string(::getpid()));

    void SetUp() override { std::filesystem::create_directories(folder_); }
    void TearDown() override { std::filesystem::remove_all(folder_); }

    std::string write(const std::string& name, const std::string& text) {
        const std::string path = (folder_ / name).string();
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }
};

/// Each diagram of a page, from its group's start to the next one's.
std::vector<std::string> diagramsOn(const std::string& page) {
    std::vector<std::string> diagrams;
    const std::string open = "<g class=\"diagram\"";
    for (std::size_t at = page.find(open); at != std::string::npos;) {
        const std::size_t next = page.find(open, at + 1);
        diagrams.push_back(page.substr(at, next - at));
        at = next;
    }
    return diagrams;
}

TEST_F(WorksheetFiles, DrawTheSamePageAsPageWithTheSameWords) {
    struct Case {
        const char* what;
        std::string file;
        std::vector<std::string_view> page;
    };
    const Case cases[] = {
        {"a title and two diagrams",
         "tonvera-worksheet 1\ntitle: Skale kościelne\nJońska A\nDorycka D\n",
         {"--page", "a4", "--title", "Skale kościelne", "Jońska", "A", "Dorycka", "D"}},
        {"no title, paper a4 named, comments and empty lines",
         "tonvera-worksheet 1\n# lekcja 3\n\npaper: a4\n  # indented comment\nFrygijska E\n\n",
         {"--page", "a4", "Frygijska", "E"}},
        {"letter paper",
         "tonvera-worksheet 1\npaper: letter\ntitle: Boxes\nDur C\nMoll A\n",
         {"--page", "letter", "--title", "Boxes", "Dur", "C", "Moll", "A"}},
        {"the same options on every line",
         "tonvera-worksheet 1\n\"Pentatoniczna moll\" A --frets 5..9 --labels intervals\n"
         "Dorycka D --labels=intervals --frets 5..9\n",
         {"--page", "a4", "--frets", "5..9", "--labels", "intervals", "Pentatoniczna moll", "A",
          "Dorycka", "D"}},
        {"Polish names, a tuning and left hands",
         "tonvera-worksheet 1\n\"Pentatoniczna moll\" Fis --names polish --tuning D,A,D,G,H,E "
         "--left-handed\nDorycka Es --left-handed --names polish --tuning D,A,D,G,H,E\n",
         {"--page", "a4", "--names", "polish", "--tuning", "D,A,D,G,H,E", "--left-handed",
          "Pentatoniczna moll", "Fis", "Dorycka", "Es"}},
        {"upright necks",
         "tonvera-worksheet 2\nJońska G --vertical --left-handed --frets 5..9\n"
         "Eolska A --frets 5..9 --vertical --left-handed\n",
         {"--page", "a4", "--vertical", "--left-handed", "--frets", "5..9", "Jońska", "G", "Eolska",
          "A"}},
        {"fingerings",
         "tonvera-worksheet 1\nJońska G --three-per-string 1\nEolska A "
         "--three-per-string 1\n",
         {"--page", "a4", "--three-per-string", "1", "Jońska", "G", "Eolska", "A"}},
        {"every box of a scale, on one line and on five",
         "tonvera-worksheet 1\n\"Pentatoniczna moll\" A --positions --labels intervals\n",
         {"--page", "a4", "--labels", "intervals", "--positions", "Pentatoniczna moll", "A"}},
        {"the boxes as guitar books draw them",
         "tonvera-worksheet 1\n\"Pentatoniczna moll\" A --frets 5..8\n"
         "\"Pentatoniczna moll\" A --frets 7..10\n\"Pentatoniczna moll\" A --frets 9..13\n"
         "\"Pentatoniczna moll\" A --frets 12..15\n\"Pentatoniczna moll\" A --frets 14..17\n",
         {"--page", "a4", "--positions", "Pentatoniczna moll", "A"}},
        {"every fingering of a scale",
         "tonvera-worksheet 1\nJońska G --positions\n",
         {"--page", "a4", "--positions", "Jońska", "G"}},
        {"CR LF line ends and a byte-order mark",
         "\xEF\xBB\xBFtonvera-worksheet 1\r\ntitle: Windows\r\nLidyjska F\r\n",
         {"--page", "a4", "--title", "Windows", "Lidyjska", "F"}},
        {"a last line without its line end",
         "tonvera-worksheet 1\nJońska Bb",
         {"--page", "a4", "Jońska", "Bb"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const CliResult fromFile = run({"--worksheet", write("page.tonvera", c.file)});
        const CliResult fromWords = run(c.page);
        ASSERT_EQ(fromWords.status, 0) << fromWords.err;
        EXPECT_EQ(fromFile.status, 0) << fromFile.err;
        EXPECT_EQ(fromFile.err, "");
        EXPECT_EQ(fromFile.out, fromWords.out);
    }
}

// What no --page can say: each diagram with options of its own, on one page.
TEST_F(WorksheetFiles, EachDiagramKeepsItsOwnOptions) {
    const CliResult page = run(
        {"--worksheet", write("lekcja.tonvera", "tonvera-worksheet 1\n"
                                                "title: Trzy spojrzenia\n"
                                                "\"Pentatoniczna moll\" A --frets 5..8\n"
                                                "Jońska G --three-per-string 1 --labels intervals\n"
                                                "Dorycka D --names polish\n")});
    ASSERT_EQ(page.status, 0) << page.err;
    const std::vector<std::string> diagrams = diagramsOn(page.out);
    ASSERT_EQ(diagrams.size(), 3u);
    // Each drawn as that line alone draws it.
    const std::vector<std::vector<std::string_view>> alone = {
        {"--svg", "--frets", "5..8", "Pentatoniczna moll", "A"},
        {"--svg", "--three-per-string", "1", "--labels", "intervals", "Jońska", "G"},
        {"--svg", "--names", "polish", "Dorycka", "D"},
    };
    for (std::size_t i = 0; i < alone.size(); ++i) {
        const CliResult single = run(alone[i]);
        ASSERT_EQ(single.status, 0) << single.err;
        const std::string& body = diagrams[i];
        const std::string drawing = single.out.substr(single.out.find("<rect width=\"100%\""));
        const std::string neck = drawing.substr(drawing.find("<g class=\"neck\">"));
        EXPECT_NE(body.find(neck.substr(0, neck.rfind("</svg>"))), std::string::npos)
            << "diagram " << i << " drawn as " << alone[i].back();
    }
    EXPECT_NE(diagrams[1].find("data-interval=\"3\""), std::string::npos);
    EXPECT_EQ(diagrams[0].find("data-interval=\"b3\">"), std::string::npos);
    EXPECT_NE(diagrams[2].find(">H</text>"), std::string::npos) << "Polish B natural";

    const CliResult withBlank =
        run({"--worksheet", write("blank.tonvera", "tonvera-worksheet 1\nDorycka D --frets 0..4\n"
                                                   "--blank --frets 0..4\n")});
    ASSERT_EQ(withBlank.status, 0) << withBlank.err;
    const std::vector<std::string> two = diagramsOn(withBlank.out);
    ASSERT_EQ(two.size(), 2u);
    EXPECT_FALSE(test::marksOf(two[0]).empty());
    EXPECT_TRUE(test::marksOf(two[1]).empty());
    EXPECT_EQ(two[1].find("skala:"), std::string::npos);
}

TEST_F(WorksheetFiles, ABadFileIsRefusedByNameAndLineWithNothingWritten) {
    struct Case {
        const char* what;
        std::string file;
        int line;
        std::string reason;
    };
    const Case cases[] = {
        {"an unknown option", "tonvera-worksheet 1\ntitle: T\nDorycka D --fret 5..9\n", 3,
         "unknown option \"--fret\""},
        {"a scale that does not exist", "tonvera-worksheet 1\nJońska C\n\nDoryczna D\n", 4,
         "unknown scale \"Doryczna\"; did you mean \"Dorycka\"?"},
        {"an unknown key", "tonvera-worksheet 1\nJońska Cx\n", 2, "unknown key \"Cx\""},
        {"too many diagrams for the paper",
         "tonvera-worksheet 1\nJońska A\nDorycka A\nFrygijska A\n# a comment\nLidyjska A\n"
         "Miksolidyjska A\n",
         7, "an A4 page holds 4 of these diagrams; this is diagram 5"},
        {"too many for Letter paper",
         "tonvera-worksheet 1\npaper: letter\nJońska A\nDorycka A\nFrygijska A\nLidyjska A\n"
         "Miksolidyjska A\n",
         7, "a Letter page holds 4 of these diagrams; this is diagram 5"},
        {"a newer version", "tonvera-worksheet 3\nJońska A --some-new-option\n", 1,
         "written by a newer Tonvera (worksheet version 3); this one reads version 2"},
        {"a file cut inside a quoted name", "tonvera-worksheet 1\nJońska A\n\"Pentatoniczna mo", 3,
         "double quote is not closed"},
        {"bytes that are not UTF-8",
         "tonvera-worksheet 1\nJońska A\ntitle: Skale ko\xB6\x63ielne\n", 3, "not UTF-8"},
        {"an empty file", "", 1, "the file is empty"},
        {"a control character", "tonvera-worksheet 1\ntitle: \r\x04Skale\n", 2,
         "holds a control character"},
        {"not a worksheet", "skala: Dorycka\ntonacja: D\n", 1, "not a Tonvera worksheet"},
        {"a version that is no number", "tonvera-worksheet one\n", 1,
         "unknown worksheet version \"one\""},
        {"a title given twice", "tonvera-worksheet 1\ntitle: A\ntitle: B\n", 3,
         "title: is given twice"},
        {"paper that does not exist", "tonvera-worksheet 1\npaper: a3\n", 2,
         "paper: takes a4 or letter, got \"a3\""},
        {"an option that is not a diagram's", "tonvera-worksheet 1\nJońska A\n--page a4 Dur C\n", 3,
         "--page does not go on a worksheet line"},
        {"a fingering that does not fit", "tonvera-worksheet 1\nBlues C --three-per-string 1\n", 2,
         "\"Blues\" has 6 notes"},
        {"a fingering outside its frets",
         "tonvera-worksheet 1\nJońska G\nJońska G --three-per-string 1 --frets 0..6\n", 3,
         "lies on frets 3 to 8, outside --frets 0..6"},
        {"positions of six notes", "tonvera-worksheet 1\nJońska A\n\"Whole Tone\" C --positions\n",
         3,
         "--positions is for scales of five notes (boxes) or seven (three notes per string); "
         "\"Whole Tone\" has 6 notes"},
        {"positions in a window", "tonvera-worksheet 1\nJońska A --positions --frets 5..9\n", 2,
         "--positions does not go with --frets"},
        {"positions past the page", "tonvera-worksheet 1\nDorycka D\nJońska A --positions\n", 3,
         "this is diagram"},
        {"a missing key", "tonvera-worksheet 1\nJońska\n", 2, "missing the key after \"Jońska\""},
        {"marks on a blank neck", "tonvera-worksheet 1\n--blank --labels intervals\n", 2,
         "--labels is for marks"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string path = write("zla lekcja.tonvera", c.file);
        test::expectRefusal(
            run({"--worksheet", path}),
            {"tonvera-sheet: " + path + ":" + std::to_string(c.line) + ": ", c.reason});
    }
}

TEST_F(WorksheetFiles, AFileThatCannotBeReadFailsWithTheSystemsReason) {
    const CliResult missing = run({"--worksheet", (folder_ / "nie-ma.tonvera").string()});
    test::expectRefusal(missing, {"cannot read", "nie-ma.tonvera: No such file or directory"},
                        kExitFailure);
    const CliResult huge = run({"--worksheet", write("huge.tonvera", std::string(2 << 20, '#'))});
    test::expectRefusal(huge, {"huge.tonvera: over 1024 KiB, too large for a worksheet"});
}

TEST(WorksheetCli, TheOptionTakesAFileAndNothingElse) {
    test::expectRefusal(run({"--worksheet"}), {"--worksheet takes a worksheet file"});
    test::expectRefusal(run({"--worksheet", "a.tonvera", "b.tonvera"}),
                        {"takes one file, got \"b.tonvera\""});
    test::expectRefusal(run({"--worksheet", "a.tonvera", "--frets", "15"}),
                        {"--frets goes on the file's lines"});
    test::expectRefusal(run({"--worksheet", "a.tonvera", "--page", "a4"}),
                        {"--page goes on the file's lines"});
    test::expectRefusal(run({"--worksheet", "a.tonvera", "--vertical"}),
                        {"--vertical goes on the file's lines"});
}

TEST(WorksheetCli, APdfIsAPagesAndNeverForATerminal) {
    // What --pdf writes is checked page by page in worksheet_pdf.sh; here, where it is refused.
    constexpr bool kOnTerminal = true;
    const struct {
        std::vector<std::string_view> args;
        bool onTerminal;
        std::string mention;
    } cases[] = {
        {{"--pdf", "Dorycka", "D"}, false, "--pdf writes a worksheet's page"},
        {{"--svg", "--pdf", "Dorycka", "D"}, false, "--pdf writes a worksheet's page"},
        {{"--blank", "--pdf"}, false, "--pdf does not go with --blank"},
        {{"--find", "C", "E", "--pdf"}, false, "--find takes only notes"},
        {{"--page", "a4", "--pdf", "Dorycka", "D"}, kOnTerminal, "not text for a terminal"},
        {{"--worksheet", "a.tonvera", "--pdf"}, kOnTerminal, "not text for a terminal"},
        {{"--worksheet", "a.tonvera", "--pdf=yes"}, false, "--pdf takes no value"},
    };
    for (const auto& c : cases) {
        test::expectRefusal(run(c.args, c.onTerminal), {c.mention});
    }
}

} // namespace
} // namespace tonvera
