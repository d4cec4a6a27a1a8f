#pragma once
// File names as the save and export dialogs return them.

#include <QFileInfo>
#include <QString>

namespace tonvera {

/// `path` with `suffix` (".pdf") added when the user typed a name without any, so that the file
/// opens with its program.
[[nodiscard]] inline QString withSuffix(QString path, const QString& suffix) {
    if (!path.isEmpty() && QFileInfo(path).suffix().isEmpty()) {
        path += suffix;
    }
    return path;
}

} // namespace tonvera
