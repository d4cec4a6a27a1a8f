#include "action_keys.h"

#include <QAction>
#include <QApplication>
#include <QDockWidget>
#include <QKeyEvent>
#include <QMainWindow>

#include <algorithm>
#include <array>

namespace tonvera {

namespace {

// The commands every desktop gives a text field on keys with Ctrl: a field keeps them.
constexpr std::array kEditingCommands = {
    QKeySequence::Undo,  QKeySequence::Redo,      QKeySequence::Cut,      QKeySequence::Copy,
    QKeySequence::Paste, QKeySequence::SelectAll, QKeySequence::Deselect,
};

// Keys that move the cursor or delete, with or without Ctrl and Shift: a field keeps them.
// Not the Emacs bindings X11 adds on letters (Ctrl+E "end of line", Ctrl+D "delete", Ctrl+K …),
// which a program's own keys take over.
constexpr std::array kCursorKeys = {
    Qt::Key_Left,      Qt::Key_Right,  Qt::Key_Up,     Qt::Key_Down,
    Qt::Key_Home,      Qt::Key_End,    Qt::Key_PageUp, Qt::Key_PageDown,
    Qt::Key_Backspace, Qt::Key_Delete, Qt::Key_Insert,
};

} // namespace

bool isTextEditingKey(const QKeyEvent& event) {
    return std::any_of(kEditingCommands.begin(), kEditingCommands.end(),
                       [&event](QKeySequence::StandardKey key) { return event.matches(key); }) ||
           std::find(kCursorKeys.begin(), kCursorKeys.end(), event.key()) != kCursorKeys.end();
}

ActionKeysFirst::ActionKeysFirst(QMainWindow* window) : QObject(window), window_(window) {
    qApp->installEventFilter(this);
}

bool ActionKeysFirst::inWindow(const QObject* watched) const {
    const auto* widget = qobject_cast<const QWidget*>(watched);
    if (widget == nullptr) {
        return false;
    }
    // Not the dialogs the window opens: their fields are theirs, and the window's keys do not
    // reach past them anyway.
    const QWidget* top = widget->window();
    return top == window_ ||
           (qobject_cast<const QDockWidget*>(top) != nullptr && top->parentWidget() == window_);
}

bool ActionKeysFirst::isActionKey(const QKeyEvent& event) const {
    const QKeySequence keys(event.keyCombination());
    const QList<QAction*> actions = window_->findChildren<QAction*>();
    return std::any_of(actions.begin(), actions.end(),
                       [&keys](const QAction* a) { return a->shortcuts().contains(keys); });
}

bool ActionKeysFirst::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::ShortcutOverride) {
        return false;
    }
    const auto& key = *static_cast<QKeyEvent*>(event);
    if (!inWindow(watched) || isTextEditingKey(key) || !isActionKey(key)) {
        return false;
    }
    // Left unaccepted, the key goes to the shortcut and not to the field.
    event->ignore();
    return true;
}

} // namespace tonvera
