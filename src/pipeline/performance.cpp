#include "performance.h"

#include "diagram_drawing.h"

#include "model/catalogue.h"
#include "model/note_sequence.h"
#include "output/wav_file.h"

namespace tonvera {

namespace {

std::vector<int> notesOf(const PlayRequest& request, const ChosenScale& chosen) {
    const Tuning tuning = tuningOf(request.tuning);
    const int open = lowestOpenStringPitch(tuning.lowToHigh[0], tuning.count);
    if (request.threePerString != 0) {
        return fingeringUpAndDown(fingeringOf(request.scale, request.threePerString, tuning), open);
    }
    return scaleUpAndDown(chosen.keyNotes, pitchOf(request.scale.key), open);
}

} // namespace

std::vector<int> notesToPlay(const PlayRequest& request) {
    return notesOf(request, chooseInWindow(request.scale));
}

std::string midiFileOf(const PlayRequest& request) {
    const ChosenScale chosen = chooseInWindow(request.scale);
    const std::vector<int> notes = notesOf(request, chosen);
    const std::string title =
        std::string(scaleItem(request.scale.scaleItem).printedName) + ' ' + chosen.labels.key;
    return standardMidiFile({.notes = notes, .tempo = request.tempo, .title = title});
}

Performance guitarPerformance(std::span<const int> notes, int tempo) {
    return {.notes = notes,
            .tempo = tempo,
            .program = kGuitarProgram,
            .velocity = kNoteVelocity,
            .soundingTicks = kSoundingTicks,
            .ticksPerBeat = kTicksPerBeat};
}

std::string wavFileOf(const PlayRequest& request, const std::string& soundFont) {
    const std::vector<int> notes = notesToPlay(request);
    const std::vector<std::int16_t> samples =
        renderPerformance(guitarPerformance(notes, request.tempo), soundFont);
    return wavFile(samples, {.sampleRate = kSampleRate, .channels = kChannels});
}

} // namespace tonvera
