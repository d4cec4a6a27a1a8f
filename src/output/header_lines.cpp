#include "header_lines.h"

#include <algorithm>

namespace tonvera {

namespace {

double lineEms(const std::vector<HeaderRun>& runs) {
    std::string all;
    for (const HeaderRun& r : runs) {
        all += r.text;
    }
    return carefulEms(all);
}

/// `line` with `run` set after it on the same line; a new label keeps its gap from the last.
std::vector<HeaderRun> joined(std::vector<HeaderRun> line, const HeaderRun& run, bool newLabel) {
    constexpr std::string_view kGap = "    ";
    if (line.empty()) {
        line.push_back(run);
    } else if (newLabel) {
        line.push_back(run);
        line.back().text.insert(0, kGap);
    } else if (line.back().value && run.value && line.back().cls == run.cls) {
        line.back().text += ' ' + run.text; // a name's next word
    } else {
        line.push_back(run);
    }
    return line;
}

} // namespace

/// A text's advance in ems, taking each kind of character at about its widest in DejaVu Sans
/// Bold: a narrow drawing has no room to spare for a guess that runs short, and a row of
/// capitals and sharps ("C# D# F#") runs a quarter wider than the mean letter.
double carefulEms(std::string_view text) {
    double width = 0;
    double spaces = 0; // trailing spaces take no room
    for (char c : text) {
        if ((static_cast<unsigned char>(c) & 0xC0) == 0x80) {
            continue; // inside a UTF-8 character
        }
        if (c == ' ') {
            spaces += 0.35;
            continue;
        }
        width += spaces;
        spaces = 0;
        if (c == 'm' || c == 'w' || c == 'M' || c == 'W') {
            width += 1.1;
        } else if ((c >= 'A' && c <= 'Z') || c == '#') {
            width += 0.84;
        } else {
            width += 0.72;
        }
    }
    return width;
}

/// Sets `parts` into lines of at most `room`: as many labels on a line as it holds; a label
/// that no line holds on lines of its own, broken between its runs; a run that no line holds
/// in a smaller font.
void fillLines(std::vector<HeaderLine>& lines, std::span<const HeaderPart> parts, double font,
               double room) {
    std::vector<HeaderRun> line;
    const auto fits = [&](const std::vector<HeaderRun>& runs) {
        return lineEms(runs) * font <= room;
    };
    const auto close = [&] {
        if (!line.empty()) {
            const double width = lineEms(line) * font;
            const double shrunk = width > room ? font * room / width : font;
            lines.push_back({std::move(line), shrunk, 0, std::min(width, room)});
            line.clear();
        }
    };
    for (const HeaderPart& part : parts) {
        std::vector<HeaderRun> with = line;
        for (std::size_t i = 0; i < part.size(); ++i) {
            with = joined(std::move(with), part[i], i == 0);
        }
        if (fits(with)) {
            line = std::move(with);
            continue;
        }
        close();
        std::vector<HeaderRun> whole;
        for (const HeaderRun& run : part) {
            whole = joined(std::move(whole), run, false);
        }
        if (fits(whole)) {
            line = std::move(whole);
            continue;
        }
        for (const HeaderRun& run : part) {
            std::vector<HeaderRun> next = joined(line, run, false);
            if (!line.empty() && !fits(next)) {
                close();
                next = joined({}, run, false);
            }
            line = std::move(next);
        }
        close(); // the next label starts on a line of its own, not after a broken one
    }
    close();
}

} // namespace tonvera
