/*
 * Reads worksheet files and writes them back. The text is cut into lines, the first is checked for
 * format and version, and each later line that is not blank or a comment becomes a setting, a
 * paragraph, a page break or diagrams, the last through the command line's splitWords and
 * diagramsFrom. The steps below throw RequestError without a place, and fileError adds the line
 * number. readWorksheet also draws each diagram to check it, parseWorksheet does not, and
 * salvageWorksheet leaves out what fails after the first line and reports it.
 */
#include "worksheet_file.h"

#include "chord_box.h"
#include "diagram_drawing.h"
#include "one_line_text.h"
#include "positions.h"

#include "output/utf8.h"

#include <algorithm>
#include <iterator>

namespace tonvera {

namespace {

constexpr std::string_view kSpaces = " \t";
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

using Why = RequestProblem::Why;

WorksheetFileError fileError(int line, const RequestError& e) {
    return {line, e.message, e.problem};
}

std::string_view trimmed(std::string_view text) {
    // Blank text has to return early: there is no first character for substr to start from.
    const std::size_t first = text.find_first_not_of(kSpaces);
    if (first == std::string_view::npos) {
        return {};
    }
    return text.substr(first, text.find_last_not_of(kSpaces) - first + 1);
}

/// The file cut into lines, each without its LF or CR LF.
std::vector<std::string_view> linesOf(std::string_view text) {
    // A final line feed adds no empty line: "a\n" is one line, "a\n\n" is two. Empty text gives no
    // lines, which checkedLines relies on. The lines are views into `text`, which must outlive
    // them.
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
    // The name without a version after it is refused here too, so `space` is a real position when
    // the number is cut out below. As `words` is trimmed, something always follows that space.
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

/// "a4", "letter landscape": the paper's word, and "landscape" after it if it is turned.
PageSetup pageSetupFrom(std::string_view value) {
    // Expects `value` trimmed, since a leading space would leave the paper's word empty. For
    // "letter landscape" the space is at 6, which gives "letter" and "landscape"; any other second
    // word refuses the whole value.
    const std::size_t space = value.find_first_of(kSpaces);
    const auto paper = paperFromWord(value.substr(0, space));
    const std::string_view turned =
        space == std::string_view::npos ? std::string_view() : trimmed(value.substr(space));
    if (!paper || !(turned.empty() || equalIgnoringAsciiCase(turned, kLandscapeWord))) {
        throw requestError({.why = Why::PaperValue, .word = std::string(value)});
    }
    return {*paper, !turned.empty()};
}

/// The chord boxes a scale's line asks for after it: "--chords" its triads, "--chords 7" its
/// seventh chords.
enum class LineChords { None, Triads, Sevenths };

/// Takes "--chords" and the "7" after it out of `words`: on a line, unlike the command line,
/// it adds the scale's chord boxes after the scale's diagram.
LineChords takeLineChords(std::vector<std::string_view>& words) {
    const std::string_view name = optionRow(OptionId::Chords).name;
    for (auto at = words.begin(); at != words.end(); ++at) {
        // Whatever follows a bare "--" is left alone, even if it looks like the option.
        if (*at == "--") {
            break;
        }
        // The "=" must stand right after the name, so a longer option that merely begins the same
        // is not taken.
        if (at->starts_with(name) && at->size() > name.size() && (*at)[name.size()] == '=') {
            const std::string_view value = at->substr(name.size() + 1);
            if (value != "7") {
                throw requestError({.why = Why::ChordBoxesValue, .value = std::string(value)});
            }
            // Erasing invalidates `at`, so each branch that erases returns at once. Only the first
            // --chords is taken; a second stays among the words for splitWords.
            words.erase(at);
            return LineChords::Sevenths;
        }
        if (*at != name) {
            continue;
        }
        const auto next = std::next(at);
        if (next != words.end() && *next == "7") {
            words.erase(at, std::next(next));
            return LineChords::Sevenths;
        }
        // A number other than 7 is refused as the option's value. A word that is no number is not
        // a value and stays in `words`.
        if (next != words.end() && wholeNumber(*next)) {
            throw requestError({.why = Why::ChordBoxesValue, .value = std::string(*next)});
        }
        words.erase(at);
        return LineChords::Triads;
    }
    return LineChords::None;
}

/// The diagram of a line, or with --positions each of its positions, and with --chords after
/// each the chord boxes of its scale.
std::vector<DiagramRequest> diagramsFromLine(std::string_view line) {
    // The views below point into these strings, so `words` must stay alive and unchanged while
    // they are in use.
    const std::vector<std::string> words = lineWords(line);
    std::vector<std::string_view> views(words.begin(), words.end());
    // Has to come before splitWords, which would otherwise meet the first --chords in its command
    // line sense.
    const LineChords chords = takeLineChords(views);
    const CommandLine command = splitWords(views);
    for (const TypedOption& o : command.options) {
        if (!o.shapesDiagram() && !o.is(OptionId::Blank) && !o.is(OptionId::Svg) &&
            !o.is(OptionId::ChordBox)) {
            throw requestError({.why = Why::NotOnWorksheetLine, .option = o.name()});
        }
    }
    // Asked before diagramsFrom, so that a caption on its own is reported as such. --blank and
    // --chord-box make a diagram without any words.
    if (command.has(OptionId::Caption) && command.words.empty() && !command.has(OptionId::Blank) &&
        !command.has(OptionId::ChordBox)) {
        throw requestError({.why = Why::CaptionWithoutDiagram});
    }
    std::vector<DiagramRequest> diagrams = diagramsFrom(command);
    if (chords == LineChords::None) {
        return diagrams;
    }
    // Chord boxes are built from a scale, so a line whose diagram has none cannot take --chords.
    // Looking at the first is enough because all of them come from one command, and front() needs
    // diagramsFrom to give at least one.
    if (!diagrams.front().scale) {
        throw requestError(
            {.why = Why::NotOnWorksheetLine, .option = optionRow(OptionId::Chords).name});
    }
    std::vector<DiagramRequest> withChords;
    for (DiagramRequest& diagram : diagrams) {
        // The boxes are built before the diagram is moved away, as scaleChordBoxes still reads it.
        std::vector<DiagramRequest> boxes =
            scaleChordBoxes(diagram, chords == LineChords::Sevenths);
        withChords.push_back(std::move(diagram));
        std::move(boxes.begin(), boxes.end(), std::back_inserter(withChords));
    }
    return withChords;
}

/// The lines read into a worksheet, with the line of each item for the checks that need them
/// all.
struct ReadLines {
    // itemLines[i] is the line of worksheet.items[i], so the two must grow together. Several items
    // share a number when one line gives several diagrams.
    Worksheet worksheet;
    std::vector<int> itemLines;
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
        // The try stands inside the loop so that, with `unread` given, a wrong line costs only
        // itself and reading goes on with the next.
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
                // Set before the value is read, so in a salvage a second paper line is a repeat
                // even when the first was wrong.
                given = true;
                const std::string_view value =
                    trimmed(line.substr((title ? kTitleKey : kPaperKey).size()));
                if (title) {
                    worksheet.title = worksheetTitle(value);
                } else {
                    // Throws before the worksheet is touched, so a wrong paper line that is left
                    // out keeps the default A4 upright.
                    const PageSetup setup = pageSetupFrom(value);
                    worksheet.paper = setup.paper;
                    worksheet.landscape = setup.landscape;
                }
                continue;
            }
            if (line.starts_with(kTextKey)) {
                std::string text = oneLineText(line.substr(kTextKey.size()));
                if (text.empty()) {
                    throw requestError({.why = Why::TextEmpty});
                }
                worksheet.items.emplace_back(WorksheetText{std::move(text)});
                read.itemLines.push_back(number);
                continue;
            }
            if (line == kPageBreakLine) {
                worksheet.items.emplace_back(PageBreak{});
                read.itemLines.push_back(number);
                continue;
            }
            // The line's diagrams are all built before the first is added, so a line that throws
            // leaves no part of itself behind.
            for (DiagramRequest& diagram : diagramsFromLine(line)) {
                worksheet.items.emplace_back(std::move(diagram));
                read.itemLines.push_back(number);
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
    // The mark would otherwise count as part of the format's name and the first line would be
    // refused.
    if (text.starts_with(kByteOrderMark)) {
        text.remove_prefix(kByteOrderMark.size());
    }
    std::vector<std::string_view> lines = linesOf(text);
    if (lines.empty()) {
        // Only text with nothing in it gets here. A file of a single line feed has one empty line
        // and fails as not a worksheet.
        throw fileError(1, requestError({.why = Why::EmptyFile}));
    }
    try {
        // A wrong first line throws for salvageWorksheet as well, since nothing collects it there.
        checkFormatLine(lines[0]);
    } catch (const RequestError& e) {
        throw fileError(1, e);
    }
    return lines;
}

/// Each diagram drawn; one that cannot be is the fault of its line.
void checkDrawable(const ReadLines& read) {
    // The drawings are thrown away; what matters is whether making them throws. The first failure
    // ends the check.
    for (std::size_t i = 0; i < read.worksheet.items.size(); ++i) {
        if (const auto* diagram = std::get_if<DiagramRequest>(&read.worksheet.items[i])) {
            try {
                (void)drawnDiagram(*diagram);
            } catch (const RequestError& e) {
                throw fileError(read.itemLines[i], e);
            }
        }
    }
}

} // namespace

// Quotes may open and close inside a word and are dropped: a"b c"d is the one word ab cd, and ""
// is an empty word. A backslash is special only inside quotes and before a quote or another
// backslash; elsewhere it stays as typed.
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
                // Moves onto the escaped character and takes it, so an escaped quote does not end
                // the quoting.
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
    ReadLines read = readLines(checkedLines(text));
    checkDrawable(read);
    return std::move(read.worksheet);
}

// Leaves out the drawing check, so a diagram that cannot be drawn goes unnoticed here, while a
// line that does not read still throws.
Worksheet parseWorksheet(std::string_view text) { return readLines(checkedLines(text)).worksheet; }

SalvagedWorksheet salvageWorksheet(std::string_view text) {
    SalvagedWorksheet salvaged;
    ReadLines read = readLines(checkedLines(text), &salvaged.unreadLines);
    std::vector<WorksheetItem>& items = read.worksheet.items;
    // A diagram that no longer draws goes the way of a line that does not read.
    for (std::size_t i = items.size(); i-- > 0;) {
        const auto* diagram = std::get_if<DiagramRequest>(&items[i]);
        if (diagram == nullptr) {
            continue;
        }
        try {
            (void)drawnDiagram(*diagram);
        } catch (const RequestError& e) {
            salvaged.unreadLines.push_back(fileError(read.itemLines[i], e));
            items.erase(items.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }
    // Drawing failures were added after the reading ones and from the last item backwards, so they
    // are put into the file's order here.
    std::stable_sort(
        salvaged.unreadLines.begin(), salvaged.unreadLines.end(),
        [](const WorksheetFileError& a, const WorksheetFileError& b) { return a.line < b.line; });
    salvaged.worksheet = std::move(read.worksheet);
    return salvaged;
}

std::string worksheetTitle(std::string_view typed) { return oneLineText(typed); }

int worksheetVersion(const Worksheet& worksheet) {
    // Gives the lowest version that covers the content. Upright pages with none but plain diagrams
    // stay at 1; a paragraph or a page break, for which `d` is null, already needs 2.
    const bool usesVersion2 =
        worksheet.landscape ||
        std::any_of(worksheet.items.begin(), worksheet.items.end(), [](const WorksheetItem& item) {
            const auto* d = std::get_if<DiagramRequest>(&item);
            return d == nullptr || d->vertical || d->twoPerString != 0 || !d->caption.empty() ||
                   d->chord.has_value() || d->labels == MarkLabels::Fingers ||
                   d->chordBox.has_value();
        });
    return usesVersion2 ? 2 : 1;
}

std::string worksheetText(const Worksheet& worksheet) {
    std::string text =
        std::string(kWorksheetMagic) + ' ' + std::to_string(worksheetVersion(worksheet)) + '\n';
    // Cleaned once more, as the field may have been set directly. A title with nothing left writes
    // no line.
    if (const std::string title = worksheetTitle(worksheet.title); !title.empty()) {
        text += std::string(kTitleKey) + ' ' + title + '\n';
    }
    // Written even for the default paper, so the file does not depend on that default.
    text += std::string(kPaperKey) + ' ' + std::string(paperRow(worksheet.paper).word);
    if (worksheet.landscape) {
        text += ' ' + std::string(kLandscapeWord);
    }
    text += '\n';
    for (const WorksheetItem& item : worksheet.items) {
        if (const auto* diagram = std::get_if<DiagramRequest>(&item)) {
            // Each item is written by itself, so a line read with --chords comes back as the
            // scale's line followed by one for each chord box.
            text += diagramWords(*diagram);
        } else if (const auto* paragraph = std::get_if<WorksheetText>(&item)) {
            // A line break inside the paragraph would make its rest read as another line, hence
            // oneLineText again.
            text += std::string(kTextKey) + ' ' + oneLineText(paragraph->text);
        } else {
            text += kPageBreakLine;
        }
        text += '\n';
    }
    return text;
}

} // namespace tonvera
