#pragma once
// The About dialog: the title, a credit line, the contact address as a mail link and a short
// notice. It is created once, hidden, and shown modally (the whole application waits for it)
// again and again; closing only hides it.

#include "common/numbered.h"

#include <QDialog>

#include <array>

class QLabel;

namespace tonvera {

/// The author's contact address: the text of the link and the target of its "mailto:".
inline constexpr auto kContactAddress = "kontakt@tonvera.example";

class TForm2 : public QDialog {
    Q_OBJECT
public:
    explicit TForm2(QWidget* parent = nullptr);

    QLabel* Label(int number) const { return numbered(labels_, number); }

    /// Hands "mailto:" and the address to the desktop; a failure is the desktop's to report.
    void Label3Click();

    static constexpr QSize kOuterSize{281, 168};
    static constexpr QPoint kPosition{379, 264};

protected:
    void showEvent(QShowEvent* event) override;

private:
    std::array<QLabel*, 5> labels_{};
    bool placed_ = false;
};

} // namespace tonvera
