#pragma once
// Notes as a score writes them: a letter and an accidental, so that Bb and A# stay two names of
// one key. The window keeps its sharp names (notes.h); spelled names serve the command-line
// diagrams and anything that reads or writes names as musicians type them.

#include "notes.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tonvera {

enum class NoteNaming : std::uint8_t {
    English, ///< C D E F G A B, accidentals b and #; H is read as B natural
    Polish,  ///< C Cis D Dis Es E F Fis G Gis As A B H (B = B flat, H = B natural)
};

inline constexpr int kLetterCount = 7;
inline constexpr int kMaxAlteration = 2;

struct SpelledNote {
    int letter = 0;     ///< 0..6 = C D E F G A B
    int alteration = 0; ///< semitones, -2 (double flat) .. +2 (double sharp)

    friend constexpr bool operator==(const SpelledNote&, const SpelledNote&) = default;
};

/// The pitch class of each natural letter C..B, as NoteIndex (A = 0).
inline constexpr std::array<NoteIndex, kLetterCount> kLetterPitches = {3, 5, 7, 8, 10, 0, 2};

[[nodiscard]] constexpr NoteIndex pitchOf(SpelledNote note) {
    const int pitch = kLetterPitches[static_cast<std::size_t>(note.letter)] + note.alteration;
    return ((pitch % kNoteCount) + kNoteCount) % kNoteCount;
}

/// The note `letterSteps` letters and `semitones` semitones above `from` (both counted upwards,
/// any size), or nothing when that letter would need more than a double accidental.
[[nodiscard]] std::optional<SpelledNote> spelledAbove(SpelledNote from, int letterSteps,
                                                      int semitones);

/// The window's name of a pitch class as a spelled note (natural or sharp).
[[nodiscard]] SpelledNote sharpSpelling(NoteIndex note);

/// Reads one note name, ignoring case. English: a letter A-G (or H for B natural) followed by up
/// to two flats (b, ♭) or two sharps (#, ♯). Polish: the names of NoteNaming::Polish with -is,
/// -isis, -es, -eses (Ces, Fes, Eis, His, Cisis, Eses, Heses ...); Hes is read as B.
[[nodiscard]] std::optional<SpelledNote> parseNoteName(std::string_view text, NoteNaming naming);

/// The name of `note`: English with ASCII b / # ("Bb", "F##"), or Polish ("B", "Fisis").
[[nodiscard]] std::string noteName(SpelledNote note, NoteNaming naming);

} // namespace tonvera
