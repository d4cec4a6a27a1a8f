#include "svg_diagram.h"

#include "diagram_spelling.h"
#include "svg_writer.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <optional>

namespace tonvera {

namespace {

// All sizes in SVG user units (CSS pixels at 100 %), the drawing's origin at its top-left.
struct Geometry {
    double margin = 20;
    double titleFont = 18;
    double titleBaseline = 28;
    double linesFont = 13;
    double linesBaseline = 52;
    double numbersFont = 12;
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
    double markRadius = 12;
    double markOutline = 1.5;
    double markFont = 12;
    double markTextDrop = 4.3; ///< baseline below the mark's centre, so the name sits centred
    double nameFont = 13;
    double headerRows = 50;          ///< the two rows of labels, left out on a blank neck
    double woodBeforeFirstWire = 12; ///< a window's neck runs on past its first wire
    double windowLabelFont = 13;     ///< a window names its first fret under the neck ("5fr")
    double windowLabelDrop = 19;     ///< its baseline below the neck
    double windowLabelSpace = 24;    ///< the room it takes under the neck
};
inline constexpr Geometry kGeometry{};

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
};
inline constexpr Colors kColors{};

constexpr bool hasSingleInlay(int fret) {
    const int f = fret > 12 ? fret - 12 : fret;
    return f == 3 || f == 5 || f == 7 || f == 9;
}
constexpr bool hasDoubleInlay(int fret) { return fret == 12 || fret == 24; }

class DiagramLayout {
public:
    /// `headerWidth` is the widest row of the header, which a narrow window must still hold.
    DiagramLayout(const DiagramOptions& o, double headerWidth) : options_(o) {
        const Geometry& g = kGeometry;
        top_ = o.blank ? -g.headerRows : 0;
        if (o.firstFret == 0) {
            nutLeft_ = g.margin + g.nameColumn + g.openColumn;
            nutRight_ = nutLeft_ + g.nutWidth;
            neckLeft_ = nutRight_;
            stringsLeft_ = g.margin + g.nameColumn + g.nameToString;
            wireOrigin_ = nutRight_;
        } else {
            // No nut: the wood starts beside the names and the strings run over it alone.
            neckLeft_ = g.margin + g.nameColumn + g.nameToString;
            stringsLeft_ = neckLeft_;
            nutLeft_ = nutRight_ = neckLeft_;
            wireOrigin_ = neckLeft_ + g.woodBeforeFirstWire -
                          kWireOffsets[static_cast<std::size_t>(o.firstFret - 1)];
        }
        neckRight_ = wire(o.lastFret) + g.fretWireWidth / 2 + g.woodPastLastFret;
        width_ = std::max(neckRight_, g.margin + headerWidth) + g.margin;
        neckHeight_ = (o.tuning.count - 1) * g.stringGap + 2 * g.woodBeyondOuterStrings;
        height_ = neckBottom() + (o.firstFret > 0 ? g.windowLabelSpace : 0) + g.margin;
    }

    double width() const { return width_; }
    double height() const { return height_; }
    double numbersBaseline() const { return top_ + kGeometry.numbersBaseline; }
    double neckTop() const { return top_ + kGeometry.neckTop; }
    double neckBottom() const { return neckTop() + neckHeight_; }
    double neckMiddle() const { return neckTop() + neckHeight_ / 2; }
    double nutLeft() const { return nutLeft_; }
    double nutRight() const { return nutRight_; }
    double neckLeft() const { return neckLeft_; }
    double neckRight() const { return neckRight_; }
    double nameX() const { return kGeometry.margin + kGeometry.nameColumn / 2; }
    double openStringsStart() const { return stringsLeft_; }

    /// Right-handed x turned into the drawing's x: a left-handed neck is its mirror image.
    double x(double rightHanded) const {
        return options_.leftHanded ? width_ - rightHanded : rightHanded;
    }
    /// The left edge of a box given by its right-handed edges.
    double boxLeft(double from, double to) const {
        return options_.leftHanded ? width_ - to : from;
    }

    double wire(int fret) const {
        return wireOrigin_ + kWireOffsets[static_cast<std::size_t>(fret)];
    }
    /// Centre of a fret's mark: the open strings left of the nut, the others mid-space.
    double markX(int fret) const {
        if (fret == 0) {
            return nutLeft_ - kGeometry.openColumn / 2;
        }
        return (wire(fret - 1) + wire(fret)) / 2;
    }
    /// String 1 is the highest-sounding, at the top.
    double stringY(int string) const {
        return neckTop() + kGeometry.woodBeyondOuterStrings + (string - 1) * kGeometry.stringGap;
    }
    double stringWidth(int string) const {
        const double along = static_cast<double>(string - 1) / (options_.tuning.count - 1);
        return kGeometry.thinString + along * (kGeometry.thickString - kGeometry.thinString);
    }
    NoteIndex openNote(int string) const {
        return options_.tuning.lowToHigh[static_cast<std::size_t>(options_.tuning.count - string)];
    }

private:
    const DiagramOptions& options_;
    double top_, nutLeft_, nutRight_, neckLeft_, stringsLeft_, wireOrigin_, neckRight_, width_,
        neckHeight_, height_;
};

/// The second header row gets smaller rather than run off the paper: at most the width of the
/// neck, estimating DejaVu Sans at 0.55 em a character (its digits and capitals are wider,
/// spaces narrower).
double rowFont(double wanted, std::size_t characters, double width) {
    const double fits = width / (0.55 * static_cast<double>(characters));
    return std::min(wanted, fits);
}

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
                double cy) {
    const Geometry& g = kGeometry;
    for (int s = 1; s <= strings; ++s) {
        if (!marked.at(s, fret)) {
            continue;
        }
        const double apart = std::abs(d.stringY(s) - cy);
        const bool under = apart + g.inlayRadius <= g.markRadius;
        const bool clear = apart >= g.markRadius + g.markOutline / 2 + g.inlayRadius;
        if (!under && !clear) {
            return false;
        }
    }
    return true;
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
    w.escaped(spelling != nullptr ? std::string_view(spelling->keyText) : labels.key)
        << "</tspan></text>\n";

    constexpr std::string_view kDegrees = "stopnie: ";
    constexpr std::string_view kSteps = "interwały: ";
    constexpr std::string_view kNotes = "    dźwięki: ";
    constexpr std::string_view kGap = "    ";
    const std::string_view formula =
        spelling != nullptr ? std::string_view(spelling->formula) : std::string_view();
    const std::string_view notes =
        spelling != nullptr ? std::string_view(spelling->notes) : labels.notes;
    const std::size_t characters =
        (formula.empty() ? 0 : kDegrees.size() + formula.size() + kGap.size()) + kSteps.size() +
        labels.intervals.size() + kNotes.size() + notes.size();
    w << "<text x=\"" << g.margin << "\" y=\"" << g.linesBaseline << "\" font-size=\""
      << rowFont(g.linesFont, characters, d.width() - 2 * g.margin) << "\" xml:space=\"preserve\">";
    if (!formula.empty()) {
        w << "<tspan fill=\"" << kColors.caption << "\">" << kDegrees
          << "</tspan><tspan font-weight=\"bold\" class=\"formula\">";
        w.escaped(formula) << "</tspan>" << kGap;
    }
    w << "<tspan fill=\"" << kColors.caption << "\">" << kSteps
      << "</tspan><tspan font-weight=\"bold\">";
    w.escaped(labels.intervals) << "</tspan><tspan fill=\"" << kColors.caption << "\">" << kNotes
                                << "</tspan><tspan font-weight=\"bold\" class=\"notes\">";
    w.escaped(notes) << "</tspan></text>\n";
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

/// A generous guess at the header's widest row: a text is not measured without its font, and
/// a window of a few frets must not cut the header off.
double headerWidth(const SheetLabels& labels, const DiagramOptions& o,
                   const DiagramSpelling* spelling) {
    if (o.blank) {
        return 0;
    }
    // In ems of DejaVu Sans, a little over its mean advances (bold letters run wider).
    constexpr double letter = 0.64;
    constexpr double space = 0.34;
    const auto ems = [](std::initializer_list<std::string_view> texts) {
        double width = 0;
        double spaces = 0; // trailing spaces take no room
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
    };
    // The window's key stands for the key spelled as typed, which is as long give or take a
    // letter; a key spelled from its twin names both, "Bb (zamiast A#)".
    const std::string_view key = spelling != nullptr && spelling->respelled
                                     ? std::string_view(spelling->keyText)
                                     : labels.key;
    const Geometry& g = kGeometry;
    return std::max(ems({"skala: ", labels.scale, "    tonacja: ", key}) * g.titleFont,
                    ems({"interwały: ", labels.intervals, "    dźwięki: ", labels.notes}) *
                        g.linesFont);
}

void writeNeck(SvgWriter& w, const DiagramLayout& d, const DiagramOptions& o,
               const MarkFilter& marked) {
    const Geometry& g = kGeometry;
    const double top = d.neckTop();
    const double bottom = d.neckBottom();
    const bool nut = o.firstFret == 0;
    const int firstWire = nut ? 1 : o.firstFret - 1;

    w << "<g class=\"neck\">\n";
    w << "<rect x=\"" << d.boxLeft(d.neckLeft(), d.neckRight()) << "\" y=\"" << top << "\" width=\""
      << d.neckRight() - d.neckLeft() << "\" height=\"" << bottom - top << "\" fill=\""
      << kColors.wood << "\" stroke=\"" << kColors.woodEdge << "\"/>\n";

    const int strings = o.tuning.count;
    const int upper = std::max(1, strings / 2 - 1); // the double dot lies between strings
    const double doubleY[] = {(d.stringY(upper) + d.stringY(upper + 1)) / 2,
                              (d.stringY(strings - upper) + d.stringY(strings - upper + 1)) / 2};
    // On the middle string of an odd count, between the middle two of an even one.
    const double singleY = d.neckMiddle();
    for (int f = std::max(1, o.firstFret); f <= o.lastFret; ++f) {
        const double cx = d.x(d.markX(f));
        auto dot = [&](double cy) {
            if (!inlayShows(d, marked, strings, f, cy)) {
                return;
            }
            w << "<circle class=\"inlay\" data-fret=\"" << f << "\" cx=\"" << cx << "\" cy=\"" << cy
              << "\" r=\"" << g.inlayRadius << "\" fill=\"" << kColors.inlay << "\"/>\n";
        };
        if (hasSingleInlay(f)) {
            dot(singleY);
        } else if (hasDoubleInlay(f)) {
            dot(doubleY[0]);
            dot(doubleY[1]);
        }
    }

    w << "<path class=\"fret-wires\" d=\"";
    for (int f = firstWire; f <= o.lastFret; ++f) {
        w << 'M' << d.x(d.wire(f)) << ' ' << top << 'V' << bottom;
    }
    w << "\" stroke=\"" << kColors.fretWire << "\" stroke-width=\"" << g.fretWireWidth << "\"/>\n";
    if (nut) {
        w << "<rect class=\"nut\" x=\"" << d.boxLeft(d.nutLeft(), d.nutRight()) << "\" y=\"" << top
          << "\" width=\"" << g.nutWidth << "\" height=\"" << bottom - top << "\" fill=\""
          << kColors.nut << "\"/>\n";
    }

    w << "<g stroke=\"" << kColors.string << "\">\n";
    for (int s = 1; s <= strings; ++s) {
        const double y = d.stringY(s);
        w << "<line x1=\"" << d.x(d.openStringsStart()) << "\" y1=\"" << y << "\" x2=\""
          << d.x(d.neckRight()) << "\" y2=\"" << y << "\" stroke-width=\"" << d.stringWidth(s)
          << "\"/>\n";
    }
    w << "</g>\n";

    w << "<g font-size=\"" << g.nameFont << "\" font-weight=\"bold\" text-anchor=\"middle\" fill=\""
      << kColors.caption << "\">\n";
    for (int s = 1; s <= strings; ++s) {
        w << "<text x=\"" << d.x(d.nameX()) << "\" y=\"" << d.stringY(s) + g.nameFont * 0.36
          << "\">" << openStringName(o, s, d.openNote(s)) << "</text>\n";
    }
    w << "</g>\n";

    w << "<g font-size=\"" << g.numbersFont << "\" text-anchor=\"middle\" fill=\"" << kColors.text
      << "\">\n";
    for (int f = o.firstFret; f <= o.lastFret; ++f) {
        w << "<text x=\"" << d.x(d.markX(f)) << "\" y=\"" << d.numbersBaseline() << "\">" << f
          << "</text>\n";
    }
    w << "</g>\n";
    if (!nut) {
        // Without the nut, box diagrams name the first fret so that the hand finds its place.
        w << "<text class=\"first-fret\" x=\"" << d.x(d.markX(o.firstFret)) << "\" y=\""
          << bottom + g.windowLabelDrop << "\" font-size=\"" << g.windowLabelFont
          << "\" font-weight=\"bold\" text-anchor=\"middle\" fill=\"" << kColors.text << "\">"
          << o.firstFret << "fr</text>\n";
    }
    w << "</g>\n";
}

/// Three letters or more (Fis, Bbb, Cisis) get a smaller font, so the name stays inside its
/// mark; at 0.65 em a bold character, two fit at the full size.
void writeMarkText(SvgWriter& w, std::string_view text, bool isRoot) {
    const Geometry& g = kGeometry;
    const double inside = 1.7 * g.markRadius;
    const double font = std::min(g.markFont, inside / (0.65 * static_cast<double>(text.size())));
    w << "<text y=\"" << g.markTextDrop * font / g.markFont << '"';
    if (font < g.markFont) {
        w << " font-size=\"" << font << '"';
    }
    w << " fill=\"" << (isRoot ? kColors.rootText : kColors.text) << "\">";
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
        const double y = d.stringY(s);
        for (int f = o.firstFret; f <= o.lastFret; ++f) {
            const NoteIndex note = (open + f) % kNoteCount;
            if (!marked.at(s, f)) {
                continue;
            }
            const bool isRoot = root && pitchOf(*root) == note;
            // Scripts read data-note, the window's sharp name, whatever the spelling shown.
            const auto sharpName = forNote(kNoteNames, note);
            w << (isRoot ? "<g class=\"note root\"" : "<g class=\"note\"") << " data-string=\"" << s
              << "\" data-fret=\"" << f << "\" data-note=\"" << sharpName << '"';
            std::string_view shown = sharpName;
            if (spelling != nullptr) {
                const std::string_view name = forNote(spelling->noteNames, note);
                const std::string_view interval = forNote(spelling->intervalNames, note);
                w << " data-name=\"" << name << "\" data-interval=\"" << interval << '"';
                shown = intervals ? interval : name;
            }
            w << " transform=\"translate(" << d.x(d.markX(f)) << ' ' << y << ")\"><circle r=\""
              << g.markRadius << "\" fill=\"" << (isRoot ? kColors.root : kColors.mark)
              << "\" stroke=\"" << (isRoot ? kColors.root : kColors.markOutline) << "\"/>";
            writeMarkText(w, shown, isRoot);
            w << "</g>\n";
        }
    }
    w << "</g>\n";
}

/// The layout and the spelling come made: a document writes the spelled key in its title too,
/// and a page measures its diagrams before it draws them.
void writeDrawing(SvgWriter& w, const DiagramLayout& d, const DiagramContent& c,
                  const DiagramSpelling* spelling, const DiagramOptions& options) {
    if (!options.blank) {
        writeHeader(w, d, c.labels, spelling);
    }
    const MarkFilter marked(d, c.keyNotes, options);
    writeNeck(w, d, options, marked);
    writeMarks(w, d, marked, c.root, spelling, options);
}

} // namespace

void appendSvgDiagram(std::string& out, const DiagramContent& content,
                      const DiagramOptions& options) {
    const SheetLabels& labels = content.labels;
    const std::optional<DiagramSpelling> spelling = spellingOf(content, options);
    const DiagramLayout d(options, headerWidth(labels, options, spelling ? &*spelling : nullptr));
    SvgWriter w(out);
    w << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      << "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\" width=\"" << d.width()
      << "\" height=\"" << d.height() << "\" viewBox=\"0 0 " << d.width() << ' ' << d.height()
      << "\" font-family=\"" << kDiagramFonts << "\">\n";
    if (!options.blank) {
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
    const DiagramLayout d(options,
                          headerWidth(content.labels, options, spelling ? &*spelling : nullptr));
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
    const double header = headerWidth(content.labels, options, spelling ? &*spelling : nullptr);
    parts_ = std::make_unique<const Parts>(
        Parts{content, options, std::move(spelling), DiagramLayout(options, header)});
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
