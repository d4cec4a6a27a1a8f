#include "print_layout.h"

#include "utf8.h"

#include <algorithm>

namespace tonvera {

namespace {

class TextDevice {
public:
    TextDevice(const TextDeviceMetrics& metrics, int pageWidth, int pageHeight)
        : metrics_(metrics), pageWidth_(pageWidth), pageHeight_(pageHeight) {}

    void write(std::string_view text) {
        std::string piece;
        piece.reserve(text.size());
        for (char c : text) {
            if (c != '\r') { // a carriage return draws nothing and moves nothing
                piece += c;
            }
        }
        std::string_view rest = piece;
        while (!rest.empty()) {
            const std::size_t fits = fittingPrefix(rest);
            if (fits == 0) {
                lineBreak(); // not even one character fits behind what is on the line
                continue;
            }
            draw(rest.substr(0, fits));
            rest.remove_prefix(fits);
            if (!rest.empty()) {
                lineBreak();
            }
        }
    }

    void lineBreak() {
        x_ = 0;
        const int ended = drewOnLine_ ? lineHeight_ : 0;
        y_ += drewOnLine_ ? lineHeight_ : metrics_.cellHeight;
        if (y_ > pageHeight_ - 2 * ended) {
            // The new page starts only when something is drawn on it, so a sheet that
            // ends at the bottom of a page leaves no blank page behind.
            pageBreakPending_ = true;
            y_ = 0;
        }
        lineHeight_ = 0;
        drewOnLine_ = false;
    }

    TextDeviceLayout finish() {
        layout_.pageCount = page_ + 1;
        return std::move(layout_);
    }

private:
    /// Bytes of the longest run of whole characters from the start of `text` that fits in the
    /// room left on the line. At the start of a line at least one character is taken, so that
    /// a page narrower than one character still makes progress.
    std::size_t fittingPrefix(std::string_view text) const {
        const int room = pageWidth_ - x_;
        if (metrics_.textWidth(text) <= room) {
            return text.size();
        }
        std::size_t fits = 0;
        for (std::size_t end = 0; end < text.size();) {
            end += utf8CharacterLength(text, end);
            if (metrics_.textWidth(text.substr(0, end)) > room) {
                break;
            }
            fits = end;
        }
        if (fits == 0 && x_ == 0) {
            fits = utf8CharacterLength(text, 0);
        }
        return fits;
    }

    void draw(std::string_view text) {
        if (pageBreakPending_) {
            pageBreakPending_ = false;
            ++page_;
        }
        layout_.pieces.push_back({page_, x_, y_, std::string(text)});
        x_ += metrics_.textWidth(text);
        if (lineHeight_ < metrics_.textHeight) {
            lineHeight_ = metrics_.textHeight + 2;
        }
        drewOnLine_ = true;
    }

    const TextDeviceMetrics& metrics_;
    const int pageWidth_;
    const int pageHeight_;
    int page_ = 0;
    int x_ = 0;
    int y_ = 0;
    int lineHeight_ = 0;
    bool drewOnLine_ = false;
    bool pageBreakPending_ = false;
    TextDeviceLayout layout_;
};

} // namespace

TextDeviceLayout layoutTextLines(std::span<const std::string> lines,
                                 const TextDeviceMetrics& metrics, int pageWidth, int pageHeight) {
    TextDevice device(metrics, pageWidth, pageHeight);
    for (const std::string& line : lines) {
        device.write(line);
        device.lineBreak();
    }
    return device.finish();
}

} // namespace tonvera
