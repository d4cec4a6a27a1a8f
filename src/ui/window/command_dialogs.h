#pragma once
// The two dialogs the export and print commands ask: which file, which printer. Tests put
// their own answers in their place.

#include <QString>

#include <memory>
#include <optional>

class QPrintDialog;
class QPrinter;
class QWidget;

namespace tonvera {

class CommandDialogs {
public:
    virtual ~CommandDialogs() = default;
    /// The name of the file to write, or nothing when the user cancels.
    virtual std::optional<QString> chooseSaveFile(QWidget* parent,
                                                  const QString& suggestedName) = 0;
    /// Lets the user choose and set up `printer`; false when the user cancels.
    virtual bool confirmPrint(QWidget* parent, QPrinter& printer) = 0;
};

/// The desktop's own file and print dialogs.
class DesktopDialogs : public CommandDialogs {
public:
    DesktopDialogs();
    ~DesktopDialogs() override;
    std::optional<QString> chooseSaveFile(QWidget* parent, const QString& suggestedName) override;
    bool confirmPrint(QWidget* parent, QPrinter& printer) override;

private:
    std::unique_ptr<QPrintDialog> PrintDialog1;
};

} // namespace tonvera
