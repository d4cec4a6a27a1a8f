// The three scales whose captions the window's menu spells otherwise than books do: whatever
// tonvera-sheet prints for people (a diagram, a page, --list, --find, a MIDI file's title) names
// them as books spell them, the sheet stays the window's export byte for byte, and either
// spelling is read.

#include "cli_run.h"
#include "model/catalogue.h"
#include "pipeline/scale_lookup.h"

#include <gtest/gtest.h>

#include <iterator>
#include <sstream>
#include <string>
#include <vector>

namespace tonvera {
namespace {

using test::CliResult;
using test::run;

struct Respelt {
    std::string caption;       ///< as the window's menu and its sheet spell it
    std::string printed;       ///< as books spell it
    std::string captionCp1250; ///< the caption in the export's bytes
    std::string notesInC;      ///< the scale in C, for --find
};

const std::vector<Respelt> kRespelt = {
    {"Neolopitańska moll", "Neapolitańska moll", "Neolopita\xF1ska moll", "C C# D# F G G# A# B"},
    {"Neopolitańska dur", "Neapolitańska dur", "Neopolita\xF1ska dur", "C C# D# F G A B"},
    {"Mahomatańska", "Mahometańska", "Mahomata\xF1ska", "C D D# F G G# B"},
};

bool holds(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

/// How each scale may be typed: either spelling, folded, or with a decomposed "ń".
std::vector<std::string> typings(const Respelt& r) {
    std::string decomposed = r.printed;
    decomposed.replace(decomposed.find("ń"), std::string("ń").size(), "n\xCC\x81");
    return {r.printed, r.caption, foldForLookup(r.printed), foldForLookup(r.caption), decomposed};
}

TEST(PrintedNames, DiagramsAndPagesPrintTheBooksSpellingHoweverTyped) {
    for (const Respelt& r : kRespelt) {
        SCOPED_TRACE(r.printed);
        const CliResult printed = run({"--svg", r.printed, "C"});
        ASSERT_EQ(printed.status, 0) << printed.err;
        EXPECT_TRUE(holds(printed.out, "<title>" + r.printed + " C</title>"));
        EXPECT_TRUE(holds(printed.out, "<tspan font-weight=\"bold\">" + r.printed + "</tspan>"));
        EXPECT_FALSE(holds(printed.out, r.caption));
        for (const std::string& typed : typings(r)) {
            EXPECT_EQ(run({"--svg", typed, "C"}).out, printed.out) << typed;
        }
        const CliResult page = run({"--page", "a4", r.caption, "C", "Dorycka", "D"});
        ASSERT_EQ(page.status, 0) << page.err;
        EXPECT_TRUE(holds(page.out, ">" + r.printed + "<"));
        EXPECT_FALSE(holds(page.out, r.caption));
    }
}

TEST(PrintedNames, TheSheetKeepsTheWindowsCaptionHoweverTyped) {
    for (const Respelt& r : kRespelt) {
        SCOPED_TRACE(r.printed);
        for (const std::string& typed : typings(r)) {
            const CliResult sheet = run({typed, "C"});
            ASSERT_EQ(sheet.status, 0) << typed << ": " << sheet.err;
            EXPECT_TRUE(sheet.out.starts_with("skala:       " + r.caption + "\ntonacja:     C\n"))
                << typed;
            EXPECT_FALSE(holds(sheet.out, r.printed));
            const CliResult bytes = run({"--cp1250", typed, "C"});
            ASSERT_EQ(bytes.status, 0) << typed << ": " << bytes.err;
            EXPECT_TRUE(bytes.out.starts_with("skala:       " + r.captionCp1250 + "\r\n")) << typed;
        }
    }
}

TEST(PrintedNames, ListAndFindNameTheScalesAsBooksDoAndReadBack) {
    const CliResult list = run({"--list"});
    ASSERT_EQ(list.status, 0);
    std::istringstream lines(list.out);
    int position = 0;
    for (std::string name; std::getline(lines, name);) {
        ++position;
        // Every name read back is the scale at its place in the menu.
        const auto item = findScaleItem(name);
        ASSERT_TRUE(item) << name;
        EXPECT_EQ(scaleItem(*item).menuPosition, position) << name;
    }
    EXPECT_EQ(position, kScaleCount);
    for (const Respelt& r : kRespelt) {
        SCOPED_TRACE(r.printed);
        EXPECT_TRUE(holds(list.out, "\n" + r.printed + "\n"));
        EXPECT_FALSE(holds(list.out, r.caption));

        std::vector<std::string_view> find = {"--find"};
        std::istringstream notes(r.notesInC);
        std::vector<std::string> words{std::istream_iterator<std::string>(notes), {}};
        find.insert(find.end(), words.begin(), words.end());
        const CliResult found = run(find);
        ASSERT_EQ(found.status, 0) << found.err;
        EXPECT_TRUE(holds(found.out, r.printed + "\tC\texactly these notes\n")) << found.out;
        EXPECT_FALSE(holds(found.out, r.caption));
    }
}

TEST(PrintedNames, AMidiFileIsTitledAsBooksSpellTheScale) {
    for (const Respelt& r : kRespelt) {
        const CliResult midi = run({"--midi", r.caption, "C"});
        ASSERT_EQ(midi.status, 0) << midi.err;
        EXPECT_TRUE(holds(midi.out, r.printed + " C")) << r.printed;
        EXPECT_FALSE(holds(midi.out, r.caption)) << r.printed;
    }
}

TEST(PrintedNames, ANearMissOfEitherSpellingSuggestsTheBooksSpelling) {
    struct Case {
        std::string typed;
        std::vector<std::string> suggested;
    };
    const Case cases[] = {
        {"Neapolitanska mol", {"\"Neapolitańska moll\""}},
        {"Neolopitanska mol", {"\"Neapolitańska moll\""}},
        {"Neopolitanska du", {"\"Neapolitańska dur\""}},
        {"neapolitanska", {"\"Neapolitańska dur\"", "\"Neapolitańska moll\""}},
        {"Mahometanka", {"\"Mahometańska\""}},
        {"Mahomatanka", {"\"Mahometańska\""}},
    };
    for (const Case& c : cases) {
        const CliResult r = run({"--svg", c.typed, "C"});
        std::vector<std::string> mentions = {"did you mean"};
        mentions.insert(mentions.end(), c.suggested.begin(), c.suggested.end());
        test::expectRefusal(r, mentions);
        for (const Respelt& respelt : kRespelt) {
            EXPECT_FALSE(holds(r.err, respelt.caption)) << r.err;
        }
    }
}

} // namespace
} // namespace tonvera
