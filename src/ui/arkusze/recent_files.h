#pragma once
// The worksheets opened or saved last, newest first, kept in the settings between runs and
// offered in "Plik → Ostatnie pliki".

#include <QObject>
#include <QString>
#include <QStringList>

class QMenu;
class QWidget;

namespace tonvera {

class RecentFiles : public QObject {
    Q_OBJECT

public:
    explicit RecentFiles(QWidget* parent);

    /// The submenu that lists them; its owner is the window.
    [[nodiscard]] QMenu* menu() const { return menu_; }
    [[nodiscard]] static QStringList paths();
    /// Puts `path` first, once, and forgets what falls off the end of the list.
    void remember(const QString& path);

signals:
    void openRequested(const QString& path);

private:
    void fillMenu();

    QMenu* menu_;
};

} // namespace tonvera
