#pragma once
// "Znajdź skalę": the notes a player clicks on a row of twelve, or types, and the scales and
// keys that hold them, in the order `tonvera-sheet --find` gives. A click on an answer offers
// it to the page; the window decides.

#include "model/note_spelling.h"
#include "model/scale_search.h"
#include "pipeline/diagram_request.h"

#include <QWidget>

#include <array>
#include <vector>

class QComboBox;
class QLabel;
class QLineEdit;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace tonvera {

class ScaleFinderPanel : public QWidget {
    Q_OBJECT

public:
    explicit ScaleFinderPanel(QWidget* parent = nullptr);

    /// Whether an answer may go on the page now; when not, `why` is shown in its place.
    void allowAdding(bool allowed, const QString& why);

    [[nodiscard]] const std::vector<ScaleMatch>& matches() const { return matches_; }
    [[nodiscard]] PitchClassSet wanted() const { return wanted_; }

    QLineEdit* notesEdit() const { return notes_; }
    QComboBox* namingBox() const { return naming_; }
    QToolButton* noteButton(NoteIndex note) const {
        return noteButtons_[static_cast<std::size_t>(note)];
    }
    QTreeWidget* results() const { return results_; }
    QLabel* hint() const { return hint_; }

signals:
    /// The user clicked an answer (or pressed Enter on it).
    void chosen(const tonvera::ScaleInKey& scale);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    [[nodiscard]] NoteNaming naming() const;
    void noteClicked();
    void notesTyped();
    void namingChanged();
    void nameButtons();
    void showNotes();
    void search();
    void choose(const QTreeWidgetItem* item);
    void updateHint();

    PitchClassSet wanted_ = 0;
    std::vector<ScaleMatch> matches_;
    bool addingAllowed_ = true;
    QString notAllowedWhy_;
    QString typedError_;

    QLineEdit* notes_;
    QComboBox* naming_;
    std::array<QToolButton*, kNoteCount> noteButtons_{};
    QTreeWidget* results_;
    QLabel* hint_;
};

} // namespace tonvera
