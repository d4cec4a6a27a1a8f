#pragma once
// Widgets with an accessible face of their own, given by a factory that looks at the object's
// type. While a widget is being built its base classes' constructors may already be asked for
// its accessible face, when only the base's type is known, and the face Qt makes then is kept.

#include <QAccessible>
#include <QStringList>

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

/// A factory for useAccessibleFactory: an `Accessible` for each `Object`, nothing for anything
/// else. `Object` is a Q_OBJECT class, which qobject_cast tells apart without RTTI.
template <class Object, class Accessible>
QAccessibleInterface* accessibleFor(const QString&, QObject* object) {
    auto* cast = qobject_cast<Object*>(object);
    return cast != nullptr ? new Accessible(cast) : nullptr;
}

/// An accessible face whose action is Press, doing what a click does. `Bases` bring
/// QAccessibleActionInterface, as QAccessibleWidget does.
template <class... Bases> class PressableAccessible : public Bases... {
public:
    using Bases::Bases...;

    QStringList actionNames() const override {
        return offersPress() ? QStringList{QAccessibleActionInterface::pressAction()}
                             : QStringList();
    }
    void doAction(const QString& name) override {
        if (name == QAccessibleActionInterface::pressAction() && offersPress()) {
            press();
        }
    }

protected:
    /// Whether Press is among the actions at all.
    virtual bool offersPress() const { return true; }
    /// What a click does, where the object takes one now.
    virtual void press() = 0;
};

/// Tells the screen reader that `widget` was shown or hidden. Qt's AT-SPI bridge reports only the
/// "showing" state for that; a reader that also keeps the "visible" state it first saw would go
/// on believing a hidden widget is there, or a shown one is not. Does nothing while no assistive
/// technology is active.
void reportVisibleChange(QWidget* widget, bool visible);

} // namespace tonvera
