/*
 * Runs a command and turns whatever it throws into a message box. runGuarded() catches everything,
 * and failureBeingHandled() rethrows the current exception to sort it by type and find the words
 * for it. Nothing is undone here, so a command must itself leave the worksheet whole when it
 * throws.
 */
#include "guarded_command.h"

#include "problem_polish.h"

#include "pipeline/request_error.h"
#include "pipeline/worksheet_file.h"

#include <QMessageBox>

#include <exception>
#include <new>

namespace tonvera {

namespace {

/// What went wrong, in the user's words where the program has them.
QString failureBeingHandled() {
    // A bare throw needs an exception in flight, so call this only from inside a catch block;
    // otherwise the program terminates.
    try {
        throw;
    } catch (const RequestError& e) {
        return refusalSentence(e);
    } catch (const WorksheetFileError& e) {
        return problemPolish(e);
    } catch (const std::bad_alloc&) {
        // Stands before std::exception, its base, which would otherwise catch it first.
        return QStringLiteral("zabrakło pamięci.");
    } catch (const std::exception& e) {
        return QString::fromLocal8Bit(e.what());
    } catch (...) {
        return QStringLiteral("nieznany błąd.");
    }
}

} // namespace

void runGuarded(QWidget* window, const QString& name, const std::function<void()>& command) {
    try {
        command();
    } catch (...) {
        const QString why = failureBeingHandled();
        QMessageBox box(
            QMessageBox::Critical, QStringLiteral("Tonvera Arkusze"),
            QStringLiteral("Polecenie „%1” nie powiodło się. Arkusz został taki, "
                           "jaki był: można go zapisać.")
                .arg(QString(name).remove(QLatin1Char('&')).remove(QStringLiteral("..."))),
            QMessageBox::Ok, window);
        box.setInformativeText(why);
        box.exec();
    }
}

} // namespace tonvera
