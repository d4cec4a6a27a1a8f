#include "page_view.h"

#include <QPainter>
#include <QResizeEvent>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionFocusRect>
#include <QSvgRenderer>
#include <QTimer>

#include <algorithm>
#include <cmath>

namespace tonvera {

namespace {

constexpr double kZoomStep = 1.25;
constexpr double kMinZoom = 0.1;
constexpr double kMaxZoom = 8.0;
// Room around the page in fit mode, so its edge shows against the background.
constexpr int kFitMargin = 12;
// A diagram's strokes and letters may reach a little over its box; its picture takes them in.
constexpr double kPartBleed = 3;
// Past this many device pixels the page is drawn straight from its SVG, only where it shows:
// pictures of a page zoomed far in would take hundreds of megabytes.
constexpr double kMostKeptPixels = 12e6;
// Between the pages, in the pages' millimetres: enough to see where one ends.
constexpr double kPageGap = 6;

QByteArray bytesOf(std::string_view text) {
    return QByteArray(text.data(), static_cast<qsizetype>(text.size()));
}

} // namespace

class PageCanvas : public QWidget {
public:
    explicit PageCanvas(PageView* view) : QWidget(view), view_(view) {
        setAttribute(Qt::WA_OpaquePaintEvent);
    }

protected:
    void paintEvent(QPaintEvent* event) override {
        QPainter painter(this);
        view_->paintPages(painter, event->rect(), devicePixelRatioF());
    }

private:
    PageView* view_;
};

PageView::PageView(QWidget* parent) : QScrollArea(parent), canvas_(new PageCanvas(this)) {
    setWidget(canvas_);
    setWidgetResizable(false);
    setAlignment(Qt::AlignCenter);
    setBackgroundRole(QPalette::Dark);
    setAccessibleName(QStringLiteral("Podgląd strony"));
    setFocusPolicy(Qt::StrongFocus);
}

void PageView::setPages(const WorksheetPages& pages) {
    const QSizeF size(pages.size.width, pages.size.height);
    std::vector<Part> parts;
    std::vector<QByteArray> wholes;
    for (std::size_t p = 0; p < pages.pages.size(); ++p) {
        const WorksheetPage& page = pages.pages[p];
        const int index = static_cast<int>(p);
        wholes.push_back(bytesOf(page.svg));
        parts.push_back({index, bytesOf(page.frame), QRectF(QPointF(0, 0), size), {}, 0});
        for (const PagePart& item : page.parts) {
            const QRectF box = QRectF(item.x, item.y, item.width, item.height)
                                   .adjusted(-kPartBleed, -kPartBleed, kPartBleed, kPartBleed);
            parts.push_back({index, bytesOf(item.svg), box, {}, 0});
        }
    }
    // What did not change keeps its picture, on whichever page it now is.
    for (Part& part : parts) {
        const auto same = std::find_if(parts_.begin(), parts_.end(), [&part](const Part& old) {
            return !old.image.isNull() && old.area == part.area && old.svg == part.svg;
        });
        if (same != parts_.end()) {
            part.image = same->image;
            part.drawnAt = same->drawnAt;
        }
    }
    parts_ = std::move(parts);
    const bool resized = size != page_ || wholes.size() != pageSvgs_.size();
    pageSvgs_ = std::move(wholes);
    page_ = size;
    if (resized) {
        layoutPages();
    }
    canvas_->update();
}

double PageView::pageTop(int index) const { return index * (page_.height() + kPageGap); }

int PageView::shownPage() const {
    if (pageSvgs_.empty()) {
        return 0;
    }
    const double middle = (viewport()->height() / 2.0 - canvas_->y()) / zoom_;
    const auto index = static_cast<int>(std::floor(middle / (page_.height() + kPageGap)));
    return std::clamp(index, 0, pageCount() - 1);
}

void PageView::showPage(int index) {
    verticalScrollBar()->setValue(static_cast<int>(std::lround(pageTop(index) * zoom_)));
}

void PageView::zoomIn() { setZoom(zoom_ * kZoomStep); }
void PageView::zoomOut() { setZoom(zoom_ / kZoomStep); }

void PageView::fitPage() {
    const int shown = shownPage();
    fit_ = true;
    layoutPages();
    showPage(shown);
}

void PageView::setZoom(double zoom) {
    // The page in view stays in view.
    const int shown = shownPage();
    fit_ = false;
    zoom_ = std::clamp(zoom, kMinZoom, kMaxZoom);
    layoutPages();
    showPage(shown);
}

void PageView::resizeEvent(QResizeEvent* event) {
    QScrollArea::resizeEvent(event);
    if (fit_) {
        layoutPages();
    }
}

bool PageView::event(QEvent* event) {
    const bool handled = QScrollArea::event(event);
    // The page is a Tab stop (its arrows scroll it): reached by the keyboard it shows so, as the
    // style marks a focused control, on its frame around the paper.
    if (event->type() == QEvent::Paint && hasFocus()) {
        QPainter painter(this);
        QStyleOptionFocusRect option;
        option.initFrom(this);
        option.backgroundColor = palette().color(QPalette::Window);
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &option, &painter, this);
    }
    return handled;
}

void PageView::layoutPages() {
    if (fit_) {
        const QSize room = viewport()->size() - QSize(2 * kFitMargin, 2 * kFitMargin);
        zoom_ = std::max(kMinZoom,
                         std::min(room.width() / page_.width(), room.height() / page_.height()));
    }
    const int pages = std::max(pageCount(), 1);
    canvas_->resize(static_cast<int>(std::lround(page_.width() * zoom_)),
                    static_cast<int>(std::lround((pageTop(pages - 1) + page_.height()) * zoom_)));
    // A wheel's step or an arrow moves a tenth of a page, whatever the zoom.
    verticalScrollBar()->setSingleStep(std::max(1, static_cast<int>(page_.height() * zoom_ / 10)));
    canvas_->update();
}

void PageView::drawPart(Part& part, double scale) {
    // Whole device pixels, so that each part lands exactly where the whole page would draw it.
    const QRect pixels = QRectF(part.area.topLeft() * scale, part.area.size() * scale)
                             .toAlignedRect()
                             .intersected(QRect(QPoint(0, 0), (page_ * scale).toSize()));
    part.image = QImage(pixels.size().expandedTo(QSize(1, 1)), QImage::Format_ARGB32_Premultiplied);
    part.image.fill(Qt::transparent);
    part.image.setOffset(pixels.topLeft());
    QPainter painter(&part.image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.translate(-pixels.topLeft());
    QSvgRenderer renderer(part.svg);
    renderer.render(&painter, QRectF(QPointF(0, 0), page_ * scale));
    part.drawnAt = scale;
    ++partsDrawn_;
}

void PageView::paintPages(QPainter& painter, const QRect& exposed, double devicePixelRatio) {
    painter.fillRect(exposed, palette().color(QPalette::Dark));
    const double scale = zoom_ * devicePixelRatio;
    const QSizeF pixels = page_ * scale;
    const bool tooLargeToKeep = pixels.width() * pixels.height() > kMostKeptPixels;
    if (tooLargeToKeep) {
        for (Part& part : parts_) {
            part.image = QImage();
        }
    }
    std::vector<int> shown;
    bool missing = false;
    for (int p = 0; p < pageCount(); ++p) {
        // Whole device pixels from the canvas's top, so that the pictures land sharp.
        const double top = std::round(pageTop(p) * scale) / devicePixelRatio;
        const QRectF sheet(QPointF(0, top), page_ * zoom_);
        if (!sheet.intersects(exposed)) {
            continue;
        }
        shown.push_back(p);
        // Paper is white whatever the desktop's colours: it is what the printer puts it on.
        painter.fillRect(sheet, Qt::white);
        painter.save();
        painter.translate(0, top);
        if (tooLargeToKeep) {
            painter.setRenderHint(QPainter::Antialiasing);
            painter.setClipRect(exposed.translated(0, -static_cast<int>(std::lround(top))));
            for (const Part& part : parts_) {
                if (part.page == p) {
                    QSvgRenderer renderer(part.svg);
                    renderer.render(&painter, QRectF(QPointF(0, 0), page_ * zoom_));
                }
            }
            painter.restore();
            continue;
        }
        const bool nonePictured = std::none_of(parts_.begin(), parts_.end(), [&](const Part& q) {
            return q.page == p && !q.image.isNull() && q.drawnAt == scale;
        });
        if (nonePictured) {
            // A page shown for the first time, or at a new zoom, is drawn at once: one document
            // draws faster than its parts one by one. Their pictures are made once the frame is
            // out, for the next change. Of a page that only shows its edge (the next one below
            // the page in view) only the parts in view are drawn.
            painter.setRenderHint(QPainter::Antialiasing);
            const QRectF shownPart = sheet.intersected(exposed).translated(0, -top);
            const QRectF shownArea(shownPart.topLeft() / zoom_, shownPart.size() / zoom_);
            if (shownPart.height() * 2 < sheet.height()) {
                painter.setClipRect(shownPart);
                for (const Part& part : parts_) {
                    if (part.page == p && part.area.intersects(shownArea)) {
                        QSvgRenderer renderer(part.svg);
                        renderer.render(&painter, QRectF(QPointF(0, 0), page_ * zoom_));
                    }
                }
            } else {
                QSvgRenderer renderer(pageSvgs_[static_cast<std::size_t>(p)]);
                renderer.render(&painter, QRectF(QPointF(0, 0), page_ * zoom_));
            }
            missing = true;
            painter.restore();
            continue;
        }
        painter.scale(1 / devicePixelRatio, 1 / devicePixelRatio);
        for (Part& part : parts_) {
            if (part.page != p) {
                continue;
            }
            if (part.image.isNull() || part.drawnAt != scale) {
                drawPart(part, scale);
            }
            painter.drawImage(part.image.offset(), part.image);
        }
        painter.restore();
    }
    shownScale_ = scale;
    shownPages_ = std::move(shown);
    if (missing) {
        QTimer::singleShot(0, this, &PageView::drawMissingParts);
    }
}

void PageView::drawMissingParts() {
    for (Part& part : parts_) {
        const bool shown =
            std::find(shownPages_.begin(), shownPages_.end(), part.page) != shownPages_.end();
        if (shown && (part.image.isNull() || part.drawnAt != shownScale_)) {
            drawPart(part, shownScale_);
        }
    }
}

} // namespace tonvera
