#include "result_label.h"

#include "accessible_widgets.h"

#include <QAccessible>
#include <QAccessibleWidget>

namespace tonvera {

namespace {

class ResultLabelAccessible : public QAccessibleWidget {
public:
    explicit ResultLabelAccessible(ResultLabel* label)
        : QAccessibleWidget(label, QAccessible::StaticText) {}

    QString text(QAccessible::Text t) const override {
        return t == QAccessible::Name ? static_cast<QLabel*>(widget())->text()
                                      : QAccessibleWidget::text(t);
    }
    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        s.readOnly = true;
        return s;
    }
};

QAccessibleInterface* resultLabelAccessible(const QString&, QObject* object) {
    auto* label = qobject_cast<ResultLabel*>(object);
    return label != nullptr ? new ResultLabelAccessible(label) : nullptr;
}

} // namespace

ResultLabel::ResultLabel(QWidget* parent) : QLabel(parent) {
    useAccessibleFactory<resultLabelAccessible>(this);
}

} // namespace tonvera
