#include "panel_scroller.h"

#include <QScrollArea>
#include <QScrollBar>

namespace tonvera {

namespace {

/// A panel's scroll area, which asks for room for its scroll bar too: a panel taller than the
/// window keeps the width its controls were laid out for.
class PanelScroller : public QScrollArea {
public:
    [[nodiscard]] QSize sizeHint() const override {
        return QScrollArea::sizeHint() + QSize(verticalScrollBar()->sizeHint().width(), 0);
    }
};

} // namespace

QScrollArea* panelScroller(QWidget* panel) {
    auto* scroller = new PanelScroller;
    scroller->setWidget(panel);
    scroller->setWidgetResizable(true);
    scroller->setFrameShape(QFrame::NoFrame);
    // Its controls are the Tab stops; the scroll area around them would be one that shows
    // nothing.
    scroller->setFocusPolicy(Qt::NoFocus);
    scroller->setMinimumWidth(kPanelMinimumWidth);
    return scroller;
}

} // namespace tonvera
