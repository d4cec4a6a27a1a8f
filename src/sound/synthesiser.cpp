#include "synthesiser.h"

#include "common/shared_library.h"

#include <fluidsynth.h>
#include <glib.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <optional>

// The tests build a copy that opens a library no system has, to see what a machine without
// libfluidsynth3 is told; the program itself always opens the real one.
#ifndef TONVERA_FLUIDSYNTH_LIBRARY
#define TONVERA_FLUIDSYNTH_LIBRARY "libfluidsynth.so.3"
#endif

namespace tonvera {

namespace {

constexpr const char* kFluidsynthLibrary = TONVERA_FLUIDSYNTH_LIBRARY;
constexpr const char* kFluidsynthPackage = "libfluidsynth3";

/// libfluidsynth, opened the first time a performance is rendered rather than linked. Linked, it
/// and the sixty-odd libraries it needs (GLib, PulseAudio, JACK, SDL2, X11, libsndfile) were
/// loaded and set up at every run of tonvera-sheet, which made a text sheet or a diagram five
/// times slower, for the one option that plays.
struct Fluidsynth {
    decltype(&::fluid_set_log_function) setLogFunction;
    decltype(&::new_fluid_settings) newSettings;
    decltype(&::delete_fluid_settings) deleteSettings;
    decltype(&::fluid_settings_setint) setInt;
    decltype(&::fluid_settings_setnum) setNum;
    decltype(&::new_fluid_synth) newSynth;
    decltype(&::delete_fluid_synth) deleteSynth;
    decltype(&::fluid_synth_sfload) loadSoundFont;
    decltype(&::fluid_synth_program_change) programChange;
    decltype(&::fluid_synth_noteon) noteOn;
    decltype(&::fluid_synth_noteoff) noteOff;
    decltype(&::fluid_synth_write_s16) writeS16;
    /// GLib's, from the copy libfluidsynth brought in; null for a libfluidsynth without GLib.
    decltype(&::g_log_set_default_handler) setGlibLogHandler;
};

/// The functions, or why they cannot be had, in the words the user reads.
struct OpenedFluidsynth {
    std::optional<Fluidsynth> functions;
    std::string failure;
};

std::string whyNotLoaded(const std::string& reason) {
    return "the FluidSynth synthesiser cannot be loaded (" + reason +
           "); install the Debian package " + kFluidsynthPackage;
}

OpenedFluidsynth openFluidsynth() {
    // Never closed: GLib, which it brings in, cannot be unloaded safely.
    SharedLibrary library(kFluidsynthLibrary);
    Fluidsynth f{};
    library.bind("fluid_set_log_function", f.setLogFunction);
    library.bind("new_fluid_settings", f.newSettings);
    library.bind("delete_fluid_settings", f.deleteSettings);
    library.bind("fluid_settings_setint", f.setInt);
    library.bind("fluid_settings_setnum", f.setNum);
    library.bind("new_fluid_synth", f.newSynth);
    library.bind("delete_fluid_synth", f.deleteSynth);
    library.bind("fluid_synth_sfload", f.loadSoundFont);
    library.bind("fluid_synth_program_change", f.programChange);
    library.bind("fluid_synth_noteon", f.noteOn);
    library.bind("fluid_synth_noteoff", f.noteOff);
    library.bind("fluid_synth_write_s16", f.writeS16);
    if (const auto& failure = library.failure()) {
        return {std::nullopt, whyNotLoaded(*failure)};
    }
    // A handle's symbols include those of the libraries it brought in, so this finds the GLib
    // already loaded and loads nothing more.
    library.bindIfPresent("g_log_set_default_handler", f.setGlibLogHandler);
    return {f, {}};
}

const Fluidsynth& fluidsynth() {
    static const OpenedFluidsynth library = openFluidsynth();
    if (!library.functions) {
        throw SynthesiserMissing(library.failure);
    }
    return *library.functions;
}

/// fluidsynth writes its warnings and errors to standard error by default; the program says
/// what went wrong in its own one line instead.
void silenceFluidsynth(const Fluidsynth& fs) {
    for (int level = FLUID_PANIC; level < LAST_LOG_LEVEL; ++level) {
        fs.setLogFunction(level, nullptr, nullptr);
    }
}

void ignoreGlibMessage(const gchar*, GLogLevelFlags, const gchar*, gpointer) {}

/// A fluidsynth object deleted through the function opened for it.
template <class T> struct Deleter {
    void (*remove)(T*);
    void operator()(T* object) const { remove(object); }
};
using Settings = std::unique_ptr<fluid_settings_t, Deleter<fluid_settings_t>>;
using Synth = std::unique_ptr<fluid_synth_t, Deleter<fluid_synth_t>>;

constexpr int kChannel = 0;
constexpr int kDieAwaySeconds = 1;
// A lone guitar note at fluidsynth's default gain (0.2) peaks near 4% of full scale with
// TimGM6mb; this brings it to about a third, loud enough to practise with and far from clipping.
constexpr double kGain = 1.5;

/// A file that fluidsynth cannot open gets the system's reason, which fluidsynth would only log.
void checkReadable(const std::string& path) {
    // fopen, unlike a stream, promises errno when it fails.
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) {
        throw SoundFontError("cannot read the SoundFont " + path + ": " + std::strerror(errno));
    }
    std::fclose(file);
}

Synth loadedSynth(const Fluidsynth& fs, fluid_settings_t* settings, const std::string& soundFont) {
    fs.setNum(settings, "synth.sample-rate", kSampleRate);
    fs.setNum(settings, "synth.gain", kGain);
    fs.setInt(settings, "synth.chorus.active", 0);
    // Only the guitar's samples are read. Dynamic loading reads a preset's samples when a channel
    // selects it; loading the SoundFont without resetting the presets keeps the sixteen channels
    // from selecting the piano and the drum kit first. Reading all of FluidR3_GM.sf2 (148 MB)
    // took 0.6 s and as many megabytes as the file has.
    fs.setInt(settings, "synth.dynamic-sample-loading", 1);
    Synth synth(fs.newSynth(settings), {fs.deleteSynth});
    if (!synth) {
        throw SoundFontError("the synthesiser could not be started");
    }
    // A file that fluidsynth's own loader refuses goes on to its DLS loader, whose library
    // (libinstpatch) complains through GLib on standard error in its own words.
    GLogFunc glibLog = nullptr;
    if (fs.setGlibLogHandler != nullptr) {
        glibLog = fs.setGlibLogHandler(ignoreGlibMessage, nullptr);
    }
    constexpr int kResetPresets = 0;
    const bool loaded =
        fs.loadSoundFont(synth.get(), soundFont.c_str(), kResetPresets) != FLUID_FAILED;
    if (fs.setGlibLogHandler != nullptr) {
        fs.setGlibLogHandler(glibLog, nullptr);
    }
    if (!loaded) {
        throw SoundFontError(soundFont + " is not a SoundFont (sf2) that fluidsynth can read");
    }
    return synth;
}

/// Renders from the frame already rendered (out.size() / kChannels) up to `frame`.
void renderUntil(const Fluidsynth& fs, fluid_synth_t* synth, std::vector<std::int16_t>& out,
                 std::int64_t frame) {
    const auto done = static_cast<std::int64_t>(out.size() / kChannels);
    if (frame <= done) {
        return;
    }
    const auto frames = static_cast<std::size_t>(frame - done);
    const std::size_t start = out.size();
    out.resize(start + frames * kChannels);
    std::int16_t* buffer = out.data() + start;
    // fluid_synth_write_s16 takes an int count; a scale is far shorter than that.
    fs.writeS16(synth, static_cast<int>(frames), buffer, 0, kChannels, buffer, 1, kChannels);
}

} // namespace

std::vector<std::int16_t> renderPerformance(const Performance& performance,
                                            const std::string& soundFont) {
    const Fluidsynth& fs = fluidsynth();
    silenceFluidsynth(fs);
    checkReadable(soundFont);
    // No audio driver is ever created: fluidsynth only computes samples here.
    Settings settings(fs.newSettings(), {fs.deleteSettings});
    if (!settings) {
        throw SoundFontError("the synthesiser could not be started");
    }
    const Synth synth = loadedSynth(fs, settings.get(), soundFont);
    fs.programChange(synth.get(), kChannel, performance.program);

    // Event times are worked out from the start each time, in whole frames, so a tempo whose
    // beat is not a whole number of frames does not drift.
    const std::int64_t framesPerMinute = std::int64_t{kSampleRate} * 60;
    const auto frameAt = [&](std::int64_t tick) {
        const std::int64_t ticksPerMinute =
            std::int64_t{performance.tempo} * performance.ticksPerBeat;
        return (tick * framesPerMinute + ticksPerMinute / 2) / ticksPerMinute;
    };

    std::vector<std::int16_t> samples;
    std::int64_t end = 0;
    for (const PlayedNote& note : performance.notes) {
        // The last note's beat ends the playing, as the MIDI file's track ends.
        end =
            std::max<std::int64_t>(end, (note.start + note.length + performance.ticksPerBeat - 1) /
                                            performance.ticksPerBeat * performance.ticksPerBeat);
    }
    for (const NoteEvent& e : noteEvents(performance.notes)) {
        renderUntil(fs, synth.get(), samples, frameAt(e.tick));
        if (e.on) {
            fs.noteOn(synth.get(), kChannel, e.pitch, performance.velocity);
        } else {
            fs.noteOff(synth.get(), kChannel, e.pitch);
        }
    }
    renderUntil(fs, synth.get(), samples,
                frameAt(end) + std::int64_t{kSampleRate} * kDieAwaySeconds);
    return samples;
}

} // namespace tonvera
