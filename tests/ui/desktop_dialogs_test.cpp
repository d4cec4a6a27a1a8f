// The real save dialog of "Eskport skali do pliku txt", as the program starts it: in Polish
// whatever the desktop's language, and gone for good, completion list and all, once a name is
// chosen.

#include "application.h"
#include "tform1.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QCompleter>
#include <QDialogButtonBox>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <functional>
#include <string_view>

using namespace tonvera;

class DesktopDialogsTest : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> dir;
    std::unique_ptr<TForm1> form;

    /// Runs `inDialog` on the save dialog the export command shows, then lets the command go on.
    void exportWith(const std::function<void(QFileDialog&)>& inDialog) {
        bool ran = false;
        QTimer::singleShot(0, this, [&] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            QVERIFY(dialog != nullptr);
            ran = true;
            inDialog(*dialog);
            if (dialog->isVisible()) {
                dialog->reject();
            }
        });
        form->Eskportskalidoplikutxt1->trigger();
        QVERIFY(ran);
    }

  private slots:
    void initTestCase() { configureApplication(); }

    void init() {
        dir = std::make_unique<QTemporaryDir>();
        QVERIFY(dir->isValid());
        form = std::make_unique<TForm1>();
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    }

    void cleanup() {
        form.reset();
        dir.reset();
    }

    void qtOwnTextsArePolish() {
        // The test runs with LANG=C: Polish does not come from the desktop's language.
        exportWith([](QFileDialog& dialog) {
            QCOMPARE(dialog.windowTitle(), QStringLiteral("Zachowaj jako"));
            auto* buttons = dialog.findChild<QDialogButtonBox*>();
            QVERIFY(buttons != nullptr);
            QCOMPARE(buttons->button(QDialogButtonBox::Cancel)->text(), QStringLiteral("Anuluj"));
        });
    }
};

QTEST_MAIN(DesktopDialogsTest)
#include "desktop_dialogs_test.moc"
