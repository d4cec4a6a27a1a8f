#pragma once
// A drop-down menu whose items stand in several columns side by side, the way a Windows menu
// shows items after a column break. QMenu only wraps into columns when it runs out of screen
// height, so the layout, painting, hit-testing and arrow-key movement live here, while the rest
// (opening from the menu bar, closing, choosing, Escape, moving on to the neighbouring menu of
// the bar, the actions seen by accessibility tools) stays QMenu's own.

#include <QMenu>
#include <QSet>

#include <memory>
#include <vector>

class QStyle;
class QStyleOptionMenuItem;

namespace tonvera {

class ColumnMenu : public QMenu {
    Q_OBJECT

public:
    explicit ColumnMenu(QWidget* parent = nullptr);
    explicit ColumnMenu(const QString& title, QWidget* parent = nullptr);
    ~ColumnMenu() override;

    /// The next action added to the menu starts a new column. A column break draws no bar, and
    /// a separator just before it (the column's trailing separator) is not shown either. Breaks
    /// are meant for building the menu in order; removing the first action of a column joins
    /// that column to the one before.
    void addColumnBreak();

    /// The items as they are shown, column by column, top to bottom; separators that are drawn
    /// are included, hidden ones (leading, trailing, doubled) are not.
    QList<QList<QAction*>> columns() const;

    /// Where an item is drawn, in this widget's coordinates; an empty rect when it is not shown.
    /// (QMenu::actionGeometry() and QMenu::actionAt() know nothing of the columns.)
    QRect itemGeometry(const QAction* action) const;
    /// The shown item (separators included) at pos, or nullptr over the frame or empty space.
    QAction* itemAt(const QPoint& pos) const;

    QSize sizeHint() const override;

protected:
    bool event(QEvent* e) override;
    void paintEvent(QPaintEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void leaveEvent(QEvent* e) override;
    void actionEvent(QActionEvent* e) override;

private:
    struct Item {
        QAction* action;
        int column;
        QRect rect;
    };
    struct Layout {
        std::vector<Item> items; // column by column, top to bottom
        int columnCount = 0;
        bool anyCheckable = false;
        QSize contentSize; // up to the right and bottom edges of the items
    };

    void init();
    const Layout& layout() const;
    /// Which shown action goes in which column, separators that would divide nothing left out.
    std::vector<std::vector<QAction*>> shownColumns() const;
    QSize itemSize(const QAction* action, bool anyCheckable) const;
    Layout placeColumns(const std::vector<std::vector<QAction*>>& columns) const;
    void styleOption(QStyleOptionMenuItem* option, const QAction* action, bool anyCheckable) const;
    const Item* findItem(const QAction* action) const;
    bool isSelectable(const QAction* action) const;
    QAction* nearestInColumn(int column, int centreY) const;
    void moveVertically(int step);
    bool moveAcross(int direction);
    void highlight(QAction* action);
    void chooseHighlighted();

    QSet<const QAction*> columnHeads_; // actions that begin a new column
    bool breakPending_ = false;
    bool releaseChooses_ = false; // the button went down on this menu, or was dragged onto it
    mutable std::unique_ptr<Layout> layout_;
    std::unique_ptr<QStyle> style_;
};

} // namespace tonvera
