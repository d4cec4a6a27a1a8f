#include "note_button.h"

#include "desktop_fonts.h"
#include "fretboard_layout.h"

#include <QPainter>
#include <QStyleOptionButton>

namespace tonvera {

NoteButton::NoteButton(const QString& caption, QWidget* parent)
    : QAbstractButton(parent), captionColor_(Qt::black) {
    setText(caption);
    setFont(sansFont(11, true));
    setFocusPolicy(Qt::NoFocus);
    setCheckable(false);
    setFixedSize(kNoteButtonWidth, kNoteButtonHeight);
}

void NoteButton::setCaptionColor(const QColor& color) {
    if (color != captionColor_) {
        captionColor_ = color;
        update();
    }
}

QSize NoteButton::sizeHint() const { return {kNoteButtonWidth, kNoteButtonHeight}; }

void NoteButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    QStyleOptionButton option;
    option.initFrom(this);
    option.state |= isDown() ? QStyle::State_Sunken : QStyle::State_Raised;
    option.features = QStyleOptionButton::None;
    style()->drawPrimitive(QStyle::PE_PanelButtonCommand, &option, &painter, this);

    // The face is too small for the style's own label margins, so the caption is drawn over
    // the whole button, nudged by a pixel while pressed as a raised button's caption is.
    QRect textRect = rect();
    if (isDown()) {
        textRect.translate(1, 1);
    }
    painter.setPen(captionColor_);
    painter.setFont(font());
    painter.drawText(textRect, Qt::AlignCenter, text());
}

} // namespace tonvera
