#pragma once
// Finding a scale or a key from what a user types on a command line.

#include "model/notes.h"
#include "model/tuning.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tonvera {

/// Lower case, Polish letters without their marks ("Żydowska" → "zydowska"), so a caption can
/// be typed on any keyboard.
std::string foldForLookup(std::string_view utf8);

/// The item number (s1..s62) of the scale whose caption matches, exactly or folded.
std::optional<int> findScaleItem(std::string_view typed);

/// Up to three captions that look like what was typed, closest first.
std::vector<std::string_view> closestCaptions(std::string_view typed);

/// "A".."G#" in either letter case.
std::optional<NoteIndex> findKey(std::string_view typed);

/// Open strings typed lowest first, comma-separated ("D,A,D,G,B,E"), 4 to 8 of them, each
/// as findKey takes it. On a mistake, `why` tells what is wrong.
std::optional<Tuning> findTuning(std::string_view typed, std::string& why);

} // namespace tonvera
