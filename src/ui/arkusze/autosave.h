#pragma once
// Work not yet saved is kept in a file of its own a little after each change, so that a crash or
// a power cut loses half a minute at most; the next start offers it back.

#include "worksheet_document.h"

#include <QObject>
#include <QString>
#include <QTimer>

#include <chrono>
#include <optional>

namespace tonvera {

inline constexpr std::chrono::milliseconds kAutosaveDelay{30'000};

class Autosave : public QObject {
    Q_OBJECT

public:
    Autosave(WorksheetDocument* document, QString path,
             std::chrono::milliseconds delay = kAutosaveDelay, QObject* parent = nullptr);

    /// autosave.tonvera in the program's data folder (~/.local/share/tonvera-arkusze).
    [[nodiscard]] static QString defaultPath();
    [[nodiscard]] QString path() const { return path_; }

    /// The work an earlier run left behind, if any can still be read.
    [[nodiscard]] std::optional<Worksheet> leftBehind() const;
    /// Forgets the kept work: it was saved, discarded, or taken back into a document.
    void discard();
    /// Writes the kept work now, as the timer would.
    void writeNow();

private:
    void documentChanged();

    WorksheetDocument* document_;
    QString path_;
    QTimer timer_;
};

} // namespace tonvera
