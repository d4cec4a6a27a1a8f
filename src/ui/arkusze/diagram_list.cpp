#include "diagram_list.h"

#include <QDropEvent>
#include <QTimer>

namespace tonvera {

DiagramList::DiagramList(QWidget* parent) : QListWidget(parent) {
    setDragDropMode(QAbstractItemView::InternalMove);
    setDefaultDropAction(Qt::MoveAction);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setDropIndicatorShown(true);
}

void DiagramList::dropEvent(QDropEvent* event) {
    if (event->source() != this) {
        event->ignore();
        return;
    }
    const int from = currentRow();
    const QModelIndex target = indexAt(event->position().toPoint());
    int to = target.isValid() ? target.row() : count() - 1;
    if (target.isValid() && dropIndicatorPosition() == QAbstractItemView::BelowItem && to < from) {
        ++to;
    }
    // The list does not move the row itself: copying leaves the source as it was, and the
    // document's change refills the list once the drag has ended.
    event->setDropAction(Qt::CopyAction);
    event->accept();
    if (from >= 0 && from != to) {
        QTimer::singleShot(0, this, [this, from, to] { emit moveRequested(from, to); });
    }
}

} // namespace tonvera
