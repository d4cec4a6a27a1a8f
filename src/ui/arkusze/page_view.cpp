#include "page_view.h"

#include <QPainter>
#include <QResizeEvent>

#include <algorithm>
#include <cmath>

namespace tonvera {

namespace {

constexpr double kZoomStep = 1.25;
constexpr double kMinZoom = 0.1;
constexpr double kMaxZoom = 8.0;
// Room around the page in fit mode, so its edge shows against the background.
constexpr int kFitMargin = 12;

class PageCanvas : public QWidget {
public:
    PageCanvas(QSvgRenderer* renderer, QWidget* parent) : QWidget(parent), renderer_(renderer) {
        setAttribute(Qt::WA_OpaquePaintEvent);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        // Paper is white whatever the desktop's colours: it is what the printer puts it on.
        painter.fillRect(rect(), Qt::white);
        painter.setRenderHint(QPainter::Antialiasing);
        if (renderer_->isValid()) {
            renderer_->render(&painter, QRectF(rect()));
        }
    }

private:
    QSvgRenderer* renderer_;
};

} // namespace

PageView::PageView(QWidget* parent)
    : QScrollArea(parent), canvas_(new PageCanvas(&renderer_, this)) {
    setWidget(canvas_);
    setWidgetResizable(false);
    setAlignment(Qt::AlignCenter);
    setBackgroundRole(QPalette::Dark);
    setAccessibleName(QStringLiteral("Podgląd strony"));
    setFocusPolicy(Qt::StrongFocus);
}

void PageView::setSvg(const QByteArray& svg) {
    renderer_.load(svg);
    layoutPage();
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

void PageView::layoutPage() {
    QSizeF page = renderer_.isValid() ? QSizeF(renderer_.viewBoxF().size()) : QSizeF(210, 297);
    if (page.isEmpty()) {
        page = QSizeF(210, 297);
    }
    if (fit_) {
        const QSize room = viewport()->size() - QSize(2 * kFitMargin, 2 * kFitMargin);
        zoom_ = std::max(kMinZoom,
                         std::min(room.width() / page.width(), room.height() / page.height()));
    }
    canvas_->resize(static_cast<int>(std::lround(page.width() * zoom_)),
                    static_cast<int>(std::lround(page.height() * zoom_)));
    canvas_->update();
}

} // namespace tonvera
