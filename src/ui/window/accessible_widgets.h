#pragma once
// Widgets with an accessible face of their own, given by a factory that looks at the object's
// type. While a widget is being built its base classes' constructors may already be asked for
// its accessible face, when only the base's type is known, and the face Qt makes then is kept.

#include <QAccessible>

class QObject;
class QWidget;

namespace tonvera {

/// Forgets the accessible face made for `object` before its own constructor ran, so that the
/// next assistive technology that asks gets the one for its full type. Does nothing while no
/// assistive technology is active.
void forgetEarlyAccessible(QObject* object);

/// Gives `object` the accessible face `Factory` makes: the factory is installed with the first
/// object that needs it (Qt consults it only when an assistive technology asks), and a face
/// made while the object's base classes were being built is forgotten.
template <QAccessible::InterfaceFactory Factory> void useAccessibleFactory(QObject* object) {
    static const bool installed = (QAccessible::installFactory(Factory), true);
    Q_UNUSED(installed);
    forgetEarlyAccessible(object);
}

/// Tells the screen reader that `widget` was shown or hidden. Qt's AT-SPI bridge reports only the
/// "showing" state for that; a reader that also keeps the "visible" state it first saw would go
/// on believing a hidden widget is there, or a shown one is not. Does nothing while no assistive
/// technology is active.
void reportVisibleChange(QWidget* widget, bool visible);

} // namespace tonvera
