#pragma once
// The question a PNG export asks first: at what resolution. The answer is a number of dots per
// inch, carried by the choice itself, never read back from its text.

#include <QDialog>

#include <array>
#include <optional>

class QComboBox;

namespace tonvera {

/// A resolution the dialog offers and what it is good for.
struct PngResolution {
    int dpi;
    const char* use;
};
inline constexpr std::array<PngResolution, 2> kPngResolutions = {{
    {150, "ekran, e-mail"},
    {300, "druk"},
}};

class PngResolutionDialog : public QDialog {
    Q_OBJECT

public:
    explicit PngResolutionDialog(QWidget* parent = nullptr);

    [[nodiscard]] int dpi() const;
    [[nodiscard]] QComboBox* resolutionBox() const { return resolution_; }

private:
    QComboBox* resolution_;
};

/// Asks for the resolution; nothing when the user cancels.
[[nodiscard]] std::optional<int> askPngResolution(QWidget* parent);

} // namespace tonvera
