#include "worksheet_file.h"

#include "diagram_drawing.h"
#include "positions.h"

#include "output/utf8.h"

#include <algorithm>

namespace tonvera {

namespace {

constexpr std::string_view kSpaces = " \t";
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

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
    if (const auto paper = paperFromWord(value)) {
        return *paper;
    }
    throw requestError({.why = Why::PaperValue, .word = std::string(value)});
}

/// The diagram of a line, or with --positions each of its positions.
std::vector<DiagramRequest> diagramsFromLine(std::string_view line) {
    const std::vector<std::string> words = lineWords(line);
    const std::vector<std::string_view> views(words.begin(), words.end());
    const CommandLine command = splitWords(views);
    for (const TypedOption& o : command.options) {
        if (!o.shapesDiagram() && !o.is(OptionId::Blank) && !o.is(OptionId::Svg)) {
            throw requestError({.why = Why::NotOnWorksheetLine, .option = o.name()});
        }
    }
    return diagramsFrom(command);
}

/// The lines read into a worksheet, with the line of each diagram and of the title for the
/// checks that need the whole page.
struct ReadLines {
    Worksheet worksheet;
    std::vector<int> diagramLines;
    int titleLine = 0;
};

/// Reads the lines after the first. A line that is wrong throws, or, given `unread`, is left out
/// and told there, so that work kept after a crash comes back as far as it can.
ReadLines readLines(std::span<const std::string_view> lines,
                    std::vector<WorksheetFileError>* unread = nullptr) {
    ReadLines read;
    Worksheet& worksheet = read.worksheet;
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
                const std::string_view value =
                    trimmed(line.substr((title ? kTitleKey : kPaperKey).size()));
                if (title) {
                    worksheet.title = worksheetTitle(value);
                    read.titleLine = number;
                } else {
                    worksheet.paper = paperFrom(value);
                }
                continue;
            }
            for (DiagramRequest& diagram : diagramsFromLine(line)) {
                worksheet.diagrams.push_back(std::move(diagram));
                read.diagramLines.push_back(number);
            }
        } catch (const RequestError& e) {
            if (unread == nullptr) {
                throw fileError(number, e);
            }
            unread->push_back(fileError(number, e));
        }
    }
    return read;
}

/// The lines of `text` after a byte order mark, the first of them checked.
std::vector<std::string_view> checkedLines(std::string_view text) {
    if (text.starts_with(kByteOrderMark)) {
        text.remove_prefix(kByteOrderMark.size());
    }
    std::vector<std::string_view> lines = linesOf(text);
    if (lines.empty()) {
        throw fileError(1, requestError({.why = Why::EmptyFile}));
    }
    try {
        checkFormatLine(lines[0]);
    } catch (const RequestError& e) {
        throw fileError(1, e);
    }
    return lines;
}

/// Each diagram drawn; one that cannot be is the fault of its line.
std::vector<PageDiagram> drawnOnLines(const ReadLines& read) {
    std::vector<PageDiagram> drawn;
    for (std::size_t d = 0; d < read.worksheet.diagrams.size(); ++d) {
        try {
            drawn.push_back(drawnDiagram(read.worksheet.diagrams[d]));
        } catch (const RequestError& e) {
            throw fileError(read.diagramLines[d], e);
        }
    }
    return drawn;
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
    const ReadLines read = readLines(checkedLines(text));
    const std::vector<PageDiagram> drawn = drawnOnLines(read);
    const WorksheetPage page = worksheetPage(read.worksheet.paper, read.worksheet.title, drawn);
    if (page.svg.empty()) {
        throw fileError(read.diagramLines[static_cast<std::size_t>(page.capacity)],
                        requestError({.why = Why::PageFull,
                                      .paper = read.worksheet.paper,
                                      .capacity = page.capacity,
                                      .diagrams = page.capacity + 1}));
    }
    return read.worksheet;
}

Worksheet parseWorksheet(std::string_view text) { return readLines(checkedLines(text)).worksheet; }

SalvagedWorksheet salvageWorksheet(std::string_view text) {
    SalvagedWorksheet salvaged;
    ReadLines read = readLines(checkedLines(text), &salvaged.unreadLines);
    Worksheet& worksheet = read.worksheet;
    // A diagram that no longer draws goes the way of a line that does not read.
    for (std::size_t d = worksheet.diagrams.size(); d-- > 0;) {
        try {
            (void)drawnDiagram(worksheet.diagrams[d]);
        } catch (const RequestError& e) {
            salvaged.unreadLines.push_back(fileError(read.diagramLines[d], e));
            worksheet.diagrams.erase(worksheet.diagrams.begin() + static_cast<std::ptrdiff_t>(d));
            read.diagramLines.erase(read.diagramLines.begin() + static_cast<std::ptrdiff_t>(d));
        }
    }
    std::sort(
        salvaged.unreadLines.begin(), salvaged.unreadLines.end(),
        [](const WorksheetFileError& a, const WorksheetFileError& b) { return a.line < b.line; });
    const auto holds = [](const Worksheet& w) {
        std::vector<PageDiagram> drawn;
        for (const DiagramRequest& d : w.diagrams) {
            drawn.push_back(drawnDiagram(d));
        }
        return worksheetPage(w.paper, w.title, drawn).capacity;
    };
    const auto count = static_cast<int>(worksheet.diagrams.size());
    int capacity = holds(worksheet);
    if (capacity < count && !worksheet.title.empty()) {
        // A title is a line to type again; the diagrams are the work. When the page holds more
        // of them without its row, the title is what stays out.
        Worksheet untitled = worksheet;
        untitled.title.clear();
        if (const int untitledCapacity = holds(untitled); untitledCapacity > capacity) {
            salvaged.titleLeftOut = worksheet.title;
            salvaged.titleLine = read.titleLine;
            worksheet = std::move(untitled);
            capacity = std::min(untitledCapacity, count);
        }
    }
    for (int d = std::max(capacity, 0); d < count; ++d) {
        const auto i = static_cast<std::size_t>(d);
        salvaged.diagramsLeftOut.push_back({read.diagramLines[i], worksheet.diagrams[i]});
    }
    if (capacity < count) {
        worksheet.diagrams.resize(static_cast<std::size_t>(std::max(capacity, 0)));
        salvaged.capacity = capacity;
    }
    salvaged.worksheet = std::move(worksheet);
    return salvaged;
}

std::string worksheetTitle(std::string_view typed) {
    std::string title(typed);
    // The reader refuses control characters and trims a title's ends: what it would not give
    // back is never kept.
    for (char& c : title) {
        if (static_cast<unsigned char>(c) < 0x20 || c == '\x7f') {
            c = ' ';
        }
    }
    // A byte order mark pasted at the start is invisible, and UTF-8 readers (Qt's among them)
    // drop it there: a title starting with one would not come back the same.
    std::string_view kept = trimmed(title);
    while (kept.starts_with(kByteOrderMark)) {
        kept = trimmed(kept.substr(kByteOrderMark.size()));
    }
    return std::string(kept);
}

int worksheetVersion(const Worksheet& worksheet) {
    const auto any = [&worksheet](auto uses) {
        return std::any_of(worksheet.diagrams.begin(), worksheet.diagrams.end(), uses);
    };
    return any([](const DiagramRequest& d) { return d.vertical || d.twoPerString != 0; }) ? 2 : 1;
}

std::string worksheetText(const Worksheet& worksheet) {
    std::string text =
        std::string(kWorksheetMagic) + ' ' + std::to_string(worksheetVersion(worksheet)) + '\n';
    if (const std::string title = worksheetTitle(worksheet.title); !title.empty()) {
        text += std::string(kTitleKey) + ' ' + title + '\n';
    }
    text += std::string(kPaperKey) + ' ' + std::string(paperRow(worksheet.paper).word) + '\n';
    for (const DiagramRequest& diagram : worksheet.diagrams) {
        text += diagramWords(diagram) + '\n';
    }
    return text;
}

} // namespace tonvera
