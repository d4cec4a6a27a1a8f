/*
 * Loads Qt's Polish texts and installs them; the translator belongs to the application object, or
 * is deleted at once when loading fails.
 */
#include "qt_polish.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace tonvera {

void installQtPolish() {
    auto* translator = new QTranslator(QCoreApplication::instance());
    if (translator->load(QStringLiteral("qtbase_pl"),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        QCoreApplication::installTranslator(translator);
    } else {
        delete translator;
    }
}

} // namespace tonvera
