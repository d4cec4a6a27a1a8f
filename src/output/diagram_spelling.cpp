/*
 * Turns a set of pitch classes and a typed root into the texts of a neck diagram. The notes become
 * a bit pattern of steps above the root, the pattern gives a formula, and the formula settles
 * which spelling of the root the names are measured from.
 */
#include "diagram_spelling.h"

namespace tonvera {

DiagramSpelling spellDiagram(const NoteFlags& keyNotes, SpelledNote typedRoot, NoteNaming naming) {
    const NoteIndex rootPitch = pitchOf(typedRoot);
    // Bit s stands for the note s steps above the root: a root with 4 and 7 gives 1 + 16 + 128 =
    // 145.
    ScaleSteps pattern = 1;
    for (int s = 0; s < kNoteCount; ++s) {
        if (forNote(keyNotes, (rootPitch + s) % kNoteCount) == 1) {
            pattern = static_cast<ScaleSteps>(pattern | (1u << s));
        }
    }
    const ScaleFormula formula = scaleFormula(pattern);
    const SpelledNote root = spellingKey(typedRoot, formula);

    DiagramSpelling spelling;
    spelling.rootName = noteName(root, naming);
    spelling.keyText = spelling.rootName;
    if (root != typedRoot) {
        // The reader typed the other name and must see why it is not the one shown.
        spelling.respelled = true;
        spelling.keyText += " (zamiast " + noteName(typedRoot, naming) + ")";
    }
    spelling.formula = formulaText(formula);
    for (int s = 0; s < kNoteCount; ++s) {
        const auto& interval = formula[static_cast<std::size_t>(s)];
        if (!interval) {
            continue;
        }
        const NoteIndex pitch = (rootPitch + s) % kNoteCount;
        std::string name = noteName(noteAbove(root, *interval, s), naming);
        if (!spelling.notes.empty()) {
            spelling.notes += ' ';
        }
        spelling.notes += name;
        // This moves the name away, so the note row must copy it first.
        forNote(spelling.noteNames, pitch) = std::move(name);
        forNote(spelling.intervalNames, pitch) = intervalName(*interval);
    }
    return spelling;
}

} // namespace tonvera
