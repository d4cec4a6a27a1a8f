#pragma once
// The pages leaving the program: the export dialogs (PDF, SVG, PNG) and printing, each offering
// the file a user expects and telling where it went. A PDF and a print take every page; a
// picture is of one page, the one shown, or, asked, one file for each page.

#include <QObject>
#include <QString>

#include <functional>
#include <optional>
#include <vector>

class QWidget;

namespace tonvera {

class WorksheetDocument;

class PageOutput : public QObject {
    Q_OBJECT

public:
    /// `shownPage` answers which page (from 0) the user is looking at.
    PageOutput(QWidget* window, const WorksheetDocument& document, std::function<int()> shownPage);

    void exportPdf();
    void exportSvg();
    void exportPng();
    void print();
    /// The pages as one PDF at `path`, its text kept as text; a failure is reported to the user.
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
    /// The pages a picture export writes, from 0: the one shown, or, when the user asks, every
    /// one; nothing when the user cancels. A worksheet of one page is not asked about.
    [[nodiscard]] std::optional<std::vector<int>> choosePages(const QString& title) const;
    /// Writes each of `pages` with `write`, to `path` for one page, else to NAME-1.svg …
    /// beside it; the first failure is shown and ends it.
    void writePictures(const QString& path, const std::vector<int>& pages,
                       const std::function<std::optional<QString>(const QString&, int)>& write);

    QWidget* window_;
    const WorksheetDocument& document_;
    std::function<int()> shownPage_;
};

} // namespace tonvera
