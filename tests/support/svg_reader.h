#pragma once
// Reads back what a neck diagram says about its marks, the way another program would: from the
// class and data attributes, the mark's position and its text.

#include <cstdio>
#include <map>
#include <regex>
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
        m.string = std::stoi(tag.attributes["data-string"]);
        m.fret = std::stoi(tag.attributes["data-fret"]);
        m.note = tag.attributes["data-note"];
        m.name = tag.attributes["data-name"];
        m.interval = tag.attributes["data-interval"];
        m.root = std::regex_search(tag.attributes["class"], std::regex("(^| )root( |$)"));
        std::sscanf(tag.attributes["transform"].c_str(), "translate(%lf %lf)", &m.x, &m.y);
        std::smatch text;
        if (std::regex_search(tag.body, text, std::regex("<text[^>]*>([^<]*)</text>"))) {
            m.label = text[1];
        }
        marks.push_back(std::move(m));
    }
    return marks;
}

/// The width of the viewBox ("0 0 W H").
inline double viewBoxWidth(const std::string& svg) {
    double x = 0, y = 0, w = 0, h = 0;
    const std::size_t at = svg.find("viewBox=\"");
    if (at != std::string::npos) {
        std::sscanf(svg.c_str() + at, "viewBox=\"%lf %lf %lf %lf", &x, &y, &w, &h);
    }
    return w;
}

} // namespace tonvera::test
