#pragma once
// Which General MIDI SoundFont to play with: the one the user names, or the one Debian's
// packages installed.

#include <optional>
#include <string>
#include <string_view>

namespace tonvera {

/// The variable that names a SoundFont when no --soundfont is given.
inline constexpr std::string_view kSoundFontVariable = "TONVERA_SOUNDFONT";

/// What --wav and the player say when no SoundFont was named and none is installed.
inline constexpr const char* kNoSoundFontInstalled =
    "no General MIDI SoundFont is installed; install timgm6mb-soundfont or fluid-soundfont-gm";

/// The SoundFont named by `chosen` (the option) or else by `fromEnvironment` (the variable),
/// when either is given, even if it does not exist: a name the user typed is never swapped for
/// another. Otherwise the first installed one of Debian's places: the default-GM.sf2
/// alternative that every General MIDI SoundFont package provides, then the files of the
/// common packages. Nothing when none is installed.
[[nodiscard]] std::optional<std::string> soundFontPath(std::optional<std::string_view> chosen,
                                                       const char* fromEnvironment);

} // namespace tonvera
