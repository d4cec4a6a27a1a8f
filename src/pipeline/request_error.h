#pragma once
// A request that cannot be carried out: a wrong word on a command line or on a line of a
// worksheet file. The message is the one line the user sees, without the program's name or
// the line's place, which the reader of the words adds.

#include <string>

namespace tonvera {

struct RequestError {
    std::string message;
};

/// A three-notes-per-string fingering that cannot be drawn. Besides the command line's message
/// it keeps the facts, so that a window can say why in its own language.
struct FingeringError : RequestError {
    enum class Why {
        NotSevenNotes, ///< the scale has `notes` notes
        OffTheNeck,    ///< it does not fit on frets 0 to 24 in the tuning
        OutsideFrets,  ///< it lies on `lowest`..`highest`, outside the frets asked for
    };
    Why why = Why::NotSevenNotes;
    int scaleItem = 0;
    int degree = 0;
    int notes = 0;
    int lowest = 0;
    int highest = 0;
    int firstAsked = 0;
    int lastAsked = 0;
};

} // namespace tonvera
