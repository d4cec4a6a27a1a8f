#pragma once
// Every menu command and button click runs through runCommand(), so that a failure ends the
// command with one error box and no exception ever reaches Qt's event loop.

#include <QString>

#include <stdexcept>
#include <utility>

class QWidget;

namespace tonvera {

/// A command could not be carried out; the message is for the user.
class CommandError : public std::runtime_error {
public:
    explicit CommandError(const QString& message) : std::runtime_error(message.toStdString()) {}
    QString message() const { return QString::fromUtf8(what()); }
};

/// The application's error box: modal, with the program's name as its title.
void showErrorBox(QWidget* parent, const QString& message);

template <class Command> void runCommand(QWidget* parent, Command&& command) {
    try {
        std::forward<Command>(command)();
    } catch (const std::exception& e) {
        showErrorBox(parent, QString::fromUtf8(e.what()));
    }
}

} // namespace tonvera
