#include "png_resolution_dialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace tonvera {

namespace {

/// How wide a window must be for a window manager to show `title` whole: the title in bold
/// type, with room for the icon and three buttons of a title bar about twice a line high.
int widthForTitle(const QWidget& window, const QString& title) {
    QFont bold = window.font();
    bold.setBold(true);
    const QFontMetrics metrics(bold);
    return metrics.horizontalAdvance(title) + 4 * 2 * metrics.height();
}

} // namespace

PngResolutionDialog::PngResolutionDialog(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("Eksportuj do PNG"));
    resolution_ = new QComboBox;
    resolution_->setAccessibleName(QStringLiteral("Rozdzielczość"));
    for (const PngResolution& r : kPngResolutions) {
        resolution_->addItem(QStringLiteral("%1 dpi (%2)").arg(r.dpi).arg(QString::fromUtf8(r.use)),
                             r.dpi);
    }
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("&Rozdzielczość:"), resolution_);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("Dalej"));
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Anuluj"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons);
    // A dialog only as wide as its controls would have its title cut ("Ekspor…o PNG").
    setMinimumWidth(widthForTitle(*this, windowTitle()));
}

int PngResolutionDialog::dpi() const { return resolution_->currentData().toInt(); }

std::optional<int> askPngResolution(QWidget* parent) {
    PngResolutionDialog dialog(parent);
    if (dialog.exec() != QDialog::Accepted) {
        return std::nullopt;
    }
    return dialog.dpi();
}

} // namespace tonvera
