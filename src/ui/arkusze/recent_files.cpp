/*
 * Holds no list of its own: paths() reads QSettings each time, remember() writes the changed list
 * back, and fillMenu() rebuilds the submenu from it, each entry emitting openRequested() with its
 * path.
 */
#include "recent_files.h"

#include <QAction>
#include <QFileInfo>
#include <QMenu>
#include <QSettings>

namespace tonvera {

namespace {
constexpr int kMaxRecentFiles = 8;
const QString kRecentKey = QStringLiteral("recentFiles");
} // namespace

RecentFiles::RecentFiles(QWidget* parent)
    : QObject(parent), menu_(new QMenu(QStringLiteral("Ostatnie pliki"), parent)) {
    // Another window of the program may have opened a file since.
    connect(menu_, &QMenu::aboutToShow, this, &RecentFiles::fillMenu);
    fillMenu();
}

QStringList RecentFiles::paths() { return QSettings().value(kRecentKey).toStringList(); }

void RecentFiles::remember(const QString& path) {
    QStringList recent = paths();
    const QString absolute = QFileInfo(path).absoluteFilePath();
    // Comparing absolute paths lets a file reached by a relative path match its earlier entry,
    // which then moves to the front instead of appearing twice.
    recent.removeAll(absolute);
    recent.prepend(absolute);
    while (recent.size() > kMaxRecentFiles) {
        recent.removeLast();
    }
    QSettings().setValue(kRecentKey, recent);
    fillMenu();
}

void RecentFiles::fillMenu() {
    menu_->clear();
    const QStringList recent = paths();
    for (const QString& path : recent) {
        QAction* a = menu_->addAction(QFileInfo(path).fileName());
        a->setToolTip(path);
        // `path` is captured by value because the list is gone when the entry is chosen.
        connect(a, &QAction::triggered, this, [this, path] { emit openRequested(path); });
    }
    menu_->setEnabled(!recent.isEmpty());
}

} // namespace tonvera
