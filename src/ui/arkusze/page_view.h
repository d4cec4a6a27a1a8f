#pragma once
// The page as it will print: the worksheet's SVG drawn as vectors at whatever size it is shown,
// so it stays sharp at any zoom and on any screen density.

#include <QScrollArea>
#include <QSvgRenderer>

namespace tonvera {

class PageView : public QScrollArea {
    Q_OBJECT

public:
    explicit PageView(QWidget* parent = nullptr);

    /// Shows the page `svg`; an empty one shows an empty page.
    void setSvg(const QByteArray& svg);
    [[nodiscard]] QSvgRenderer* renderer() { return &renderer_; }

    /// Pixels of the page per unit of the SVG at the zoom shown.
    [[nodiscard]] double zoom() const { return zoom_; }
    [[nodiscard]] bool fitsPage() const { return fit_; }

public slots:
    void zoomIn();
    void zoomOut();
    void fitPage();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void setZoom(double zoom);
    void layoutPage();

    QSvgRenderer renderer_;
    QWidget* canvas_;
    double zoom_ = 1.0;
    bool fit_ = true;
};

} // namespace tonvera
