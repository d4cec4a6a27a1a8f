// The real save dialog of "Eskport skali do pliku txt", as the program starts it: in Polish
// whatever the desktop's language, and gone for good, completion list and all, once a name is
// chosen.

#include "ui/window/application.h"
#include "ui/window/tform1.h"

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

    void completionListLeavesWithTheDialog() {
        const QString target = dir->filePath(QStringLiteral("skala.txt"));
        {
            QFile old(target);
            QVERIFY(old.open(QIODevice::WriteOnly) && old.write("old") == 3);
        }
        exportWith([this](QFileDialog& dialog) {
            dialog.setDirectory(dir->path());
            auto* name = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            QVERIFY(name != nullptr);
            QVERIFY(QTest::qWaitForWindowActive(&dialog));
            name->setFocus();
            name->clear();
            // Typed as a user types, into the dialog's window: what has the keyboard there, the
            // completion list included once it is open, takes each key.
            for (const char key : std::string_view("skala.txt")) {
                QTest::keyClick(dialog.windowHandle(), key);
            }
            QCOMPARE(name->text(), QStringLiteral("skala.txt"));
            QTRY_VERIFY(name->completer() != nullptr && name->completer()->popup()->isVisible());
            QTest::keyClick(dialog.windowHandle(), Qt::Key_Return);
            QTRY_VERIFY(!dialog.isVisible());
        });
        QCOMPARE(QFileInfo(target).size(), 635); // the sheet of an empty selection

        // Whatever the dialog still had under way has arrived by now.
        QTest::qWait(300);
        QCOMPARE(QApplication::activePopupWidget(), nullptr);
        // The window system hands the keyboard back to the window, as a desktop's does.
        form->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(form.get()));
        QTest::keyClick(form->windowHandle(), Qt::Key_P, Qt::AltModifier);
        QTRY_VERIFY(form->Plik1->isVisible());
        form->Plik1->close();
    }
};

QTEST_MAIN(DesktopDialogsTest)
#include "desktop_dialogs_test.moc"
