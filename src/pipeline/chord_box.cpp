/*
 * Turns a chord request into a chord box: a voicing, the frets to show, the fingers and the names
 * of the notes. chordBoxVoicing() finds the voicing or throws the reason there is none.
 * scaleChordBoxes() builds one request for each chord of a scale and runs it through
 * chordBoxVoicing() before returning it, and drawChordBox() asks for the voicing again to fill in
 * a page diagram. Both chordBoxVoicing() and drawChordBox() need a request whose chordBox is set.
 */
#include "chord_box.h"

#include "diagram_drawing.h"

#include <algorithm>

namespace tonvera {

namespace {

using Why = RequestProblem::Why;

/// The frets of the box: five, from the nut or from a first fret.
inline constexpr int kBoxFrets = 5;

// In semitones above the root: a third of 3 is minor, of 4 major, and the fifth must be perfect. A
// diminished fifth of 6 or an augmented one of 8 is turned down, as is any seventh.
bool isMajorOrMinorTriad(ChordStack stack) {
    return stack.seventh == 0 && stack.fifth == 7 && (stack.third == 3 || stack.third == 4);
}

/// A position's window holds no root-position voicing of some of its chords (E minor in frets
/// 5..8): as teachers do, such a chord reaches a fret or two past the position, above first.
/// The window itself when it holds one, or when none near it does, for the refusal to name.
FretWindow nearestWindowWithVoicing(const DiagramRequest& box, FretWindow window) {
    constexpr int kMostReach = 2;
    const ChordSound sound = chordSound(box.chordBox->chord);
    const Tuning tuning = tuningOf(box.tuning);
    // Goes by the total number of frets added, the smallest first, and at an equal total tries
    // above before below. Frets 5..8 are tried as 5..8, 5..9, 4..8, 5..10, 4..9, 3..8, 4..10, 3..9
    // and 3..10.
    for (int reach = 0; reach <= 2 * kMostReach; ++reach) {
        for (int below = 0; below <= std::min(reach, kMostReach); ++below) {
            const int above = reach - below;
            if (above > kMostReach) {
                continue;
            }
            // Held to the neck's ends, so near the nut the same window can come up twice, which
            // changes nothing in the result.
            const FretWindow wider{std::max(0, window.first - below),
                                   std::min(kMaxDiagramFret, window.last + above)};
            if (findVoicing(sound, tuning, {wider.first, wider.last, std::nullopt})) {
                return wider;
            }
        }
    }
    return window;
}

} // namespace

ChordVoicing chordBoxVoicing(const DiagramRequest& request) {
    const ChordBoxChoice& box = *request.chordBox;
    const std::string name = chordSymbolName(box.chord, request.naming);
    const Tuning tuning = tuningOf(request.tuning);
    VoicingArea area;
    // Stays empty unless the request names frets, so a refusal speaks of a fret range only when
    // one was asked for.
    RequestProblem::Fingering asked;
    // A shape goes before a fret window: when both are set, the frets are not looked at. With
    // neither, the area keeps its defaults.
    if (box.shape) {
        if (!isMajorOrMinorTriad(box.chord.stack)) {
            throw requestError({.why = Why::ShapeNotTriad, .value = name});
        }
        if (tuning != standardTuning()) {
            throw requestError({.why = Why::ShapeTuning});
        }
        area = shapeArea(*box.shape, pitchOf(box.chord.root));
    } else if (request.frets) {
        const FretWindow window = fretsDrawn(*request.frets);
        area = {window.first, window.last, std::nullopt};
        asked.firstAsked = window.first;
        asked.lastAsked = window.last;
    }
    const auto voicing = findVoicing(chordSound(box.chord), tuning, area);
    if (!voicing) {
        throw requestError({.why = Why::NoVoicing, .value = name, .fingering = asked});
    }
    return *voicing;
}

// Needs `scale.scale` to be set. One chord without a voicing throws, so the caller gets a box for
// every chord or none at all.
std::vector<DiagramRequest> scaleChordBoxes(const DiagramRequest& scale, bool sevenths) {
    const auto chords = chordsOfScale(*scale.scale, OptionId::Chords);
    const DiagramOptions drawn = drawnDiagram(scale).options;
    std::vector<DiagramRequest> boxes;
    for (const ScaleChord& chord : chords) {
        const ChordStack stack = sevenths ? chord.seventhChord : chord.triad;
        DiagramRequest box;
        // The chord, and below it the tuning, must be in place before the window is widened,
        // because the search reads both from the box.
        box.chordBox = ChordBoxChoice{{chord.notes[0], stack}, std::nullopt};
        box.naming = scale.naming;
        box.tuning = scale.tuning;
        box.leftHanded = scale.leftHanded;
        // A scale on the whole neck leaves each chord its lowest voicing.
        if (drawn.firstFret > 0 || drawn.lastFret < kMinDiagramFret) {
            box.frets = FretWindow{drawn.firstFret, drawn.lastFret};
        }
        box.caption = chordNumeral(chord.degree, stack);
        if (box.frets) {
            box.frets = nearestWindowWithVoicing(box, fretsDrawn(*box.frets));
        }
        (void)chordBoxVoicing(box);
        boxes.push_back(std::move(box));
    }
    return boxes;
}

void drawChordBox(const DiagramRequest& request, PageDiagram& drawn) {
    const ChordBoxChoice& box = *request.chordBox;
    const ChordVoicing voicing = chordBoxVoicing(request);
    DiagramOptions& options = drawn.options;
    options.vertical = true;
    options.labels = MarkLabels::Fingers;

    // The two start the wrong way round so that the first fretted string sets both. With open and
    // muted strings alone, `highest` stays 0, the box starts at the nut and `lowest` is not used.
    int lowest = kMaxDiagramFret;
    int highest = 0;
    StringFrets onlyAt{};
    FretFingers fingers{};
    for (int s = 0; s < voicing.strings; ++s) {
        const auto at = static_cast<std::size_t>(s);
        const int fret = voicing.frets[at];
        if (fret == kMutedString) {
            continue;
        }
        // One bit for each fret: an open string sets bit 0, fret 3 gives the mask 8. A muted
        // string keeps an empty mask.
        onlyAt[at] |= 1u << fret;
        // Open strings take no finger and must not count here, or `lowest` would drop to 0.
        if (fret > 0) {
            lowest = std::min(lowest, fret);
            highest = std::max(highest, fret);
            fingers[at][static_cast<std::size_t>(fret)] =
                static_cast<std::uint8_t>(voicing.fingers[at]);
        }
    }
    const std::optional<FretWindow> window =
        request.frets ? std::optional(fretsDrawn(*request.frets)) : std::nullopt;
    // A window from the first fret starts at the nut.
    if (window && window->first > 1 && highest < window->first + kBoxFrets) {
        // The box keeps the start that was asked for as long as the voicing fits its five frets: a
        // window from fret 5 holds while the highest fret is 9 or less.
        options.firstFret = window->first;
    } else if (highest <= kNutBoxLastFret) {
        options.firstFret = 0;
    } else {
        // Starts at the lowest fretted note, but early enough that five frets still fit before the
        // last fret a diagram can show.
        options.firstFret = std::min(lowest, kMaxDiagramFret - kBoxFrets + 1);
    }
    // Both ends count, hence the minus one: a box from fret 7 ends at fret 11.
    options.lastFret = options.firstFret == 0 ? kNutBoxLastFret : options.firstFret + kBoxFrets - 1;
    options.onlyAt = onlyAt;
    options.fingers = fingers;

    ChordBoxSigns signs;
    signs.name = chordSymbolName(box.chord, request.naming);
    signs.frets = voicing.frets;
    signs.barre = voicing.barre;
    ChordInScale places;
    const auto tones = chordTones(box.chord);
    // Without chord tones the loop does not run, and the box is drawn with no note names or
    // places.
    for (std::size_t i = 0; tones && i < tones->size(); ++i) {
        // Names and places are stored by pitch, while the name itself keeps the chord's own
        // spelling of the note.
        const NoteIndex note = pitchOf((*tones)[i]);
        forNote(signs.names, note) = noteName((*tones)[i], request.naming);
        // Tones and places are matched by position, so kChordPlaces must follow the order in which
        // chordTones() gives the tones.
        forNote(places.place, note) = static_cast<std::uint8_t>(kChordPlaces[i]);
        forNote(drawn.content.keyNotes, note) = 1;
    }
    options.chord = std::move(places);
    options.chordBox = std::move(signs);
}

} // namespace tonvera
