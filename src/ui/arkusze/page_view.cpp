#include "page_view.h"

#include <QPainter>
#include <QResizeEvent>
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
        view_->paintPage(painter, event->rect(), devicePixelRatioF());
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

void PageView::setPage(const WorksheetPage& page, PaperSize paper) {
    const QSizeF size(paper.width, paper.height);
    std::vector<Part> parts;
    if (!page.svg.empty()) {
        parts.push_back({bytesOf(page.frame), QRectF(QPointF(0, 0), size), {}, 0});
        for (const PagePart& diagram : page.diagrams) {
            const QRectF box = QRectF(diagram.x, diagram.y, diagram.width, diagram.height)
                                   .adjusted(-kPartBleed, -kPartBleed, kPartBleed, kPartBleed);
            parts.push_back({bytesOf(diagram.svg), box, {}, 0});
        }
    }
    // What did not change keeps its picture.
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
    whole_ = bytesOf(page.svg);
    const bool resized = size != page_;
    page_ = size;
    if (resized) {
        layoutPage();
    }
    canvas_->update();
}

void PageView::zoomIn() { setZoom(zoom_ * kZoomStep); }
void PageView::zoomOut() { setZoom(zoom_ / kZoomStep); }

void PageView::fitPage() {
    fit_ = true;
    layoutPage();
}

void PageView::setZoom(double zoom) {
    fit_ = false;
    zoom_ = std::clamp(zoom, kMinZoom, kMaxZoom);
    layoutPage();
}

void PageView::resizeEvent(QResizeEvent* event) {
    QScrollArea::resizeEvent(event);
    if (fit_) {
        layoutPage();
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

void PageView::layoutPage() {
    if (fit_) {
        const QSize room = viewport()->size() - QSize(2 * kFitMargin, 2 * kFitMargin);
        zoom_ = std::max(kMinZoom,
                         std::min(room.width() / page_.width(), room.height() / page_.height()));
    }
    canvas_->resize(static_cast<int>(std::lround(page_.width() * zoom_)),
                    static_cast<int>(std::lround(page_.height() * zoom_)));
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

void PageView::paintPage(QPainter& painter, const QRect& exposed, double devicePixelRatio) {
    // Paper is white whatever the desktop's colours: it is what the printer puts it on.
    painter.fillRect(exposed, Qt::white);
    const double scale = zoom_ * devicePixelRatio;
    const QSizeF pixels = page_ * scale;
    if (pixels.width() * pixels.height() > kMostKeptPixels) {
        for (Part& part : parts_) {
            part.image = QImage();
        }
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setClipRect(exposed);
        for (const Part& part : parts_) {
            QSvgRenderer renderer(part.svg);
            renderer.render(&painter, QRectF(QPointF(0, 0), page_ * zoom_));
        }
        return;
    }
    const bool nonePictured = std::none_of(parts_.begin(), parts_.end(), [scale](const Part& p) {
        return !p.image.isNull() && p.drawnAt == scale;
    });
    if (nonePictured && !parts_.empty()) {
        // A page shown for the first time, or at a new zoom, is drawn at once: one document
        // draws faster than its parts one by one. Their pictures are made once the frame is out,
        // for the next change.
        painter.setRenderHint(QPainter::Antialiasing);
        QSvgRenderer renderer(whole_);
        renderer.render(&painter, QRectF(QPointF(0, 0), page_ * zoom_));
        shownScale_ = scale;
        QTimer::singleShot(0, this, &PageView::drawMissingParts);
        return;
    }
    shownScale_ = scale;
    painter.save();
    painter.scale(1 / devicePixelRatio, 1 / devicePixelRatio);
    for (Part& part : parts_) {
        if (part.image.isNull() || part.drawnAt != scale) {
            drawPart(part, scale);
        }
        painter.drawImage(part.image.offset(), part.image);
    }
    painter.restore();
}

void PageView::drawMissingParts() {
    for (Part& part : parts_) {
        if (part.image.isNull() || part.drawnAt != shownScale_) {
            drawPart(part, shownScale_);
        }
    }
}

} // namespace tonvera
