#pragma once
// Work not yet saved is kept in a file of its own a little after each change, so that a crash or
// a power cut loses half a minute at most; the next start offers it back. Each running program
// keeps its own file, held by a lock: two windows never overwrite or offer each other's work.

#include "worksheet_document.h"

#include <QObject>
#include <QString>
#include <QTimer>

#include <chrono>
#include <memory>
#include <optional>

class QLockFile;

namespace tonvera {

inline constexpr std::chrono::milliseconds kAutosaveDelay{30'000};

class Autosave : public QObject {
    Q_OBJECT

public:
    /// Keeps the work in the first of `firstPath` (autosave.tonvera), autosave-2.tonvera …
    /// that no running program holds, preferring one that holds work a program left behind.
    Autosave(WorksheetDocument* document, const QString& firstPath,
             std::chrono::milliseconds delay = kAutosaveDelay, QObject* parent = nullptr);
    ~Autosave() override;

    /// autosave.tonvera in the program's data folder (~/.local/share/tonvera-arkusze).
    [[nodiscard]] static QString defaultPath();
    /// The file this program keeps its work in; empty when every one is held by another.
    [[nodiscard]] QString path() const { return path_; }

    /// The work an earlier run left behind, if any can still be read.
    [[nodiscard]] std::optional<Worksheet> leftBehind() const;
    /// The file that work belonged to, if it had one: saving it again goes back there.
    [[nodiscard]] QString leftBehindFile() const;
    /// Forgets the kept work: it was saved, discarded, or taken back into a document.
    void discard();
    /// Writes the kept work now, as the timer would.
    void writeNow();

private:
    void documentChanged();

    void takeFile(const QString& firstPath);
    /// Beside the kept work, the name of its own file: "autosave.tonvera.file".
    [[nodiscard]] QString filePathNote() const { return path_ + QStringLiteral(".file"); }

    WorksheetDocument* document_;
    QString path_;
    std::unique_ptr<QLockFile> lock_;
    QTimer timer_;
};

} // namespace tonvera
