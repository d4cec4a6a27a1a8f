#pragma once
// Finding a scale or a key from what a user types: on a command line, in a worksheet file or in
// the worksheet program's search field.

#include "model/note_spelling.h"
#include "model/notes.h"
#include "model/tuning.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tonvera {

/// Lower case, Polish letters without their marks ("Żydowska" → "zydowska"), so a caption can
/// be typed on any keyboard.
std::string foldForLookup(std::string_view utf8);

/// The item number (s1..s62) of the scale whose caption or printed name matches, exactly or
/// folded, or else whose alias (scale_aliases.h) matches folded. Typed text is first put in
/// normal form C.
std::optional<int> findScaleItem(std::string_view typed);

/// Up to three printed names of scales whose caption or printed name looks like what was typed,
/// closest first.
std::vector<std::string_view> closestScaleNames(std::string_view typed);

/// A key as parseNoteName reads it in `naming`, with at most one flat or sharp ("Bb", "E#",
/// "Fis", "H"); a double accidental names no key of the menu's kind.
std::optional<SpelledNote> findKey(std::string_view typed, NoteNaming naming);

/// A tuning and its strings' names as typed.
struct TypedTuning {
    Tuning tuning;
    std::array<std::optional<SpelledNote>, kMaxTuningStrings> names{};

    friend bool operator==(const TypedTuning&, const TypedTuning&) = default;
};

/// What is wrong with a typed tuning; each program words it in its own language.
struct TuningProblem {
    enum class Why { StringWithoutNote, UnknownNote, StringCount } why = Why::StringWithoutNote;
    std::string note; ///< UnknownNote: the name as typed
    int strings = 0;  ///< StringCount: how many strings were typed
};

/// Open strings typed lowest first, comma-separated ("D,A,D,G,B,E"), kMinTuningStrings to
/// kMaxTuningStrings of them, each as findKey takes it. On a mistake, `why` tells what is wrong.
std::optional<TypedTuning> findTuning(std::string_view typed, NoteNaming naming,
                                      TuningProblem& why);

/// The strings of `tuning` as findTuning reads them back in `naming`: "D,A,D,G,B,E"; a string
/// whose name was not typed is named with a sharp.
[[nodiscard]] std::string tuningAsTyped(const TypedTuning& tuning, NoteNaming naming);

/// The problem as the command line says it: "unknown note "X"", "3 strings".
[[nodiscard]] std::string tuningProblemText(const TuningProblem& problem);

} // namespace tonvera
