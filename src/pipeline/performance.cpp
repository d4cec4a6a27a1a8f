/*
 * Turns a diagram request into timed notes, and those into a MIDI file or rendered sound.
 * notesToPlay picks the path: a chord box is strummed, a scale goes through scaleNotes and
 * oneABeat, and a blank neck yields no notes. midiFileOf and wavFileOf both start from that list
 * and the request's tempo, so the two files hold the same music.
 */
#include "performance.h"

#include "chord_box.h"
#include "diagram_drawing.h"

#include "model/catalogue.h"
#include "model/note_sequence.h"
#include "output/wav_file.h"

namespace tonvera {

namespace {

int lowestOpenPitch(const Tuning& tuning) {
    return lowestOpenStringPitch(tuning.lowToHigh[0], tuning.count);
}

/// The chord box strummed: the sounding strings from the lowest, each kStrumTicks after the
/// one below, all ringing until kStrumBeats beats from the first.
std::vector<PlayedNote> strummed(const DiagramRequest& diagram) {
    const ChordVoicing voicing = chordBoxVoicing(diagram);
    const Tuning tuning = tuningOf(diagram.tuning);
    const auto above = openAboveLowest(tuning);
    const int open = lowestOpenPitch(tuning);
    std::vector<PlayedNote> notes;
    for (int s = 0; s < voicing.strings; ++s) {
        const int fret = voicing.frets[static_cast<std::size_t>(s)];
        if (fret == kMutedString) {
            continue;
        }
        // Counts the strings sounded so far rather than s, so muted strings leave no gap: with the
        // two lowest muted, the third starts at tick 0 and the fourth at kStrumTicks.
        const int start = static_cast<int>(notes.size()) * kStrumTicks;
        notes.push_back({open + above[static_cast<std::size_t>(s)] + fret, start,
                         kStrumBeats * kTicksPerBeat - start});
    }
    return notes;
}

// The diagram must have a scale, which notesToPlay checks first. A chord outranks a
// three-per-string fingering, and twoPerString is not consulted, so a box is heard as the plain
// scale.
std::vector<int> scaleNotes(const DiagramRequest& diagram, const ChosenScale& chosen) {
    const Tuning tuning = tuningOf(diagram.tuning);
    const int open = lowestOpenPitch(tuning);
    if (diagram.chord) {
        // The chord's tones alone, from its root at its lowest place on the lowest string.
        const ChordInScale chord = chordInScale(*diagram.scale, *diagram.chord, diagram.naming);
        NoteFlags tones{};
        NoteIndex root = 0;
        for (NoteIndex n = 0; n < kNoteCount; ++n) {
            // A nonzero place marks a chord tone and place 1 the root, so one pass gathers both.
            forNote(tones, n) = forNote(chord.place, n) != 0 ? 1 : 0;
            root = forNote(chord.place, n) == 1 ? n : root;
        }
        return scaleUpAndDown(tones, root, open);
    }
    if (diagram.threePerString != 0) {
        return fingeringUpAndDown(fingeringOf(*diagram.scale, diagram.threePerString, tuning),
                                  open);
    }
    return scaleUpAndDown(chosen.keyNotes, pitchOf(diagram.scale->key), open);
}

} // namespace

std::vector<PlayedNote> notesToPlay(const PlayRequest& request) {
    const DiagramRequest& diagram = request.diagram;
    if (diagram.chordBox) {
        return strummed(diagram);
    }
    if (!diagram.scale) {
        return {};
    }
    // chooseInWindow runs even where a chord or a fingering leaves its result unused, so an error
    // it throws stops those too.
    return oneABeat(scaleNotes(diagram, chooseInWindow(*diagram.scale)));
}

std::string midiFileOf(const PlayRequest& request) {
    const std::vector<PlayedNote> notes = notesToPlay(request);
    const DiagramRequest& diagram = request.diagram;
    // Stays empty for a blank neck.
    std::string title;
    if (diagram.chordBox) {
        title = chordSymbolName(diagram.chordBox->chord, diagram.naming);
    } else if (diagram.scale) {
        title = std::string(scaleItem(diagram.scale->scaleItem).printedName) + ' ' +
                chooseInWindow(*diagram.scale).labels.key;
    }
    return standardMidiFile({.notes = notes, .tempo = request.tempo, .title = title});
}

Performance guitarPerformance(std::span<const PlayedNote> notes, int tempo) {
    return {.notes = notes,
            .tempo = tempo,
            .program = kGuitarProgram,
            .velocity = kNoteVelocity,
            .ticksPerBeat = kTicksPerBeat};
}

std::string wavFileOf(const PlayRequest& request, const std::string& soundFont) {
    // guitarPerformance only borrows the notes through a span, so this vector must live until
    // renderPerformance returns.
    const std::vector<PlayedNote> notes = notesToPlay(request);
    const std::vector<std::int16_t> samples =
        renderPerformance(guitarPerformance(notes, request.tempo), soundFont);
    // The rate and channel count must be those the samples were rendered with, or the file plays
    // at the wrong speed.
    return wavFile(samples, {.sampleRate = kSampleRate, .channels = kChannels});
}

} // namespace tonvera
