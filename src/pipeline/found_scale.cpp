/*
 * Names a found scale's root by spelling the scale from its sharp and its flat name and counting
 * accidentals, then lists the notes the match adds. addedNotes fixes their order, and
 * addedNotesWritten spells them from the key that writtenKey picks, so key and notes agree.
 */
#include "found_scale.h"

#include "model/catalogue.h"
#include "model/interval_spelling.h"

#include <cstdlib>

namespace tonvera {

namespace {

/// The accidentals of the key's name and of every note of the scale spelled from it, as the
/// diagram will spell them.
int accidentalsWritten(SpelledNote typedKey, const ScaleFormula& formula) {
    const SpelledNote key = spellingKey(typedKey, formula);
    int count = std::abs(typedKey.alteration);
    for (int semitones = 0; semitones < kNoteCount; ++semitones) {
        if (const auto& interval = formula[static_cast<std::size_t>(semitones)]) {
            // The absolute value lets flats and sharps weigh the same, and a double accidental
            // count twice.
            count += std::abs(noteAbove(key, *interval, semitones).alteration);
        }
    }
    return count;
}

} // namespace

SpelledNote writtenKey(const ScaleMatch& match) {
    const SpelledNote sharp = sharpSpelling(match.key);
    if (sharp.alteration == 0) {
        return sharp;
    }
    // The next letter, lowered, names the same pitch; the remainder wraps the last letter round to
    // the first.
    const SpelledNote flat{(sharp.letter + 1) % kLetterCount, -1};
    const ScaleFormula formula = scaleFormula(scaleItem(match.item).pattern);
    return accidentalsWritten(flat, formula) < accidentalsWritten(sharp, formula) ? flat : sharp;
}

std::vector<NoteIndex> addedNotes(const ScaleMatch& match) {
    std::vector<NoteIndex> notes;
    for (int step = 0; step < kNoteCount; ++step) {
        const NoteIndex note = (match.key + step) % kNoteCount;
        // The bits of `added` stand for notes, not for steps from the root.
        if ((match.added >> note) & 1u) {
            notes.push_back(note);
        }
    }
    return notes;
}

std::vector<SpelledNote> addedNotesWritten(const ScaleMatch& match) {
    const ScaleFormula formula = scaleFormula(scaleItem(match.item).pattern);
    const SpelledNote key = spellingKey(writtenKey(match), formula);
    std::vector<SpelledNote> notes;
    for (const NoteIndex note : addedNotes(match)) {
        // Adding kNoteCount keeps the remainder from going negative: note 2 over key 10 gives (2 -
        // 10 + 12) % 12 = 4.
        const int semitones = (note - match.key + kNoteCount) % kNoteCount;
        const auto& interval = formula[static_cast<std::size_t>(semitones)];
        notes.push_back(interval ? noteAbove(key, *interval, semitones) : sharpSpelling(note));
    }
    return notes;
}

} // namespace tonvera
