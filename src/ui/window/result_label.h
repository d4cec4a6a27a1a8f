#pragma once
// A label that shows a result beside its caption. To a screen reader it is named by its text
// alone: Qt would name an empty label after the label whose buddy it is, and a reader would
// then hear the caption twice ("skala: skala:") before anything is chosen.

#include <QLabel>

namespace tonvera {

class ResultLabel : public QLabel {
    Q_OBJECT
public:
    explicit ResultLabel(QWidget* parent = nullptr);
};

} // namespace tonvera
