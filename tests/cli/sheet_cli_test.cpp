#include "cli/scale_lookup.h"
#include "cli/sheet_cli.h"
#include "model/catalogue.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <sstream>
#include <vector>

namespace tonvera {
namespace {

struct CliResult {
    int status;
    std::string out;
    std::string err;
};

CliResult run(std::vector<std::string_view> args) {
    std::ostringstream out, err;
    const int status = runSheetCli(args, out, err);
    return {status, out.str(), err.str()};
}

TEST(SheetCli, PrintsTheSheetInUtf8AndInTheExportBytes) {
    const CliResult utf8 = run({"Dorycka", "C"});
    ASSERT_EQ(utf8.status, 0) << utf8.err;
    EXPECT_EQ(utf8.err, "");
    EXPECT_EQ(utf8.out.substr(0, utf8.out.find("\n\n")), "skala:       Dorycka\n"
                                                         "tonacja:     C\n"
                                                         "interwały:   2 1 2 2 2 1 2 \n"
                                                         "dźwięki:     A  A# C  D  D# F  G  ");
    EXPECT_NE(utf8.out.find("\nG  X||-----|---X-|---X-|-----|---X-|-----|---X-|---X-|-----|---X-|"
                            "-----|---X-|--\n"),
              std::string::npos);
    EXPECT_EQ(utf8.out.find('\r'), std::string::npos);

    const CliResult bytes = run({"--cp1250", "jonska", "c"});
    ASSERT_EQ(bytes.status, 0) << bytes.err;
    EXPECT_EQ(bytes.out.size(), 677u);
    EXPECT_EQ(bytes.out.substr(0, 21), "skala:       Jo\xF1ska\r\n");
}

TEST(SheetCli, AcceptsCaptionsWithoutPolishLettersInAnyCase) {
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
    // Folding never makes two captions one.
    std::set<std::string> folded;
    for (const ScaleEntry& e : kScalesByItem) {
        EXPECT_TRUE(folded.insert(foldForLookup(e.caption)).second) << e.caption;
    }
    for (std::string_view key : {"A", "a", "a#", "G#", "g#", "C"}) {
        EXPECT_TRUE(findKey(key)) << key;
    }
}

TEST(SheetCli, ListsTheCaptionsInMenuOrder) {
    const CliResult r = run({"--list"});
    ASSERT_EQ(r.status, 0);
    std::istringstream lines(r.out);
    std::vector<std::string> captions;
    for (std::string line; std::getline(lines, line);) {
        captions.push_back(line);
    }
    ASSERT_EQ(captions.size(), 62u);
    EXPECT_EQ(captions.front(), "Dur");
    EXPECT_EQ(captions[23], "Whole Tone");
    EXPECT_EQ(captions.back(), "Żydowska");
}

TEST(SheetCli, HelpExplainsEveryOption) {
    const CliResult r = run({"--help"});
    EXPECT_EQ(r.status, 0);
    for (const char* word : {"SCALE", "KEY", "--cp1250", "--list", "A#", "Exit status", "--svg",
                             "--left-handed", "--labels", "intervals", "--frets", "--tuning"}) {
        EXPECT_NE(r.out.find(word), std::string::npos) << word;
    }
}

TEST(SheetCli, WrongCommandLinesExitWithOneLineNamingTheWord) {
    struct Case {
        std::vector<std::string_view> args;
        std::vector<std::string> mentions;
    };
    const Case cases[] = {
        {{}, {"missing the scale and the key"}},
        {{"Dorycka"}, {"missing the key", "\"Dorycka\""}},
        {{"Dorycka", "C", "extra"}, {"\"extra\""}},
        {{"Pentatoniczna", "moll", "C"}, {"\"C\"", "quote"}},
        {{"Doryka", "C"}, {"unknown scale \"Doryka\"", "did you mean \"Dorycka\"?"}},
        {{"pentatoniczna", "C"}, {"\"Pentatoniczna dur\"", "\"Pentatoniczna moll\""}},
        {{"Qwertyuiop", "C"}, {"unknown scale \"Qwertyuiop\"", "--list"}},
        {{"Dorycka", "H"}, {"unknown key \"H\"", "A#"}},
        {{"Dorycka", "Cb"}, {"unknown key \"Cb\""}},
        {{"Dorycka", ""}, {"unknown key \"\""}},
        {{"--frobnicate", "Dur", "C"}, {"unknown option \"--frobnicate\""}},
        {{"--list", "Dur"}, {"\"Dur\""}},
    };
    for (const Case& c : cases) {
        const CliResult r = run(c.args);
        SCOPED_TRACE(r.err);
        EXPECT_EQ(r.status, kExitUsage);
        EXPECT_EQ(r.out, "") << "nothing on standard output";
        EXPECT_TRUE(r.err.starts_with("tonvera-sheet: "));
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << "one line";
        for (const std::string& m : c.mentions) {
            EXPECT_NE(r.err.find(m), std::string::npos) << m;
        }
    }
}

} // namespace
} // namespace tonvera
