/*
 * Removes an object's accessible interface from Qt's cache by its id, so a later query builds a
 * new one.
 */
#include "accessible_widgets.h"

#include <QAccessible>

namespace tonvera {

void forgetEarlyAccessible(QObject* object) {
    if (!QAccessible::isActive()) {
        return;
    }
    if (QAccessibleInterface* early = QAccessible::queryAccessibleInterface(object)) {
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(early));
    }
}

} // namespace tonvera
