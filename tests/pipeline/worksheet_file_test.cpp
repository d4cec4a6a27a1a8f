// The worksheet file as the worksheet program keeps it: whatever it writes reads back to the same
// worksheet, and the words of a line are split as a shell splits them.

#include "pipeline/worksheet_file.h"

#include "model/catalogue.h"
#include "model/chord_symbol.h"
#include "pipeline/scale_lookup.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tonvera {
namespace {

DiagramRequest scale(std::string_view caption, SpelledNote key) {
    DiagramRequest d;
    d.scale = ScaleInKey{*scaleItemByCaption(caption), key};
    return d;
}

constexpr SpelledNote kBFlat{6, -1};
constexpr SpelledNote kFSharp{3, 1};
constexpr SpelledNote kEFlat{2, -1};

TEST(WorksheetFile, WhatIsWrittenReadsBackToTheSameWorksheet) {
    Worksheet every;
    every.title = "Skale \"kościelne\" # i inne";
    every.paper = Paper::Letter;
    every.items.emplace_back(scale("Jońska", kBFlat));
    DiagramRequest box = scale("Pentatoniczna moll", kFSharp);
    box.frets = FretWindow{5, 9};
    box.labels = MarkLabels::Intervals;
    box.leftHanded = true;
    every.items.emplace_back(box);
    DiagramRequest polish = scale("Dorycka", kEFlat);
    polish.naming = NoteNaming::Polish;
    polish.frets = LastFret{15};
    TuningProblem why;
    polish.tuning = findTuning("D,A,D,G,H,E", NoteNaming::Polish, why);
    ASSERT_TRUE(polish.tuning) << tuningProblemText(why);
    every.items.emplace_back(polish);
    Worksheet blanks;
    DiagramRequest fingering = scale("Miksolidyjska", kBFlat);
    fingering.threePerString = 5;
    blanks.items.emplace_back(fingering);
    DiagramRequest blank;
    blank.frets = FretWindow{0, 4};
    blank.tuning = findTuning("Bb,Eb,Ab,Db,Gb,Bb,Eb", NoteNaming::English, why);
    blanks.items.emplace_back(blank);
    blanks.items.emplace_back(DiagramRequest{});
    Worksheet upright;
    upright.items.emplace_back(box);
    DiagramRequest standing = box;
    standing.vertical = true;
    upright.items.emplace_back(standing);
    DiagramRequest standingBlank = blank;
    standingBlank.vertical = true;
    standingBlank.leftHanded = true;
    upright.items.emplace_back(standingBlank);
    Worksheet handout;
    handout.title = "Pozycje";
    handout.landscape = true;
    DiagramRequest captioned = box;
    captioned.caption = "Pozycja \"1\" \\ # --frets 0..4";
    handout.items.emplace_back(captioned);
    handout.items.emplace_back(WorksheetText{"Zagraj w górę i w dół; # to nie komentarz, --blank"});
    handout.items.emplace_back(PageBreak{});
    handout.items.emplace_back(blank);
    handout.items.emplace_back(WorksheetText{"---"});

    // Written in the oldest version that holds it: 2 only for what version 1 did not have.
    const std::pair<Worksheet, int> cases[] = {
        {every, 1}, {blanks, 1}, {Worksheet{}, 1}, {upright, 2}, {handout, 2}};
    for (const auto& [w, version] : cases) {
        const std::string text = worksheetText(w);
        SCOPED_TRACE(text);
        try {
            EXPECT_EQ(readWorksheet(text), w);
        } catch (const WorksheetFileError& e) {
            ADD_FAILURE() << "line " << e.line << ": " << e.reason;
        }
        EXPECT_TRUE(text.starts_with("tonvera-worksheet " + std::to_string(version) + "\n"));
        EXPECT_TRUE(text.ends_with('\n'));
    }
}

// The program before upright diagrams reads version 1 alone: it opens every worksheet that has
// none, and refuses one that has one as newer instead of failing on its --vertical line. This
// program reads both versions and refuses a later one.
TEST(WorksheetFile, OnlyAnUprightDiagramMakesANewerFile) {
    Worksheet w;
    w.items.emplace_back(scale("Dorycka", kEFlat));
    EXPECT_TRUE(worksheetText(w).starts_with("tonvera-worksheet 1\n"));
    std::get<DiagramRequest>(w.items.back()).vertical = true;
    const std::string text = worksheetText(w);
    EXPECT_TRUE(text.starts_with("tonvera-worksheet 2\n")) << text;
    EXPECT_NE(text.find("\nDorycka Eb --vertical\n"), std::string::npos) << text;

    const struct {
        std::string_view version;
        bool read;
    } versions[] = {{"1", true}, {"2", true}, {"3", false}, {"12", false}};
    for (const auto& v : versions) {
        SCOPED_TRACE(std::string(v.version));
        const std::string file =
            "tonvera-worksheet " + std::string(v.version) + "\nDorycka Eb --vertical\n";
        try {
            const Worksheet read = readWorksheet(file);
            EXPECT_TRUE(v.read);
            EXPECT_EQ(read, w);
        } catch (const WorksheetFileError& e) {
            EXPECT_FALSE(v.read) << e.reason;
            EXPECT_EQ(e.line, 1);
            EXPECT_EQ(e.problem.why, RequestProblem::Why::NewerVersion);
        }
    }
}

// Three captions of the window's menu are spelt otherwise than books spell the names: a file
// holds the books' spelling, and one written with the menu's still opens.
TEST(WorksheetFile, EitherSpellingOfAScaleReadsAndTheBooksSpellingIsWritten) {
    struct Case {
        std::string_view caption, printed, line;
    };
    const Case cases[] = {
        {"Neolopitańska moll", "Neapolitańska moll", "\"Neapolitańska moll\" C --frets 5..9"},
        {"Neopolitańska dur", "Neapolitańska dur", "\"Neapolitańska dur\" C --frets 5..9"},
        {"Mahomatańska", "Mahometańska", "Mahometańska C --frets 5..9"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.printed);
        Worksheet expected;
        DiagramRequest box = scale(c.caption, SpelledNote{0, 0});
        box.frets = FretWindow{5, 9};
        expected.items.emplace_back(box);
        for (const std::string& typed :
             {std::string(c.caption), std::string(c.printed), foldForLookup(c.printed)}) {
            const std::string file = "tonvera-worksheet 1\n\"" + typed + "\" C --frets 5..9\n";
            try {
                EXPECT_EQ(readWorksheet(file), expected) << typed;
            } catch (const WorksheetFileError& e) {
                ADD_FAILURE() << typed << ": line " << e.line << ": " << e.reason;
            }
        }
        const std::string written = worksheetText(expected);
        EXPECT_NE(written.find("\n" + std::string(c.line) + "\n"), std::string::npos) << written;
        EXPECT_EQ(written.find(c.caption), std::string::npos) << written;
    }
}

// "--frets 12" counts the frets from the nut and "--frets 0..12" is a window that starts there:
// they draw the same frets, and each comes back as it was typed.
TEST(WorksheetFile, FretsAreWrittenAsTheyWereTyped) {
    const std::string_view typed[] = {"12", "0..12", "24", "0..24", "15", "0..15", "5..9", "0..4"};
    for (const std::string_view frets : typed) {
        SCOPED_TRACE(std::string(frets));
        // A lying neck to fret 24 is too wide for a page to print legibly: it stands upright.
        const bool upright = frets.ends_with("24");
        const std::string line = "Jońska C " + std::string(upright ? "--vertical " : "") +
                                 "--frets " + std::string(frets);
        const std::string file = "tonvera-worksheet 2\n" + line + "\n";
        try {
            const Worksheet read = readWorksheet(file);
            const std::string written = worksheetText(read);
            EXPECT_NE(written.find("\n" + line + "\n"), std::string::npos) << written;
            EXPECT_EQ(readWorksheet(written), read);
        } catch (const WorksheetFileError& e) {
            ADD_FAILURE() << "line " << e.line << ": " << e.reason;
        }
    }
    const auto page = [](std::string_view frets) {
        return layOutWorksheet(readWorksheet("tonvera-worksheet 1\nJońska C --frets " +
                                             std::string(frets) + "\n"))
            .pages.at(0)
            .svg;
    };
    EXPECT_EQ(page("12"), page("0..12"));
    EXPECT_NE(readWorksheet("tonvera-worksheet 1\nJońska C --frets 12\n"),
              readWorksheet("tonvera-worksheet 1\nJońska C --frets 0..12\n"));
}

// Each thing that version 1 did not have makes the file version 2, alone; a worksheet without
// any of them stays version 1, which the previous program reads.
TEST(WorksheetFile, EachNewThingAloneMakesVersion2) {
    const DiagramRequest plain = scale("Dorycka", kEFlat);
    const auto with = [&plain](auto change) {
        Worksheet w;
        w.items.emplace_back(plain);
        change(w);
        return w;
    };
    const struct {
        const char* what;
        Worksheet worksheet;
    } cases[] = {
        {"a caption",
         with([](Worksheet& w) { std::get<DiagramRequest>(w.items[0]).caption = "a"; })},
        {"a paragraph", with([](Worksheet& w) { w.items.emplace_back(WorksheetText{"a"}); })},
        {"a page break", with([](Worksheet& w) { w.items.emplace_back(PageBreak{}); })},
        {"landscape", with([](Worksheet& w) { w.landscape = true; })},
        {"fingers", with([](Worksheet& w) {
             auto& d = std::get<DiagramRequest>(w.items[0]);
             d.labels = MarkLabels::Fingers;
             d.frets = FretWindow{5, 9};
         })},
        {"a chord inside the scale", with([](Worksheet& w) {
             std::get<DiagramRequest>(w.items[0]).chord = ChordChoice{5, true};
         })},
        {"a chord box", with([](Worksheet& w) {
             DiagramRequest box;
             box.chordBox =
                 ChordBoxChoice{*parseChordSymbol("F#m7b5", NoteNaming::English), std::nullopt};
             box.frets = FretWindow{7, 10};
             box.caption = "viiø7";
             w.items.emplace_back(box);
             DiagramRequest shaped;
             shaped.chordBox =
                 ChordBoxChoice{*parseChordSymbol("B", NoteNaming::Polish), ChordShape::A};
             shaped.naming = NoteNaming::Polish;
             shaped.leftHanded = true;
             w.items.emplace_back(shaped);
         })},
        {"a box", with([](Worksheet& w) {
             DiagramRequest box = scale("Pentatoniczna moll", kFSharp);
             box.twoPerString = 1;
             w.items[0] = box;
         })},
    };
    EXPECT_TRUE(worksheetText(with([](Worksheet&) {})).starts_with("tonvera-worksheet 1\n"));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string text = worksheetText(c.worksheet);
        EXPECT_TRUE(text.starts_with("tonvera-worksheet 2\n")) << text;
        try {
            EXPECT_EQ(readWorksheet(text), c.worksheet);
        } catch (const WorksheetFileError& e) {
            ADD_FAILURE() << "line " << e.line << ": " << e.reason;
        }
    }
}

TEST(WorksheetFile, NewLinesAreRefusedWithTheirLineAndReason) {
    using Why = RequestProblem::Why;
    const struct {
        std::string line;
        Why why;
        std::string_view says;
    } cases[] = {
        {"--caption \"Pozycja 1\"", Why::CaptionWithoutDiagram,
         "--caption is written under a diagram"},
        {"--caption x --frets 5..9", Why::CaptionWithoutDiagram, "give the line a scale and a key"},
        {"text:", Why::TextEmpty, "text: takes the paragraph's text"},
        {"text:   \t ", Why::TextEmpty, "text: takes"},
        {"Jońska C --caption \"\"", Why::CaptionValue, "--caption takes a short line"},
        {"Jońska C --caption", Why::CaptionValue, "--caption takes a short line"},
        {"Jońska C --caption \"" + std::string(101, 'x') + "\"", Why::CaptionTooLong,
         "at most 100 letters, got 101"},
        {"Jońska C --positions --caption \"" + std::string(99, 'x') + "\"", Why::CaptionTooLong,
         "at most 100 letters, got 101"},
        {"paper: a4 sideways", Why::PaperValue,
         "either followed by landscape, got \"a4 sideways\""},
        {"paper: landscape", Why::PaperValue, "paper: takes a4 or letter"},
        {"Dur C --positions", Why::NoPositions, "--positions is for scales of five notes"},
        {"Jońska C --chord 9", Why::ChordValue, "--chord takes a degree of the scale"},
        {"Blues C --chord 2", Why::ChordsNotSevenNotes, "--chord is for seven-note scales"},
        {"Jońska C --page-number 2", Why::NotOnWorksheetLine, "--page-number does not go on"},
        {"--chord-box Dm7 --frets 13..16", Why::NoVoicing, "inside frets 13..16"},
        {"--chord-box Q7", Why::ChordSymbolValue, "--chord-box takes a chord symbol"},
        {"--chord-box C --chord 2", Why::NotForChordBox, "--chord does not go with --chord-box"},
        {"Jońska C --chords 9", Why::ChordBoxesValue, "takes 7 for the seventh chords"},
        {"Jońska C --chords=3", Why::ChordBoxesValue, "takes 7 for the seventh chords"},
        {"Blues C --chords", Why::ChordsNotSevenNotes, "--chords is for seven-note scales"},
        {"--blank --chords", Why::NotOnWorksheetLine, "--chords does not go on"},
        {"Jońska C --shape E", Why::ShapeWithoutBox, "give it with --chord-box"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.line));
        const std::string file = "tonvera-worksheet 2\n# a comment\n" + std::string(c.line) + "\n";
        try {
            (void)readWorksheet(file);
            ADD_FAILURE() << "read";
        } catch (const WorksheetFileError& e) {
            EXPECT_EQ(e.line, 3);
            EXPECT_EQ(e.problem.why, c.why);
            EXPECT_NE(e.reason.find(c.says), std::string::npos) << e.reason;
        }
    }
    // Paper words in any case, landscape or not.
    EXPECT_TRUE(readWorksheet("tonvera-worksheet 2\npaper: Letter  LANDSCAPE\n").landscape);
    EXPECT_FALSE(readWorksheet("tonvera-worksheet 1\npaper: letter\n").landscape);
}

// "--chords" on a scale's line adds the chord boxes of its position after it, each captioned
// with its numeral and saved as a line of its own; a chord the position's frets hold no voicing
// of reaches a fret past them, and its line says so.
TEST(WorksheetFile, ChordsOnAScaleLineAddTheChordBoxesOfItsPosition) {
    const Worksheet read = readWorksheet("tonvera-worksheet 2\n"
                                         "Dorycka D --frets 5..8 --chord 17 --chords 7\n"
                                         "Eolska A --names polish --chords\n");
    ASSERT_EQ(read.items.size(), 16u);
    const struct {
        std::size_t item;
        std::string_view line;
    } expected[] = {
        {0, "Dorycka D --frets 5..8 --chord 17"},
        {1, "--chord-box Dm7 --frets 5..8 --caption i7"},
        {2, "--chord-box Em7 --frets 5..8 --caption ii7"},
        {3, "--chord-box Fmaj7 --frets 5..8 --caption IIImaj7"},
        {6, "--chord-box Bø7 --frets 5..8 --caption viø7"},
        {8, "Eolska A --names polish"},
        // A scale over the whole neck leaves each chord its lowest voicing.
        {9, "--chord-box Am --names polish --caption i"},
        {10, "--chord-box H° --names polish --caption ii°"},
    };
    for (const auto& e : expected) {
        const auto* d = diagramAt(read, static_cast<int>(e.item));
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(diagramWords(*d), e.line);
    }
    // Saved as the boxes one by one, which read back the same.
    EXPECT_EQ(readWorksheet(worksheetText(read)), read);
    // No E minor triad lies in frets 5..8 with its root lowest: it reaches the ninth fret.
    const Worksheet triads =
        readWorksheet("tonvera-worksheet 2\nDorycka D --frets 5..8 --chords\n");
    const auto* em = diagramAt(triads, 2);
    ASSERT_NE(em, nullptr);
    EXPECT_EQ(diagramWords(*em), "--chord-box Em --frets 5..9 --caption ii");
}

TEST(WorksheetFile, ATitleStaysOneLine) {
    Worksheet w;
    w.title = "Lekcja\nAla ma kota\r\n# nie komentarz";
    const std::string text = worksheetText(w);
    EXPECT_EQ(readWorksheet(text).title, "Lekcja Ala ma kota  # nie komentarz");
    EXPECT_EQ(readWorksheet(text).items.size(), 0u);
}

TEST(WorksheetFile, ATitleIsKeptAsTheFileGivesItBack) {
    // Whatever is typed or pasted, the title kept is the one the file reads back.
    const struct {
        std::string_view typed;
        std::string_view kept;
    } cases[] = {
        {"  Skale kościelne  ", "Skale kościelne"},
        {"Skale\tkościelne", "Skale kościelne"},
        {"\xEF\xBB\xBF Lekcja", "Lekcja"}, // a byte order mark pasted at the start
        {" \xEF\xBB\xBF\xEF\xBB\xBF\tLekcja", "Lekcja"},
        {"Lekcja\xEF\xBB\xBF", "Lekcja\xEF\xBB\xBF"}, // inside, it comes back as it is
        {std::string_view("a\0b\x01"
                          "c\x1b\x7f",
                          7),
         "a b c"},
        {"\t\r\n", ""},
        {"title: paper: letter", "title: paper: letter"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.typed));
        EXPECT_EQ(worksheetTitle(c.typed), c.kept);
        Worksheet w;
        w.title = worksheetTitle(c.typed);
        EXPECT_EQ(readWorksheet(worksheetText(w)), w);
    }
}

TEST(WorksheetFile, LineWordsSplitAsAShellDoes) {
    struct Case {
        std::string_view line;
        std::vector<std::string> words;
    };
    const Case cases[] = {
        {"Jońska A --frets 5..9", {"Jońska", "A", "--frets", "5..9"}},
        {"  \"Pentatoniczna moll\"\tA  ", {"Pentatoniczna moll", "A"}},
        {"Penta\"toniczna \"moll A", {"Pentatoniczna moll", "A"}},
        {R"("a \"b\" \\ c" \n)", {R"(a "b" \ c)", R"(\n)"}},
        {"\"\" A", {"", "A"}},
        {"", {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(lineWords(c.line), c.words) << c.line;
    }
    EXPECT_THROW((void)lineWords("\"Pentatoniczna moll A"), RequestError);
}

} // namespace
} // namespace tonvera
