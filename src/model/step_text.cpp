#include "step_text.h"

#include "text_replace.h"

namespace tonvera {

std::string stepText(const StepFlags& scalePattern) {
    // Position 12 repeats the root an octave up, so the last step back to the octave counts.
    std::string text;
    text.reserve(64);
    for (std::uint8_t flag : scalePattern) {
        text += static_cast<char>('0' + flag); // flags are 0 or 1: one decimal digit
    }
    text += static_cast<char>('0' + scalePattern[0]);

    for (const ReplacementLine& line : kStepReplacementChain) {
        replaceFirstRepeatedly(text, line.pattern, line.replacement, line.applications);
    }
    if (!text.empty()) {
        text.erase(0, 1);
    }
    return text;
}

} // namespace tonvera
