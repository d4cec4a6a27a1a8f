#include "diagram_list.h"

#include <QDropEvent>
#include <QTimer>

namespace tonvera {

int rowAfterDrop(int from, int target, DropSide side, int count) {
    if (target < 0) {
        return count - 1;
    }
    // Between two rows, the moved one lands next to the row it was dropped against; on a row,
    // it takes that row's place.
    if (side == DropSide::Below && target < from) {
        return target + 1;
    }
    if (side == DropSide::Above && target > from) {
        return target - 1;
    }
    return target;
}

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
    const DropIndicatorPosition where = dropIndicatorPosition();
    const DropSide side = where == AboveItem   ? DropSide::Above
                          : where == BelowItem ? DropSide::Below
                                               : DropSide::On;
    const int to = rowAfterDrop(from, target.isValid() ? target.row() : -1, side, count());
    // The list does not move the row itself: copying leaves the source as it was, and the
    // document's change refills the list once the drag has ended.
    event->setDropAction(Qt::CopyAction);
    event->accept();
    if (from >= 0 && from != to) {
        QTimer::singleShot(0, this, [this, from, to] { emit moveRequested(from, to); });
    }
}

} // namespace tonvera
