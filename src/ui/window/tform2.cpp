#include "tform2.h"

#include "desktop_fonts.h"
#include "frame_placement.h"
#include "ui/column_menu/accessible_widgets.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QDesktopServices>
#include <QImage>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOptionSlider>
#include <QUrl>

#include <functional>

namespace tonvera {

namespace {

/// A label that reports a click of the left mouse button released over it.
class LinkLabel : public QLabel {
    // Its own class name makes Qt ask the factories for it before they are asked for a QLabel.
    Q_OBJECT
public:
    LinkLabel(const QString& text, QWidget* parent, std::function<void()> onClick);

protected:
    void mouseReleaseEvent(QMouseEvent* event) override {
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
            onClick_();
        }
        QLabel::mouseReleaseEvent(event);
    }

private:
    std::function<void()> onClick_;
    friend class LinkLabelAccessible;
};

/// The address as a reader meets a link: its text, and an action that does what a click does.
class LinkLabelAccessible : public PressableAccessible<QAccessibleWidget> {
public:
    explicit LinkLabelAccessible(LinkLabel* label)
        : PressableAccessible(label, QAccessible::Link) {}

    QString text(QAccessible::Text t) const override {
        const QString own = QAccessibleWidget::text(t);
        return own.isEmpty() && t == QAccessible::Name ? label()->text() : own;
    }
    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        s.linked = true;
        return s;
    }

private:
    void press() override { label()->onClick_(); }

    LinkLabel* label() const { return static_cast<LinkLabel*>(widget()); }
};

LinkLabel::LinkLabel(const QString& text, QWidget* parent, std::function<void()> onClick)
    : QLabel(text, parent), onClick_(std::move(onClick)) {
    useAccessibleFactory<accessibleFor<LinkLabel, LinkLabelAccessible>>(this);
}

/// The colour of a scroll bar's track in the current style: Qt's palette has no role for it,
/// so the style draws a scroll bar and the middle of its groove is read back.
QColor scrollBarTrackColor(const QWidget* widget) {
    QStyleOptionSlider option;
    option.initFrom(widget);
    option.orientation = Qt::Horizontal;
    option.rect = QRect(0, 0, 200, 16);
    option.minimum = 0;
    option.maximum = 100;
    option.sliderPosition = 0;
    option.sliderValue = 0;
    option.pageStep = 10;
    option.subControls = QStyle::SC_All;
    option.state |= QStyle::State_Horizontal;
    QImage image(option.rect.size(), QImage::Format_RGB32);
    image.fill(widget->palette().color(QPalette::Window));
    {
        QPainter painter(&image);
        widget->style()->drawComplexControl(QStyle::CC_ScrollBar, &option, &painter, widget);
    }
    const QRect groove = widget->style()->subControlRect(QStyle::CC_ScrollBar, &option,
                                                         QStyle::SC_ScrollBarAddPage, widget);
    const QPoint probe = groove.isValid() ? groove.center() : QPoint(150, 8);
    return image.pixelColor(probe);
}

} // namespace

TForm2::TForm2(QWidget* parent)
    : QDialog(parent, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint) {
    setObjectName(QStringLiteral("Form2"));
    setWindowTitle(QStringLiteral("O programie..."));
    setWindowModality(Qt::ApplicationModal);
    setFont(sansFont(11));
    setAutoFillBackground(true);

    const auto addLabel = [this](int number, const QString& text, QPoint at) {
        auto* label = new QLabel(text, this);
        label->setObjectName(QStringLiteral("Label%1").arg(number));
        label->setTextFormat(Qt::PlainText);
        label->move(at);
        numbered(labels_, number) = label;
        return label;
    };
    QLabel* title = addLabel(1, QStringLiteral("Tonvera"), {24, 8});
    title->setFont(sansFont(32, true));
    addLabel(2, QStringLiteral("© 2026 Zespół Tonvera"), {96, 56});

    auto* link =
        new LinkLabel(QString::fromLatin1(kContactAddress), this, [this] { Label3Click(); });
    link->setObjectName(QStringLiteral("Label3"));
    link->setTextFormat(Qt::PlainText);
    QFont linkFont = sansFont(11);
    linkFont.setUnderline(true);
    link->setFont(linkFont);
    QPalette linkPalette = link->palette();
    linkPalette.setColor(QPalette::WindowText, QColor(0, 0, 255));
    link->setPalette(linkPalette);
    link->setCursor(Qt::PointingHandCursor);
    link->move(96, 80);
    numbered(labels_, 3) = link;

    addLabel(4, QStringLiteral("Program jest bezpłatny. Używasz go"), {24, 104});
    addLabel(5, QStringLiteral("na własną odpowiedzialność."), {32, 120});
    resize(kOuterSize);
}

void TForm2::Label3Click() {
    QDesktopServices::openUrl(
        QUrl(QStringLiteral("mailto:") + QString::fromLatin1(kContactAddress)));
}

void TForm2::showEvent(QShowEvent* event) {
    if (!placed_) {
        // Measured when first shown rather than at start-up, where the dialog only waits.
        QPalette pal = palette();
        pal.setColor(QPalette::Window, scrollBarTrackColor(this));
        setPalette(pal);
        for (QLabel* label : labels_) {
            label->adjustSize();
        }
    }
    QDialog::showEvent(event);
    if (!placed_) {
        // Later showings keep what the user left.
        placed_ = true;
        (new FramePlacement(this, kPosition, kOuterSize))->place();
    }
}

} // namespace tonvera

#include "tform2.moc"
