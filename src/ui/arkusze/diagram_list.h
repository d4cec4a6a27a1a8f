#pragma once
// The list of diagrams, reordered by dragging: the drop asks the document to move the diagram,
// so that a drag is an undo step like any other move, and the list is refilled from the page.

#include <QListWidget>

namespace tonvera {

/// Where a row is dropped against another.
enum class DropSide { Above, On, Below };

/// Where the row at `from` stands after it is dropped on `side` of row `target` (-1: below
/// every row) of a list of `count` rows.
[[nodiscard]] int rowAfterDrop(int from, int target, DropSide side, int count);

class DiagramList : public QListWidget {
    Q_OBJECT

public:
    explicit DiagramList(QWidget* parent = nullptr);

signals:
    void moveRequested(int from, int to);

protected:
    void dropEvent(QDropEvent* event) override;
};

} // namespace tonvera
