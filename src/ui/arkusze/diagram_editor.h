#pragma once
// The choices of one diagram, each a control: scale, key, labels, note names, frets, fingering,
// tuning, hand, blank neck, a chord of the scale shown inside it, the caption under it. It shows a
// request and proposes another; the window decides.

#include "pipeline/diagram_request.h"

#include <QWidget>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QSpinBox;

namespace tonvera {

class DiagramEditor : public QWidget {
    Q_OBJECT

public:
    explicit DiagramEditor(QWidget* parent = nullptr);

    /// Shows `diagram`'s choices without proposing anything.
    void showDiagram(const DiagramRequest& diagram);
    [[nodiscard]] const DiagramRequest& shown() const { return shown_; }

    QComboBox* scaleBox() const { return scale_; }
    QComboBox* keyBox() const { return key_; }
    QComboBox* labelsBox() const { return labels_; }
    QComboBox* namingBox() const { return naming_; }
    QComboBox* fretModeBox() const { return fretMode_; }
    QSpinBox* firstFretBox() const { return firstFret_; }
    QSpinBox* lastFretBox() const { return lastFret_; }
    QComboBox* threePerStringBox() const { return threePerString_; }
    QComboBox* tuningBox() const { return tuning_; }
    QLineEdit* tuningEdit() const { return tuningText_; }
    QCheckBox* leftHandedBox() const { return leftHanded_; }
    QCheckBox* verticalBox() const { return vertical_; }
    QCheckBox* blankBox() const { return blank_; }
    QLineEdit* captionEdit() const { return caption_; }
    QComboBox* chordBox() const { return chord_; }

signals:
    /// The user changed a choice: `diagram` is the shown one with that change.
    void proposed(const tonvera::DiagramRequest& diagram);
    /// A typed name that means nothing: the reason, for the status bar.
    void refused(const QString& reason);

private:
    void propose();
    void scaleTyped();
    void fillKeys(NoteNaming naming);
    /// The chords of `diagram`'s scale in its key, to choose one to show; only "bez akordu"
    /// for a scale without seven notes or a blank neck.
    void fillChords(const DiagramRequest& diagram);
    void updateEnabled();

    DiagramRequest shown_;
    bool showing_ = false;
    QComboBox* scale_;
    QComboBox* key_;
    QComboBox* labels_;
    QComboBox* naming_;
    QComboBox* fretMode_;
    QSpinBox* firstFret_;
    QSpinBox* lastFret_;
    QLabel* fretsLabel_;
    QComboBox* threePerString_;
    QComboBox* tuning_;
    QLineEdit* tuningText_;
    QCheckBox* leftHanded_;
    QCheckBox* vertical_;
    QCheckBox* blank_;
    QLineEdit* caption_;
    QComboBox* chord_;
};

} // namespace tonvera
