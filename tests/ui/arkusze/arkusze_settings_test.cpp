// Where the worksheet program keeps what it remembers: under its own organisation's name, as
// desktop programs do, with the recent files and the panels of a version that named none carried
// over once, and the work it keeps unsaved where that version kept it.

#include "ui/arkusze/arkusze_start.h"
#include "ui/arkusze/autosave.h"

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QStandardPaths>
#include <QTest>

namespace tonvera {

class ArkuszeSettingsTest : public QObject {
    Q_OBJECT

private slots:
    void settingsMoveUnderTheProgramsNameAndWorkStaysWhereItWas();
};

void ArkuszeSettingsTest::settingsMoveUnderTheProgramsNameAndWorkStaysWhereItWas() {
    const QString config = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    const QString data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    const QString unnamed = config + QStringLiteral("/Unknown Organization/tonvera-arkusze.conf");
    const QString named = config + QStringLiteral("/Tonvera/tonvera-arkusze.conf");
    QFile::remove(unnamed);
    QFile::remove(named);
    const QStringList recent{QStringLiteral("/home/nauczyciel/lekcja 1.tonvera"),
                             QStringLiteral("/home/nauczyciel/gamy.tonvera")};
    const QByteArray docks("\x00\x01panel", 7);
    {
        // What the version before kept, the program then naming no organisation.
        QSettings before(unnamed, QSettings::NativeFormat);
        before.setValue(QStringLiteral("recentFiles"), recent);
        before.setValue(QStringLiteral("docks"), docks);
    }

    configureArkuszeApplication();
    QCOMPARE(QDir::cleanPath(QSettings().fileName()), QDir::cleanPath(named));
    QCOMPARE(QSettings().value(QStringLiteral("recentFiles")).toStringList(), recent);
    QCOMPARE(QSettings().value(QStringLiteral("docks")).toByteArray(), docks);
    // Unsaved work stays where the version before kept it, or the next start would not offer
    // back what that version left behind.
    QCOMPARE(QDir::cleanPath(Autosave::defaultPath()),
             QDir::cleanPath(data + QStringLiteral("/tonvera-arkusze/autosave.tonvera")));

    // Once: later starts keep the program's own settings, not the old file's.
    const QStringList later{QStringLiteral("/home/nauczyciel/nowa.tonvera")};
    QSettings().setValue(QStringLiteral("recentFiles"), later);
    configureArkuszeApplication();
    QCOMPARE(QSettings().value(QStringLiteral("recentFiles")).toStringList(), later);
    QVERIFY(QFile::exists(unnamed));
}

} // namespace tonvera

QTEST_MAIN(tonvera::ArkuszeSettingsTest)
#include "arkusze_settings_test.moc"
