/*
 * Turns a chosen diagram into the content and options that the SVG drawing takes. drawnDiagram is
 * the path through it: it copies the plain choices, settles tuning and frets, then branches to a
 * chord box, a blank neck or a scale. For a scale it takes labels and notes from a window without
 * widgets, narrows the marks to a fingering or a box, and adds chord places and finger numbers
 * after that. The helpers share one DiagramOptions and read what earlier steps left in it, so
 * their order matters.
 */
#include "diagram_drawing.h"

#include "chord_box.h"

#include "headless/headless_window.h"
#include "model/catalogue.h"
#include "model/chord_symbol.h"
#include "model/fingers.h"
#include "model/scale_chords.h"
#include "model/scale_cycle.h"
#include "model/two_per_string.h"

#include <algorithm>

namespace tonvera {

// The window and its cycle are local, so no choice carries over from one diagram to the next.
// Labels and notes are read after the second cycle, once both the scale and the key have been
// taken in; read earlier, they would miss the key.
ChosenScale chooseInWindow(const ScaleInKey& choice) {
    HeadlessWindow window;
    ScaleCycle cycle(window);
    window.scaleItems.userClick(choice.scaleItem);
    cycle.sklecenie();
    window.keyItems.userClick(pitchOf(choice.key));
    cycle.sklecenie();
    return {window.sheetLabels(), cycle.state().KeyNotes};
}

Tuning tuningOf(const std::optional<TypedTuning>& typed) {
    return typed ? typed->tuning : standardTuning();
}

// The note count is checked before the search, so a scale of another size is refused for its notes
// and not for its place on the neck. The span covers the first tuning.count entries of lowToHigh,
// which keeps unused entries from being taken as strings.
ThreePerString fingeringOf(const ScaleInKey& choice, int degree, const Tuning& tuning) {
    const ScaleEntry& scale = scaleItem(choice.scaleItem);
    if (noteCount(scale.pattern) != kSevenNoteScale) {
        throw requestError({.why = RequestProblem::Why::NotSevenNotes,
                            .fingering = {.scaleItem = choice.scaleItem,
                                          .degree = degree,
                                          .notes = noteCount(scale.pattern)}});
    }
    const auto pattern = threeNotesPerString(
        scale.pattern, pitchOf(choice.key), degree,
        std::span(tuning.lowToHigh.data(), static_cast<std::size_t>(tuning.count)),
        kMaxDiagramFret);
    if (!pattern) {
        throw requestError({.why = RequestProblem::Why::OffTheNeck,
                            .fingering = {.scaleItem = choice.scaleItem, .degree = degree}});
    }
    return *pattern;
}

// `asking` plays no part in finding the chords; it only puts the name of the option that wanted
// them into the error.
std::array<ScaleChord, kSevenNoteScale> chordsOfScale(const ScaleInKey& choice, OptionId asking) {
    const ScaleSteps pattern = scaleItem(choice.scaleItem).pattern;
    const auto chords = scaleChords(pattern, choice.key);
    if (!chords) {
        throw requestError(
            {.why = RequestProblem::Why::ChordsNotSevenNotes,
             .option = optionRow(asking).name,
             .fingering = {.scaleItem = choice.scaleItem, .notes = noteCount(pattern)}});
    }
    return *chords;
}

// Expects a degree from 1 to 7, as chordFrom yields, since it indexes the chords with degree - 1:
// degree 2 with a seventh reads chords[1] and places four tones, without it three.
ChordInScale chordInScale(const ScaleInKey& choice, ChordChoice chord, NoteNaming naming) {
    const auto chords = chordsOfScale(choice, OptionId::Chord);
    const ScaleChord& c = chords[static_cast<std::size_t>(chord.degree - 1)];
    const ChordStack stack = chord.seventh ? c.seventhChord : c.triad;
    ChordInScale shown;
    for (std::size_t tone = 0; tone < (chord.seventh ? 4u : 3u); ++tone) {
        shown.place[pitchOf(c.notes[tone])] = static_cast<std::uint8_t>(kChordPlaces[tone]);
    }
    shown.name = noteName(c.notes[0], naming) + chordSuffix(stack) + " (" +
                 chordNumeral(c.degree, stack) + ")";
    return shown;
}

namespace {

/// Marks on the fingering's positions only, on the frets it lies on unless others were asked
/// for, which must then hold it.
void fitToFingering(const DiagramRequest& request, DiagramOptions& options) {
    // Needs request.scale set, and the tuning already in `options`; when frets were asked for,
    // firstFret and lastFret must hold them too.
    const ScaleInKey& choice = *request.scale;
    const ThreePerString fingering = fingeringOf(choice, request.threePerString, options.tuning);
    // One bit mask a string, bit n standing for fret n: notes on frets 5, 7 and 9 set 32 + 128 +
    // 512 = 672. fingersOf tests the same bits.
    StringFrets only{};
    for (int s = 0; s < fingering.strings; ++s) {
        for (int fret : fingering.frets[static_cast<std::size_t>(s)]) {
            only[static_cast<std::size_t>(s)] |= 1u << fret;
        }
    }
    options.onlyAt = only;
    const int lowest = fingering.lowestFret();
    const int highest = fingering.highestFret();
    if (request.frets) {
        // Frets asked for stay as asked and are not stretched: with 5..9, a fingering on frets 5
        // to 10 is refused because 10 > 9.
        if (lowest < options.firstFret || highest > options.lastFret) {
            throw requestError({.why = RequestProblem::Why::OutsideFrets,
                                .fingering = {.scaleItem = choice.scaleItem,
                                              .degree = request.threePerString,
                                              .lowest = lowest,
                                              .highest = highest,
                                              .firstAsked = options.firstFret,
                                              .lastAsked = options.lastFret}});
        }
        return;
    }
    // A fingering that starts at the first fret is read against the nut.
    options.firstFret = lowest <= 1 ? 0 : lowest;
    // Both ends count, hence the - 1: a short fingering gets empty frets above it until the window
    // is kMinWindowFrets wide, the least checkFrets accepts for a typed one.
    options.lastFret = std::max(highest, options.firstFret + kMinWindowFrets - 1);
}

/// The finger of each fretted mark of a fingering: a window of at most five frets from its
/// first (fret 1 for a window from the nut), or each string of three notes from its own lowest.
FretFingers fingersOf(const DiagramRequest& request, const NoteFlags& keyNotes,
                      const DiagramOptions& options) {
    // Fret 0 needs no finger and is left out of the width: 0..5 counts 5 - 1 + 1 = 5 frets and
    // 5..9 also counts 5, while 5..10 counts 6 and is too wide to be read as one hand position.
    const int frets = options.lastFret - std::max(options.firstFret, 1) + 1;
    const bool window = request.frets && frets <= kFingers + 1;
    if (!window && request.threePerString == 0 && request.twoPerString == 0) {
        throw requestError({.why = RequestProblem::Why::FingersWithoutFingering});
    }
    // The frets each string marks, fretted ones only: an open string has no finger.
    std::vector<std::vector<int>> marked(static_cast<std::size_t>(options.tuning.count));
    // Starts at the highest fret so that the first marked note replaces it or equals it; only a
    // two-per-string box uses the result.
    int lowest = kMaxDiagramFret;
    for (int s = 0; s < options.tuning.count; ++s) {
        for (int fret = std::max(options.firstFret, 1); fret <= options.lastFret; ++fret) {
            // Without onlyAt the whole window counts, so each scale note in it needs a finger;
            // with it, scale notes off the fingering are passed over.
            const bool onFingering =
                !options.onlyAt || (((*options.onlyAt)[static_cast<std::size_t>(s)] >> fret) & 1u);
            const int note =
                (options.tuning.lowToHigh[static_cast<std::size_t>(s)] + fret) % kNoteCount;
            if (onFingering && keyNotes[static_cast<std::size_t>(note)] == 1) {
                marked[static_cast<std::size_t>(s)].push_back(fret);
                lowest = std::min(lowest, fret);
            }
        }
    }
    FretFingers fingers{};
    for (int s = 0; s < options.tuning.count; ++s) {
        const std::vector<int>& frets = marked[static_cast<std::size_t>(s)];
        // An empty string has no first fret to take a position from, so it must be skipped before
        // frets.front().
        if (frets.empty()) {
            continue;
        }
        // Three notes a string shift along the neck string by string; a box is one position
        // from its lowest note, and a window one from its first fret.
        const int position = request.threePerString != 0 ? frets.front()
                             : request.twoPerString != 0 ? lowest
                                                         : std::max(options.firstFret, 1);
        const auto played = stringFingers(frets, position);
        if (!played) {
            // Here `degree` carries the number of the string, counted from the highest: with six
            // strings, s = 0 is the lowest and is reported as string 6.
            throw requestError({.why = RequestProblem::Why::FingersTooManyNotes,
                                .fingering = {.degree = options.tuning.count - s,
                                              .notes = static_cast<int>(frets.size())}});
        }
        for (std::size_t i = 0; i < frets.size(); ++i) {
            fingers[static_cast<std::size_t>(s)][static_cast<std::size_t>(frets[i])] =
                static_cast<std::uint8_t>((*played)[i]);
        }
    }
    return fingers;
}

/// Marks on the box's positions only: at its lowest place on the neck, on the frets it lies on,
/// or at its lowest place within the frets asked for.
void fitToBox(const DiagramRequest& request, DiagramOptions& options) {
    // Needs request.scale, the tuning and any frets asked for in place, as fitToFingering does.
    // The `fingering` record is filled once and serves both errors below.
    const ScaleInKey& choice = *request.scale;
    const ScaleSteps scale = scaleItem(choice.scaleItem).pattern;
    RequestProblem::Fingering fingering{
        .scaleItem = choice.scaleItem, .degree = request.twoPerString, .notes = noteCount(scale)};
    if (fingering.notes != kFiveNoteScale) {
        throw requestError({.why = RequestProblem::Why::NotFiveNotes, .fingering = fingering});
    }
    const Tuning& tuning = options.tuning;
    // These bounds steer the search itself, so a box is looked for inside the frets asked for,
    // where a three-per-string fingering is found first and compared with them afterwards.
    const int from = request.frets ? options.firstFret : 0;
    const int to = request.frets ? options.lastFret : kMaxDiagramFret;
    const auto box = twoNotesPerString(
        scale, pitchOf(choice.key), request.twoPerString,
        std::span(tuning.lowToHigh.data(), static_cast<std::size_t>(tuning.count)), from, to);
    if (!box) {
        fingering.firstAsked = from;
        fingering.lastAsked = to;
        throw requestError({.why = request.frets ? RequestProblem::Why::BoxOutsideFrets
                                                 : RequestProblem::Why::BoxOffTheNeck,
                            .fingering = fingering});
    }
    StringFrets only{};
    for (int s = 0; s < box->strings; ++s) {
        for (int fret : box->frets[static_cast<std::size_t>(s)]) {
            only[static_cast<std::size_t>(s)] |= 1u << fret;
        }
    }
    options.onlyAt = only;
    // Frets asked for are left alone, since the search has already kept the box inside them;
    // otherwise the window closes around the box, from the nut when it starts at fret 0 or 1.
    if (!request.frets) {
        options.firstFret = box->lowestFret() <= 1 ? 0 : box->lowestFret();
        options.lastFret = std::max(box->highestFret(), options.firstFret + kMinWindowFrets - 1);
    }
}

} // namespace

PageDiagram drawnDiagram(const DiagramRequest& request) {
    PageDiagram drawn;
    DiagramOptions& options = drawn.options;
    options.leftHanded = request.leftHanded;
    options.vertical = request.vertical;
    options.labels = request.labels;
    options.naming = request.naming;
    options.tuning = tuningOf(request.tuning);
    if (request.tuning) {
        options.spelledStrings = request.tuning->names;
    }
    if (request.frets) {
        // Checked here as well as on typing, because a request can also be built without a command
        // line; the error then quotes the frets as --frets would take them.
        checkFrets(*request.frets);
        const FretWindow drawn = fretsDrawn(*request.frets);
        options.firstFret = drawn.first;
        options.lastFret = drawn.last;
    }
    // A chord box leaves before any scale is looked at, but after tuning, hand, naming and frets
    // are set, so drawChordBox receives them filled in.
    if (request.chordBox) {
        drawChordBox(request, drawn);
        return drawn;
    }
    // Neither a chord box nor a scale means a blank neck, which is how diagramRequestFrom hands on
    // --blank.
    if (!request.scale) {
        options.blank = true;
        return drawn;
    }
    const ChosenScale chosen = chooseInWindow(*request.scale);
    drawn.content = {chosen.labels, chosen.keyNotes, request.scale->key};
    // The window's label keeps the menu's caption; a diagram is printed, so it names the scale
    // as books spell it.
    drawn.content.labels.scale = scaleItem(request.scale->scaleItem).printedName;
    if (request.threePerString != 0) {
        fitToFingering(request, options);
    }
    if (request.twoPerString != 0) {
        fitToBox(request, options);
    }
    if (request.chord) {
        options.chord = chordInScale(*request.scale, *request.chord, request.naming);
    }
    // Must follow the fitting above: fingersOf reads onlyAt and the final firstFret and lastFret,
    // and before fitting it would number notes that are not drawn.
    if (request.labels == MarkLabels::Fingers) {
        options.fingers = fingersOf(request, chosen.keyNotes, options);
    }
    return drawn;
}

std::string diagramSvg(const DiagramRequest& request) {
    const PageDiagram drawn = drawnDiagram(request);
    return svgDiagram(drawn.content, drawn.options);
}

} // namespace tonvera
