/*
 * Gives assistive technologies an object for a ColumnMenu and one for each action on it, with
 * places taken from itemGeometry() and itemAt() so that they match what is painted. The factory at
 * the end chooses the class by the object's type. The menu's object reaches its items by asking Qt
 * for an action's interface, which comes from Qt's cache or from an installed factory such as this
 * one. Child numbers are positions in actions(), so a separator that is not drawn still counts as
 * a child and is reported invisible.
 */
#include "column_menu_accessible.h"

#include "accessible_widgets.h"
#include "column_menu.h"

#include <QAccessibleWidget>
#include <QAction>
#include <QKeySequence>
#include <QMenuBar>
#include <QPointer>

namespace tonvera {

namespace {

/// The caption as it is read: "&&" is an ampersand, a single "&" only marks the access key.
QString withoutAccessKeyMark(const QString& text) {
    QString result;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == u'&') {
            if (i + 1 < text.size() && text[i + 1] == u'&') {
                result += u'&';
                // Steps over the second half of the pair, or it would be taken for a mark of its
                // own: "&&&File" gives "&File".
                ++i;
            }
            continue;
        }
        result += text[i];
    }
    return result;
}

class ColumnMenuItemAccessible
    : public PressableAccessible<QAccessibleInterface, QAccessibleActionInterface> {
public:
    ColumnMenuItemAccessible(ColumnMenu* menu, QAction* action) : menu_(menu), action_(action) {}

    bool isValid() const override { return !menu_.isNull() && !action_.isNull(); }
    QObject* object() const override { return action_; }
    QWindow* window() const override { return menu_ ? menu_->windowHandle() : nullptr; }

    QAccessibleInterface* parent() const override {
        return QAccessible::queryAccessibleInterface(menu_);
    }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }

    QString text(QAccessible::Text t) const override {
        switch (t) {
        case QAccessible::Name:
            return withoutAccessKeyMark(action_->text());
        case QAccessible::Accelerator:
            // "E&xit" gives Alt+X; a caption without a mark gives an empty string.
            return QKeySequence::mnemonic(action_->text()).toString(QKeySequence::NativeText);
        default:
            return QString();
        }
    }
    void setText(QAccessible::Text, const QString&) override {}

    QRect rect() const override {
        const QRect drawn = menu_->itemGeometry(action_);
        // itemGeometry() answers in the menu's coordinates, while screen coordinates are wanted
        // here: with the menu at (200, 100), an item at (120, 40) is reported at (320, 140). An
        // item that is not shown keeps an empty rect instead of one moved to the menu's corner.
        return drawn.isEmpty() ? QRect() : drawn.translated(menu_->mapToGlobal(QPoint(0, 0)));
    }

    QAccessible::Role role() const override {
        return action_->isSeparator() ? QAccessible::Separator : QAccessible::MenuItem;
    }

    QAccessible::State state() const override {
        QAccessible::State s;
        // Separators that would divide nothing are not drawn: they are not there to be seen.
        s.invisible =
            !menu_->isVisible() || !action_->isVisible() || menu_->itemGeometry(action_).isEmpty();
        s.focused = menu_->activeAction() == action_;
        // A separator counts as disabled even when its action is enabled, since it cannot be
        // chosen.
        s.disabled = action_->isSeparator() || !action_->isEnabled();
        s.checkable = action_->isCheckable();
        s.checked = action_->isChecked();
        return s;
    }

    void* interface_cast(QAccessible::InterfaceType type) override {
        // The cast matters: the caller gets a bare void*, which has to point at the action
        // interface part of this object, not at its start.
        return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this)
                                                    : nullptr;
    }

    // QAccessibleWidget answers this for the widgets; an item has to itself.
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

private:
    // A disabled item still offers the press, but press() then does nothing.
    bool offersPress() const override { return !action_->isSeparator(); }
    void press() override {
        if (action_->isEnabled()) {
            action_->trigger();
        }
    }

    // Both pointers turn null when the menu or the action is destroyed, and isValid() reports
    // that. Methods such as text() and state() use them untested, so they may be called only while
    // isValid() holds.
    QPointer<ColumnMenu> menu_;
    QPointer<QAction> action_;
};

class ColumnMenuAccessible : public QAccessibleWidget {
public:
    explicit ColumnMenuAccessible(ColumnMenu* menu)
        : QAccessibleWidget(menu, QAccessible::PopupMenu) {}

    int childCount() const override { return static_cast<int>(menu()->actions().size()); }

    QAccessibleInterface* child(int index) const override {
        const QList<QAction*> actions = menu()->actions();
        return index >= 0 && index < actions.size()
                   ? QAccessible::queryAccessibleInterface(actions[index])
                   : nullptr;
    }

    int indexOfChild(const QAccessibleInterface* child) const override {
        // An interface for something other than an action casts to nullptr, which is not in the
        // list, so the answer is -1.
        return child != nullptr ? static_cast<int>(menu()->actions().indexOf(
                                      qobject_cast<QAction*>(child->object())))
                                : -1;
    }

    QAccessibleInterface* childAt(int x, int y) const override {
        QAction* action = menu()->itemAt(menu()->mapFromGlobal(QPoint(x, y)));
        // itemAt() finds separators too; they are left out here, so pointing at a bar names no
        // child.
        return action != nullptr && !action->isSeparator()
                   ? QAccessible::queryAccessibleInterface(action)
                   : nullptr;
    }

    QString text(QAccessible::Text t) const override {
        const QString own = QAccessibleWidget::text(t);
        return own.isEmpty() && t == QAccessible::Name ? withoutAccessKeyMark(menu()->title())
                                                       : own;
    }

    QAccessibleInterface* parent() const override {
        // The title in the menu bar that opens the menu, as for any Qt menu.
        QAction* title = menu()->menuAction();
        for (QObject* owner : title->associatedObjects()) {
            if (auto* bar = qobject_cast<QMenuBar*>(owner)) {
                if (QAccessibleInterface* barInterface =
                        QAccessible::queryAccessibleInterface(bar)) {
                    // The title's position among the bar's actions serves as its child number
                    // there. If no bar holds the title, as with a context menu, the ordinary
                    // widget parent is used below.
                    if (QAccessibleInterface* item =
                            barInterface->child(static_cast<int>(bar->actions().indexOf(title)))) {
                        return item;
                    }
                }
            }
        }
        return QAccessibleWidget::parent();
    }

private:
    // The cast holds because the constructor accepts nothing but a ColumnMenu.
    ColumnMenu* menu() const { return static_cast<ColumnMenu*>(widget()); }
};

} // namespace

// An action on several ColumnMenus is tied to the first one found. For any other object nullptr
// lets Qt go on to its other factories. Qt's cache takes over the interfaces made here and deletes
// them.
QAccessibleInterface* columnMenuAccessible(const QString&, QObject* object) {
    if (auto* menu = qobject_cast<ColumnMenu*>(object)) {
        return new ColumnMenuAccessible(menu);
    }
    if (auto* action = qobject_cast<QAction*>(object)) {
        for (QObject* owner : action->associatedObjects()) {
            if (auto* menu = qobject_cast<ColumnMenu*>(owner)) {
                return new ColumnMenuItemAccessible(menu, action);
            }
        }
    }
    return nullptr;
}

} // namespace tonvera
