#pragma once
// The list of diagrams, reordered by dragging: the drop asks the document to move the diagram,
// so that a drag is an undo step like any other move, and the list is refilled from the page.

#include <QListWidget>

namespace tonvera {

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
