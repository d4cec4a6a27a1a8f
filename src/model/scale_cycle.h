#pragma once
// The music state of the program and the recompute cycle that brings it, and the window's
// result display, up to date after every selection.

#include "notes.h"
#include "scale_window.h"

#include <array>
#include <string>

namespace tonvera {

struct ScaleState {
    StepFlags ScalePattern{}; ///< by semitone above the root, of the last scale found checked
    NoteFlags KeyNotes{};     ///< by NoteIndex: the notes marked on the fretboard
    std::string ScaleName;    ///< caption of the last scale found checked
    std::string KeyName;      ///< "A".."G#" or empty
};

class ScaleCycle {
public:
    explicit ScaleCycle(ScaleWindow& window) : window_(window) {}

    const ScaleState& state() const { return state_; }

    /// The recompute cycle; its eight steps always run, in this order.
    void sklecenie();

    void skala();     ///< scale lookup from the checked scale item
    void tonacja();   ///< key name and transposition from the checked key item
    void dzwieki();   ///< note names into the notes label
    void interwaly(); ///< step text into the intervals label

    void Czy1Click();            ///< "Czyść": clear the selection and the state
    void Wszystkiedwiki1Click(); ///< "Wszystkie dźwięki": mark every note

    /// A click on a note button: make its note the key and recompute.
    void noteButtonClick(NoteIndex note);

    // The twelve note-button handlers, each named after one button of its note.
    void SpeedButton77Click() { noteButtonClick(0); }  // A
    void SpeedButton5Click() { noteButtonClick(1); }   // A#
    void SpeedButton11Click() { noteButtonClick(2); }  // B
    void SpeedButton2Click() { noteButtonClick(3); }   // C
    void SpeedButton8Click() { noteButtonClick(4); }   // C#
    void SpeedButton76Click() { noteButtonClick(5); }  // D
    void SpeedButton4Click() { noteButtonClick(6); }   // D#
    void SpeedButton73Click() { noteButtonClick(7); }  // E
    void SpeedButton1Click() { noteButtonClick(8); }   // F
    void SpeedButton7Click() { noteButtonClick(9); }   // F#
    void SpeedButton75Click() { noteButtonClick(10); } // G
    void SpeedButton3Click() { noteButtonClick(11); }  // G#

private:
    ScaleWindow& window_;
    ScaleState state_;
};

using NoteButtonHandler = void (ScaleCycle::*)();

/// The handler bound to the buttons of each note, by NoteIndex.
inline constexpr std::array<NoteButtonHandler, kNoteCount> kNoteButtonHandlers = {
    &ScaleCycle::SpeedButton77Click, &ScaleCycle::SpeedButton5Click,
    &ScaleCycle::SpeedButton11Click, &ScaleCycle::SpeedButton2Click,
    &ScaleCycle::SpeedButton8Click,  &ScaleCycle::SpeedButton76Click,
    &ScaleCycle::SpeedButton4Click,  &ScaleCycle::SpeedButton73Click,
    &ScaleCycle::SpeedButton1Click,  &ScaleCycle::SpeedButton7Click,
    &ScaleCycle::SpeedButton75Click, &ScaleCycle::SpeedButton3Click,
};

} // namespace tonvera
