#pragma once
// Reads back what a neck diagram says about its marks, the way another program would: from the
// class and data attributes, the mark's position and its text.

#include <cstdio>
#include <map>
#include <regex>
#include <stdexcept>
#include <string>
#include <vector>

namespace tonvera::test {

struct SvgTag {
    std::map<std::string, std::string> attributes;
    std::string body; ///< up to the matching close tag, for elements that have one
};

/// Every start tag `<name ...` whose class attribute holds `cls` as a word.
inline std::vector<SvgTag> tagsOfClass(const std::string& svg, const std::string& name,
                                       const std::string& cls) {
    static const std::regex attribute(R"re(([\w:-]+)="([^"]*)")re");
    const std::regex word("(^| )" + cls + "( |$)");
    std::vector<SvgTag> tags;
    const std::string open = "<" + name + " ";
    for (std::size_t at = svg.find(open); at != std::string::npos; at = svg.find(open, at + 1)) {
        const std::size_t end = svg.find('>', at);
        const std::string head = svg.substr(at, end - at);
        SvgTag tag;
        for (auto it = std::sregex_iterator(head.begin(), head.end(), attribute);
             it != std::sregex_iterator(); ++it) {
            tag.attributes[(*it)[1]] = (*it)[2];
        }
        if (!std::regex_search(tag.attributes["class"], word)) {
            continue;
        }
        if (head.back() != '/') {
            const std::size_t close = svg.find("</" + name + ">", end);
            tag.body = svg.substr(end + 1, close - end - 1);
        }
        tags.push_back(std::move(tag));
    }
    return tags;
}

/// A diagram that lacks what a reader needs is a broken diagram, not a mark at 0: the tests
/// calling these readers fail on the exception.
struct UnreadableSvg : std::runtime_error {
    using std::runtime_error::runtime_error;
};

inline const std::string& required(const SvgTag& tag, const std::string& attribute) {
    const auto it = tag.attributes.find(attribute);
    if (it == tag.attributes.end()) {
        throw UnreadableSvg("a tag without " + attribute);
    }
    return it->second;
}

inline int requiredInt(const SvgTag& tag, const std::string& attribute) {
    const std::string& text = required(tag, attribute);
    std::size_t used = 0;
    const int value = std::stoi(text, &used);
    if (used != text.size()) {
        throw UnreadableSvg(attribute + "=\"" + text + "\" is not a whole number");
    }
    return value;
}

inline double requiredDouble(const SvgTag& tag, const std::string& attribute) {
    const std::string& text = required(tag, attribute);
    std::size_t used = 0;
    const double value = std::stod(text, &used);
    if (used != text.size()) {
        throw UnreadableSvg(attribute + "=\"" + text + "\" is not a number");
    }
    return value;
}

struct Mark {
    int string = 0;
    int fret = 0;
    std::string note;     ///< data-note, the sharp name
    std::string name;     ///< data-name, spelled from the key
    std::string interval; ///< data-interval, as the scale's formula names it
    bool root = false;
    double x = 0, y = 0;
    std::string label; ///< the text drawn in the mark
};

inline std::vector<Mark> marksOf(const std::string& svg) {
    std::vector<Mark> marks;
    for (SvgTag& tag : tagsOfClass(svg, "g", "note")) {
        Mark m;
        m.string = requiredInt(tag, "data-string");
        m.fret = requiredInt(tag, "data-fret");
        m.note = required(tag, "data-note");
        m.name = required(tag, "data-name");
        m.interval = required(tag, "data-interval");
        m.root = std::regex_search(tag.attributes["class"], std::regex("(^| )root( |$)"));
        const std::string& transform = required(tag, "transform");
        if (std::sscanf(transform.c_str(), "translate(%lf %lf)", &m.x, &m.y) != 2) {
            throw UnreadableSvg("a mark placed by \"" + transform + "\"");
        }
        std::smatch text;
        if (!std::regex_search(tag.body, text, std::regex("<text[^>]*>([^<]*)</text>"))) {
            throw UnreadableSvg("a mark without its text");
        }
        m.label = text[1];
        marks.push_back(std::move(m));
    }
    return marks;
}

struct ViewBoxSize {
    double width = 0, height = 0;
};

/// The size of the viewBox ("0 0 W H").
inline ViewBoxSize viewBoxSize(const std::string& svg) {
    double x = 0, y = 0;
    ViewBoxSize size;
    const std::size_t at = svg.find("viewBox=\"");
    if (at == std::string::npos || std::sscanf(svg.c_str() + at, "viewBox=\"%lf %lf %lf %lf", &x,
                                               &y, &size.width, &size.height) != 4) {
        throw UnreadableSvg("no viewBox of four numbers");
    }
    return size;
}

/// A dot inlaid in the neck.
struct Inlay {
    int fret = 0;
    double x = 0, y = 0, r = 0;
};

/// The inlays in the order they are drawn, the two dots of a double inlay each on its own.
inline std::vector<Inlay> inlaysOf(const std::string& svg) {
    std::vector<Inlay> inlays;
    for (const SvgTag& tag : tagsOfClass(svg, "circle", "inlay")) {
        inlays.push_back({requiredInt(tag, "data-fret"), requiredDouble(tag, "cx"),
                          requiredDouble(tag, "cy"), requiredDouble(tag, "r")});
    }
    return inlays;
}

/// The frets of the inlays in the order they are drawn: a double inlay's fret twice.
inline std::vector<int> inlayFrets(const std::string& svg) {
    std::vector<int> frets;
    for (const Inlay& inlay : inlaysOf(svg)) {
        frets.push_back(inlay.fret);
    }
    return frets;
}

/// The fret numbers written above the neck, in the order they are written.
inline std::vector<int> fretNumbers(const std::string& svg) {
    const std::size_t from = svg.find("<g font-size=\"12\" text-anchor=\"middle\"");
    const std::size_t to = from == std::string::npos ? from : svg.find("</g>", from);
    if (to == std::string::npos) {
        throw UnreadableSvg("no row of fret numbers");
    }
    const std::string row = svg.substr(from, to - from);
    static const std::regex number(">(\\d+)</text>");
    std::vector<int> numbers;
    for (auto it = std::sregex_iterator(row.begin(), row.end(), number);
         it != std::sregex_iterator(); ++it) {
        numbers.push_back(std::stoi((*it)[1]));
    }
    return numbers;
}

} // namespace tonvera::test
