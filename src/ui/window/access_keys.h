#pragma once
#include <QString>
#include <QStringList>

namespace tonvera {

/// Gives each caption of one menu the first letter or digit that no caption before it has
/// taken (letter case aside), marked with '&' for Qt; a caption with nothing left gets none.
[[nodiscard]] QStringList withAccessKeys(const QStringList& captions);

} // namespace tonvera
