#include "svg_diagram.h"

#include "diagram_spelling.h"
#include "header_lines.h"
#include "svg_writer.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace tonvera {

namespace {

// All sizes in SVG user units (CSS pixels at 100 %), the drawing's origin at its top-left.
struct Geometry {
    double margin = 20;
    double titleFont = 18;
    double titleBaseline = 28;
    double linesFont = 13;
    double linesBaseline = 52;
    double numbersFont = kDiagramSmallestFont;
    double numbersBaseline = 82;
    double neckTop = 92;
    double stringGap = 30;
    double woodBeyondOuterStrings = 15;
    double nameColumn = 26;  ///< the open strings' names, outside the neck
    double nameToString = 3; ///< bare paper between a name and its string
    double openColumn = 34;  ///< the fret-0 marks, between the names and the nut
    double nutWidth = 7;
    double firstFretSpace = 66;
    // Half the narrowing of a real neck (2^(-1/24) instead of 2^(-1/12)): the neck still
    // looks like one, and fret 24 keeps room for a mark that does not touch the wires.
    double fretNarrowing = 0.97153;
    double woodPastLastFret = 12;
    double fretWireWidth = 3;
    double thinString = 0.9;
    double thickString = 2.8;
    double inlayRadius = 6;
    double markRadius = kDiagramMarkRadius;
    double markOutline = 1.5;
    double chordToneOutline = 4; ///< a chord's tone other than its root: a ring twice as heavy
    double markFont = kDiagramSmallestFont;
    double markTextDrop = 4.3; ///< baseline below the mark's centre, so the name sits centred
    double nameFont = 13;
    double headerRows = 50;          ///< the two rows of labels, left out on a blank neck
    double woodBeforeFirstWire = 12; ///< a window's neck runs on past its first wire
    double windowLabelFont = 13;     ///< a window names its first fret under the neck ("5fr")
    double windowLabelDrop = 19;     ///< its baseline below the neck
    double windowLabelSpace = 24;    ///< the room it takes under the neck
    // Upright, the numbers stand in a column beside the neck, which names a window's first
    // fret too: a column of "5fr" on the other side would only repeat it, and a neck that
    // narrow is what lets four positions stand side by side on a page. The header's rows wrap
    // into lines.
    double numbersColumn = 26;
    double titleLineAdvance = 23;
    double linesLineAdvance = 18;
    double titleToLines = 24;         ///< from the last title line to the first of the others
    double uprightHeaderToNames = 10; ///< from the header's last baseline to the names' row
    double uprightNamesTop = 14;      ///< the names' row of a blank upright neck
    double chordNameFont = 24;        ///< a chord box's name, its whole header
    double signSize = 7;              ///< half the width of an "x" or the radius of an "o"
    double signStroke = 2;
};
inline constexpr Geometry kGeometry{};
static_assert(std::min({kGeometry.titleFont, kGeometry.linesFont, kGeometry.numbersFont,
                        kGeometry.markFont, kGeometry.nameFont, kGeometry.windowLabelFont}) ==
                  kDiagramSmallestFont,
              "a page keeps the smallest lettering legible by this");

// Wire f's centre from the nut's fret-side edge; entry 0 is that edge.
constexpr std::array<double, kMaxDiagramFret + 1> wireOffsets() {
    std::array<double, kMaxDiagramFret + 1> at{};
    double space = kGeometry.firstFretSpace;
    for (std::size_t f = 1; f < at.size(); ++f) {
        at[f] = at[f - 1] + space;
        space *= kGeometry.fretNarrowing;
    }
    return at;
}
inline constexpr std::array<double, kMaxDiagramFret + 1> kWireOffsets = wireOffsets();

struct Colors {
    std::string_view paper = "#ffffff";
    std::string_view caption = "#555555";
    std::string_view text = "#1a1a1a";
    std::string_view wood = "#f3e4c6";
    std::string_view woodEdge = "#b89a68";
    std::string_view inlay = "#d9c29a";
    std::string_view fretWire = "#9c9c9c";
    std::string_view nut = "#333333";
    std::string_view string = "#5c5c5c";
    std::string_view mark = "#ffffff";
    std::string_view markOutline = "#1a1a1a";
    std::string_view root = "#ff0000";
    std::string_view rootText = "#ffffff";
    // A chord inside the scale, in grey-scale alone: its root filled dark, its other tones in
    // a heavy ring, the rest of the scale faint.
    std::string_view chordRoot = "#1a1a1a";
    std::string_view chordRootText = "#ffffff";
    std::string_view besideChord = "#a6a6a6";
};
inline constexpr Colors kColors{};

constexpr bool hasSingleInlay(int fret) {
    const int f = fret > 12 ? fret - 12 : fret;
    return f == 3 || f == 5 || f == 7 || f == 9;
}
constexpr bool hasDoubleInlay(int fret) { return fret == 12 || fret == 24; }

/// The width of an upright drawing without its header: the numbers' column, the neck and the
/// margins.
double uprightBlockWidth(const DiagramOptions& o) {
    const Geometry& g = kGeometry;
    return g.margin + g.numbersColumn + (o.tuning.count - 1) * g.stringGap +
           2 * g.woodBeyondOuterStrings + g.margin;
}

struct Point {
    double x = 0, y = 0;
};
struct Box {
    double x = 0, y = 0, width = 0, height = 0;
};

/// Where everything lies, along the neck (from the nut to the last fret) and across it (from
/// one outer string to the other), and how those turn into the drawing's x and y: a lying neck
/// runs along x, an upright one down y. A left-handed neck is the mirror image in x either way.
class DiagramLayout {
public:
    /// `headerWidth` is the widest row of a lying header, which a narrow window must still
    /// hold; `notesBelow` puts its notes on a row of their own. An upright header wraps to the
    /// neck's width instead and comes as `uprightHeader`.
    DiagramLayout(const DiagramOptions& o, double headerWidth, bool notesBelow = false,
                  std::vector<HeaderLine> uprightHeader = {})
        : options_(o), header_(std::move(uprightHeader)), notesBelow_(notesBelow) {
        const Geometry& g = kGeometry;
        breadth_ = (o.tuning.count - 1) * g.stringGap + 2 * g.woodBeyondOuterStrings;
        if (o.vertical) {
            alongStart_ = header_.empty() ? g.uprightNamesTop
                                          : header_.back().baseline + g.uprightHeaderToNames;
        } else {
            alongStart_ = g.margin;
            top_ = o.blank ? -g.headerRows : notesBelow ? g.linesLineAdvance : 0;
        }
        if (o.firstFret == 0) {
            nutStart_ = alongStart_ + g.nameColumn + g.openColumn;
            nutEnd_ = nutStart_ + g.nutWidth;
            neckStart_ = nutEnd_;
            // A chord box's strings start at the nut, so that the signs over them stand clear.
            stringsStart_ = o.chordBox ? nutStart_ : alongStart_ + g.nameColumn + g.nameToString;
            wireOrigin_ = nutEnd_;
        } else {
            // No nut: the wood starts beside the names and the strings run over it alone; a
            // chord box keeps the column for the signs over its strings.
            neckStart_ = alongStart_ + g.nameColumn + (o.chordBox ? g.openColumn : g.nameToString);
            stringsStart_ = neckStart_;
            nutStart_ = nutEnd_ = neckStart_;
            wireOrigin_ = neckStart_ + g.woodBeforeFirstWire -
                          kWireOffsets[static_cast<std::size_t>(o.firstFret - 1)];
        }
        neckEnd_ = wire(o.lastFret) + g.fretWireWidth / 2 + g.woodPastLastFret;
        if (o.vertical) {
            // The fret numbers on one side, a window's first fret named on the other.
            const double block = uprightBlockWidth(o);
            width_ = block;
            for (const HeaderLine& line : header_) {
                width_ = std::max(width_, 2 * g.margin + line.width);
            }
            sideStart_ = (width_ - block) / 2 + g.margin + g.numbersColumn;
            height_ = neckEnd_ + g.margin;
        } else {
            width_ = std::max(neckEnd_, g.margin + headerWidth) + g.margin;
            sideStart_ = top_ + g.neckTop;
            height_ = sideEnd() + (o.firstFret > 0 ? g.windowLabelSpace : 0) + g.margin;
        }
    }

    bool upright() const { return options_.vertical; }
    double width() const { return width_; }
    double height() const { return height_; }
    const std::vector<HeaderLine>& uprightHeader() const { return header_; }
    bool notesBelow() const { return notesBelow_; }
    /// The chord shown inside the scale, as the header names it; null when none is.
    const std::string* chordName() const {
        return options_.chord ? &options_.chord->name : nullptr;
    }

    /// The neck's two long edges, across it.
    double sideStart() const { return sideStart_; }
    double sideEnd() const { return sideStart_ + breadth_; }
    double across() const { return breadth_; }
    double middleAcross() const { return sideStart_ + breadth_ / 2; }
    /// Along the neck: the wood, the nut, where the strings start, the open strings' names.
    double neckStart() const { return neckStart_; }
    double neckEnd() const { return neckEnd_; }
    double nutStart() const { return nutStart_; }
    double stringsStart() const { return stringsStart_; }
    double nameAlong() const { return alongStart_ + kGeometry.nameColumn / 2; }

    /// A point given along and across the neck, as drawn.
    Point at(double along, double across) const {
        return upright() ? Point{x(across), along} : Point{x(along), across};
    }
    /// A box given by its edges along and across the neck, as drawn.
    Box box(double alongFrom, double alongTo, double acrossFrom, double acrossTo) const {
        if (upright()) {
            return {boxLeft(acrossFrom, acrossTo), alongFrom, acrossTo - acrossFrom,
                    alongTo - alongFrom};
        }
        return {boxLeft(alongFrom, alongTo), acrossFrom, alongTo - alongFrom,
                acrossTo - acrossFrom};
    }
    /// Where a text centred on a point along and across the neck has its baseline.
    Point textAt(double along, double across, double font) const {
        Point p = at(along, across);
        p.y += font * 0.36;
        return p;
    }
    /// A fret's number: above the neck lying, beside it upright.
    Point fretNumberAt(int fret) const {
        const Geometry& g = kGeometry;
        if (upright()) {
            return textAt(markAlong(fret), sideStart_ - g.numbersColumn / 2, g.numbersFont);
        }
        return {x(markAlong(fret)), top_ + g.numbersBaseline};
    }
    /// A window's first fret named under a lying neck.
    Point firstFretLabelAt() const {
        return {x(markAlong(options_.firstFret)), sideEnd() + kGeometry.windowLabelDrop};
    }

    double wire(int fret) const {
        return wireOrigin_ + kWireOffsets[static_cast<std::size_t>(fret)];
    }
    /// A fret's marks, along the neck: the open strings before the nut, the others mid-space.
    double markAlong(int fret) const {
        if (fret == 0) {
            return nutStart_ - kGeometry.openColumn / 2;
        }
        return (wire(fret - 1) + wire(fret)) / 2;
    }
    /// String 1 is the highest-sounding: at the top of a lying neck, on the right of an upright
    /// one, whose lowest string is on the left as charts draw it.
    double stringAcross(int string) const {
        const int fromEdge = upright() ? options_.tuning.count - string : string - 1;
        return sideStart_ + kGeometry.woodBeyondOuterStrings + fromEdge * kGeometry.stringGap;
    }
    double stringWidth(int string) const {
        const double along = static_cast<double>(string - 1) / (options_.tuning.count - 1);
        return kGeometry.thinString + along * (kGeometry.thickString - kGeometry.thinString);
    }
    NoteIndex openNote(int string) const {
        return options_.tuning.lowToHigh[static_cast<std::size_t>(options_.tuning.count - string)];
    }

private:
    /// Right-handed x turned into the drawing's x: a left-handed neck is its mirror image.
    double x(double rightHanded) const {
        return options_.leftHanded ? width_ - rightHanded : rightHanded;
    }
    /// The left edge of a box given by its right-handed edges.
    double boxLeft(double from, double to) const {
        return options_.leftHanded ? width_ - to : from;
    }

    const DiagramOptions& options_;
    std::vector<HeaderLine> header_;
    bool notesBelow_ = false;
    double top_ = 0, alongStart_ = 0, nutStart_ = 0, nutEnd_ = 0, neckStart_ = 0, stringsStart_ = 0,
           wireOrigin_ = 0, neckEnd_ = 0, breadth_ = 0, sideStart_ = 0, width_ = 0, height_ = 0;
};

/// Which positions get a mark: the scale's notes on the frets shown and, for a fingering, on
/// its own positions only.
class MarkFilter {
public:
    MarkFilter(const DiagramLayout& d, const NoteFlags& keyNotes, const DiagramOptions& o)
        : d_(d), keyNotes_(keyNotes), o_(o) {}

    bool at(int string, int fret) const {
        if (o_.blank || fret < o_.firstFret || fret > o_.lastFret) {
            return false;
        }
        if (o_.onlyAt &&
            (((*o_.onlyAt)[static_cast<std::size_t>(o_.tuning.count - string)] >> fret) & 1u) ==
                0) {
            return false;
        }
        return forNote(keyNotes_, (d_.openNote(string) + fret) % kNoteCount) == 1;
    }

private:
    const DiagramLayout& d_;
    const NoteFlags& keyNotes_;
    const DiagramOptions& o_;
};

/// A dot that a mark would cover in part shows as a sliver beside it and reads as a stray
/// shape; such a dot is left out. One wholly under a mark stays: nothing of it shows.
bool inlayShows(const DiagramLayout& d, const MarkFilter& marked, int strings, int fret,
                double across) {
    const Geometry& g = kGeometry;
    for (int s = 1; s <= strings; ++s) {
        if (!marked.at(s, fret)) {
            continue;
        }
        const double apart = std::abs(d.stringAcross(s) - across);
        const bool under = apart + g.inlayRadius <= g.markRadius;
        const bool clear = apart >= g.markRadius + g.markOutline / 2 + g.inlayRadius;
        if (!under && !clear) {
            return false;
        }
    }
    return true;
}

constexpr std::string_view kChordCaption = "    akord: ";
constexpr std::string_view kDegreesCaption = "stopnie: ";
constexpr std::string_view kStepsCaption = "interwały: ";
constexpr std::string_view kNotesCaption = "dźwięki: ";
constexpr std::string_view kHeaderGap = "    ";

/// The second row of a lying header: the formula, when the key spells one, and the notes.
struct LyingHeaderRow {
    std::string_view formula;
    std::string_view notes;
};
LyingHeaderRow lyingHeaderRow(const SheetLabels& labels, const DiagramSpelling* spelling) {
    if (spelling == nullptr) {
        return {.formula = {}, .notes = labels.notes};
    }
    return {.formula = spelling->formula, .notes = spelling->notes};
}

void writeHeader(SvgWriter& w, const DiagramLayout& d, const SheetLabels& labels,
                 const DiagramSpelling* spelling) {
    const Geometry& g = kGeometry;
    // The window's labels in two rows, the key and the notes spelled from the key and the
    // scale's formula beside its steps; xml:space keeps the gaps between the parts.
    w << "<text x=\"" << g.margin << "\" y=\"" << g.titleBaseline << "\" font-size=\""
      << g.titleFont << "\" xml:space=\"preserve\"><tspan fill=\"" << kColors.caption
      << "\">skala: </tspan><tspan font-weight=\"bold\">";
    w.escaped(labels.scale) << "</tspan><tspan fill=\"" << kColors.caption
                            << "\">    tonacja: </tspan><tspan font-weight=\"bold\">";
    w.escaped(spelling != nullptr ? std::string_view(spelling->keyText) : labels.key) << "</tspan>";
    if (d.chordName() != nullptr) {
        w << "<tspan fill=\"" << kColors.caption << "\">" << kChordCaption
          << "</tspan><tspan font-weight=\"bold\" class=\"chord\">";
        w.escaped(*d.chordName()) << "</tspan>";
    }
    w << "</text>\n";

    const LyingHeaderRow row = lyingHeaderRow(labels, spelling);
    w << "<text x=\"" << g.margin << "\" y=\"" << g.linesBaseline << "\" font-size=\""
      << g.linesFont << "\" xml:space=\"preserve\">";
    if (!row.formula.empty()) {
        w << "<tspan fill=\"" << kColors.caption << "\">" << kDegreesCaption
          << "</tspan><tspan font-weight=\"bold\" class=\"formula\">";
        w.escaped(row.formula) << "</tspan>" << kHeaderGap;
    }
    w << "<tspan fill=\"" << kColors.caption << "\">" << kStepsCaption
      << "</tspan><tspan font-weight=\"bold\">";
    w.escaped(labels.intervals) << "</tspan>";
    if (d.notesBelow()) {
        w << "</text>\n<text x=\"" << g.margin << "\" y=\"" << g.linesBaseline + g.linesLineAdvance
          << "\" font-size=\"" << g.linesFont << "\" xml:space=\"preserve\">";
    }
    w << "<tspan fill=\"" << kColors.caption << "\">" << (d.notesBelow() ? "" : kHeaderGap)
      << kNotesCaption << "</tspan><tspan font-weight=\"bold\" class=\"notes\">";
    w.escaped(row.notes) << "</tspan></text>\n";
}

/// String 1 is the highest, the last of the tuning as typed.
std::string openStringName(const DiagramOptions& o, int string, NoteIndex open) {
    const auto& typed = o.spelledStrings[static_cast<std::size_t>(o.tuning.count - string)];
    return noteName(typed.value_or(sharpSpelling(open)), o.naming);
}

/// The diagram's names, spelled from the key as typed; none without a key, nor on a blank
/// neck, which names nothing.
std::optional<DiagramSpelling> spellingOf(const DiagramContent& c, const DiagramOptions& o) {
    if (o.blank || !c.root) {
        return std::nullopt;
    }
    return spellDiagram(c.keyNotes, *c.root, o.naming);
}

/// A generous guess at the width of texts set one after the other, in ems of DejaVu Sans: a
/// little over its mean advances (bold letters run wider). Trailing spaces take no room.
double ems(std::initializer_list<std::string_view> texts) {
    constexpr double letter = 0.64;
    constexpr double space = 0.34;
    double width = 0;
    double spaces = 0;
    for (std::string_view t : texts) {
        for (char c : t) {
            if (c == ' ') {
                spaces += space;
            } else if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) {
                width += spaces + letter;
                spaces = 0;
            }
        }
    }
    return width;
}

/// How wide a lying header is and whether its notes take a row of their own: as the rows
/// are guessed (a text is not measured without its font), and a window of a few frets must
/// not cut the header off, nor set it smaller than the rest of the lettering. The notes go
/// below when the second row would run past the neck, and the drawing widens only for what
/// is still wider.
struct LyingHeader {
    double width = 0;
    bool notesBelow = false;
};
LyingHeader lyingHeader(const SheetLabels& labels, const DiagramOptions& o,
                        const DiagramSpelling* spelling, double neckRoom) {
    if (o.blank) {
        return {};
    }
    // The window's key stands for the key spelled as typed, which is as long give or take a
    // letter; a key spelled from its twin names both, "Bb (zamiast A#)".
    const std::string_view key = spelling != nullptr && spelling->respelled
                                     ? std::string_view(spelling->keyText)
                                     : labels.key;
    const Geometry& g = kGeometry;
    const std::string_view chord = o.chord ? std::string_view(o.chord->name) : "";
    const double title =
        ems({"skala: ", labels.scale, "    tonacja: ", key, o.chord ? kChordCaption : "", chord}) *
        g.titleFont;
    const LyingHeaderRow row = lyingHeaderRow(labels, spelling);
    const std::string_view degrees = row.formula.empty() ? "" : kDegreesCaption;
    const std::string_view gap = row.formula.empty() ? "" : kHeaderGap;
    const double steps =
        ems({degrees, row.formula, gap, kStepsCaption, labels.intervals}) * g.linesFont;
    const double notes = ems({kNotesCaption, row.notes}) * g.linesFont;
    const double oneRow = ems({degrees, row.formula, gap, kStepsCaption, labels.intervals,
                               kHeaderGap, kNotesCaption, row.notes}) *
                          g.linesFont;
    if (oneRow <= std::max(title, neckRoom)) {
        return {.width = std::max(title, oneRow), .notesBelow = false};
    }
    return {.width = std::max({title, steps, notes}), .notesBelow = true};
}

/// An upright neck is narrow, so its header wraps: the scale and the key, a scale's name
/// broken between its words where it must be, then the formula, the steps and the notes, each
/// kept whole for the scripts that read them. A word wider than the neck widens the drawing.
/// Baselines from the drawing's top.
std::vector<HeaderLine> uprightHeader(const SheetLabels& labels, const DiagramOptions& o,
                                      const DiagramSpelling* spelling) {
    if (o.blank) {
        return {};
    }
    const Geometry& g = kGeometry;
    if (o.chordBox) {
        const double width = carefulEms(o.chordBox->name) * g.chordNameFont;
        return {HeaderLine{{HeaderRun{o.chordBox->name, true, "chord"}},
                           g.chordNameFont,
                           g.titleBaseline + (g.chordNameFont - g.titleFont) / 2,
                           width}};
    }
    HeaderPart scale{{"skala: ", false, {}}};
    for (std::size_t from = 0; from < labels.scale.size();) {
        const std::size_t space = std::min(labels.scale.find(' ', from), labels.scale.size());
        if (space > from) {
            scale.push_back({labels.scale.substr(from, space - from), true, {}});
        }
        from = space + 1;
    }
    std::vector<HeaderPart> title = {
        scale,
        {{"tonacja: ", false, {}},
         {spelling != nullptr ? spelling->keyText : labels.key, true, {}}}};
    if (o.chord) {
        title.push_back({{"akord: ", false, {}}, {o.chord->name, true, "chord"}});
    }

    std::vector<HeaderPart> rows;
    if (spelling != nullptr && !spelling->formula.empty()) {
        rows.push_back({{"stopnie: ", false, {}}, {spelling->formula, true, "formula"}});
    }
    rows.push_back({{"interwały: ", false, {}}, {labels.intervals, true, {}}});
    rows.push_back({{"dźwięki: ", false, {}},
                    {spelling != nullptr ? spelling->notes : labels.notes, true, "notes"}});

    // A run wider than the neck widens the drawing rather than get smaller than the rest of
    // the lettering.
    double room = uprightBlockWidth(o) - 2 * g.margin;
    for (const HeaderPart& part : title) {
        for (const HeaderRun& run : part) {
            room = std::max(room, carefulEms(run.text) * g.titleFont);
        }
    }
    for (const HeaderPart& part : rows) {
        for (const HeaderRun& run : part) {
            room = std::max(room, carefulEms(run.text) * g.linesFont);
        }
    }
    std::vector<HeaderLine> lines;
    fillLines(lines, title, g.titleFont, room);
    const std::size_t titleLines = lines.size();
    fillLines(lines, rows, g.linesFont, room);
    double baseline = g.titleBaseline;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i > 0) {
            baseline += i < titleLines    ? g.titleLineAdvance
                        : i == titleLines ? g.titleToLines
                                          : g.linesLineAdvance;
        }
        lines[i].baseline = baseline;
    }
    return lines;
}

/// `centre`: the x a chord box's name stands centred on; 0 for a header from the left margin.
void writeUprightHeader(SvgWriter& w, const std::vector<HeaderLine>& lines, double centre = 0) {
    for (const HeaderLine& line : lines) {
        w << "<text x=\"" << (centre > 0 ? centre : kGeometry.margin) << "\" y=\"" << line.baseline
          << "\" font-size=\"" << line.font << '"' << (centre > 0 ? " text-anchor=\"middle\"" : "")
          << " xml:space=\"preserve\">";
        for (const HeaderRun& run : line.runs) {
            if (run.value) {
                w << "<tspan font-weight=\"bold\"";
                if (!run.cls.empty()) {
                    w << " class=\"" << run.cls << '"';
                }
                w << '>';
            } else {
                w << "<tspan fill=\"" << kColors.caption << "\">";
            }
            w.escaped(run.text) << "</tspan>";
        }
        w << "</text>\n";
    }
}

DiagramLayout layoutOf(const DiagramContent& c, const DiagramOptions& o,
                       const DiagramSpelling* spelling) {
    if (o.vertical) {
        return DiagramLayout(o, 0, false, uprightHeader(c.labels, o, spelling));
    }
    const double neckRoom = DiagramLayout(o, 0).neckEnd() - kGeometry.margin;
    const LyingHeader header = lyingHeader(c.labels, o, spelling, neckRoom);
    return DiagramLayout(o, header.width, header.notesBelow);
}

void writeBox(SvgWriter& w, const Box& b) {
    w << "x=\"" << b.x << "\" y=\"" << b.y << "\" width=\"" << b.width << "\" height=\"" << b.height
      << '"';
}

void writeNeck(SvgWriter& w, const DiagramLayout& d, const DiagramOptions& o,
               const MarkFilter& marked) {
    const Geometry& g = kGeometry;
    const bool nut = o.firstFret == 0;
    const int firstWire = nut ? 1 : o.firstFret - 1;

    w << "<g class=\"neck\">\n<rect ";
    writeBox(w, d.box(d.neckStart(), d.neckEnd(), d.sideStart(), d.sideEnd()));
    w << " fill=\"" << kColors.wood << "\" stroke=\"" << kColors.woodEdge << "\"/>\n";

    const int strings = o.tuning.count;
    const int upper = std::max(1, strings / 2 - 1); // the double dot lies between strings
    const double doubleAcross[] = {
        (d.stringAcross(upper) + d.stringAcross(upper + 1)) / 2,
        (d.stringAcross(strings - upper) + d.stringAcross(strings - upper + 1)) / 2};
    // On the middle string of an odd count, between the middle two of an even one.
    const double singleAcross = d.middleAcross();
    for (int f = std::max(1, o.firstFret); f <= o.lastFret; ++f) {
        auto dot = [&](double across) {
            if (!inlayShows(d, marked, strings, f, across)) {
                return;
            }
            const Point c = d.at(d.markAlong(f), across);
            w << "<circle class=\"inlay\" data-fret=\"" << f << "\" cx=\"" << c.x << "\" cy=\""
              << c.y << "\" r=\"" << g.inlayRadius << "\" fill=\"" << kColors.inlay << "\"/>\n";
        };
        if (hasSingleInlay(f)) {
            dot(singleAcross);
        } else if (hasDoubleInlay(f)) {
            dot(doubleAcross[0]);
            dot(doubleAcross[1]);
        }
    }

    w << "<path class=\"fret-wires\" d=\"";
    for (int f = firstWire; f <= o.lastFret; ++f) {
        const Point from = d.at(d.wire(f), d.sideStart());
        const Point to = d.at(d.wire(f), d.sideEnd());
        w << 'M' << from.x << ' ' << from.y;
        if (d.upright()) {
            w << 'H' << to.x;
        } else {
            w << 'V' << to.y;
        }
    }
    w << "\" stroke=\"" << kColors.fretWire << "\" stroke-width=\"" << g.fretWireWidth << "\"/>\n";
    if (nut) {
        w << "<rect class=\"nut\" ";
        writeBox(w, d.box(d.nutStart(), d.nutStart() + g.nutWidth, d.sideStart(), d.sideEnd()));
        w << " fill=\"" << kColors.nut << "\"/>\n";
    }

    w << "<g stroke=\"" << kColors.string << "\">\n";
    for (int s = 1; s <= strings; ++s) {
        const Point from = d.at(d.stringsStart(), d.stringAcross(s));
        const Point to = d.at(d.neckEnd(), d.stringAcross(s));
        w << "<line x1=\"" << from.x << "\" y1=\"" << from.y << "\" x2=\"" << to.x << "\" y2=\""
          << to.y << "\" stroke-width=\"" << d.stringWidth(s) << "\"/>\n";
    }
    w << "</g>\n";

    w << "<g font-size=\"" << g.nameFont << "\" font-weight=\"bold\" text-anchor=\"middle\" fill=\""
      << kColors.caption << "\">\n";
    for (int s = 1; s <= strings; ++s) {
        const Point at = d.textAt(d.nameAlong(), d.stringAcross(s), g.nameFont);
        w << "<text x=\"" << at.x << "\" y=\"" << at.y << "\">"
          << openStringName(o, s, d.openNote(s)) << "</text>\n";
    }
    w << "</g>\n";

    if (o.chordBox) {
        // A chord box names only the fret it starts at, as chord books do; the nut says the
        // rest.
        if (!nut) {
            const Point at = d.fretNumberAt(o.firstFret);
            w << "<text class=\"first-fret\" x=\"" << at.x << "\" y=\"" << at.y << "\" font-size=\""
              << g.numbersFont << "\" font-weight=\"bold\" text-anchor=\"middle\" fill=\""
              << kColors.text << "\">" << o.firstFret << "fr</text>\n";
        }
        w << "</g>\n";
        return;
    }
    w << "<g font-size=\"" << g.numbersFont << "\" text-anchor=\"middle\" fill=\"" << kColors.text
      << "\">\n";
    for (int f = o.firstFret; f <= o.lastFret; ++f) {
        const Point at = d.fretNumberAt(f);
        w << "<text x=\"" << at.x << "\" y=\"" << at.y << "\">" << f << "</text>\n";
    }
    w << "</g>\n";
    if (!nut && !d.upright()) {
        // Without the nut, box diagrams name the first fret so that the hand finds its place.
        const Point at = d.firstFretLabelAt();
        w << "<text class=\"first-fret\" x=\"" << at.x << "\" y=\"" << at.y << "\" font-size=\""
          << g.windowLabelFont << "\" font-weight=\"bold\" text-anchor=\"middle\" fill=\""
          << kColors.text << "\">" << o.firstFret << "fr</text>\n";
    }
    w << "</g>\n";
}

/// The string a barre lies on at its fret, strings counted as the diagram counts them.
bool underBarre(const DiagramOptions& o, int string, int fret) {
    if (!o.chordBox || !o.chordBox->barre) {
        return false;
    }
    const Barre& b = *o.chordBox->barre;
    const int fromLowest = o.tuning.count - string;
    return fret == b.fret && fromLowest >= b.lowString && fromLowest <= b.highString;
}

/// Three letters or more (Fis, Bbb, Cisis) get a smaller font, so the name stays inside its
/// mark; at 0.65 em a bold character, two fit at the full size.
void writeMarkText(SvgWriter& w, std::string_view text, bool onDark, std::string_view ink) {
    const Geometry& g = kGeometry;
    const double inside = 1.7 * g.markRadius;
    const double font = std::min(g.markFont, inside / (0.65 * static_cast<double>(text.size())));
    w << "<text y=\"" << g.markTextDrop * font / g.markFont << '"';
    if (font < g.markFont) {
        w << " font-size=\"" << font << '"';
    }
    w << " fill=\"" << (onDark ? kColors.rootText : ink) << "\">";
    w.escaped(text) << "</text>";
}

void writeMarks(SvgWriter& w, const DiagramLayout& d, const MarkFilter& marked,
                const std::optional<SpelledNote>& root, const DiagramSpelling* spelling,
                const DiagramOptions& o) {
    const Geometry& g = kGeometry;
    const bool intervals = o.labels == MarkLabels::Intervals && spelling != nullptr;
    w << "<g class=\"marks\" font-size=\"" << g.markFont
      << "\" font-weight=\"bold\" text-anchor=\"middle\" stroke-width=\"" << g.markOutline
      << "\">\n";
    for (int s = 1; s <= o.tuning.count; ++s) {
        const NoteIndex open = d.openNote(s);
        for (int f = o.firstFret; f <= o.lastFret; ++f) {
            const NoteIndex note = (open + f) % kNoteCount;
            if (!marked.at(s, f) || (o.chordBox && f == 0)) {
                continue;
            }
            // With a chord shown, the chord's root is the mark set apart, not the key's.
            const int place = o.chord ? static_cast<int>(forNote(o.chord->place, note)) : 0;
            const bool isRoot = !o.chord && root && pitchOf(*root) == note;
            // Scripts read data-note, the window's sharp name, whatever the spelling shown.
            const auto sharpName = forNote(kNoteNames, note);
            w << (isRoot       ? "<g class=\"note root\""
                  : place == 1 ? "<g class=\"note chord-root\""
                  : place > 1  ? "<g class=\"note chord-tone\""
                  : o.chord    ? "<g class=\"note beside-chord\""
                               : "<g class=\"note\"")
              << " data-string=\"" << s << "\" data-fret=\"" << f << "\" data-note=\"" << sharpName
              << '"';
            if (place > 0) {
                w << " data-chord=\"" << place << '"';
            }
            std::string_view shown = sharpName;
            if (o.chordBox) {
                w << " data-name=\"" << forNote(o.chordBox->names, note) << '"';
            } else if (spelling != nullptr) {
                const std::string_view name = forNote(spelling->noteNames, note);
                const std::string_view interval = forNote(spelling->intervalNames, note);
                w << " data-name=\"" << name << "\" data-interval=\"" << interval << '"';
                shown = intervals ? interval : name;
            }
            const int finger = o.fingers
                                   ? (*o.fingers)[static_cast<std::size_t>(o.tuning.count - s)]
                                                 [static_cast<std::size_t>(f)]
                                   : 0;
            std::string fingerText;
            if (o.labels == MarkLabels::Fingers && finger > 0) {
                w << " data-finger=\"" << finger << '"';
                fingerText = std::to_string(finger);
                shown = fingerText;
            }
            const Point at = d.at(d.markAlong(f), d.stringAcross(s));
            w << " transform=\"translate(" << at.x << ' ' << at.y << ")\"";
            if (underBarre(o, s, f)) {
                // The bar draws it; the mark stays for the scripts that read the notes.
                w << "/>\n";
                continue;
            }
            w << "><circle r=\"" << g.markRadius << '"';
            if (place == 1) {
                w << " fill=\"" << kColors.chordRoot << "\" stroke=\"" << kColors.chordRoot
                  << "\"/>";
            } else if (place > 1) {
                // The heavy ring is drawn inside the mark, which keeps its size.
                w << " fill=\"" << kColors.mark << "\" stroke=\"" << kColors.markOutline
                  << "\" stroke-width=\"" << g.chordToneOutline << "\"/>";
            } else if (o.chord) {
                w << " fill=\"" << kColors.mark << "\" stroke=\"" << kColors.besideChord << "\"/>";
            } else {
                w << " fill=\"" << (isRoot ? kColors.root : kColors.mark) << "\" stroke=\""
                  << (isRoot ? kColors.root : kColors.markOutline) << "\"/>";
            }
            writeMarkText(w, shown, isRoot || place == 1,
                          o.chord && place == 0 ? kColors.besideChord : kColors.text);
            w << "</g>\n";
        }
    }
    w << "</g>\n";
}

/// Over each string an "x" that it is silent or an "o" that it rings open, and a barre's bar
/// with its finger.
void writeChordSigns(SvgWriter& w, const DiagramLayout& d, const DiagramOptions& o) {
    const Geometry& g = kGeometry;
    const ChordBoxSigns& box = *o.chordBox;
    w << "<g class=\"signs\" fill=\"none\" stroke=\"" << kColors.text << "\" stroke-width=\""
      << g.signStroke << "\">\n";
    for (int s = 1; s <= o.tuning.count; ++s) {
        const int fret = box.frets[static_cast<std::size_t>(o.tuning.count - s)];
        const Point at = d.at(d.markAlong(0), d.stringAcross(s));
        if (fret == kMutedString) {
            const double r = g.signSize;
            w << "<path class=\"muted\" data-string=\"" << s << "\" d=\"M" << at.x - r << ' '
              << at.y - r << 'L' << at.x + r << ' ' << at.y + r << 'M' << at.x - r << ' '
              << at.y + r << 'L' << at.x + r << ' ' << at.y - r << "\"/>\n";
        } else if (fret == 0) {
            const NoteIndex note = d.openNote(s);
            w << "<circle class=\"open\" data-string=\"" << s << "\" data-fret=\"0\" data-note=\""
              << forNote(kNoteNames, note) << "\" data-name=\"" << forNote(box.names, note) << '"';
            if (o.chord) {
                w << " data-chord=\"" << static_cast<int>(forNote(o.chord->place, note)) << '"';
            }
            w << " cx=\"" << at.x << "\" cy=\"" << at.y << "\" r=\"" << g.signSize << "\"/>\n";
        }
    }
    w << "</g>\n";
    if (box.barre) {
        const Barre& b = *box.barre;
        const double along = d.markAlong(b.fret);
        const double across1 = d.stringAcross(o.tuning.count - b.lowString);
        const double across2 = d.stringAcross(o.tuning.count - b.highString);
        const Box bar = d.box(along - g.markRadius, along + g.markRadius,
                              std::min(across1, across2) - g.markRadius,
                              std::max(across1, across2) + g.markRadius);
        const Point middle = d.at(along, (across1 + across2) / 2);
        w << "<g class=\"barre\" data-fret=\"" << b.fret << "\" data-finger=\"1\" data-strings=\""
          << o.tuning.count - b.highString << ".." << o.tuning.count - b.lowString << "\">";
        w << "<rect ";
        writeBox(w, bar);
        w << " rx=\"" << g.markRadius << "\" fill=\"" << kColors.chordRoot << "\"/>";
        w << "<text x=\"" << middle.x << "\" y=\"" << middle.y + g.markTextDrop << "\" font-size=\""
          << g.markFont << "\" font-weight=\"bold\" text-anchor=\"middle\" fill=\""
          << kColors.chordRootText << "\">1</text></g>\n";
    }
}

/// The layout and the spelling come made: a document writes the spelled key in its title too,
/// and a page measures its diagrams before it draws them.
void writeDrawing(SvgWriter& w, const DiagramLayout& d, const DiagramContent& c,
                  const DiagramSpelling* spelling, const DiagramOptions& options) {
    if (options.vertical) {
        writeUprightHeader(w, d.uprightHeader(), options.chordBox ? d.width() / 2 : 0);
    } else if (!options.blank) {
        writeHeader(w, d, c.labels, spelling);
    }
    const MarkFilter marked(d, c.keyNotes, options);
    writeNeck(w, d, options, marked);
    if (options.chordBox) {
        writeChordSigns(w, d, options);
    }
    writeMarks(w, d, marked, c.root, spelling, options);
}

} // namespace

void appendSvgDiagram(std::string& out, const DiagramContent& content,
                      const DiagramOptions& options) {
    const SheetLabels& labels = content.labels;
    const std::optional<DiagramSpelling> spelling = spellingOf(content, options);
    const DiagramLayout d = layoutOf(content, options, spelling ? &*spelling : nullptr);
    SvgWriter w(out);
    w << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      << "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\" width=\"" << d.width()
      << "\" height=\"" << d.height() << "\" viewBox=\"0 0 " << d.width() << ' ' << d.height()
      << "\" font-family=\"" << kDiagramFonts << "\">\n";
    if (options.chordBox) {
        w << "<title>";
        w.escaped(options.chordBox->name) << "</title>\n";
    } else if (!options.blank) {
        w << "<title>";
        w.escaped(labels.scale) << ' ';
        w.escaped(spelling ? std::string_view(spelling->rootName) : labels.key) << "</title>\n";
    }
    w << "<rect width=\"100%\" height=\"100%\" fill=\"" << kColors.paper << "\"/>\n";
    writeDrawing(w, d, content, spelling ? &*spelling : nullptr, options);
    w << "</svg>\n";
}

DiagramSize diagramSize(const DiagramContent& content, const DiagramOptions& options) {
    const std::optional<DiagramSpelling> spelling = spellingOf(content, options);
    const DiagramLayout d = layoutOf(content, options, spelling ? &*spelling : nullptr);
    return {d.width(), d.height()};
}

struct DiagramDrawing::Parts {
    const DiagramContent& content;
    const DiagramOptions& options;
    std::optional<DiagramSpelling> spelling; ///< once: the width and the drawing both need it
    DiagramLayout layout;
};

DiagramDrawing::DiagramDrawing(const DiagramContent& content, const DiagramOptions& options) {
    std::optional<DiagramSpelling> spelling = spellingOf(content, options);
    DiagramLayout layout = layoutOf(content, options, spelling ? &*spelling : nullptr);
    parts_ = std::make_unique<const Parts>(
        Parts{content, options, std::move(spelling), std::move(layout)});
}
DiagramDrawing::DiagramDrawing(DiagramDrawing&&) noexcept = default;
DiagramDrawing& DiagramDrawing::operator=(DiagramDrawing&&) noexcept = default;
DiagramDrawing::~DiagramDrawing() = default;

DiagramSize DiagramDrawing::size() const {
    return {parts_->layout.width(), parts_->layout.height()};
}

void DiagramDrawing::appendTo(std::string& out) const {
    const Parts& p = *parts_;
    SvgWriter w(out);
    writeDrawing(w, p.layout, p.content, p.spelling ? &*p.spelling : nullptr, p.options);
}

std::string svgDiagram(const DiagramContent& content, const DiagramOptions& options) {
    // The neck and the header take about 4 kB, a mark under 200 bytes: one allocation.
    std::string out;
    out.reserve(4096 +
                static_cast<std::size_t>(options.tuning.count * (options.lastFret + 1)) * 200);
    appendSvgDiagram(out, content, options);
    return out;
}

} // namespace tonvera
