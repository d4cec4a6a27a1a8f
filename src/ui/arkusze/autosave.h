#pragma once
// Work not yet saved is kept in a file of its own a little after each change, so that a crash or
// a power cut loses half a minute at most; the next start offers it back. Each running program
// keeps its own file, held by a lock: two windows never overwrite or offer each other's work.

#include "worksheet_document.h"

#include "pipeline/worksheet_file.h"

#include <QObject>
#include <QString>
#include <QTimer>

#include <chrono>
#include <memory>
#include <optional>
#include <variant>

class QLockFile;

namespace tonvera {

inline constexpr std::chrono::milliseconds kAutosaveDelay{30'000};

/// Work found left behind: what can be taken back, or why nothing can.
struct LeftBehindWork {
    std::optional<SalvagedWorksheet> salvaged; ///< none: the file does not read at all
    FileFailure unreadable;                    ///< why, when nothing can be taken
};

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

    /// The work an earlier run left behind, if any: as much of it as can be drawn, or why none
    /// can (a file of a newer version, or one that is not a worksheet any more).
    [[nodiscard]] std::optional<LeftBehindWork> leftBehind() const;
    /// Copies the work left behind, whole, to a file of its own beside the autosave, which no
    /// later change or start overwrites: the path of the copy, or why it could not be made.
    [[nodiscard]] std::variant<QString, FileFailure> keepAside() const;
    /// The file that work belonged to, if it had one: saving it again goes back there.
    [[nodiscard]] QString leftBehindFile() const;
    /// Forgets the kept work: it was saved, discarded, or taken back into a document.
    void discard();
    /// Lets go of the file, which this run then neither writes nor removes: the work in it is
    /// kept for a later start to offer again.
    void release();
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
