#pragma once
// What assistive technologies see of a ColumnMenu. Qt's own accessible menu takes the items'
// places from QMenu's one-column layout, so a screen reader or magnifier would find the items of
// the second and third columns stacked below the first, off the menu and often off the screen.

class QAccessibleInterface;
class QObject;
class QString;

namespace tonvera {

/// The factory for QAccessible::installFactory(): the menu itself and each action shown in it.
QAccessibleInterface* columnMenuAccessible(const QString& className, QObject* object);

} // namespace tonvera
