// The per-user settings store on Qt's native settings, and how it treats a
// file it did not write.

#include "platform/Settings.h"
#include "support/TestFiles.h"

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
    void init() { QVERIFY(QDir(storeFolder()).removeRecursively()); }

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
        QVERIFY(WriteBytes(storeFolder(), "in the way"));
        const auto removeBlocker = qScopeGuard([this] { QFile::remove(storeFolder()); });
        QVERIFY_THROWS_EXCEPTION(std::runtime_error,
                                 Settings::SaveSetting("Trawlex", "Settings", "MainLeft", "1000"));
    }

    // A file this program did not write is read as an empty store; the
    // first save keeps it byte for byte as Trawlex.conf.bad and starts a
    // clean store beside it.
    void foreignFileIsReadAsEmptyAndKeptAsBadOnSave_data() {
        QTest::addColumn<QByteArray>("contents");
        const QByteArray store = "[Settings]\nMainLeft=1500\n";
        // Well-formed, but padded with comment lines past the size limit.
        QByteArray large = store;
        while (large.size() <= Settings::kMaxStoreSize)
            large += "; " + QByteArray(78, 'x') + '\n';
        QTest::newRow("larger than the limit") << large;
        QTest::newRow("not well-formed") << QByteArray("[Settings\nMainLeft=1500\n");
        QTest::newRow("binary") << QByteArray("\0\xff[Settings]\x01\nMainLeft=1500\n", 25);
    }

    void foreignFileIsReadAsEmptyAndKeptAsBadOnSave() {
        QFETCH(QByteArray, contents);
        QVERIFY(QDir().mkpath(storeFolder()));
        const QString path = storeFolder() + "/Trawlex.conf";
        QVERIFY(WriteBytes(path, contents));

        QCOMPARE(Settings::GetSetting("Trawlex", "Settings", "MainLeft", "1000"), QStringLiteral("1000"));
        QCOMPARE(ReadBytes(path), contents);

        Settings::SaveSetting("Trawlex", "Settings", "MainTop", "2000");
        QCOMPARE(ReadBytes(path + ".bad"), contents);
        QCOMPARE(ReadBytes(path), QByteArray("[Settings]\nMainTop=2000\n"));
        QCOMPARE(Settings::GetSetting("Trawlex", "Settings", "MainLeft", "1000"), QStringLiteral("1000"));
        QCOMPARE(Settings::GetSetting("Trawlex", "Settings", "MainTop", "1000"), QStringLiteral("2000"));

        // An older copy gives way to the newer one.
        QVERIFY(WriteBytes(path, "[Settings"));
        Settings::SaveSetting("Trawlex", "Settings", "MainTop", "3000");
        QCOMPARE(ReadBytes(path + ".bad"), QByteArray("[Settings"));
    }

private:
    QString storeFolder() const { return QDir(home_.path()).filePath("Trawlex"); }

    QTemporaryDir home_;
};

QTEST_MAIN(SettingsTest)
#include "tst_settings.moc"
