#pragma once
// The page leaving the program: the export dialogs (PDF, SVG, PNG) and printing, each offering
// the file a user expects and telling where it went.

#include <QObject>
#include <QString>

class QWidget;

namespace tonvera {

class WorksheetDocument;

class PageOutput : public QObject {
    Q_OBJECT

public:
    PageOutput(QWidget* window, const WorksheetDocument& document);

    void exportPdf();
    void exportSvg();
    void exportPng();
    void print();
    /// The page as a PDF at `path`, its text kept as text; a failure is reported to the user.
    bool exportPdfTo(const QString& path);

signals:
    /// A line for the status bar.
    void told(const QString& message);

private:
    /// The file the user chose in a save dialog for `suffix` (".pdf"), or empty.
    [[nodiscard]] QString chooseFile(const QString& title, const QString& suffix,
                                     const QString& filter) const;
    /// Tells that `path` was written, and keeps its folder for the next worksheet's exports.
    void exported(const QString& path);

    QWidget* window_;
    const WorksheetDocument& document_;
};

} // namespace tonvera
