#include "arkusze_settings.h"

#include <QCoreApplication>
#include <QSettings>

namespace tonvera {

namespace {

/// The organisation Qt files settings under when a program names none.
const QString kUnnamedOrganization = QStringLiteral("Unknown Organization");

} // namespace

void nameArkuszeApplication() {
    QCoreApplication::setOrganizationName(QStringLiteral("Tonvera"));
    QCoreApplication::setApplicationName(QStringLiteral("tonvera-arkusze"));
    QSettings settings;
    if (!settings.allKeys().isEmpty()) {
        return;
    }
    // A teacher's recent files and panels survive the move.
    const QSettings earlier(kUnnamedOrganization, QCoreApplication::applicationName());
    for (const QString& key : earlier.allKeys()) {
        settings.setValue(key, earlier.value(key));
    }
}

} // namespace tonvera
