/*
 * Registers an accessible object for result labels that answers a name query with the label's
 * current text and leaves other text queries to QAccessibleWidget.
 */
#include "result_label.h"

#include "ui/column_menu/accessible_widgets.h"

#include <QAccessible>
#include <QAccessibleWidget>

namespace tonvera {

namespace {

class ResultLabelAccessible : public QAccessibleWidget {
public:
    explicit ResultLabelAccessible(ResultLabel* label)
        : QAccessibleWidget(label, QAccessible::StaticText) {}

    QString text(QAccessible::Text t) const override {
        // The cast holds because the constructor takes only a ResultLabel; an empty text is
        // returned as it is, never reaching Qt's fallback.
        return t == QAccessible::Name ? static_cast<QLabel*>(widget())->text()
                                      : QAccessibleWidget::text(t);
    }
    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        s.readOnly = true;
        return s;
    }
};

} // namespace

ResultLabel::ResultLabel(QWidget* parent) : QLabel(parent) {
    useAccessibleFactory<accessibleFor<ResultLabel, ResultLabelAccessible>>(this);
}

} // namespace tonvera
