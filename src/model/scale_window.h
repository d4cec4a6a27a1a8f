#pragma once
// What the recompute cycle needs from the window. The Qt main window implements it; so does the
// headless window that the command-line tool and the tests use.

#include "notes.h"

#include <string_view>

namespace tonvera {

class ScaleWindow {
public:
    virtual ~ScaleWindow() = default;

    // The selection is the check mark of one scale item (s1..s62) and one key item (t1..t12,
    // addressed by NoteIndex). Setting an item checked unchecks the rest of its group.
    virtual bool scaleItemChecked(int item) const = 0;
    virtual void setScaleItemChecked(int item, bool checked) = 0;
    virtual bool keyItemChecked(NoteIndex key) const = 0;
    virtual void setKeyItemChecked(NoteIndex key, bool checked) = 0;

    // The four result labels; each call replaces the whole text.
    virtual void setScaleLabel(std::string_view text) = 0;     // Label1
    virtual void setKeyLabel(std::string_view text) = 0;       // Label2
    virtual void setNotesLabel(std::string_view text) = 0;     // Label4
    virtual void setIntervalsLabel(std::string_view text) = 0; // Label6

    /// Shows exactly the note buttons whose note is marked in `keyNotes`.
    virtual void Obraz(const NoteFlags& keyNotes) = 0;
    /// Paints the buttons of the note named `keyName` red, all others black.
    virtual void Kolor(std::string_view keyName) = 0;
};

} // namespace tonvera
