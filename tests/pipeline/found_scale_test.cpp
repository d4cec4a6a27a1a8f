// A found scale's key is named as theory books name that key: the name whose scale needs the
// fewer accidentals, so the window never offers "A# major" when every book writes Bb major.

#include "pipeline/found_scale.h"

#include "model/catalogue.h"

#include <gtest/gtest.h>

#include <string_view>

namespace tonvera {
namespace {

struct KeyCase {
    std::string_view scale;
    std::string_view found; ///< the root as the search names it (sharps)
    std::string_view written;
};

constexpr KeyCase kKeyCases[] = {
    {"Jońska", "A#", "Bb"},             // 2 flats, not 10 sharps with C## and F##
    {"Jońska", "C#", "Db"},             // 5 flats, not 7 sharps
    {"Jońska", "G#", "Ab"},             // 4 flats, not 8 sharps
    {"Jońska", "F#", "F#"},             // six either way: the search's own name
    {"Jońska", "C", "C"},               // a natural root is never respelled
    {"Eolska", "G#", "G#"},             // 5 sharps, not 7 flats
    {"Eolska", "A#", "Bb"},             // 5 flats, not 7 sharps
    {"Eolska", "C#", "C#"},             // 4 sharps, not Db minor with Bbb
    {"Dorycka", "C#", "C#"},            // C# D# E F# G# A# B
    {"Miksolidyjska", "D#", "Eb"},      // Eb F G Ab Bb C Db
    {"Dur", "G#", "Ab"},                // the triad Ab C Eb, not G# B# D#
    {"Pentatoniczna moll", "D#", "D#"}, // D# F# G# A# C#, as many as Eb Gb Ab Bb Db
};

TEST(FoundScale, KeyIsWrittenAsBooksWriteIt) {
    for (const KeyCase& c : kKeyCases) {
        SCOPED_TRACE(std::string(c.scale) + " " + std::string(c.found));
        const auto item = scaleItemByCaption(c.scale);
        ASSERT_TRUE(item);
        const ScaleMatch match{*item, pitchOf(*parseNoteName(c.found, NoteNaming::English)), 0};
        EXPECT_EQ(noteName(writtenKey(match), NoteNaming::English), c.written);
    }
}

TEST(FoundScale, AddedNotesRiseFromTheRoot) {
    // G major holding B D: the player adds G A C E F#, named from G upwards.
    const ScaleMatch match{*scaleItemByCaption("Jońska"),
                           pitchOf(*parseNoteName("G", NoteNaming::English)), 0};
    ScaleMatch holding = match;
    for (std::string_view name : {"G", "A", "C", "E", "F#"}) {
        holding.added |=
            static_cast<PitchClassSet>(1u << pitchOf(*parseNoteName(name, NoteNaming::English)));
    }
    std::string named;
    for (const NoteIndex note : addedNotes(holding)) {
        named += noteName(sharpSpelling(note), NoteNaming::English) + ' ';
    }
    EXPECT_EQ(named, "G A C E F# ");
}

TEST(FoundScale, AddedNotesAreSpelledAsTheScaleSpellsThem) {
    // D F A C (Dm7) in Bb major: the player adds Bb, Eb and G, as the key's signature has them.
    const ScaleMatch match{*scaleItemByCaption("Jońska"),
                           pitchOf(*parseNoteName("Bb", NoteNaming::English)),
                           static_cast<PitchClassSet>(1u << 1 | 1u << 6 | 1u << 10)};
    std::string named;
    for (const SpelledNote note : addedNotesWritten(match)) {
        named += noteName(note, NoteNaming::Polish) + ' ';
    }
    EXPECT_EQ(named, "B Es G ");
}

} // namespace
} // namespace tonvera
