#pragma once
// Answers the next message box once it shows, as a user would: records what it says and its
// buttons, then clicks the button that reads `click` (or closes it when none does).

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QStringList>
#include <QTimer>

#include <memory>

namespace tonvera {

struct BoxAnswer {
    QStringList buttons;
    QString text;
    QString informativeText;
    bool seen = false;
    QPointer<QTimer> timer;
};

inline std::shared_ptr<BoxAnswer> answerNextBox(const QString& click) {
    auto answer = std::make_shared<BoxAnswer>();
    auto* timer = new QTimer(qApp);
    answer->timer = timer;
    timer->setInterval(20);
    QObject::connect(timer, &QTimer::timeout, [answer, click, timer] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box == nullptr || !box->isVisible()) {
            return;
        }
        timer->stop();
        timer->deleteLater();
        answer->seen = true;
        answer->text = box->text();
        answer->informativeText = box->informativeText();
        for (QAbstractButton* b : box->buttons()) {
            answer->buttons << b->text();
        }
        for (QAbstractButton* b : box->buttons()) {
            if (b->text() == click) {
                b->click();
                return;
            }
        }
        box->reject();
    });
    timer->start();
    return answer;
}

} // namespace tonvera
