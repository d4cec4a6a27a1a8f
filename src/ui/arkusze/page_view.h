#pragma once
// The page as it will print: the worksheet's SVG drawn as vectors at whatever size it is shown,
// so it stays sharp at any zoom and on any screen density.
//
// Qt SVG draws text slowly (each glyph as an outline), and a page of six diagrams holds some
// two hundred texts: drawn whole, a change would cost more than a frame. So the view keeps each
// diagram and the page around them as a picture of its own, drawn from the page's own SVG at the
// zoom shown, and after a change draws again only what changed.

#include "output/worksheet_page.h"

#include <QByteArray>
#include <QImage>
#include <QRectF>
#include <QScrollArea>

#include <vector>

namespace tonvera {

class PageView : public QScrollArea {
    Q_OBJECT

public:
    explicit PageView(QWidget* parent = nullptr);

    /// Shows `page`; one without an SVG shows an empty sheet of its paper.
    void setPage(const WorksheetPage& page, PaperSize paper);

    /// Pixels of the page per unit of the SVG at the zoom shown.
    [[nodiscard]] double zoom() const { return zoom_; }
    [[nodiscard]] bool fitsPage() const { return fit_; }
    /// How many of the page's parts were drawn from their SVG since the view was made: the rest
    /// of its paints reused pictures kept from before.
    [[nodiscard]] int partsDrawn() const { return partsDrawn_; }

public slots:
    void zoomIn();
    void zoomOut();
    void fitPage();

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool event(QEvent* event) override;

private:
    friend class PageCanvas;

    /// The page around the diagrams, or one diagram alone, as an SVG document of the page's size.
    struct Part {
        QByteArray svg;
        QRectF area;  ///< the page's units it may draw on, with room for strokes over its edge
        QImage image; ///< drawn at `drawnAt`; null until it is needed
        double drawnAt = 0;
    };

    void setZoom(double zoom);
    void layoutPage();
    void paintPage(QPainter& painter, const QRect& exposed, double devicePixelRatio);
    void drawPart(Part& part, double scale);
    /// Draws the pictures of the parts that have none at the zoom shown, while nothing waits.
    void drawMissingParts();

    std::vector<Part> parts_;
    QByteArray whole_;      ///< the page's whole SVG, drawn at once when no part has a picture yet
    double shownScale_ = 0; ///< device pixels per millimetre of the last paint
    QSizeF page_{210, 297};
    QWidget* canvas_;
    double zoom_ = 1.0;
    bool fit_ = true;
    int partsDrawn_ = 0;
};

} // namespace tonvera
