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
    // The process id keeps test programs running at the same time out of each other's files. Tests
    // within one process share the path, which works because each one removes the folder before
    // the next begins.
    std::filesystem::path folder_ = std::filesystem::temp_directory_path() /
                                    ("tonvera-worksheet-" + std::to_string(::getpid()));

    void SetUp() override { std::filesystem::create_directories(folder_); }
    // Runs even when an ASSERT leaves the test body early, so a failed test leaves no files for
    // the next one.
    void TearDown() override { std::filesystem::remove_all(folder_); }

    // Binary mode stores the bytes exactly as given, which the cases with CR LF, a byte-order mark
    // or broken UTF-8 rely on. The stream is a temporary, closed at the end of its statement, so
    // the text is complete on disk before the path is handed to the program. Writing to a name
    // again replaces the old content, and the loops below use that to keep one file name for their
    // cases.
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
    // Without a diagram the first search gives npos and the result is empty.
    for (std::size_t at = page.find(open); at != std::string::npos;) {
        // Searching from at + 1 steps past the group just found. With groups starting at 100 and
        // 250, the first piece is substr(100, 150). For the last group next is npos, and substr
        // cuts the oversized length at the end of the page, so the last piece also holds whatever
        // follows that diagram.
        const std::size_t next = page.find(open, at + 1);
        diagrams.push_back(page.substr(at, next - at));
        at = next;
    }
    return diagrams;
}

// The same page is asked for in two ways and the output must match byte for byte. On the command
// line the options are given once for all diagrams; in a file each line carries its own, so the
// file has to repeat them.
TEST_F(WorksheetFiles, DrawTheSamePageAsPageWithTheSameWords) {
    struct Case {
        const char* what;
        std::string file;
        std::vector<std::string_view> page;
    };
    // The order and form of options on a line must not matter: one case swaps them and writes
    // --labels=intervals. Two cases pin down what --positions means for a pentatonic scale: one
    // line with --positions, and five lines with the windows 5..8, 7..10, 9..13, 12..15 and
    // 14..17, are each compared with the --positions page.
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
        // Asserted before the outputs are compared, because two failed runs could both print
        // nothing and look equal. The run from the file must also leave the error stream empty, so
        // a warning on a good file counts as a failure.
        ASSERT_EQ(fromWords.status, 0) << fromWords.err;
        EXPECT_EQ(fromFile.status, 0) << fromFile.err;
        EXPECT_EQ(fromFile.err, "");
        EXPECT_EQ(fromFile.out, fromWords.out);
    }
}

// What no --page can say: each diagram with options of its own, on one page.
TEST_F(WorksheetFiles, EachDiagramKeepsItsOwnOptions) {
    // Three lines with unlike options share a page. Each resulting diagram is then looked up
    // against a --svg run of the same words, which shows that no option spills over to a
    // neighbouring line.
    const CliResult page = run(
        {"--worksheet", write("lekcja.tonvera", "tonvera-worksheet 1\n"
                                                "title: Trzy spojrzenia\n"
                                                "\"Pentatoniczna moll\" A --frets 5..8\n"
                                                "Jońska G --three-per-string 1 --labels intervals\n"
                                                "Dorycka D --names polish\n")});
    ASSERT_EQ(page.status, 0) << page.err;
    const std::vector<std::string> diagrams = diagramsOn(page.out);
    // The loop below indexes diagrams by position, so the count has to be right before it starts.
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
        // Only the part from the neck group up to the closing svg tag is compared, since the
        // elements around it belong to the single drawing. The text must be found unchanged in the
        // page, so the neck's own coordinates may not depend on where the diagram is placed. If
        // the background or the neck group is not found, substr gets npos and throws, which fails
        // the test instead of searching for an empty text.
        const std::string drawing = single.out.substr(single.out.find("<rect width=\"100%\""));
        const std::string neck = drawing.substr(drawing.find("<g class=\"neck\">"));
        EXPECT_NE(body.find(neck.substr(0, neck.rfind("</svg>"))), std::string::npos)
            << "diagram " << i << " drawn as " << alone[i].back();
    }
    EXPECT_NE(diagrams[1].find("data-interval=\"3\""), std::string::npos);
    EXPECT_EQ(diagrams[0].find("data-interval=\"b3\">"), std::string::npos);
    // B natural is the sixth note of Dorycka in D and also the name of an open string in standard
    // tuning; with Polish names both are H.
    EXPECT_NE(diagrams[2].find(">H</text>"), std::string::npos) << "Polish B natural";

    // A --blank line counts as a diagram of the page, but without marks and without the header.
    // The second piece runs to the end of the page, so the search for "skala:" covers the rest of
    // it as well.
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

// Each file has its fault at a known line, and the refusal must give the file, that line and the
// reason together. Several faults come after good lines, so a valid start does not save the file.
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
        {"a caption without a diagram", "tonvera-worksheet 2\nJońska A\n--caption \"Pozycja 1\"\n",
         3, "--caption is written under a diagram; give the line a scale and a key, or --blank"},
        {"an empty paragraph", "tonvera-worksheet 2\nJońska A\ntext:\n", 3,
         "text: takes the paragraph's text after it"},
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
         "paper: takes a4 or letter, either followed by landscape, got \"a3\""},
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
        {"a missing key", "tonvera-worksheet 1\nJońska\n", 2, "missing the key after \"Jońska\""},
        {"marks on a blank neck", "tonvera-worksheet 1\n--blank --labels intervals\n", 2,
         "--labels is for marks"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The name contains a space, so the path has to survive as one argument and appear
        // unaltered in the message.
        const std::string path = write("zla lekcja.tonvera", c.file);
        test::expectRefusal(
            run({"--worksheet", path}),
            {"tonvera-sheet: " + path + ":" + std::to_string(c.line) + ": ", c.reason});
    }
}

// A worksheet of several pages is one file of SVG per page, or a PDF of them all: written
// without a choice, it would lose all but one.
TEST_F(WorksheetFiles, SeveralPagesAreWrittenOneAtATimeOrAllAsAPdf) {
    // Two --- lines make three pages. The first holds a scale with --positions, whose single
    // caption P is numbered for each diagram it expands to, up to P 7. The second has text alone
    // and the third one blank neck, so each page can be told from the others by its content.
    std::string file =
        "tonvera-worksheet 2\ntitle: Pozycje\nJońska A --vertical --positions --caption P\n"
        "---\ntext: Strona druga.\n---\n--blank --caption Ostatnia\n";
    const std::string path = write("trzy.tonvera", file);
    const CliResult all = run({"--worksheet", path});
    test::expectRefusal(all, {"the worksheet has 3 pages; write one with --page-number N (1 to 3), "
                              "or all of them with --pdf"});
    const CliResult past = run({"--worksheet", path, "--page-number", "4"});
    test::expectRefusal(past, {"--page-number 4: the worksheet has 3 pages"});
    // The title and the line for the pupil's name belong to the first page, while the page number
    // appears on each. The absent texts matter as much as the found ones: they show that a page is
    // written without pieces of its neighbours.
    const struct {
        std::string_view number;
        std::vector<std::string_view> found;
        std::vector<std::string_view> absent;
    } pages[] = {
        {"1", {"Imię i nazwisko", "class=\"title\"", ">P 1<", ">P 7<", ">1/3<"}, {"Strona druga"}},
        {"2",
         {">Strona druga.<", ">2/3<"},
         {"Imię i nazwisko", "class=\"title\"", "class=\"diagram\""}},
        {"3", {">Ostatnia<", ">3/3<", "class=\"diagram\""}, {"Imię i nazwisko"}},
    };
    for (const auto& page : pages) {
        SCOPED_TRACE(std::string(page.number));
        const CliResult one = run({"--worksheet", path, "--page-number", page.number});
        ASSERT_EQ(one.status, 0) << one.err;
        for (const std::string_view found : page.found) {
            EXPECT_NE(one.out.find(found), std::string::npos) << found;
        }
        for (const std::string_view absent : page.absent) {
            EXPECT_EQ(one.out.find(absent), std::string::npos) << absent;
        }
    }
    // One page needs no number, and takes 1.
    const std::string single = write("jedna.tonvera", "tonvera-worksheet 1\nJońska A\n");
    // The run without a number is the reference here: asking for page 1 of a single page must
    // change nothing in the output.
    const CliResult plain = run({"--worksheet", single});
    ASSERT_EQ(plain.status, 0) << plain.err;
    EXPECT_EQ(run({"--worksheet", single, "--page-number", "1"}).out, plain.out);
    EXPECT_EQ(plain.out.find("1/1"), std::string::npos) << "one page is not numbered";
}

// The two failures differ in kind. A missing file ends with kExitFailure and the system's own
// wording, while a file that is too large is refused with the status expectRefusal assumes by
// default.
TEST_F(WorksheetFiles, AFileThatCannotBeReadFailsWithTheSystemsReason) {
    const CliResult missing = run({"--worksheet", (folder_ / "nie-ma.tonvera").string()});
    test::expectRefusal(missing, {"cannot read", "nie-ma.tonvera: No such file or directory"},
                        kExitFailure);
    // 2 << 20 characters are 2048 KiB, twice the limit. The content is one endless line of #, so
    // the refusal has to come from the size and not from what the file says.
    const CliResult huge = run({"--worksheet", write("huge.tonvera", std::string(2 << 20, '#'))});
    test::expectRefusal(huge, {"huge.tonvera: over 1024 KiB, too large for a worksheet"});
}

// No file named a.tonvera is created here. The expected messages are about the arguments, so these
// must be checked before the file is opened; otherwise the answer would be that it cannot be read.
// Options that shape a diagram or a page are turned away because the file's lines set them.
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
    test::expectRefusal(run({"--worksheet", "a.tonvera", "--landscape"}),
                        {"--landscape goes on the file's lines"});
}

// An option for pages must be refused with a hint at where it belongs when the command draws no
// page. For --page-number the reasons differ: 0 and x are not page numbers at all, while 2 is a
// proper number that lies past the only page.
TEST(WorksheetCli, PageOptionsGoWhereThereArePages) {
    const struct {
        std::vector<std::string_view> args;
        std::string mention;
    } cases[] = {
        {{"--page-number", "2", "Dorycka", "D"},
         "--page-number chooses a page of --worksheet FILE"},
        {{"--svg", "--landscape", "Dorycka", "D"}, "--landscape turns the paper of --page a4"},
        {{"--blank", "--landscape"}, "--landscape is for the pages of --page or --worksheet"},
        {{"--blank", "--caption", "x"}, "--caption is written under a diagram on a page"},
        {{"--svg", "--caption", "x", "Dorycka", "D"},
         "--caption is written under a diagram on a page"},
        {{"--page", "a4", "--page-number", "0", "Dorycka", "D"},
         "--page-number takes a page's number, 1 or more, got \"0\""},
        {{"--page", "a4", "--page-number", "x", "Dorycka", "D"},
         "--page-number takes a page's number"},
        {{"--page", "a4", "--page-number", "2", "Dorycka", "D"},
         "--page-number 2: the worksheet has 1 page"},
        {{"--list", "--landscape"}, "--landscape turns the paper"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mention);
        test::expectRefusal(run(c.args), {c.mention});
    }
    // --page takes them: a landscape A4 page, captions under each diagram.
    const CliResult turned = run(
        {"--page", "a4", "--landscape", "--caption", "Ćwiczenie", "Dorycka", "D", "Jońska", "C"});
    ASSERT_EQ(turned.status, 0) << turned.err;
    // A4 is 210 by 297 mm upright, so the swapped sides in the written size show that the paper
    // was turned. The count below shows that both diagrams are still on it.
    EXPECT_NE(turned.out.find("width=\"297mm\" height=\"210mm\""), std::string::npos);
    EXPECT_EQ(diagramsOn(turned.out).size(), 2u);
}

TEST(WorksheetCli, APdfIsAPagesAndNeverForATerminal) {
    // What --pdf writes is checked page by page in worksheet_pdf.sh; here, where it is refused.
    constexpr bool kOnTerminal = true;
    // The flag tells run to act as if the output were a terminal. It is set just for commands that
    // could otherwise write a PDF, so the refusal there is about the terminal. The other cases
    // leave it false, so their refusal must come from the arguments. As above, a.tonvera does not
    // exist, and the terminal has to be noticed before the file is read.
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
