#pragma once
// The keys of a window's actions (Ctrl+E, Ctrl+D, Ctrl+F …) reach them from whichever field has
// the focus. On X11 a line edit takes Ctrl+E ("end of line"), Ctrl+D ("delete") and the other
// Emacs keys for itself before any shortcut sees them; a field keeps only the keys that edit
// text on every desktop: undo and redo, cut, copy and paste, select all, and the keys that move
// the cursor or delete.

#include <QObject>

class QKeyEvent;
class QMainWindow;

namespace tonvera {

/// Whether `event` is one of the keys for editing text that a field keeps.
[[nodiscard]] bool isTextEditingKey(const QKeyEvent& event);

class ActionKeysFirst : public QObject {
public:
    /// Watches the application's key events for the widgets of `window` (and its floating
    /// panels); goes with the window.
    explicit ActionKeysFirst(QMainWindow* window);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    [[nodiscard]] bool inWindow(const QObject* watched) const;
    [[nodiscard]] bool isActionKey(const QKeyEvent& event) const;

    QMainWindow* window_;
};

} // namespace tonvera
