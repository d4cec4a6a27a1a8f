// Finding a scale, a key or a tuning by the name a user types: without Polish letters, in any
// case, by the names teachers use, in decomposed Unicode.
#include "cli_run.h"
#include "model/catalogue.h"
#include "pipeline/scale_lookup.h"
#include "pipeline/unicode_compose.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace tonvera {
namespace {

using test::CliResult;
using test::run;

TEST(ScaleLookup, AcceptsCaptionsWithoutPolishLettersInAnyCase) {
    const std::vector<std::pair<std::string_view, std::string_view>> typed = {
        {"Jońska", "Jońska"},         {"jonska", "Jońska"},
        {"ZYDOWSKA", "Żydowska"},     {"Zydowska", "Żydowska"},
        {"whole tone", "Whole Tone"}, {"LIDYJSKA ZWIEKSZONA", "Lidyjska zwiększona"},
    };
    for (const auto& [input, caption] : typed) {
        const auto item = findScaleItem(input);
        ASSERT_TRUE(item) << input;
        EXPECT_EQ(scaleItem(*item).caption, caption);
    }
    // Folding never makes two scales' names one, whichever of a scale's spellings is typed.
    std::map<std::string, int> folded;
    for (const ScaleEntry& e : kScalesByItem) {
        for (std::string_view name : {e.caption, e.printedName}) {
            const auto [at, added] = folded.emplace(foldForLookup(name), e.item);
            EXPECT_TRUE(added || at->second == e.item) << name;
        }
    }
    for (std::string_view key : {"A", "a", "a#", "G#", "g#", "C"}) {
        EXPECT_TRUE(findKey(key, NoteNaming::English)) << key;
    }
}

struct AliasCase {
    const char* typed;
    std::vector<int> semitones; ///< the scale as books define it
};

TEST(ScaleLookup, NamesTeachersUseReachTheScaleWithTheSameNotes) {
    const std::vector<int> major = {0, 2, 4, 5, 7, 9, 11};
    const std::vector<int> naturalMinor = {0, 2, 3, 5, 7, 8, 10};
    const std::vector<int> harmonicMinor = {0, 2, 3, 5, 7, 8, 11};
    const std::vector<int> melodicMinor = {0, 2, 3, 5, 7, 9, 11};
    const AliasCase cases[] = {
        {"major", major},
        {"Ionian", major},
        {"durowa", major},
        {"MAJOR", major},
        {"minor", naturalMinor},
        {"natural minor", naturalMinor},
        {"aeolian", naturalMinor},
        {"molowa", naturalMinor},
        {"harmonic minor", harmonicMinor},
        {"harmoniczna moll", harmonicMinor},
        {"melodic minor", melodicMinor},
        {"Melodyczna Moll", melodicMinor},
        {"major pentatonic", {0, 2, 4, 7, 9}},
        {"minor pentatonic", {0, 3, 5, 7, 10}},
        {"dorian", {0, 2, 3, 5, 7, 9, 10}},
        {"lydian", {0, 2, 4, 6, 7, 9, 11}},
        {"mixolydian", {0, 2, 4, 5, 7, 9, 10}},
        {"locrian", {0, 1, 3, 5, 6, 8, 10}},
        {"altered", {0, 1, 3, 4, 6, 8, 10}},
        {"lydian dominant", {0, 2, 4, 6, 7, 9, 10}},
        {"trójdźwięk durowy", {0, 4, 7}},
        // The catalogue's own captions keep their meaning: Dur and Moll are the triads.
        {"Dur", {0, 4, 7}},
        {"moll", {0, 3, 7}},
    };
    for (const AliasCase& c : cases) {
        const auto item = findScaleItem(c.typed);
        ASSERT_TRUE(item) << c.typed;
        std::vector<int> members;
        for (int s = 0; s < 12; ++s) {
            if ((scaleItem(*item).pattern >> s) & 1u) {
                members.push_back(s);
            }
        }
        EXPECT_EQ(members, c.semitones) << c.typed;
    }
    // An alias draws the same diagram as its caption, and --list names the catalogue's scales
    // only.
    EXPECT_EQ(run({"--svg", "melodic minor", "C"}).out, run({"--svg", "Hawaiska", "C"}).out);
    const std::string list = run({"--list"}).out;
    EXPECT_EQ(std::count(list.begin(), list.end(), '\n'), 62);
    EXPECT_EQ(list.find("minor"), std::string::npos);
}

TEST(ScaleLookup, DecomposedPolishLettersAreComposedBeforeComparing) {
    // Each letter typed as base + combining mark (U+0328 ogonek, U+0301 acute, U+0307 dot),
    // against its precomposed UTF-8 bytes from the Unicode tables.
    const std::pair<const char*, const char*> letters[] = {
        {"a\xCC\xA8", "\xC4\x85"}, {"A\xCC\xA8", "\xC4\x84"}, {"e\xCC\xA8", "\xC4\x99"},
        {"E\xCC\xA8", "\xC4\x98"}, {"c\xCC\x81", "\xC4\x87"}, {"C\xCC\x81", "\xC4\x86"},
        {"n\xCC\x81", "\xC5\x84"}, {"N\xCC\x81", "\xC5\x83"}, {"o\xCC\x81", "\xC3\xB3"},
        {"O\xCC\x81", "\xC3\x93"}, {"s\xCC\x81", "\xC5\x9B"}, {"S\xCC\x81", "\xC5\x9A"},
        {"z\xCC\x81", "\xC5\xBA"}, {"Z\xCC\x81", "\xC5\xB9"}, {"z\xCC\x87", "\xC5\xBC"},
        {"Z\xCC\x87", "\xC5\xBB"},
    };
    for (const auto& [decomposed, composed] : letters) {
        EXPECT_EQ(composePolishLetters(std::string("x") + decomposed + "y"),
                  std::string("x") + composed + "y");
    }
    // Other marks and letters pass unchanged; a lone combining mark too.
    for (const char* kept : {"e\xCC\x81",
                             "\xCC\x81"
                             "a",
                             "\xC5\x82", "plain", ""}) {
        EXPECT_EQ(composePolishLetters(kept), kept);
    }
    const std::pair<const char*, const char*> typed[] = {
        {"Jon\xCC\x81ska", "Jońska"},
        {"Z\xCC\x87ydowska", "Żydowska"},
        {"Lidyjska zwie\xCC\xA8kszona", "Lidyjska zwiększona"},
        {"trójdz\xCC\x81wie\xCC\xA8k durowy", "Dur"},
    };
    for (const auto& [input, caption] : typed) {
        const auto item = findScaleItem(input);
        ASSERT_TRUE(item) << input;
        EXPECT_EQ(scaleItem(*item).caption, caption);
    }
    const CliResult r = run({"--svg", "Jon\xCC\x81ska", "C"});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, run({"--svg", "Jońska", "C"}).out);
}

} // namespace
} // namespace tonvera
