#include "text_lines.h"

#include "utf8.h"

#include <algorithm>
#include <array>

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

double letterEm(std::string_view letter) {
    for (const LetterClass& c : kLetterClasses) {
        for (std::size_t i = 0; i < c.letters.size();) {
            const std::size_t length = utf8CharacterLength(c.letters, i);
            if (c.letters.substr(i, length) == letter) {
                return c.em;
            }
            i += length;
        }
    }
    return kUnknownLetter;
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
    double em = 0;
    for (const std::string_view letter : lettersOf(text)) {
        em += letterEm(letter);
    }
    return em * fontSize;
}

std::vector<std::string> wrappedLines(std::string_view text, double fontSize, double width) {
    std::vector<std::string> lines;
    std::string line;
    const auto fits = [&](std::string_view candidate) {
        return textWidthAtMost(candidate, fontSize) <= width;
    };
    for (const std::string_view word : wordsOf(text)) {
        std::string candidate = line.empty() ? std::string(word) : line + ' ' + std::string(word);
        if (fits(candidate)) {
            line = std::move(candidate);
            continue;
        }
        if (!line.empty()) {
            lines.push_back(std::move(line));
            line.clear();
        }
        if (fits(word)) {
            line = std::string(word);
            continue;
        }
        // A word longer than the line: as many of its letters as fit, and on.
        for (const std::string_view letter : lettersOf(word)) {
            if (!line.empty() && !fits(line + std::string(letter))) {
                lines.push_back(std::move(line));
                line.clear();
            }
            line += letter;
        }
    }
    if (!line.empty()) {
        lines.push_back(std::move(line));
    }
    return lines;
}

} // namespace tonvera
