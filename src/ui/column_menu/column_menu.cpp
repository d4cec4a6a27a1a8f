#include "column_menu.h"

#include "accessible_widgets.h"
#include "column_menu_accessible.h"

#include <QActionEvent>
#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPointer>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QStyleOptionMenuItem>
#include <QStylePainter>

#include <cstdlib>
#include <utility>

namespace tonvera {

namespace {

// QMenu keeps a one-column layout of its own next to ours. When that column is taller than the
// screen, QMenu wraps it into several and then pops the whole menu up at the top of the screen
// instead of under its title. A scrollable QMenu never wraps, and it also leaves Left and Right
// to the menu bar instead of looking for a neighbour in its own layout. Everything this style
// draws comes from a private instance of the application's style.
class NoWrapMenuStyle : public QProxyStyle {
public:
    explicit NoWrapMenuStyle(QStyle* base) : QProxyStyle(base) {}

    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override {
        if (hint == SH_Menu_Scrollable) {
            return 1;
        }
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
};

} // namespace

ColumnMenu::ColumnMenu(QWidget* parent) : QMenu(parent) { init(); }

ColumnMenu::ColumnMenu(const QString& title, QWidget* parent) : QMenu(title, parent) { init(); }

ColumnMenu::~ColumnMenu() = default;

void ColumnMenu::init() {
    // The same factory gives the items' accessible faces.
    useAccessibleFactory<columnMenuAccessible>(this);

    // A null base falls back to the desktop style, which is still a working menu.
    style_ =
        std::make_unique<NoWrapMenuStyle>(QStyleFactory::create(QApplication::style()->name()));
    setStyle(style_.get());

    // When the highlight moves by QMenu's doing (setActiveAction(), opening from the keyboard,
    // Home, End) QMenu repaints the item's place in its own layout, not in these columns.
    connect(this, &QMenu::hovered, this, [this] { update(); });
}

void ColumnMenu::addColumnBreak() { breakPending_ = true; }

const ColumnMenu::Layout& ColumnMenu::layout() const {
    if (!layout_) {
        ensurePolished();
        layout_ = std::make_unique<Layout>(placeColumns(shownColumns()));
    }
    return *layout_;
}

std::vector<std::vector<QAction*>> ColumnMenu::shownColumns() const {
    // Separators at the top or bottom of a column, or right after another one, would draw a bar
    // with nothing to divide, so they stay out.
    const auto dropTrailingSeparators = [](std::vector<QAction*>& column) {
        while (!column.empty() && column.back()->isSeparator()) {
            column.pop_back();
        }
    };
    std::vector<std::vector<QAction*>> columns(1);
    bool breakBefore = false;
    for (QAction* action : actions()) {
        breakBefore = breakBefore || columnHeads_.contains(action);
        if (!action->isVisible()) {
            continue;
        }
        if (breakBefore && !columns.back().empty()) {
            dropTrailingSeparators(columns.back());
            columns.emplace_back();
        }
        breakBefore = false;
        if (action->isSeparator() &&
            (columns.back().empty() || columns.back().back()->isSeparator())) {
            continue;
        }
        columns.back().push_back(action);
    }
    dropTrailingSeparators(columns.back());
    if (columns.back().empty()) {
        columns.pop_back();
    }
    return columns;
}

QSize ColumnMenu::itemSize(const QAction* action, bool anyCheckable) const {
    // Sizes as QMenu measures them.
    QStyle* s = style();
    QStyleOptionMenuItem option;
    styleOption(&option, action, anyCheckable);
    QSize size;
    if (action->isSeparator() && action->text().isEmpty()) {
        size = QSize(2, 2);
    } else {
        QString text = action->text();
        const qsizetype tab = text.indexOf(u'\t');
        if (tab != -1) {
            text.truncate(tab);
        }
        size.setWidth(option.fontMetrics
                          .boundingRect(QRect(), Qt::TextSingleLine | Qt::TextShowMnemonic, text)
                          .width());
        size.setHeight(qMax(option.fontMetrics.height(), fontMetrics().height()));
        if (!option.icon.isNull()) {
            size.setHeight(
                qMax(size.height(), s->pixelMetric(QStyle::PM_SmallIconSize, &option, this)));
        }
    }
    return s->sizeFromContents(QStyle::CT_MenuItem, &option, size, this);
}

ColumnMenu::Layout
ColumnMenu::placeColumns(const std::vector<std::vector<QAction*>>& columns) const {
    Layout result;
    for (const auto& column : columns) {
        for (const QAction* action : column) {
            result.anyCheckable =
                result.anyCheckable || (!action->isSeparator() && action->isCheckable());
        }
    }

    // Every column is as wide as its widest item and starts at the top.
    QStyle* s = style();
    QStyleOption frameOption;
    frameOption.initFrom(this);
    const int hmargin = s->pixelMetric(QStyle::PM_MenuHMargin, &frameOption, this);
    const int vmargin = s->pixelMetric(QStyle::PM_MenuVMargin, &frameOption, this);
    const int frame = s->pixelMetric(QStyle::PM_MenuPanelWidth, &frameOption, this);
    const QMargins margins = contentsMargins();
    const int top = frame + vmargin + margins.top();

    int x = frame + hmargin + margins.left();
    int bottom = top;
    for (std::size_t column = 0; column < columns.size(); ++column) {
        std::vector<QSize> sizes;
        int width = 0;
        for (const QAction* action : columns[column]) {
            sizes.push_back(itemSize(action, result.anyCheckable));
            width = qMax(width, sizes.back().width());
        }
        int y = top;
        for (std::size_t row = 0; row < columns[column].size(); ++row) {
            const QRect rect(x, y, width, sizes[row].height());
            result.items.push_back({columns[column][row], static_cast<int>(column), rect});
            y += rect.height();
        }
        bottom = qMax(bottom, y);
        x += width;
        if (column + 1 < columns.size()) {
            x += hmargin;
        }
    }
    result.columnCount = static_cast<int>(columns.size());
    result.contentSize = QSize(x, bottom);
    return result;
}

void ColumnMenu::styleOption(QStyleOptionMenuItem* option, const QAction* action,
                             bool anyCheckable) const {
    initStyleOption(option, action);
    // QMenu fills this in from its own layout, which may not have been computed yet.
    option->menuHasCheckableItems = anyCheckable;
}

QList<QList<QAction*>> ColumnMenu::columns() const {
    QList<QList<QAction*>> result;
    for (const Item& item : layout().items) {
        if (item.column >= result.size()) {
            result.append(QList<QAction*>());
        }
        result.last().append(item.action);
    }
    return result;
}

const ColumnMenu::Item* ColumnMenu::findItem(const QAction* action) const {
    if (!action) {
        return nullptr;
    }
    for (const Item& item : layout().items) {
        if (item.action == action) {
            return &item;
        }
    }
    return nullptr;
}

QRect ColumnMenu::itemGeometry(const QAction* action) const {
    const Item* item = findItem(action);
    return item ? item->rect : QRect();
}

QAction* ColumnMenu::itemAt(const QPoint& pos) const {
    for (const Item& item : layout().items) {
        if (item.rect.contains(pos)) {
            return item.action;
        }
    }
    return nullptr;
}

QSize ColumnMenu::sizeHint() const {
    QStyleOption option;
    option.initFrom(this);
    const QMargins margins = contentsMargins();
    const int frame = style()->pixelMetric(QStyle::PM_MenuPanelWidth, &option, this);
    QSize size = layout().contentSize;
    size.rwidth() +=
        style()->pixelMetric(QStyle::PM_MenuHMargin, &option, this) + frame + margins.right();
    size.rheight() +=
        style()->pixelMetric(QStyle::PM_MenuVMargin, &option, this) + frame + margins.bottom();
    return style()->sizeFromContents(QStyle::CT_Menu, &option, size, this);
}

bool ColumnMenu::event(QEvent* e) {
    switch (e->type()) {
    case QEvent::Show:
    case QEvent::Polish:
    case QEvent::StyleChange:
    case QEvent::FontChange:
    case QEvent::LayoutDirectionChange:
    case QEvent::ScreenChangeInternal:
        // Before QMenu handles these: it may resize to sizeHint() right away.
        layout_.reset();
        break;
    default:
        break;
    }
    return QMenu::event(e);
}

void ColumnMenu::actionEvent(QActionEvent* e) {
    if (e->type() == QEvent::ActionAdded && breakPending_) {
        columnHeads_.insert(e->action());
        breakPending_ = false;
    } else if (e->type() == QEvent::ActionRemoved) {
        columnHeads_.remove(e->action());
    }
    layout_.reset();
    QMenu::actionEvent(e);
}

void ColumnMenu::paintEvent(QPaintEvent* e) {
    // The same steps as QMenu::paintEvent(), over this layout.
    const Layout& current = layout();
    QStylePainter painter(this);
    QRegion emptyArea(rect());

    QStyleOptionMenuItem menuOption;
    menuOption.initFrom(this);
    menuOption.state = QStyle::State_None;
    menuOption.checkType = QStyleOptionMenuItem::NotCheckable;
    menuOption.maxIconWidth = 0;
    menuOption.reservedShortcutWidth = 0;
    painter.drawPrimitive(QStyle::PE_PanelMenu, menuOption);

    for (const Item& item : current.items) {
        emptyArea -= QRegion(item.rect);
        if (!e->rect().intersects(item.rect)) {
            continue;
        }
        QStyleOptionMenuItem option;
        styleOption(&option, item.action, current.anyCheckable);
        option.rect = item.rect;
        painter.setClipRect(item.rect);
        painter.drawControl(QStyle::CE_MenuItem, option);
    }

    const int frame = style()->pixelMetric(QStyle::PM_MenuPanelWidth, nullptr, this);
    if (frame > 0) {
        QRegion border;
        border += QRect(0, 0, frame, height());
        border += QRect(width() - frame, 0, frame, height());
        border += QRect(0, 0, width(), frame);
        border += QRect(0, height() - frame, width(), frame);
        painter.setClipRegion(border);
        emptyArea -= border;
        QStyleOptionFrame frameOption;
        frameOption.rect = rect();
        frameOption.palette = palette();
        frameOption.state = QStyle::State_None;
        frameOption.lineWidth = frame;
        frameOption.midLineWidth = 0;
        painter.drawPrimitive(QStyle::PE_FrameMenu, frameOption);
    }

    painter.setClipRegion(emptyArea);
    menuOption.state = QStyle::State_None;
    menuOption.menuItemType = QStyleOptionMenuItem::EmptyArea;
    menuOption.checkType = QStyleOptionMenuItem::NotCheckable;
    menuOption.rect = rect();
    menuOption.menuRect = rect();
    painter.drawControl(QStyle::CE_MenuEmptyArea, menuOption);
}

bool ColumnMenu::isSelectable(const QAction* action) const {
    return action && !action->isSeparator() && action->isVisible() &&
           (action->isEnabled() ||
            style()->styleHint(QStyle::SH_Menu_AllowActiveAndDisabled, nullptr, this));
}

void ColumnMenu::highlight(QAction* action) {
    if (action == activeAction()) {
        return;
    }
    // QMenu turns a separator or a disabled item into "nothing highlighted" itself.
    setActiveAction(action);
    update();
}

void ColumnMenu::moveVertically(int step) {
    const Layout& current = layout();
    const Item* from = findItem(activeAction());
    if (!from) {
        // Nothing highlighted yet: Down takes the first item, Up the last, as in QMenu.
        if (step > 0) {
            for (const Item& item : current.items) {
                if (isSelectable(item.action)) {
                    highlight(item.action);
                    return;
                }
            }
        } else {
            for (auto it = current.items.rbegin(); it != current.items.rend(); ++it) {
                if (isSelectable(it->action)) {
                    highlight(it->action);
                    return;
                }
            }
        }
        return;
    }
    std::vector<QAction*> column;
    std::size_t at = 0;
    for (const Item& item : current.items) {
        if (item.column != from->column || !isSelectable(item.action)) {
            continue;
        }
        if (item.action == from->action) {
            at = column.size();
        }
        column.push_back(item.action);
    }
    if (column.empty()) {
        return;
    }
    // Round within the column, as a Windows menu does.
    const auto count = static_cast<std::ptrdiff_t>(column.size());
    const std::ptrdiff_t next = ((static_cast<std::ptrdiff_t>(at) + step) % count + count) % count;
    highlight(column[static_cast<std::size_t>(next)]);
}

QAction* ColumnMenu::nearestInColumn(int column, int centreY) const {
    QAction* best = nullptr;
    int bestDistance = 0;
    for (const Item& item : layout().items) {
        if (item.column != column || !isSelectable(item.action)) {
            continue;
        }
        const int distance = std::abs(item.rect.center().y() - centreY);
        if (!best || distance < bestDistance) {
            best = item.action;
            bestDistance = distance;
        }
    }
    return best;
}

bool ColumnMenu::moveAcross(int direction) {
    const Item* from = findItem(activeAction());
    if (!from) {
        return false;
    }
    const int centreY = from->rect.center().y();
    for (int column = from->column + direction; column >= 0 && column < layout().columnCount;
         column += direction) {
        if (QAction* target = nearestInColumn(column, centreY)) {
            highlight(target);
            return true;
        }
    }
    return false;
}

void ColumnMenu::chooseHighlighted() {
    // QMenu's Return is the public way into its own "choose" path: it closes this menu, any
    // menu that opened it and the menu bar's active state, then triggers the action once.
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QMenu::keyPressEvent(&enter);
}

void ColumnMenu::keyPressEvent(QKeyEvent* e) {
    int key = e->key();
    if (key == Qt::Key_Tab) {
        key = Qt::Key_Down;
    } else if (key == Qt::Key_Backtab) {
        key = Qt::Key_Up;
    }
    switch (key) {
    case Qt::Key_Up:
    case Qt::Key_Down:
        moveVertically(key == Qt::Key_Down ? 1 : -1);
        e->accept();
        return;
    case Qt::Key_Left:
    case Qt::Key_Right:
        if (moveAcross(key == Qt::Key_Right ? 1 : -1)) {
            e->accept();
            return;
        }
        // At the outer column: QMenu hands the key to the menu bar, which opens the
        // neighbouring menu.
        break;
    case Qt::Key_Space: {
        // Some styles (Fusion among them) do not let Space choose in a QMenu; here it does.
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, e->modifiers());
        QMenu::keyPressEvent(&enter);
        e->setAccepted(enter.isAccepted());
        return;
    }
    default:
        break;
    }
    QMenu::keyPressEvent(e);
}

void ColumnMenu::mousePressEvent(QMouseEvent* e) {
    const QPoint pos = e->position().toPoint();
    if (!rect().contains(pos)) {
        // QMenu closes the menu, or hands the press to the menu bar when it lands on it.
        releaseChooses_ = false;
        QMenu::mousePressEvent(e);
        return;
    }
    releaseChooses_ = true;
    highlight(itemAt(pos));
}

void ColumnMenu::mouseMoveEvent(QMouseEvent* e) {
    const QPoint pos = e->position().toPoint();
    if (!rect().contains(pos)) {
        // Over the menu bar QMenu passes the move on, so another title can take over.
        const QPointer<ColumnMenu> alive(this);
        const QAction* before = activeAction();
        QMenu::mouseMoveEvent(e);
        if (alive && activeAction() != before) {
            update();
        }
        return;
    }
    if (e->buttons() != Qt::NoButton) {
        // Pressed on the title and dragged down: releasing on an item chooses it, as in QMenu.
        releaseChooses_ = true;
    }
    highlight(itemAt(pos));
}

void ColumnMenu::mouseReleaseEvent(QMouseEvent* e) {
    const QPoint pos = e->position().toPoint();
    const bool chooses = std::exchange(releaseChooses_, false);
    if (!rect().contains(pos)) {
        QMenu::mouseReleaseEvent(e);
        return;
    }
    QAction* action = itemAt(pos);
    // A separator, a gap or a disabled item: the menu stays open, nothing is chosen.
    if (!chooses || !isSelectable(action) || !action->isEnabled()) {
        return;
    }
    highlight(action);
    if (activeAction() == action) {
        chooseHighlighted();
    }
}

void ColumnMenu::leaveEvent(QEvent* e) {
    QMenu::leaveEvent(e);
    update();
}

} // namespace tonvera
