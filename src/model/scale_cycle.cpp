/*
 * Turns the checked scale and key items into flags, notes and label texts, and pushes them to the
 * window. The scale lookup has to run before the key lookup, because the key's notes are
 * transposed from the pattern it stores. The click handlers change the check marks and then rerun
 * this same cycle.
 */
#include "scale_cycle.h"

#include "catalogue.h"
#include "note_text.h"
#include "step_text.h"
#include "transpose.h"

namespace tonvera {

void ScaleCycle::sklecenie() {
    skala();
    tonacja();
    dzwieki();
    interwaly();
    window_.Obraz(state_.KeyNotes);
    window_.setScaleLabel(state_.ScaleName);
    window_.setKeyLabel(state_.KeyName);
    window_.Kolor(state_.KeyName);
}

void ScaleCycle::skala() {
    for (int item = 1; item <= kScaleCount; ++item) {
        if (window_.scaleItemChecked(item)) {
            const ScaleEntry& entry = scaleItem(item);
            state_.ScalePattern = toFlags(entry.pattern);
            state_.ScaleName = entry.caption;
            return;
        }
    }
    // Nothing checked: the last scale stays, so a later key still shows it.
}

void ScaleCycle::tonacja() {
    for (NoteIndex key = 0; key < kNoteCount; ++key) {
        if (window_.keyItemChecked(key)) {
            state_.KeyName = forNote(kNoteNames, key);
            state_.KeyNotes = transpose(state_.ScalePattern, key);
            return;
        }
    }
    // Without a checked key no note is marked, while KeyName keeps its last value.
    state_.KeyNotes = {};
}

void ScaleCycle::dzwieki() { window_.setNotesLabel(noteListText(state_.KeyNotes)); }

void ScaleCycle::interwaly() { window_.setIntervalsLabel(stepText(state_.ScalePattern)); }

void ScaleCycle::Czy1Click() {
    // Checking the first item and then unchecking it empties the whole group.
    window_.setKeyItemChecked(0, true);
    window_.setKeyItemChecked(0, false);
    window_.setScaleItemChecked(1, true);
    window_.setScaleItemChecked(1, false);
    // With nothing checked the lookups would keep the old names and pattern, so they are emptied
    // before the cycle runs.
    state_.KeyName.clear();
    state_.ScaleName.clear();
    state_.ScalePattern = {};
    sklecenie();
}

void ScaleCycle::Wszystkiedwiki1Click() {
    Czy1Click();
    // Filled only after the clearing cycle, which empties KeyNotes when no key is checked.
    state_.KeyNotes.fill(1);
    window_.Obraz(state_.KeyNotes);
}

void ScaleCycle::noteButtonClick(NoteIndex note) {
    window_.setKeyItemChecked(note, true);
    sklecenie();
}

} // namespace tonvera
