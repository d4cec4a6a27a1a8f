#include "soundfont.h"

#include <array>
#include <filesystem>
#include <system_error>

namespace tonvera {

namespace {

// default-GM.sf2 is the alternative that Debian's General MIDI SoundFonts (timgm6mb-soundfont,
// fluid-soundfont-gm, musescore-general-soundfont-*) register; the files after it are for a
// system where the alternative was removed by hand, and /usr/share/soundfonts is where other
// distributions put them.
constexpr std::array<std::string_view, 6> kInstalledSoundFonts = {
    "/usr/share/sounds/sf2/default-GM.sf2", "/usr/share/sounds/sf2/FluidR3_GM.sf2",
    "/usr/share/sounds/sf2/TimGM6mb.sf2",   "/usr/share/sounds/sf2/MuseScore_General.sf2",
    "/usr/share/soundfonts/default.sf2",    "/usr/share/soundfonts/FluidR3_GM.sf2",
};

} // namespace

std::optional<std::string> soundFontPath(std::optional<std::string_view> chosen,
                                         const char* fromEnvironment) {
    if (chosen) {
        return std::string(*chosen);
    }
    if (fromEnvironment != nullptr && *fromEnvironment != '\0') {
        return std::string(fromEnvironment);
    }
    for (std::string_view place : kInstalledSoundFonts) {
        std::error_code ec;
        if (std::filesystem::is_regular_file(place, ec)) {
            return std::string(place);
        }
    }
    return std::nullopt;
}

} // namespace tonvera
