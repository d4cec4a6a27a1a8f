#include "synthesiser.h"

#include <fluidsynth.h>
#include <glib.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

namespace tonvera {

namespace {

/// fluidsynth writes its warnings and errors to standard error by default; the program says
/// what went wrong in its own one line instead.
void silenceFluidsynth() {
    for (int level = FLUID_PANIC; level < LAST_LOG_LEVEL; ++level) {
        fluid_set_log_function(level, nullptr, nullptr);
    }
}

void ignoreGlibMessage(const gchar*, GLogLevelFlags, const gchar*, gpointer) {}

struct SettingsDeleter {
    void operator()(fluid_settings_t* s) const { delete_fluid_settings(s); }
};
struct SynthDeleter {
    void operator()(fluid_synth_t* s) const { delete_fluid_synth(s); }
};
using Settings = std::unique_ptr<fluid_settings_t, SettingsDeleter>;
using Synth = std::unique_ptr<fluid_synth_t, SynthDeleter>;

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

Synth loadedSynth(fluid_settings_t* settings, const std::string& soundFont) {
    fluid_settings_setnum(settings, "synth.sample-rate", kSampleRate);
    fluid_settings_setnum(settings, "synth.gain", kGain);
    fluid_settings_setint(settings, "synth.chorus.active", 0);
    Synth synth(new_fluid_synth(settings));
    if (!synth) {
        throw SoundFontError("the synthesiser could not be started");
    }
    // A file that fluidsynth's own loader refuses goes on to its DLS loader, whose library
    // (libinstpatch) complains through GLib on standard error in its own words.
    const GLogFunc glibLog = g_log_set_default_handler(ignoreGlibMessage, nullptr);
    const bool loaded = fluid_synth_sfload(synth.get(), soundFont.c_str(), 1) != FLUID_FAILED;
    g_log_set_default_handler(glibLog, nullptr);
    if (!loaded) {
        throw SoundFontError(soundFont + " is not a SoundFont (sf2) that fluidsynth can read");
    }
    return synth;
}

/// Renders from the frame already rendered (out.size() / kChannels) up to `frame`.
void renderUntil(fluid_synth_t* synth, std::vector<std::int16_t>& out, std::int64_t frame) {
    const auto done = static_cast<std::int64_t>(out.size() / kChannels);
    if (frame <= done) {
        return;
    }
    const auto frames = static_cast<std::size_t>(frame - done);
    const std::size_t start = out.size();
    out.resize(start + frames * kChannels);
    std::int16_t* buffer = out.data() + start;
    // fluid_synth_write_s16 takes an int count; a scale is far shorter than that.
    fluid_synth_write_s16(synth, static_cast<int>(frames), buffer, 0, kChannels, buffer, 1,
                          kChannels);
}

} // namespace

std::vector<std::int16_t> renderPerformance(const Performance& performance,
                                            const std::string& soundFont) {
    silenceFluidsynth();
    checkReadable(soundFont);
    // No audio driver is ever created: fluidsynth only computes samples here.
    Settings settings(new_fluid_settings());
    if (!settings) {
        throw SoundFontError("the synthesiser could not be started");
    }
    const Synth synth = loadedSynth(settings.get(), soundFont);
    fluid_synth_program_change(synth.get(), kChannel, performance.program);

    // Event times are worked out from the start each time, in whole frames, so a tempo whose
    // beat is not a whole number of frames does not drift.
    const std::int64_t framesPerMinute = std::int64_t{kSampleRate} * 60;
    const auto frameAt = [&](std::int64_t tick) {
        const std::int64_t ticksPerMinute =
            std::int64_t{performance.tempo} * performance.ticksPerBeat;
        return (tick * framesPerMinute + ticksPerMinute / 2) / ticksPerMinute;
    };

    std::vector<std::int16_t> samples;
    std::int64_t tick = 0;
    for (int note : performance.notes) {
        renderUntil(synth.get(), samples, frameAt(tick));
        fluid_synth_noteon(synth.get(), kChannel, note, performance.velocity);
        renderUntil(synth.get(), samples, frameAt(tick + performance.soundingTicks));
        fluid_synth_noteoff(synth.get(), kChannel, note);
        tick += performance.ticksPerBeat;
    }
    renderUntil(synth.get(), samples, frameAt(tick) + std::int64_t{kSampleRate} * kDieAwaySeconds);
    return samples;
}

} // namespace tonvera
