#include "neck_view.h"

#include <QPaintEvent>
#include <QPainter>

namespace tonvera {

NeckView::NeckView(QImage picture, QWidget* parent)
    : QWidget(parent), picture_(std::move(picture)) {}

void NeckView::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    painter.drawImage(event->rect().topLeft(), picture_, event->rect());
}

} // namespace tonvera
