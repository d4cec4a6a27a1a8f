/*
 * Turns chord symbols into a root and a stack of semitone distances, and back into text or spelled
 * tones. Parsing splits the text into a root and a suffix, trying the caller's naming before the
 * other one, and accepts a split only when both halves are understood. Suffixes are looked up in a
 * small alias table first, then matched against what chordSuffix produces, so reading follows
 * writing without a second full table.
 */
#include "chord_symbol.h"

#include <array>

namespace tonvera {

namespace {

/// What books write beside the suffixes chordSuffix gives.
struct SuffixAlias {
    std::string_view typed;
    // Semitones above the root; a seventh of 0 marks a triad.
    ChordStack stack;
};
inline constexpr std::array<SuffixAlias, 22> kSuffixAliases = {{
    {"maj", {4, 7, 0}},   {"M", {4, 7, 0}},        {"min", {3, 7, 0}},    {"-", {3, 7, 0}},
    {"dim", {3, 6, 0}},   {"o", {3, 6, 0}},        {"aug", {4, 8, 0}},    {"M7", {4, 7, 11}},
    {"Maj7", {4, 7, 11}}, {"Δ", {4, 7, 11}},       {"Δ7", {4, 7, 11}},    {"min7", {3, 7, 10}},
    {"-7", {3, 7, 10}},   {"mM7", {3, 7, 11}},     {"mMaj7", {3, 7, 11}}, {"mmaj7", {3, 7, 11}},
    {"m7b5", {3, 6, 10}}, {"m7(b5)", {3, 6, 10}},  {"ø", {3, 6, 10}},     {"dim7", {3, 6, 9}},
    {"o7", {3, 6, 9}},    {"augmaj7", {4, 8, 11}},
}};

// Every stack of thirds that seven notes in an octave can stack: each third at least a semitone
// above the tone below it, the seventh within the octave.
inline constexpr int kLeastThird = 1;
// Each limit leaves a semitone for the tone above: 9, 10, 11.
inline constexpr int kMostThird = 9;
inline constexpr int kMostFifth = 10;
inline constexpr int kMostSeventh = 11;

std::optional<ChordStack> stackOfSuffix(std::string_view suffix) {
    for (const SuffixAlias& alias : kSuffixAliases) {
        if (alias.typed == suffix) {
            return alias.stack;
        }
    }
    // Inverts chordSuffix by trying stacks in ascending order; the first match wins, and a triad
    // is tried before the sevenths built on it.
    for (int third = kLeastThird; third <= kMostThird; ++third) {
        for (int fifth = third + 1; fifth <= kMostFifth; ++fifth) {
            if (chordSuffix({third, fifth, 0}) == suffix) {
                return ChordStack{third, fifth, 0};
            }
            for (int seventh = fifth + 1; seventh <= kMostSeventh; ++seventh) {
                if (chordSuffix({third, fifth, seventh}) == suffix) {
                    return ChordStack{third, fifth, seventh};
                }
            }
        }
    }
    return std::nullopt;
}

// Needs non-empty text, which readAs ensures by stopping at a root length of 1.
bool startsWithB(std::string_view text) { return text.front() == 'B' || text.front() == 'b'; }

std::optional<ChordSymbol> readAs(std::string_view text, NoteNaming naming, bool otherNaming) {
    // The longest root first: "Ases" is A flat flat before "As" + "es".
    for (std::size_t rootLength = text.size(); rootLength > 0; --rootLength) {
        const std::string_view rootText = text.substr(0, rootLength);
        if (otherNaming && startsWithB(rootText)) {
            return std::nullopt;
        }
        const std::optional<SpelledNote> root = parseNoteName(rootText, naming);
        if (!root) {
            continue;
        }
        // A root whose remainder is no known suffix is not final: the loop goes on to a shorter
        // root. "Dm7b5" ends as D with "m7b5", giving {3, 6, 10}.
        if (const std::optional<ChordStack> stack = stackOfSuffix(text.substr(rootLength))) {
            return ChordSymbol{*root, *stack};
        }
    }
    return std::nullopt;
}

} // namespace

std::optional<ChordSymbol> parseChordSymbol(std::string_view text, NoteNaming naming) {
    if (text.empty()) {
        return std::nullopt;
    }
    if (auto chord = readAs(text, naming, false)) {
        return chord;
    }
    const NoteNaming other =
        naming == NoteNaming::Polish ? NoteNaming::English : NoteNaming::Polish;
    return readAs(text, other, true);
}

std::string chordSymbolName(ChordSymbol chord, NoteNaming naming) {
    return noteName(chord.root, naming) + chordSuffix(chord.stack);
}

std::optional<std::vector<SpelledNote>> chordTones(ChordSymbol chord) {
    std::vector<SpelledNote> tones = {chord.root};
    const std::array<int, 3> above = {chord.stack.third, chord.stack.fifth, chord.stack.seventh};
    // The tones above the root: for Dm7, {3, 7, 10}, the loop asks for 2, 4 and 6 letters up at 3,
    // 7 and 10 semitones.
    const int count = chord.stack.seventh == 0 ? 2 : 3;
    for (int i = 0; i < count; ++i) {
        const auto tone = spelledAbove(chord.root, 2 * (i + 1), above[static_cast<std::size_t>(i)]);
        if (!tone) {
            return std::nullopt;
        }
        tones.push_back(*tone);
    }
    return tones;
}

} // namespace tonvera
