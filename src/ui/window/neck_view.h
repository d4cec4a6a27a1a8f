#pragma once
#include <QImage>
#include <QWidget>

namespace tonvera {

/// Shows a picture at its natural size from the widget's top-left corner, cut at the widget's
/// edges: no stretching, no centring.
class NeckView : public QWidget {
    Q_OBJECT
public:
    explicit NeckView(QImage picture, QWidget* parent = nullptr);
    const QImage& picture() const { return picture_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage picture_;
};

} // namespace tonvera
