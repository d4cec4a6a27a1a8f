#pragma once
// A window without widgets: the selection as two radio groups, the labels as strings and the
// fretboard as which note groups are shown and which is red. The command-line tool runs the
// same cycle through it.

#include "headless/radio_group.h"
#include "model/scale_window.h"
#include "model/sheet_labels.h"

#include <optional>
#include <string>

namespace tonvera {

class HeadlessWindow : public ScaleWindow {
public:
    RadioGroup scaleItems; ///< by item number s1..s62
    RadioGroup keyItems;   ///< by NoteIndex

    std::string label1, label2, label4, label6; // scale, key, notes, intervals
    NoteFlags shownNotes{};                     ///< note groups whose buttons are visible
    std::optional<NoteIndex> redNote;           ///< note group painted red, if any

    bool scaleItemChecked(int item) const override { return scaleItems.isChecked(item); }
    void setScaleItemChecked(int item, bool c) override { scaleItems.setChecked(item, c); }
    bool keyItemChecked(NoteIndex key) const override { return keyItems.isChecked(key); }
    void setKeyItemChecked(NoteIndex key, bool c) override { keyItems.setChecked(key, c); }

    void setScaleLabel(std::string_view t) override { label1 = t; }
    void setKeyLabel(std::string_view t) override { label2 = t; }
    void setNotesLabel(std::string_view t) override { label4 = t; }
    void setIntervalsLabel(std::string_view t) override { label6 = t; }

    /// The label texts as the sheet and the diagram take them.
    SheetLabels sheetLabels() const {
        return {.scale = label1, .key = label2, .intervals = label6, .notes = label4};
    }

    void Obraz(const NoteFlags& keyNotes) override;
    void Kolor(std::string_view keyName) override { redNote = noteByName(keyName); }
};

inline void HeadlessWindow::Obraz(const NoteFlags& keyNotes) {
    for (std::size_t n = 0; n < keyNotes.size(); ++n) {
        shownNotes[n] = keyNotes[n] == 1 ? 1 : 0;
    }
}

} // namespace tonvera
