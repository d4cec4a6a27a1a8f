/*
 * Shows the message in a critical box on the stack; exec() returns only once the user has closed
 * it.
 */
#include "command_errors.h"

#include <QMessageBox>

namespace tonvera {

void showErrorBox(QWidget* parent, const QString& message) {
    QMessageBox box(QMessageBox::Critical, QStringLiteral("Tonvera"), message, QMessageBox::Ok,
                    parent);
    box.setObjectName(QStringLiteral("errorBox"));
    box.exec();
}

} // namespace tonvera
