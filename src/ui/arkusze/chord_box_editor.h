#pragma once
// The choices of one chord box, each a control: its chord as typed, its CAGED shape or the
// frets it lies in, the note names, the hand, the caption under it. It shows a request and
// proposes another; the window decides.

#include "pipeline/diagram_request.h"

#include <QWidget>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QSpinBox;

namespace tonvera {

class ChordBoxEditor : public QWidget {
    Q_OBJECT

public:
    explicit ChordBoxEditor(QWidget* parent = nullptr);

    /// Shows `diagram`'s choices, a chord box's, without proposing anything.
    void showDiagram(const DiagramRequest& diagram);

    QLineEdit* chordEdit() const { return chord_; }
    QComboBox* placeBox() const { return place_; }
    QSpinBox* firstFretBox() const { return firstFret_; }
    QSpinBox* lastFretBox() const { return lastFret_; }
    QComboBox* namingBox() const { return naming_; }
    QCheckBox* leftHandedBox() const { return leftHanded_; }
    QLineEdit* captionEdit() const { return caption_; }

signals:
    /// The user changed a choice: `diagram` is the shown one with that change.
    void proposed(const tonvera::DiagramRequest& diagram);
    /// A typed chord that names nothing: the reason, for the status bar.
    void refused(const QString& reason);

private:
    void propose();
    void updateEnabled();

    DiagramRequest shown_;
    bool showing_ = false;
    QLineEdit* chord_;
    QComboBox* place_; ///< the lowest voicing, frets from–to, or a CAGED shape
    QSpinBox* firstFret_;
    QSpinBox* lastFret_;
    QComboBox* naming_;
    QCheckBox* leftHanded_;
    QLineEdit* caption_;
};

} // namespace tonvera
