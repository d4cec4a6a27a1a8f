#pragma once
// Words as tonvera-sheet reads them, on its command line or on a line of a worksheet file:
// sorted into options of the option table and the words that are not options, each as typed,
// and the readers of the options' values.

#include "options.h"
#include "request_error.h"

#include <algorithm>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tonvera {

/// The options of --svg that shape the drawing, each diagram of a page its own.
[[nodiscard]] constexpr bool shapesDiagram(OptionId id) {
    return id == OptionId::LeftHanded || id == OptionId::Vertical || id == OptionId::Labels ||
           id == OptionId::Frets || id == OptionId::Tuning || id == OptionId::Names ||
           id == OptionId::ThreePerString || id == OptionId::TwoPerString ||
           id == OptionId::Positions || id == OptionId::Caption || id == OptionId::Chord ||
           id == OptionId::Shape;
}

/// One option as typed; a value option at the very end has no value.
struct TypedOption {
    const OptionName* option;
    std::optional<std::string_view> value;

    [[nodiscard]] std::string_view name() const { return option->name; }
    [[nodiscard]] bool is(OptionId id) const { return option->id == id; }
    [[nodiscard]] bool standsAlone() const { return is(OptionId::Help) || is(OptionId::Version); }
    [[nodiscard]] bool shapesDiagram() const { return tonvera::shapesDiagram(option->id); }
    /// Options that make an SVG document of their own, without --svg.
    [[nodiscard]] bool drawsOnItsOwn() const {
        return is(OptionId::Page) || is(OptionId::Title) || is(OptionId::Blank) ||
               is(OptionId::Worksheet) || is(OptionId::ChordBox);
    }
    [[nodiscard]] bool findsOrPlays() const {
        return is(OptionId::Find) || is(OptionId::Chords) || is(OptionId::Midi) ||
               is(OptionId::Wav) || is(OptionId::Tempo) || is(OptionId::SoundFont);
    }
};

/// The words sorted into options and the words that are not options, each as typed; the
/// views point into the words given to `splitWords`.
struct CommandLine {
    std::vector<TypedOption> options;
    std::vector<std::string_view> words;

    /// The first option typed that `matches`, or null.
    [[nodiscard]] const TypedOption* first(auto matches) const {
        const auto hit = std::find_if(options.begin(), options.end(), matches);
        return hit == options.end() ? nullptr : &*hit;
    }
    /// The option typed under this name, or null (each may be given once).
    [[nodiscard]] const TypedOption* find(OptionId id) const {
        return first([id](const TypedOption& o) { return o.is(id); });
    }
    [[nodiscard]] bool has(OptionId id) const { return find(id) != nullptr; }
};

/// Sorts `args`; "--" ends the options. Throws RequestError for an unknown option, a value given
/// to an option that takes none, and an option given twice (a second value would silently
/// replace the first).
[[nodiscard]] CommandLine splitWords(std::span<const std::string_view> args);

/// ", got VALUE" quoted for a message, or nothing when there was no value.
[[nodiscard]] std::string gotValue(std::optional<std::string_view> value);

/// The value as a whole number from `lowest` to `highest`, or nothing.
[[nodiscard]] std::optional<int> numberIn(std::optional<std::string_view> value, int lowest,
                                          int highest);

/// A whole number of decimal digits alone, or nothing.
[[nodiscard]] std::optional<int> wholeNumber(std::string_view text);

/// Which of the words the option's row lists its value is, counted from 0, whatever its case,
/// or nothing.
[[nodiscard]] std::optional<std::size_t> choiceOf(const TypedOption& typed);

} // namespace tonvera
