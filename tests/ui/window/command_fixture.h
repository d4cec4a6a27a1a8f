#pragma once
// What the export and print tests share: dialogs that answer as the test says, and a watcher
// that reads and closes the error boxes a command shows.

#include "command_dialogs.h"

#include <QApplication>
#include <QMessageBox>
#include <QPrinter>
#include <QTimer>

#include <functional>
#include <optional>

namespace tonvera::testing {

class ScriptedDialogs : public CommandDialogs {
public:
    std::optional<QString> fileAnswer;             ///< nothing = the user cancels
    std::function<bool(QPrinter&)> printAnswer;    ///< sets the printer up, or cancels
    QStringList suggestedNames;
    QList<QPrinter*> printersShown;

    std::optional<QString> chooseSaveFile(QWidget*, const QString& suggested) override {
        suggestedNames.append(suggested);
        return fileAnswer;
    }
    bool confirmPrint(QWidget*, QPrinter& printer) override {
        printersShown.append(&printer);
        return printAnswer ? printAnswer(printer) : false;
    }
};

/// Closes every error box as soon as it is shown and keeps its text.
class ErrorBoxWatcher : public QObject {
public:
    QStringList texts;

    ErrorBoxWatcher() {
        timer_.setInterval(5);
        QObject::connect(&timer_, &QTimer::timeout, this, [this] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                texts.append(box->text());
                box->accept();
            }
        });
        timer_.start();
    }

private:
    QTimer timer_;
};

} // namespace tonvera::testing
