#pragma once
// A command that fails in a way nobody foresaw is told in a message box and leaves the worksheet
// as it was; an exception let through Qt's event loop would end the program and take the
// teacher's unsaved work with it.

#include <QString>

#include <functional>
#include <utility>

class QWidget;

namespace tonvera {

/// Runs `command`; whatever it throws is reported over `window` as a failure of the command the
/// user knows as `name` ("Eksportuj do PDF..."), and the program goes on.
void runGuarded(QWidget* window, const QString& name, const std::function<void()>& command);

/// `command` as a slot that runs guarded.
template <typename Command>
[[nodiscard]] auto guarded(QWidget* window, QString name, Command command) {
    return [window, name = std::move(name), command = std::move(command)] {
        runGuarded(window, name, command);
    };
}

} // namespace tonvera
