#include "note_button.h"

#include "desktop_fonts.h"
#include "fretboard_layout.h"
#include "ui/column_menu/accessible_widgets.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QPainter>
#include <QStyleOptionButton>

#include <cmath>

namespace tonvera {

namespace {

/// Relative luminance of an sRGB colour, as the WCAG contrast ratio defines it.
double luminance(const QColor& color) {
    const auto linear = [](double channel) {
        return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(color.redF()) + 0.7152 * linear(color.greenF()) +
           0.0722 * linear(color.blueF());
}

/// The face the captions were designed for: the style's own light palette, or a plain light
/// grey where even that is dark.
QPalette lightFace(const QStyle* style) {
    QPalette palette = style->standardPalette();
    if (contrastRatio(Qt::black, palette.color(QPalette::Button)) < kReadableContrast) {
        palette = QPalette(QColor(239, 239, 239));
    }
    return palette;
}

/// A push button's accessible face, with the root marked.
class NoteButtonAccessible : public PressableAccessible<QAccessibleWidget> {
public:
    explicit NoteButtonAccessible(NoteButton* button)
        : PressableAccessible(button, QAccessible::Button) {}

    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        s.pressed = button()->isDown();
        s.selected = button()->isRoot();
        return s;
    }

private:
    void press() override {
        if (button()->isEnabled() && button()->isVisible()) {
            button()->click();
        }
    }

    NoteButton* button() const { return static_cast<NoteButton*>(widget()); }
};

} // namespace

double contrastRatio(const QColor& a, const QColor& b) {
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

NoteButton::NoteButton(const QString& caption, QWidget* parent) : QAbstractButton(parent) {
    setText(caption);
    setFont(sansFont(11, true));
    setFocusPolicy(Qt::NoFocus);
    setCheckable(false);
    setFixedSize(kNoteButtonWidth, kNoteButtonHeight);
    useAccessibleFactory<accessibleFor<NoteButton, NoteButtonAccessible>>(this);
}

void NoteButton::setRoot(bool root) {
    if (root == root_) {
        return;
    }
    root_ = root;
    update();
    setAccessibleDescription(root ? QStringLiteral("tonika") : QString());
    // Qt's AT-SPI bridge reports the "selected" state from a selection event.
    QAccessibleEvent event(this, root ? QAccessible::SelectionAdd : QAccessible::SelectionRemove);
    QAccessible::updateAccessibility(&event);
}

QSize NoteButton::sizeHint() const { return {kNoteButtonWidth, kNoteButtonHeight}; }

void NoteButton::setVisible(bool visible) {
    const bool was = isVisible();
    QAbstractButton::setVisible(visible);
    if (isVisible() != was) {
        reportVisibleChange(this, isVisible());
    }
}

void NoteButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    QStyleOptionButton option;
    option.initFrom(this);
    option.state |= isDown() ? QStyle::State_Sunken : QStyle::State_Raised;
    option.features = QStyleOptionButton::None;
    // The buttons lie on the wood of the neck picture, not on the desktop's chrome, and their
    // black and red captions are part of that picture: a dark colour scheme would leave them
    // black on a dark face. There the buttons keep a light face; a light scheme's own face
    // stays as it is.
    if (contrastRatio(Qt::black, option.palette.color(QPalette::Button)) < kReadableContrast) {
        const QPalette::ColorGroup group = option.palette.currentColorGroup();
        option.palette = lightFace(style());
        option.palette.setCurrentColorGroup(group);
    }
    style()->drawPrimitive(QStyle::PE_PanelButtonCommand, &option, &painter, this);

    // The face is too small for the style's own label margins, so the caption is drawn over
    // the whole button, nudged by a pixel while pressed as a raised button's caption is.
    QRect textRect = rect();
    if (isDown()) {
        textRect.translate(1, 1);
    }
    painter.setPen(captionColor());
    painter.setFont(font());
    painter.drawText(textRect, Qt::AlignCenter, text());
}

} // namespace tonvera
