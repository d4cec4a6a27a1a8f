#include "worksheet_file.h"

#include "diagram_drawing.h"

#include <algorithm>

namespace tonvera {

namespace {

constexpr std::string_view kSpaces = " \t";
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
constexpr std::string_view kTitleKey = "title:";
constexpr std::string_view kPaperKey = "paper:";

using Why = RequestProblem::Why;

WorksheetFileError fileError(int line, const RequestError& e) {
    return {line, e.message, e.problem};
}

std::string_view trimmed(std::string_view text) {
    const std::size_t first = text.find_first_not_of(kSpaces);
    if (first == std::string_view::npos) {
        return {};
    }
    return text.substr(first, text.find_last_not_of(kSpaces) - first + 1);
}

/// Well-formed UTF-8 only: no overlong forms, no surrogates, nothing past U+10FFFF.
bool isUtf8(std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        std::size_t length = 0;
        unsigned char low = 0x80;
        unsigned char high = 0xBF;
        if (lead < 0x80) {
            ++i;
            continue;
        } else if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3;
            low = lead == 0xE0 ? 0xA0 : 0x80;
            high = lead == 0xED ? 0x9F : 0xBF;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4;
            low = lead == 0xF0 ? 0x90 : 0x80;
            high = lead == 0xF4 ? 0x8F : 0xBF;
        } else {
            return false;
        }
        if (i + length > text.size()) {
            return false;
        }
        for (std::size_t k = 1; k < length; ++k) {
            const auto c = static_cast<unsigned char>(text[i + k]);
            if (c < (k == 1 ? low : 0x80) || c > (k == 1 ? high : 0xBF)) {
                return false;
            }
        }
        i += length;
    }
    return true;
}

/// The file cut into lines, each without its LF or CR LF.
std::vector<std::string_view> linesOf(std::string_view text) {
    std::vector<std::string_view> lines;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        if (line.ends_with('\r')) {
            line.remove_suffix(1);
        }
        lines.push_back(line);
        if (end == std::string_view::npos) {
            break;
        }
        text.remove_prefix(end + 1);
    }
    return lines;
}

/// The first line: the format's name and a version this program reads.
void checkFormatLine(std::string_view line) {
    const std::string_view words = trimmed(line);
    const std::size_t space = words.find_first_of(kSpaces);
    if (words.substr(0, space) != kWorksheetMagic || space == std::string_view::npos) {
        throw requestError({.why = Why::NotAWorksheet});
    }
    const std::string_view number = trimmed(words.substr(space));
    const auto version = wholeNumber(number);
    if (!version || *version < 1) {
        throw requestError({.why = Why::UnknownVersion, .word = std::string(number)});
    }
    if (*version > kWorksheetVersion) {
        throw requestError({.why = Why::NewerVersion, .version = *version});
    }
}

Paper paperFrom(std::string_view value) {
    std::string word(value);
    for (char& c : word) {
        c = (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
    }
    if (word == "a4") {
        return Paper::A4;
    }
    if (word == "letter") {
        return Paper::Letter;
    }
    throw requestError({.why = Why::PaperValue, .word = std::string(value)});
}

DiagramRequest diagramFromLine(std::string_view line) {
    const std::vector<std::string> words = lineWords(line);
    const std::vector<std::string_view> views(words.begin(), words.end());
    const CommandLine command = splitWords(views);
    for (const TypedOption& o : command.options) {
        if (!o.shapesDiagram() && !o.is(OptionId::Blank) && !o.is(OptionId::Svg)) {
            throw requestError({.why = Why::NotOnWorksheetLine, .option = o.name()});
        }
    }
    return diagramRequestFrom(command);
}

/// Reads the lines into the worksheet, keeping each diagram's line number for the checks that
/// need the whole page.
Worksheet readLines(std::span<const std::string_view> lines, std::vector<int>& diagramLines) {
    Worksheet worksheet;
    bool titled = false;
    bool papered = false;
    for (std::size_t i = 1; i < lines.size(); ++i) {
        const int number = static_cast<int>(i) + 1;
        try {
            if (!isUtf8(lines[i])) {
                throw requestError({.why = Why::NotUtf8});
            }
            // A title is kept and saved again; a control character would not come back the
            // same, and has no place in a line of text.
            if (std::any_of(lines[i].begin(), lines[i].end(), [](char c) {
                    return (static_cast<unsigned char>(c) < 0x20 && c != '\t') || c == '\x7f';
                })) {
                throw requestError({.why = Why::ControlCharacter});
            }
            const std::string_view line = trimmed(lines[i]);
            if (line.empty() || line.starts_with('#')) {
                continue;
            }
            if (line.starts_with(kTitleKey) || line.starts_with(kPaperKey)) {
                const bool title = line.starts_with(kTitleKey);
                bool& given = title ? titled : papered;
                if (given) {
                    throw requestError({.why = title ? Why::TitleTwice : Why::PaperTwice});
                }
                given = true;
                const std::string_view value = trimmed(line.substr(kTitleKey.size()));
                if (title) {
                    worksheet.title = value;
                } else {
                    worksheet.paper = paperFrom(value);
                }
                continue;
            }
            worksheet.diagrams.push_back(diagramFromLine(line));
            diagramLines.push_back(number);
        } catch (const RequestError& e) {
            throw fileError(number, e);
        }
    }
    return worksheet;
}

} // namespace

std::vector<std::string> lineWords(std::string_view line) {
    std::vector<std::string> words;
    std::size_t i = 0;
    while (true) {
        i = line.find_first_not_of(kSpaces, i);
        if (i == std::string_view::npos) {
            return words;
        }
        std::string word;
        bool quoted = false;
        for (; i < line.size() && (quoted || kSpaces.find(line[i]) == std::string_view::npos);
             ++i) {
            const char c = line[i];
            if (c == '"') {
                quoted = !quoted;
            } else if (quoted && c == '\\' && i + 1 < line.size() &&
                       (line[i + 1] == '"' || line[i + 1] == '\\')) {
                word += line[++i];
            } else {
                word += c;
            }
        }
        if (quoted) {
            throw requestError({.why = Why::UnclosedQuote, .word = std::move(word)});
        }
        words.push_back(std::move(word));
    }
}

Worksheet readWorksheet(std::string_view text) {
    if (text.starts_with(kByteOrderMark)) {
        text.remove_prefix(kByteOrderMark.size());
    }
    const std::vector<std::string_view> lines = linesOf(text);
    if (lines.empty()) {
        throw fileError(1, requestError({.why = Why::EmptyFile}));
    }
    try {
        checkFormatLine(lines[0]);
    } catch (const RequestError& e) {
        throw fileError(1, e);
    }
    std::vector<int> diagramLines;
    Worksheet worksheet = readLines(lines, diagramLines);
    std::vector<PageDiagram> drawn;
    for (std::size_t d = 0; d < worksheet.diagrams.size(); ++d) {
        try {
            drawn.push_back(drawnDiagram(worksheet.diagrams[d]));
        } catch (const RequestError& e) {
            throw fileError(diagramLines[d], e);
        }
    }
    const WorksheetPage page = worksheetPage(worksheet.paper, worksheet.title, drawn);
    if (page.svg.empty()) {
        throw fileError(diagramLines[static_cast<std::size_t>(page.capacity)],
                        requestError({.why = Why::PageFull,
                                      .paper = worksheet.paper,
                                      .capacity = page.capacity,
                                      .diagrams = page.capacity + 1}));
    }
    return worksheet;
}

std::string worksheetText(const Worksheet& worksheet) {
    std::string text =
        std::string(kWorksheetMagic) + ' ' + std::to_string(kWorksheetVersion) + '\n';
    if (!worksheet.title.empty()) {
        std::string title = worksheet.title;
        for (char& c : title) {
            c = (c == '\n' || c == '\r') ? ' ' : c;
        }
        text += std::string(kTitleKey) + ' ' + title + '\n';
    }
    text += std::string(kPaperKey) + (worksheet.paper == Paper::Letter ? " letter\n" : " a4\n");
    for (const DiagramRequest& diagram : worksheet.diagrams) {
        text += diagramWords(diagram) + '\n';
    }
    return text;
}

} // namespace tonvera
