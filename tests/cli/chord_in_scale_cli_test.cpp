// A chord of the scale drawn inside its diagram (--chord): its tones marked by their place in
// the chord for scripts, set apart for the eye in ways that survive grey-scale print, and named
// in the header; the rest of the scale still drawn.

#include "cli_run.h"
#include "support/svg_reader.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <tuple>
#include <vector>

namespace tonvera {
namespace {

using test::CliResult;
using test::run;

/// data-note of each mark by its data-chord ("" for a mark outside the chord).
std::map<std::string, std::set<std::string>> notesByPlace(const std::string& svg) {
    std::map<std::string, std::set<std::string>> places;
    for (const test::SvgTag& mark : test::tagsOfClass(svg, "g", "note")) {
        const auto place = mark.attributes.find("data-chord");
        places[place == mark.attributes.end() ? "" : place->second].insert(
            mark.attributes.at("data-note"));
    }
    return places;
}

TEST(ChordInScale, TheChordsTonesAreMarkedByTheirPlaceAndNamedInTheHeader) {
    const struct {
        std::vector<std::string_view> args;
        std::map<std::string, std::set<std::string>> places;
        std::string header;
    } cases[] = {
        {{"--svg", "--chord", "27", "Jońska", "C"},
         {{"1", {"D"}}, {"3", {"F"}}, {"5", {"A"}}, {"7", {"C"}}, {"", {"B", "E", "G"}}},
         "Dm7 (ii7)"},
        {{"--svg", "--chord", "5", "Jońska", "G"},
         {{"1", {"D"}}, {"3", {"F#"}}, {"5", {"A"}}, {"", {"B", "C", "E", "G"}}},
         "D (V)"},
        {{"--svg", "--vertical", "--names", "polish", "--chord", "77", "Jońska", "C"},
         {{"1", {"B"}}, {"3", {"D"}}, {"5", {"F"}}, {"7", {"A"}}, {"", {"C", "E", "G"}}},
         "Hø7 (viiø7)"},
        {{"--svg", "--three-per-string", "1", "--chord", "1", "Eolska", "A"},
         {{"1", {"A"}}, {"3", {"C"}}, {"5", {"E"}}, {"", {"B", "D", "F", "G"}}},
         "Am (i)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.header);
        const CliResult r = run(c.args);
        ASSERT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(notesByPlace(r.out), c.places);
        const std::vector<test::SvgTag> named = test::tagsOfClass(r.out, "tspan", "chord");
        ASSERT_EQ(named.size(), 1u);
        EXPECT_EQ(named[0].body, c.header);
        EXPECT_NE(r.out.find("akord: "), std::string::npos);
        // With a chord shown, the key's own red mark gives way to the chord's root.
        EXPECT_TRUE(test::tagsOfClass(r.out, "g", "root").empty());
    }
}

// Root, other tones and the rest of the scale each differ from the others in fill or in
// outline, not in colour alone: a grey-scale copy and a colour-blind reader tell them apart.
TEST(ChordInScale, ItsThreeKindsOfMarkDifferInFillOrOutline) {
    const CliResult r = run({"--svg", "--chord", "27", "Jońska", "C"});
    ASSERT_EQ(r.status, 0) << r.err;
    struct Look {
        std::string fill;
        std::string stroke;
        std::string width;
        bool operator<(const Look& o) const {
            return std::tie(fill, stroke, width) < std::tie(o.fill, o.stroke, o.width);
        }
    };
    const auto luminance = [](const std::string& hex) {
        const auto channel = [&hex](int at) { return std::stoi(hex.substr(at, 2), nullptr, 16); };
        return (299 * channel(1) + 587 * channel(3) + 114 * channel(5)) / 1000;
    };
    std::map<std::string, std::set<Look>> looks;
    for (const char* kind : {"chord-root", "chord-tone", "beside-chord"}) {
        for (const test::SvgTag& mark : test::tagsOfClass(r.out, "g", kind)) {
            const std::string& body = mark.body;
            const auto attribute = [&body](const std::string& name) {
                const std::size_t at = body.find(name + "=\"");
                return at == std::string::npos ? std::string()
                                               : body.substr(at + name.size() + 2,
                                                             body.find('"', at + name.size() + 2) -
                                                                 at - name.size() - 2);
            };
            looks[kind].insert({attribute("fill"), attribute("stroke"), attribute("stroke-width")});
        }
        ASSERT_EQ(looks[kind].size(), 1u) << kind << " marks all look alike";
    }
    const Look root = *looks["chord-root"].begin();
    const Look tone = *looks["chord-tone"].begin();
    const Look rest = *looks["beside-chord"].begin();
    // The root is dark where the others are white; a tone's ring is heavier than the rest's,
    // whose outline is lighter too.
    EXPECT_LT(luminance(root.fill), 64);
    EXPECT_GT(luminance(tone.fill), 192);
    EXPECT_GT(luminance(rest.fill), 192);
    EXPECT_FALSE(tone.width.empty());
    EXPECT_GT(std::stod(tone.width), 1.5) << "heavier than a mark's usual outline";
    EXPECT_GT(luminance(rest.stroke), luminance(tone.stroke) + 64);
}

TEST(ChordInScale, WhatCannotBeShownIsRefused) {
    const struct {
        std::vector<std::string_view> args;
        std::string mention;
    } cases[] = {
        {{"--svg", "--chord", "8", "Jońska", "C"}, "--chord takes a degree of the scale, 1 to 7"},
        {{"--svg", "--chord", "0", "Jońska", "C"}, "got \"0\""},
        {{"--svg", "--chord", "2 7", "Jońska", "C"}, "got \"2 7\""},
        {{"--svg", "--chord", "28", "Jońska", "C"}, "got \"28\""},
        {{"--svg", "--chord", "2", "Pentatoniczna moll", "A"},
         "--chord is for seven-note scales, whose degrees each stack a triad; \"Pentatoniczna "
         "moll\" has 5 notes"},
        {{"--blank", "--chord", "2"}, "--chord is for marks"},
        {{"--chord", "2", "Jońska", "C"}, "--chord shapes the neck diagram and needs --svg"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mention);
        test::expectRefusal(run(c.args), {c.mention});
    }
}

} // namespace
} // namespace tonvera
