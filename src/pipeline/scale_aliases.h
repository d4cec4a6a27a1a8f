#pragma once
// Names teachers and books use for scales the catalogue holds under another caption. Each
// leads to the caption whose notes are the named scale's; "Dur" and "Moll" keep meaning the
// triads, so "major" and "minor" are aliases of the modes, never of those captions.

#include <array>
#include <string_view>

namespace tonvera {

struct ScaleAlias {
    std::string_view alias; ///< lower case, as foldForLookup leaves a typed name
    std::string_view caption;
};

// clang-format off
inline constexpr std::array<ScaleAlias, 36> kScaleAliases = {{
    {"major", "Jońska"},
    {"major scale", "Jońska"},
    {"ionian", "Jońska"},
    {"dorian", "Dorycka"},
    {"phrygian", "Frygijska"},
    {"lydian", "Lidyjska"},
    {"mixolydian", "Miksolidyjska"},
    {"minor", "Eolska"},
    {"natural minor", "Eolska"},
    {"aeolian", "Eolska"},
    {"locrian", "Lokrycka"},
    {"harmonic minor", "Harmonic"},
    {"melodic minor", "Hawaiska"},
    {"jazz minor", "Hawaiska"},
    {"major pentatonic", "Pentatoniczna dur"},
    {"minor pentatonic", "Pentatoniczna moll"},
    {"altered", "Lokrycka super"},
    {"super locrian", "Lokrycka super"},
    {"lydian dominant", "Overtone"},
    {"phrygian dominant", "Żydowska"},
    {"major triad", "Dur"},
    {"minor triad", "Moll"},
    {"durowa", "Jońska"},
    {"gama durowa", "Jońska"},
    {"molowa", "Eolska"},
    {"gama molowa", "Eolska"},
    {"moll naturalna", "Eolska"},
    {"molowa naturalna", "Eolska"},
    {"harmoniczna moll", "Harmonic"},
    {"molowa harmoniczna", "Harmonic"},
    {"melodyczna moll", "Hawaiska"},
    {"molowa melodyczna", "Hawaiska"},
    {"pentatonika durowa", "Pentatoniczna dur"},
    {"pentatonika molowa", "Pentatoniczna moll"},
    {"trojdzwiek durowy", "Dur"},
    {"trojdzwiek molowy", "Moll"},
}};
// clang-format on

} // namespace tonvera
