#include "step_text.h"

#include "text_replace.h"

namespace tonvera {

std::string stepText(const NoteFlags& scalePattern) {
    // Position 12 repeats the root an octave up, so the last step back to the octave counts.
    std::string text;
    text.reserve(64);
    for (std::uint8_t flag : scalePattern) {
        text += std::to_string(flag);
    }
    text += std::to_string(scalePattern[0]);

    for (const ReplacementLine& line : kStepReplacementChain) {
        for (int i = 0; i < line.applications; ++i) {
            replaceFirst(text, line.pattern, line.replacement);
        }
    }
    if (!text.empty()) {
        text.erase(0, 1);
    }
    return text;
}

} // namespace tonvera
