#pragma once
// The worksheet's way to and from its file: new, open, save, save as, and the question about
// unsaved work that comes before anything that would drop it.

#include "worksheet_document.h"

#include <QObject>
#include <QString>

class QWidget;

namespace tonvera {

class Autosave;
class RecentFiles;

/// Says in a message box over `parent` that `path` could not be read or written (`what`: the
/// verb, "otworzyć" or "zapisać"), naming the file's line when one is wrong.
void showFileFailure(QWidget* parent, const QString& what, const QString& path,
                     const FileFailure& failure);

class FileFlow : public QObject {
    Q_OBJECT

public:
    FileFlow(QWidget* window, WorksheetDocument& document, Autosave& autosave, RecentFiles& recent);

    /// Asks what to do with unsaved changes; true when the caller may go on.
    bool settleUnsaved();
    bool save();
    bool saveAs();
    void newWorksheet();
    void chooseAndOpen();
    /// Opens `path` in place of the worksheet, after asking about unsaved work; a refused file
    /// is reported in a message box naming its line. True when it was opened.
    bool openFile(const QString& path);

signals:
    /// A line for the status bar.
    void told(const QString& message);

private:
    QWidget* window_;
    WorksheetDocument& document_;
    Autosave& autosave_;
    RecentFiles& recent_;
};

} // namespace tonvera
