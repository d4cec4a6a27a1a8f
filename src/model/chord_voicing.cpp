#include "chord_voicing.h"

#include "fingers.h"

#include <algorithm>
#include <tuple>
#include <vector>

namespace tonvera {

namespace {

/// Where each shape's root lies, the strings counted from 0 at the lowest, and the frets the
/// shape spans around it: the open chord's frets moved up with the root.
struct ShapePlace {
    int rootString;
    int below; ///< frets the shape reaches below its root
    int above; ///< and above it
};
inline constexpr std::array<ShapePlace, 5> kShapePlaces = {{
    {1, 3, 0}, // C: x32010, the root under the third finger on the fifth string
    {1, 0, 3}, // A: x02220
    {0, 3, 0}, // G: 320003
    {0, 0, 3}, // E: 022100
    {2, 0, 3}, // D: xx0232
}};

/// Above the lowest open string: eight strings a twelfth apart at most, and the highest fret.
inline constexpr std::size_t kMostPitchAbove =
    static_cast<std::size_t>((kMaxTuningStrings - 1) * kNoteCount + 2 * kNoteCount + 1);

inline constexpr int kPerfectFifth = 7;

struct Fretted {
    int string;
    int fret;
};

/// Better voicings first: the highest fretted note lowest, then the fullest, the one with every
/// tone, the one with the fewest fingers; the frets themselves settle the rest, so one voicing
/// is always the answer.
struct Rank {
    int highest;
    int silent;
    int missing;
    int fingers;
    std::array<int, kMaxTuningStrings> frets;

    friend bool operator<(const Rank& a, const Rank& b) {
        return std::tie(a.highest, a.silent, a.missing, a.fingers, a.frets) <
               std::tie(b.highest, b.silent, b.missing, b.fingers, b.frets);
    }
};

int fingersUsed(const ChordVoicing& v) {
    return *std::max_element(v.fingers.begin(), v.fingers.end());
}

class Search {
public:
    Search(const ChordSound& sound, const Tuning& tuning, VoicingArea area)
        : sound_(sound), tuning_(tuning), area_(area), above_(openAboveLowest(tuning)) {}

    std::optional<ChordVoicing> run() {
        const int first = std::max(1, area_.lowestFret);
        for (int low = first; low <= std::max(first, area_.highestFret - kChordSpanFrets + 1);
             ++low) {
            // A window above the best highest note holds nothing better.
            if (best_ && low > bestRank_.highest) {
                break;
            }
            windowLow_ = low;
            windowHigh_ = std::min(low + kChordSpanFrets - 1, area_.highestFret);
            for (int lowest = 0; lowest < tuning_.count; ++lowest) {
                if (area_.rootString && *area_.rootString != lowest) {
                    continue;
                }
                for (int highest = lowest; highest < tuning_.count; ++highest) {
                    frets_.fill(kMutedString);
                    lowest_ = lowest;
                    highest_ = highest;
                    choose(lowest);
                }
            }
        }
        return best_;
    }

private:
    bool isTone(int string, int fret) const {
        const NoteIndex note =
            (tuning_.lowToHigh[static_cast<std::size_t>(string)] + fret) % kNoteCount;
        return forNote(sound_.tones, note) && (string != lowest_ || note == sound_.root);
    }

    void choose(int string) {
        if (string > highest_) {
            consider();
            return;
        }
        auto& fret = frets_[static_cast<std::size_t>(string)];
        if (area_.lowestFret == 0 && isTone(string, 0)) {
            fret = 0;
            choose(string + 1);
        }
        for (int f = windowLow_; f <= windowHigh_; ++f) {
            if (isTone(string, f)) {
                fret = f;
                choose(string + 1);
            }
        }
        fret = kMutedString;
    }

    void consider() {
        std::array<bool, kNoteCount> sounding{};
        std::array<bool, kMostPitchAbove> pitches{};
        int lowestPitch = 0;
        NoteIndex lowestNote = 0;
        int highest = 0;
        bool open = false;
        for (int s = lowest_; s <= highest_; ++s) {
            const int fret = frets_[static_cast<std::size_t>(s)];
            const NoteIndex note =
                (tuning_.lowToHigh[static_cast<std::size_t>(s)] + fret) % kNoteCount;
            forNote(sounding, note) = true;
            const int pitch = above_[static_cast<std::size_t>(s)] + fret;
            // Two strings on one pitch add nothing a chord book would print.
            if (pitches.at(static_cast<std::size_t>(pitch))) {
                return;
            }
            pitches.at(static_cast<std::size_t>(pitch)) = true;
            if (s == lowest_ || pitch < lowestPitch) {
                lowestPitch = pitch;
                lowestNote = note;
            }
            highest = std::max(highest, fret);
            open = open || fret == 0;
        }
        int missing = 0;
        for (NoteIndex n = 0; n < kNoteCount; ++n) {
            if (forNote(sound_.needed, n) && !forNote(sounding, n)) {
                return;
            }
            missing += forNote(sound_.tones, n) && !forNote(sounding, n) ? 1 : 0;
        }
        // An open string with fretted notes past the nut's box would leave the box's top
        // without the nut that the open string rings from.
        if (lowestNote != sound_.root || (open && highest > kNutBoxLastFret)) {
            return;
        }
        const auto voicing =
            fingered(std::span<const int>(frets_.data(), static_cast<std::size_t>(tuning_.count)));
        if (!voicing) {
            return;
        }
        const Rank rank{highest, tuning_.count - (highest_ - lowest_ + 1), missing,
                        fingersUsed(*voicing), frets_};
        if (!best_ || rank < bestRank_) {
            best_ = voicing;
            bestRank_ = rank;
        }
    }

    const ChordSound& sound_;
    const Tuning& tuning_;
    VoicingArea area_;
    std::array<int, kMaxTuningStrings> above_;
    std::array<int, kMaxTuningStrings> frets_{};
    int windowLow_ = 1, windowHigh_ = 1, lowest_ = 0, highest_ = 0;
    std::optional<ChordVoicing> best_;
    Rank bestRank_{};
};

} // namespace

std::optional<ChordVoicing> fingered(std::span<const int> frets) {
    ChordVoicing v;
    v.strings = static_cast<int>(frets.size());
    std::copy(frets.begin(), frets.end(), v.frets.begin());
    std::vector<Fretted> pressed;
    for (int s = 0; s < v.strings; ++s) {
        if (frets[static_cast<std::size_t>(s)] > 0) {
            pressed.push_back({s, frets[static_cast<std::size_t>(s)]});
        }
    }
    if (pressed.empty()) {
        return v;
    }
    std::sort(pressed.begin(), pressed.end(), [](const Fretted& a, const Fretted& b) {
        return std::tie(a.fret, a.string) < std::tie(b.fret, b.string);
    });
    const int lowFret = pressed.front().fret;
    if (pressed.back().fret - lowFret >= kChordSpanFrets) {
        return std::nullopt;
    }
    int firstFinger = 1;
    std::vector<Fretted> own = pressed;
    if (static_cast<int>(pressed.size()) > kFingers) {
        // The first finger across the lowest fret, from its lowest string to its highest, every
        // string between pressed at or above it: a string it lies on cannot ring open or stay
        // silent.
        int lowString = v.strings;
        int highString = -1;
        for (const Fretted& p : pressed) {
            if (p.fret == lowFret) {
                lowString = std::min(lowString, p.string);
                highString = std::max(highString, p.string);
            }
        }
        if (lowString == highString) {
            return std::nullopt;
        }
        for (int s = lowString; s <= highString; ++s) {
            if (frets[static_cast<std::size_t>(s)] < lowFret) {
                return std::nullopt;
            }
        }
        v.barre = Barre{lowFret, lowString, highString};
        own.clear();
        for (const Fretted& p : pressed) {
            if (p.fret == lowFret) {
                v.fingers[static_cast<std::size_t>(p.string)] = 1;
            } else {
                own.push_back(p);
            }
        }
        firstFinger = 2;
    }
    if (static_cast<int>(own.size()) > kFingers - firstFinger + 1) {
        return std::nullopt;
    }
    // One finger a fret where the four reach, else the next finger each. The fret the first
    // finger keeps is the lowest pressed, or at the nut the first fret, when every note has a
    // fret of its own there (C, Cmaj7: 3 2 1, 3 2).
    const bool ownFrets = std::adjacent_find(own.begin(), own.end(), [](auto& a, auto& b) {
                              return a.fret == b.fret;
                          }) == own.end();
    const int position = !v.barre && ownFrets && pressed.back().fret <= kFingers ? 1 : lowFret;
    std::vector<int> chosen;
    int previous = firstFinger - 1;
    for (const Fretted& p : own) {
        previous = std::max(previous + 1, p.fret - position + 1);
        chosen.push_back(previous);
    }
    const bool oneAFret = chosen.empty() || chosen.back() <= kFingers;
    for (std::size_t i = 0; i < own.size(); ++i) {
        v.fingers[static_cast<std::size_t>(own[i].string)] =
            oneAFret ? chosen[i] : firstFinger + static_cast<int>(i);
    }
    return v;
}

ChordSound chordSound(ChordSymbol chord) {
    ChordSound sound;
    sound.root = pitchOf(chord.root);
    const std::array<int, 4> above = {0, chord.stack.third, chord.stack.fifth, chord.stack.seventh};
    const int tones = chord.stack.seventh == 0 ? 3 : 4;
    for (int i = 0; i < tones; ++i) {
        const NoteIndex note = (sound.root + above[static_cast<std::size_t>(i)]) % kNoteCount;
        forNote(sound.tones, note) = true;
        // A seventh chord may leave out a perfect fifth, as guitarists voice it; an altered
        // fifth (Bø7's F, C+maj7's G#) is what names the chord and stays.
        forNote(sound.needed, note) = tones == 3 ||
                                      kChordPlaces[static_cast<std::size_t>(i)] != 5 ||
                                      chord.stack.fifth != kPerfectFifth;
    }
    return sound;
}

std::optional<ChordVoicing> findVoicing(const ChordSound& sound, const Tuning& tuning,
                                        VoicingArea area) {
    return Search(sound, tuning, area).run();
}

VoicingArea shapeArea(ChordShape shape, NoteIndex root) {
    const ShapePlace& place = kShapePlaces[static_cast<std::size_t>(shape)];
    const NoteIndex open = standardTuning().lowToHigh[static_cast<std::size_t>(place.rootString)];
    int rootFret = (root - open + kNoteCount) % kNoteCount;
    if (rootFret < place.below) {
        rootFret += kNoteCount;
    }
    return {rootFret - place.below, rootFret + place.above, place.rootString};
}

} // namespace tonvera
