// The per-user settings store on Qt's native settings.

#include "platform/Settings.h"

#include <QDir>
#include <QFile>
#include <QScopeGuard>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include <stdexcept>

class SettingsTest : public QObject {
    Q_OBJECT

public:
    // Qt settles where the per-user store lives at its first use.
    SettingsTest() { qputenv("XDG_CONFIG_HOME", home_.path().toLocal8Bit()); }

private slots:
    void init() {
        for (const QString app : {"Trawlex", "Another"})
            QSettings(QSettings::NativeFormat, QSettings::UserScope, "Trawlex", app).clear();
    }

    void missingKeyGivesTheDefault() {
        QCOMPARE(Settings::GetSetting("Trawlex", "Settings", "MainLeft", "1000"), QStringLiteral("1000"));
        QCOMPARE(Settings::GetSetting("Trawlex", "Settings", "MainLeft", ""), QString());
    }

    void savedTextIsReadBackAndReplaced() {
        Settings::SaveSetting("Trawlex", "Settings", "MainLeft", "-120");
        QCOMPARE(Settings::GetSetting("Trawlex", "Settings", "MainLeft", "1000"), QStringLiteral("-120"));
        Settings::SaveSetting("Trawlex", "Settings", "MainLeft", "1234.5");
        QCOMPARE(Settings::GetSetting("Trawlex", "Settings", "MainLeft", "1000"), QStringLiteral("1234.5"));
    }

    void applicationsSectionsAndKeysAreKeptApart() {
        Settings::SaveSetting("Trawlex", "Settings", "MainTop", "1");
        Settings::SaveSetting("Trawlex", "Other", "MainTop", "2");
        Settings::SaveSetting("Another", "Settings", "MainTop", "3");
        QCOMPARE(Settings::GetSetting("Trawlex", "Settings", "MainTop", "x"), QStringLiteral("1"));
        QCOMPARE(Settings::GetSetting("Trawlex", "Other", "MainTop", "x"), QStringLiteral("2"));
        QCOMPARE(Settings::GetSetting("Another", "Settings", "MainTop", "x"), QStringLiteral("3"));
        QCOMPARE(Settings::GetSetting("Trawlex", "Settings", "MainWidth", "x"), QStringLiteral("x"));
    }

    void storedInTheUsersNativeSettingsFile() {
        Settings::SaveSetting("Trawlex", "Settings", "MainWidth", "6500");
        const QString path = QDir(home_.path()).filePath("Trawlex/Trawlex.conf");
        QVERIFY(QFile::exists(path));
        const QSettings file(path, QSettings::IniFormat);
        QCOMPARE(file.value("Settings/MainWidth").toString(), QStringLiteral("6500"));
    }

    void textThatLooksLikeOtherTypesStaysText() {
        for (const QString text : {"true", "1, 2", "@Variant(x)", "", "  padded  "}) {
            Settings::SaveSetting("Trawlex", "Settings", "Key", text);
            QCOMPARE(Settings::GetSetting("Trawlex", "Settings", "Key", "default"), text);
        }
    }

    void aStoreThatCannotBeWrittenIsReported() {
        // A file where a folder of the store's path belongs blocks it even
        // for root.
        const QString blocker = QDir(home_.path()).filePath("blocker");
        QFile file(blocker);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, blocker + "/config");
        const auto restore = qScopeGuard(
            [this] { QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, home_.path()); });
        QVERIFY_THROWS_EXCEPTION(std::runtime_error,
                                 Settings::SaveSetting("Trawlex", "Settings", "MainLeft", "1000"));
    }

private:
    QTemporaryDir home_;
};

QTEST_MAIN(SettingsTest)
#include "tst_settings.moc"
