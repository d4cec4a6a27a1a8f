#include "text_lines.h"

#include "utf8.h"

#include <algorithm>
#include <array>
#include <utility>
#include <vector>

namespace tonvera {

namespace {

// Each letter's advance, in em, rounded up over its class of DejaVu Sans glyphs: "i" and "l"
// are 0.28 em, "m" 0.97, "W" 0.99; a letter not named here is taken as a full em.
struct LetterClass {
    std::string_view letters; ///< UTF-8, one after the other
    double em;
};
inline constexpr std::array<LetterClass, 7> kLetterClasses = {{
    {" ijl.,:;'|!I", 0.34},
    {"ftr()[]-\"/ł", 0.48},
    {"abcdeghknopqsuvxyz0123456789ąćęńóśźż*+=<>?_^~$", 0.64},
    {"ABCDEFGHJKLNOPQRSTUVXYZĄĆĘŁŃÓŚŹŻ&#", 0.8},
    {"mwMW%@", 1.0},
    {"{}\\`", 0.52},
    {"°", 0.42},
}};

constexpr double kUnknownLetter = 1.0;

/// The classes read once into a table by code point: a paragraph of a thousand words is
/// measured letter by letter again for every scale a page is tried at.
struct LetterWidths {
    std::array<double, 128> ascii{};
    std::vector<std::pair<char32_t, double>> others;

    LetterWidths() {
        ascii.fill(kUnknownLetter);
        for (const LetterClass& c : kLetterClasses) {
            for (std::size_t i = 0; i < c.letters.size();) {
                const Utf8Character letter = utf8CharacterAt(c.letters, i);
                if (letter.code < ascii.size()) {
                    ascii[letter.code] = c.em;
                } else {
                    others.emplace_back(letter.code, c.em);
                }
                i += letter.length;
            }
        }
    }

    [[nodiscard]] double of(char32_t code) const {
        if (code < ascii.size()) {
            return ascii[code];
        }
        for (const auto& [letter, em] : others) {
            if (letter == code) {
                return em;
            }
        }
        return kUnknownLetter;
    }
};

const LetterWidths& letterWidths() {
    static const LetterWidths widths;
    return widths;
}

/// The text's letters, each as its UTF-8 sequence.
std::vector<std::string_view> lettersOf(std::string_view text) {
    std::vector<std::string_view> letters;
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t length = utf8CharacterLength(text, i);
        letters.push_back(text.substr(i, length));
        i += length;
    }
    return letters;
}

std::vector<std::string_view> wordsOf(std::string_view text) {
    std::vector<std::string_view> words;
    std::size_t i = 0;
    while (true) {
        i = text.find_first_not_of(" \t", i);
        if (i == std::string_view::npos) {
            return words;
        }
        const std::size_t end = std::min(text.find_first_of(" \t", i), text.size());
        words.push_back(text.substr(i, end - i));
        i = end;
    }
}

} // namespace

double textWidthAtMost(std::string_view text, double fontSize) {
    const LetterWidths& widths = letterWidths();
    double em = 0;
    for (std::size_t i = 0; i < text.size();) {
        const Utf8Character letter = utf8CharacterAt(text, i);
        em += widths.of(letter.code);
        i += letter.length;
    }
    return em * fontSize;
}

std::vector<std::string> wrappedLines(std::string_view text, double fontSize, double width) {
    std::vector<std::string> lines;
    std::string line;
    double lineWidth = 0; // of `line`, kept as it grows: measuring it whole for each word would
                          // take a long paragraph's time squared
    const double space = textWidthAtMost(" ", fontSize);
    for (const std::string_view word : wordsOf(text)) {
        const double wordWidth = textWidthAtMost(word, fontSize);
        if (!line.empty() && lineWidth + space + wordWidth <= width) {
            line += ' ';
            line += word;
            lineWidth += space + wordWidth;
            continue;
        }
        if (!line.empty()) {
            lines.push_back(std::move(line));
            line.clear();
            lineWidth = 0;
        }
        if (wordWidth <= width) {
            line = std::string(word);
            lineWidth = wordWidth;
            continue;
        }
        // A word longer than the line: as many of its letters as fit, and on.
        for (const std::string_view letter : lettersOf(word)) {
            const double letterWidth = textWidthAtMost(letter, fontSize);
            if (!line.empty() && lineWidth + letterWidth > width) {
                lines.push_back(std::move(line));
                line.clear();
                lineWidth = 0;
            }
            line += letter;
            lineWidth += letterWidth;
        }
    }
    if (!line.empty()) {
        lines.push_back(std::move(line));
    }
    return lines;
}

} // namespace tonvera
