// The one table of options against what users read: --help, the manual page and the README.
#include "cli_run.h"
#include "pipeline/options.h"

#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

namespace tonvera {
namespace {

using test::fileText;

/// The manual page's source as a reader sees its words: no font changes, "\-" as "-".
std::string manPageWords() {
    std::string text = fileText(TONVERA_SOURCE_DIR "/data/tonvera-sheet.1");
    text = std::regex_replace(text, std::regex(R"(\\f[BIRP])"), "");
    text = std::regex_replace(text, std::regex(R"(\\-)"), "-");
    return text;
}

std::vector<std::string> split(std::string_view text, char separator) {
    std::vector<std::string> parts;
    for (std::size_t at = 0; at <= text.size();) {
        const std::size_t end = std::min(text.find(separator, at), text.size());
        parts.emplace_back(text.substr(at, end - at));
        at = end + 1;
    }
    return parts;
}

/// The words of `text` with every run of blanks and line breaks as one space.
std::string flattened(const std::string& text) {
    return std::regex_replace(text, std::regex(R"(\s+)"), " ");
}

TEST(Options, HelpGivesEveryOptionItsOwnLineAndExplanation) {
    const test::CliResult r = test::run({"--help"});
    ASSERT_EQ(r.status, 0);
    const std::string help = flattened(r.out);
    for (const OptionName& o : kOptions) {
        if (o.help.empty()) {
            // A second name is named in its first name's explanation.
            EXPECT_NE(r.out.find(std::string(o.name) + ")"), std::string::npos) << o.name;
            continue;
        }
        const std::string head = std::string(o.depth == 0 ? "\n  " : "\n    ") +
                                 std::string(o.name) +
                                 (o.takesValue() ? " " + std::string(o.value) : "");
        EXPECT_NE(r.out.find(head), std::string::npos) << o.name << " has no line of its own";
        EXPECT_NE(help.find(flattened(std::string(o.help))), std::string::npos)
            << o.name << "'s explanation is missing or cut";
    }
    for (const char* rest : {"SCALE", "KEY", "\n  --  ", "Exit status", "once"}) {
        EXPECT_NE(r.out.find(rest), std::string::npos) << rest;
    }
    for (const std::string& line : split(r.out, '\n')) {
        EXPECT_LE(line.size(), 92u) << line; // 90 characters, some of them two bytes
    }
}

TEST(Options, ManualPageAndReadmeNameEveryOptionAndItsWords) {
    const std::string man = manPageWords();
    const std::string readme = fileText(TONVERA_SOURCE_DIR "/README.md");
    ASSERT_FALSE(man.empty());
    ASSERT_FALSE(readme.empty());
    for (const OptionName& o : kOptions) {
        if (o.help.empty()) {
            continue;
        }
        EXPECT_NE(man.find(o.name), std::string::npos) << o.name << " is not in the manual";
        EXPECT_NE(readme.find(o.name), std::string::npos) << o.name << " is not in the README";
        if (o.choices.empty()) {
            continue;
        }
        for (const std::string& word : split(o.choices, '|')) {
            EXPECT_NE(man.find(word), std::string::npos) << o.name << ' ' << word << ", manual";
            EXPECT_NE(readme.find(std::string(o.name) + " " + word), std::string::npos)
                << o.name << ' ' << word << ", README";
        }
    }
}

} // namespace
} // namespace tonvera
