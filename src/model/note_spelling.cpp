/*
 * Converts between typed note names and a letter with an alteration, and finds spellings by pitch.
 * English names are parsed piece by piece, while Polish ones are matched against what polishName
 * would write, so the Polish reader and writer cannot drift apart. The letter tables share the
 * C-to-B order of kLetterPitches, and a letter index is valid in each of them.
 */
#include "note_spelling.h"

#include "common/ascii_case.h"

#include <array>

namespace tonvera {

namespace {

constexpr std::array<char, kLetterCount> kEnglishLetters = {'C', 'D', 'E', 'F', 'G', 'A', 'B'};
// German and Polish call B natural H; their B is the flat one.
constexpr std::array<char, kLetterCount> kPolishLetters = {'C', 'D', 'E', 'F', 'G', 'A', 'H'};
constexpr int kLetterB = 6;

// In UTF-8 these signs take several bytes, so the parser matches them as prefixes and removes
// their whole size.
constexpr std::string_view kFlatSign = "\u266D";  // ♭
constexpr std::string_view kSharpSign = "\u266F"; // ♯

std::optional<int> letterOf(char c) {
    const char lower = asciiLower(c);
    // H is tested first because the English table has no such letter; it gives the same index as
    // B.
    if (lower == 'h') {
        return kLetterB;
    }
    for (int l = 0; l < kLetterCount; ++l) {
        if (asciiLower(kEnglishLetters[static_cast<std::size_t>(l)]) == lower) {
            return l;
        }
    }
    return std::nullopt;
}

std::optional<SpelledNote> parseEnglish(std::string_view text) {
    if (text.empty()) {
        return std::nullopt;
    }
    const auto letter = letterOf(text.front());
    if (!letter) {
        return std::nullopt;
    }
    // The first character is the letter in every case, so "bb" is B flat and "bbb" B double flat.
    text.remove_prefix(1);
    int flats = 0;
    int sharps = 0;
    while (!text.empty()) {
        if (text.front() == 'b' || text.front() == 'B') {
            ++flats;
            text.remove_prefix(1);
        } else if (text.front() == '#') {
            ++sharps;
            text.remove_prefix(1);
        } else if (text.starts_with(kFlatSign)) {
            ++flats;
            text.remove_prefix(kFlatSign.size());
        } else if (text.starts_with(kSharpSign)) {
            ++sharps;
            text.remove_prefix(kSharpSign.size());
        } else {
            return std::nullopt;
        }
    }
    // Mixed signs are refused rather than cancelled: "C#b" is no name, and neither is a third flat
    // or sharp.
    if ((flats > 0 && sharps > 0) || flats > kMaxAlteration || sharps > kMaxAlteration) {
        return std::nullopt;
    }
    return SpelledNote{*letter, sharps - flats};
}

std::string polishName(SpelledNote note) {
    const char letter = kPolishLetters[static_cast<std::size_t>(note.letter)];
    // Only the single flat is irregular; the double flat takes the regular ending and becomes
    // "Heses".
    if (note.letter == kLetterB && note.alteration == -1) {
        return "B";
    }
    // Flat endings contract after a vowel: Es, As (not Ees, Aes), Eses, Ases.
    const bool vowel = letter == 'E' || letter == 'A';
    std::string name(1, letter);
    switch (note.alteration) {
    case -2:
        name += vowel ? "ses" : "eses";
        break;
    case -1:
        name += vowel ? "s" : "es";
        break;
    case 1:
        name += "is";
        break;
    case 2:
        name += "isis";
        break;
    default:
        break;
    }
    return name;
}

std::optional<SpelledNote> parsePolish(std::string_view text) {
    // polishName writes this note as "B", so the search below would never match "Hes".
    if (equalIgnoringAsciiCase(text, "Hes")) {
        return SpelledNote{kLetterB, -1};
    }
    // Tries all 35 spellings, 7 letters by 5 alterations, ignoring case; "Ees" fails because the
    // name written for that note is "Es".
    for (int letter = 0; letter < kLetterCount; ++letter) {
        for (int alteration = -kMaxAlteration; alteration <= kMaxAlteration; ++alteration) {
            const SpelledNote note{letter, alteration};
            if (equalIgnoringAsciiCase(text, polishName(note))) {
                return note;
            }
        }
    }
    return std::nullopt;
}

} // namespace

// The letter steps fix the letter and the semitones fix the pitch; the alteration makes up the
// difference. Three semitones and two letters above C: the letter is E with pitch 7, the wanted
// pitch is 6, the remainder 11 becomes -1, and the result is Eb.
std::optional<SpelledNote> spelledAbove(SpelledNote from, int letterSteps, int semitones) {
    const int letter = (from.letter + letterSteps) % kLetterCount;
    const int wanted = (pitchOf(from) + semitones) % kNoteCount;
    const int natural = kLetterPitches[static_cast<std::size_t>(letter)];
    // The smallest alteration that reaches the wanted pitch class, in -6..+5.
    int alteration = ((wanted - natural) % kNoteCount + kNoteCount) % kNoteCount;
    if (alteration > kNoteCount / 2) {
        alteration -= kNoteCount;
    }
    // A diminished seventh above Cb lands here: the letter B would need three flats.
    if (alteration < -kMaxAlteration || alteration > kMaxAlteration) {
        return std::nullopt;
    }
    return SpelledNote{letter, alteration};
}

SpelledNote sharpSpelling(NoteIndex note) {
    // Naturals first, or F would come out as E#.
    for (int alteration = 0; alteration <= 1; ++alteration) {
        for (int letter = 0; letter < kLetterCount; ++letter) {
            const SpelledNote candidate{letter, alteration};
            if (pitchOf(candidate) == note) {
                return candidate;
            }
        }
    }
    // Reached only for a note outside 0..11, since the naturals and their sharps cover all twelve
    // pitches.
    return {};
}

std::optional<SpelledNote> parseNoteName(std::string_view text, NoteNaming naming) {
    return naming == NoteNaming::Polish ? parsePolish(text) : parseEnglish(text);
}

std::string noteName(SpelledNote note, NoteNaming naming) {
    if (naming == NoteNaming::Polish) {
        return polishName(note);
    }
    std::string name(1, kEnglishLetters[static_cast<std::size_t>(note.letter)]);
    name.append(static_cast<std::size_t>(note.alteration < 0 ? -note.alteration : note.alteration),
                note.alteration < 0 ? 'b' : '#');
    return name;
}

} // namespace tonvera
