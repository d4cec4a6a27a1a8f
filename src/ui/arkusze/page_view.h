#pragma once
// The pages as they will print, one under another: the worksheet's SVG drawn as vectors at
// whatever size it is shown, so it stays sharp at any zoom and on any screen density.
//
// Qt SVG draws text slowly (each glyph as an outline), and a page of six diagrams holds some
// two hundred texts: drawn whole, a change would cost more than a frame. So the view keeps each
// item and each page around them as a picture of its own, drawn from its own SVG at the zoom
// shown, and after a change draws again only what changed. Only the pages in view are drawn.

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

    /// Shows `pages`, one under another.
    void setPages(const WorksheetPages& pages);

    /// Pixels of a page per unit of the SVG at the zoom shown.
    [[nodiscard]] double zoom() const { return zoom_; }
    [[nodiscard]] bool fitsPage() const { return fit_; }
    [[nodiscard]] int pageCount() const { return static_cast<int>(pageSvgs_.size()); }
    /// The page in the middle of the view, counted from 0: the one an export of the page shown
    /// writes.
    [[nodiscard]] int shownPage() const;
    /// Scrolls so that page `index` (from 0) starts at the view's top.
    void showPage(int index);
    /// How many parts were drawn from their SVG since the view was made: the rest of its paints
    /// reused pictures kept from before.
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

    /// A page around its items, or one item alone, as an SVG document of the page's size.
    struct Part {
        int page = 0;
        QByteArray svg;
        QRectF area;  ///< the page's units it may draw on, with room for strokes over its edge
        QImage image; ///< drawn at `drawnAt`; null until it is needed
        double drawnAt = 0;
    };

    void setZoom(double zoom);
    void layoutPages();
    /// Where page `index` starts on the canvas, in the pages' units.
    [[nodiscard]] double pageTop(int index) const;
    void paintPages(QPainter& painter, const QRect& exposed, double devicePixelRatio);
    void drawPart(Part& part, double scale);
    /// Draws the pictures of the shown pages' parts that have none at the zoom shown.
    void drawMissingParts();

    std::vector<Part> parts_;
    std::vector<QByteArray> pageSvgs_; ///< each page whole, drawn at once when none of its parts
                                       ///< has a picture yet
    std::vector<int> shownPages_;      ///< those the last paint showed
    double shownScale_ = 0;            ///< device pixels per millimetre of the last paint
    QSizeF page_{210, 297};
    QWidget* canvas_;
    double zoom_ = 1.0;
    bool fit_ = true;
    int partsDrawn_ = 0;
};

} // namespace tonvera
