#pragma once
#include <QAbstractButton>
#include <QColor>

namespace tonvera {

/// The WCAG contrast ratio of two colours, 1 (none) to 21 (black on white).
[[nodiscard]] double contrastRatio(const QColor& a, const QColor& b);
/// The least contrast at which WCAG counts normal text readable.
inline constexpr double kReadableContrast = 4.5;

/// A small flat-topped push button that never takes the keyboard focus and never stays down:
/// a raised face with the note's name centred on it.
class NoteButton : public QAbstractButton {
    Q_OBJECT
public:
    explicit NoteButton(const QString& caption, QWidget* parent = nullptr);

    /// Whether the button is a root of the scale shown. On screen the caption's colour tells,
    /// red for a root and black for any other note; assistive technologies are told by the
    /// description and the "selected" state.
    void setRoot(bool root);
    bool isRoot() const { return root_; }
    QColor captionColor() const { return root_ ? QColor(255, 0, 0) : QColor(0, 0, 0); }

    QSize sizeHint() const override;
    void setVisible(bool visible) override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool root_ = false;
};

} // namespace tonvera
