#include "model/catalogue.h"
#include "model/interval_spelling.h"
#include "support/scale_patterns.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace tonvera {
namespace {

using test::patternNamed;
using test::semitonesIn;

struct FormulaCase {
    const char* scale;
    const char* formula;
};

// Each formula read from the scale's semitones as theory books name it: seven-note scales one
// letter per degree against the major scale; the others as the pentatonic, blues, whole-tone
// and diminished scales are taught (#2 beside 3, b5 beside 4 in a minor-third scale, #5 where
// there is no fifth).
constexpr FormulaCase kFormulas[] = {
    {"Dur", "1 3 5"},
    {"Moll", "1 b3 5"},
    {"Jońska", "1 2 3 4 5 6 7"},
    {"Dorycka", "1 2 b3 4 5 6 b7"},
    {"Frygijska", "1 b2 b3 4 5 b6 b7"},
    {"Lidyjska", "1 2 3 #4 5 6 7"},
    {"Miksolidyjska", "1 2 3 4 5 6 b7"},
    {"Eolska", "1 2 b3 4 5 b6 b7"},
    {"Lokrycka", "1 b2 b3 4 b5 b6 b7"},
    {"Lidyjska zwiększona", "1 2 3 #4 #5 6 7"},
    {"Lidyjska zmniejszona", "1 2 b3 #4 5 b6 b7"},
    {"Lidyjska moll", "1 2 3 #4 5 b6 b7"},
    {"Lokrycka dur", "1 2 3 4 b5 b6 b7"},
    {"Lokrycka super", "1 b2 b3 b4 b5 b6 b7"},
    {"Pentatoniczna dur", "1 2 3 5 6"},
    {"Pentatoniczna moll", "1 b3 4 5 b7"},
    {"Pentatoniczna bluesowa", "1 b3 4 b5 5 b7"},
    {"Pentatoniczna neutralna", "1 2 4 5 b7"},
    {"Heksatoniczna", "1 b2 3 4 #5 6"},
    {"Heptatoniczna", "1 b2 3 4 b5 b6 b7"},
    {"Oktatoniczna", "1 b2 3 4 #4 5 6 7"},
    {"Nonatoniczna", "1 2 b3 3 #4 5 b6 6 7"},
    {"Chromatyczna", "1 b2 2 b3 3 4 #4 5 b6 6 b7 7"},
    {"Whole Tone", "1 2 3 #4 #5 b7"},
    {"Whole Tone Leading", "1 2 3 #4 #5 6 b7"},
    {"Whole Tone Diminished", "1 b2 b3 b4 b5 b6 b7"},
    {"Whole Tone Half Diminished", "1 b2 #2 3 #4 5 6 b7"},
    {"Whole Tone Augmented", "1 2 b3 4 b5 #5 6 7"},
    {"Auxiliary Augmented", "1 2 3 #4 #5 b7"},
    {"Auxiliary Diminished", "1 2 b3 4 b5 #5 6 7"},
    {"Auxiliary Diminished Blues", "1 b2 #2 3 #4 5 6 b7"},
    {"Harmonic", "1 2 b3 4 5 b6 7"},
    {"Double Harmonic", "1 b2 3 4 5 b6 7"},
    {"Blues", "1 b3 4 b5 5 b7"},
    {"Enigmatic", "1 b2 3 #4 #5 #6 7"},
    {"Iwato", "1 b2 4 b5 b7"},
    {"Ichikosucho", "1 2 3 4 #4 5 6 7"},
    {"Kumoi", "1 2 b3 5 6"},
    {"Overtone", "1 2 3 #4 5 6 b7"},
    {"Pelog", "1 b2 b3 #4 b7 7"},
    {"Prometheus", "1 2 3 #4 6 b7"},
    {"Purvi Theta", "1 b2 3 #4 5 b6 7"},
    {"Todi Theta", "1 b2 b3 #4 5 b6 7"},
    {"Arabska", "1 2 3 4 b5 b6 b7"},
    {"Bizantyjska", "1 b2 3 4 5 b6 7"},
    {"Chińska", "1 3 #4 5 7"},
    {"Cygańska", "1 b2 3 4 5 b6 b7"},
    {"Egipska", "1 2 4 5 b7"},
    {"Etiopska 1", "1 2 b3 4 5 b6 b7"},
    {"Etiopska 2", "1 2 3 4 5 6 7"},
    {"Hawaiska", "1 2 b3 4 5 6 7"},
    {"Hinduska", "1 2 3 4 5 b6 b7"},
    {"Japońska", "1 b2 4 5 b6"},
    {"Mahomatańska", "1 2 b3 4 5 b6 7"},
    {"Mongolska", "1 2 3 5 6"},
    {"Neopolitańska dur", "1 b2 b3 4 5 6 7"},
    {"Neolopitańska moll", "1 b2 b3 4 5 b6 b7 7"},
    {"Orientalna", "1 b2 3 4 b5 6 b7"},
    {"Węgierska", "1 #2 3 #4 5 6 b7"},
    {"Perska", "1 b2 3 4 b5 b6 7"},
    {"Rzymska", "1 2 b3 #4 5 6 b7"},
    {"Żydowska", "1 b2 3 4 5 b6 b7"},
};

TEST(IntervalSpelling, EveryScaleHasItsTheoryBookFormula) {
    std::set<std::string> covered;
    for (const FormulaCase& c : kFormulas) {
        EXPECT_EQ(formulaText(scaleFormula(patternNamed(c.scale))), c.formula) << c.scale;
        covered.insert(c.scale);
    }
    for (const ScaleEntry& e : kScalesInMenuOrder) {
        EXPECT_TRUE(covered.contains(std::string(e.caption))) << e.caption << " has no formula";
    }
}

// Independent of the table above: read each name back into semitones by the major scale.
int semitonesOfName(const std::string& name) {
    constexpr int kMajor[] = {0, 2, 4, 5, 7, 9, 11};
    int alteration = 0;
    std::size_t i = 0;
    for (; i < name.size() && (name[i] == 'b' || name[i] == '#'); ++i) {
        alteration += name[i] == 'b' ? -1 : 1;
    }
    const int degree = std::stoi(name.substr(i));
    return kMajor[degree - 1] + alteration;
}

TEST(IntervalSpelling, EveryNameSoundsItsSemitonesAndSevenNoteScalesUseEachDegreeOnce) {
    for (const ScaleEntry& e : kScalesInMenuOrder) {
        std::istringstream names(formulaText(scaleFormula(e.pattern)));
        std::vector<int> semitones;
        std::vector<char> degrees;
        for (std::string name; names >> name;) {
            semitones.push_back(semitonesOfName(name));
            degrees.push_back(name.back());
            EXPECT_LE(name.size(), 3u) << e.caption << ": " << name;
        }
        const std::vector<int> members = semitonesIn(e.pattern);
        EXPECT_EQ(semitones, members) << e.caption;
        if (members.size() == 7) {
            EXPECT_EQ(degrees, (std::vector<char>{'1', '2', '3', '4', '5', '6', '7'})) << e.caption;
        }
    }
}

TEST(IntervalSpelling, NamesDoubleAccidentalsBeforeTheDegree) {
    EXPECT_EQ(intervalName({7, -2}), "bb7");
    EXPECT_EQ(intervalName({4, 2}), "##4");
    EXPECT_EQ(intervalName({1, 0}), "1");
    // A seven-note scale whose sixth note lies a semitone below the major sixth and whose
    // seventh lies a whole tone below the major seventh: 1 b2 b3 4 b5 b6 bb7 (diminished 7th).
    EXPECT_EQ(formulaText(scaleFormula(semitones({0, 1, 3, 5, 6, 8, 9}))), "1 b2 b3 4 b5 b6 bb7");
}

struct KeyCase {
    const char* scale;
    SpelledNote root;
    const char* notes;
};

std::string spelledNotes(const char* scale, SpelledNote root, NoteNaming naming) {
    const ScaleFormula formula = scaleFormula(patternNamed(scale));
    std::string text;
    for (int s = 0; s < kNoteCount; ++s) {
        if (const auto& interval = formula[static_cast<std::size_t>(s)]) {
            text += (text.empty() ? "" : " ") + noteName(noteAbove(root, *interval, s), naming);
        }
    }
    return text;
}

constexpr int C = 0, D = 1, E = 2, F = 3, G = 4, A = 5, B = 6;

TEST(IntervalSpelling, NotesAreSpelledFromTheKeyByDegree) {
    // Key signatures and the scales' notes as a staff writes them.
    const KeyCase cases[] = {
        {"Eolska", {D, 0}, "D E F G A Bb C"},
        {"Lidyjska", {F, 1}, "F# G# A# B# C# D# E#"},
        {"Jońska", {B, -1}, "Bb C D Eb F G A"},
        {"Dorycka", {E, -1}, "Eb F Gb Ab Bb C Db"},
        {"Jońska", {C, 1}, "C# D# E# F# G# A# B#"},
        {"Jońska", {C, -1}, "Cb Db Eb Fb Gb Ab Bb"},
        {"Lokrycka super", {C, -1}, "Cb Dbb Ebb Fbb Gbb Abb Bbb"},
        {"Lidyjska zwiększona", {E, 0}, "E F# G# A# B# C# D#"},
        {"Węgierska", {A, 0}, "A B# C# D# E F# G"},
        {"Harmonic", {G, 1}, "G# A# B C# D# E F##"},
        {"Whole Tone", {C, 0}, "C D E F# G# Bb"},
        {"Blues", {A, 0}, "A C D Eb E G"},
        {"Pentatoniczna moll", {E, 0}, "E G A B D"},
        {"Whole Tone Half Diminished", {C, 0}, "C Db D# E F# G A Bb"},
        {"Chromatyczna", {F, 0}, "F Gb G Ab A Bb B C Db D Eb E"},
        {"Dur", {E, -1}, "Eb G Bb"},
        {"Moll", {A, 1}, "A# C# E#"},
    };
    for (const KeyCase& c : cases) {
        EXPECT_EQ(spelledNotes(c.scale, c.root, NoteNaming::English), c.notes)
            << c.scale << " in " << noteName(c.root, NoteNaming::English);
    }
}

TEST(IntervalSpelling, NotesInPolish) {
    const KeyCase cases[] = {
        {"Eolska", {D, 0}, "D E F G A B C"},
        {"Lidyjska", {F, 1}, "Fis Gis Ais His Cis Dis Eis"},
        {"Dorycka", {E, -1}, "Es F Ges As B C Des"},
        {"Jońska", {B, 0}, "H Cis Dis E Fis Gis Ais"},
        {"Lokrycka super", {A, -1}, "As Heses Ces Deses Eses Fes Ges"},
    };
    for (const KeyCase& c : cases) {
        EXPECT_EQ(spelledNotes(c.scale, c.root, NoteNaming::Polish), c.notes) << c.scale;
    }
}

TEST(IntervalSpelling, BeyondDoubleAccidentalsTheNoteKeepsOneAccidental) {
    // A diminished seventh above Cb is B triple flat; the same key is Ab (or G# from a sharp).
    EXPECT_EQ(noteAbove({C, -1}, {7, -2}, 9), (SpelledNote{A, -1}));
    // A doubly augmented second above B# (which sounds C) is C triple sharp, the key E.
    EXPECT_EQ(noteAbove({B, 1}, {2, 2}, 4), (SpelledNote{E, 0}));
    // A diminished third above Gb: B triple flat, the key G# named Ab after the flat root.
    EXPECT_EQ(noteAbove({G, -1}, {3, -2}, 2), (SpelledNote{A, -1}));
    EXPECT_EQ(noteAbove({F, 0}, {5, 0}, 7), (SpelledNote{C, 0}));
}

} // namespace
} // namespace tonvera
