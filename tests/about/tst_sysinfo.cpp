/*
 * Tests how the about box finds and starts a system information program through an injected
 * registry. GetKeyValue reads one value under a key and turns it into a string. StartSysInfo tries
 * a stored program path first, then a program named MSINFO32.EXE inside a stored folder, and shows
 * one fixed message when nothing could be started. A FakeRegistry records every open, query and
 * close, so tests can check the root, access mask and buffer size used. cleanup checks that no key
 * was left open. init swaps the process starter and message box for recorders, and only the
 * real-start tests put the real starter back.
 */
#include "about/frmAbout.h"
#include "platform/MessageBox.h"
#include "platform/ProcessStarter.h"

#include <QPushButton>
#include <QtTest>
#include <algorithm>
#include <map>
#include <optional>

namespace {

// Key holding the PATH value; startSysInfo checks it is always the first key opened.
const QByteArray kMsinfoKey = "SOFTWARE\\Microsoft\\Shared Tools\\MSINFO";
// Key whose MSINFO value names a folder; the rows show it is opened only when the first key gave
// no usable path.
const QByteArray kLocationKey = "SOFTWARE\\Microsoft\\Shared Tools Location";
// The text of the single message shown whenever no program could be started.
const QString kUnavailable = QStringLiteral("System Information Is Unavailable At This Time");

// A registry value as the fake hands it out: its type and raw bytes, including any terminating NUL
// the test wrote itself.
struct StoredValue {
    std::uint32_t type = Registry::REG_SZ;
    QByteArray data;
};

// Appends the NUL a stored string normally ends with, so rows can contrast text with and without
// it: text("ab") is the three bytes a, b, NUL.
QByteArray text(const QByteArray& value) { return value + '\0'; }

// A registry of given values under HKEY_LOCAL_MACHINE that records how it is
// used: which keys were asked for, with what access and buffer, and which
// keys are still open.
class FakeRegistry : public Registry {
public:
    // Keyed by (subkey, value name); a subkey counts as existing for RegOpenKeyExA only while at
    // least one value is stored under it.
    std::map<std::pair<QByteArray, QByteArray>, StoredValue> values;
    // One entry per open call, in call order, recorded even when the open fails.
    QList<QByteArray> keysAsked;
    QList<std::uint32_t> accessMasks;
    // The size the caller offered on each query, taken before it is overwritten with the needed
    // size.
    QList<std::uint32_t> bufferSizes;
    QList<Key> roots;
    // Handles still open, mapped to the subkey they were opened on; cleanup requires this to be
    // empty.
    QMap<Key, QByteArray> open;

    // Records the call first, then succeeds only for an existing subkey of HKEY_LOCAL_MACHINE,
    // handing out a fresh handle.
    long RegOpenKeyExA(Key key, const QByteArray& subKey, std::uint32_t, std::uint32_t access,
                       Key& result) override {
        roots.append(key);
        keysAsked.append(subKey);
        accessMasks.append(access);
        // Any other root fails with ERROR_INVALID_HANDLE, although the request was already
        // recorded.
        if (key != HKEY_LOCAL_MACHINE) return ERROR_INVALID_HANDLE;
        const bool exists = std::any_of(values.begin(), values.end(),
                                        [&](const auto& entry) { return entry.first.first == subKey; });
        if (!exists) return ERROR_FILE_NOT_FOUND;
        // Handles count up from 100 and are never reused within one fake, so a closed handle
        // cannot match a later key.
        result = next_++;
        open.insert(result, subKey);
        return ERROR_SUCCESS;
    }

    // Follows the registry contract: on success it copies the bytes; when the buffer is too small
    // it reports the needed size and returns ERROR_MORE_DATA without writing to the buffer.
    long RegQueryValueExA(Key key, const QByteArray& valueName, std::uint32_t& type, char* data,
                          std::uint32_t& size) override {
        if (!open.contains(key)) return ERROR_INVALID_HANDLE;
        bufferSizes.append(size);
        const auto found = values.find({open[key], valueName});
        if (found == values.end()) return ERROR_FILE_NOT_FOUND;
        type = found->second.type;
        const auto needed = static_cast<std::uint32_t>(found->second.data.size());
        // Example: 1024 'x' plus NUL needs 1025 bytes against a 1024-byte buffer, so size becomes
        // 1025 and ERROR_MORE_DATA is returned.
        const bool fits = needed <= size;
        size = needed;
        if (!fits) return ERROR_MORE_DATA;
        std::copy(found->second.data.begin(), found->second.data.end(), data);
        return ERROR_SUCCESS;
    }

    long RegCloseKey(Key key) override {
        // Closing a handle twice, or one never opened, fails; removing it here is what lets
        // cleanup see that every key was closed.
        return open.remove(key) == 1 ? ERROR_SUCCESS : ERROR_INVALID_HANDLE;
    }

private:
    Key next_ = 100;
};

}  // namespace

// Each test builds its own frmAbout on registry_ and compares what the recorders saw against what
// the rows expect.
class tst_SysInfo : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void getKeyValue_data();
    void getKeyValue();
    void valueWithoutNulRaisesAfterClosingTheKey();
    void startSysInfo_data();
    void startSysInfo();
    void sysInfoButtonStartsAndKeepsTheBoxOpen();
    void realStartRunsTheProgram_data();
    void realStartRunsTheProgram();
    void realStartOfNothingStartableFails_data();
    void realStartOfNothingStartableFails();

private:
    // Replaced with a fresh fake in init, so recorded calls never carry over between tests or
    // rows.
    FakeRegistry registry_;
    // Every program name handed to the starter, in order, whether or not it started.
    QStringList started_;
    // What the fake starter reports for a non-empty program name.
    bool startSucceeds_ = true;
    // Every message box request, in order; the presenter answers 0 without showing anything.
    QList<MessageBoxRequest> messages_;
};

// The fake starter reports failure for an empty program name even while startSucceeds_ is true;
// the expandable-path row relies on this.
void tst_SysInfo::init() {
    registry_ = FakeRegistry();
    started_.clear();
    startSucceeds_ = true;
    messages_.clear();
    ProcessStarter::SetStarter([this](const QString& program) {
        started_.append(program);
        return startSucceeds_ && !program.isEmpty();
    });
    MessageBox::SetPresenter([this](const MessageBoxRequest& request) {
        messages_.append(request);
        return 0;
    });
}

// Clearing both hooks restores the real starter and presenter. The open-key check runs after every
// test and every row, so each path through GetKeyValue and StartSysInfo must close what it opened,
// including the one that throws.
void tst_SysInfo::cleanup() {
    ProcessStarter::SetStarter({});
    MessageBox::SetPresenter({});
    QVERIFY2(registry_.open.isEmpty(), "every key that was opened is closed again");
}

// Each row gives the stored PATH value (or none), GetKeyValue's result, and the string it leaves
// in the caller's variable.
void tst_SysInfo::getKeyValue_data() {
    QTest::addColumn<std::optional<StoredValue>>("stored");
    QTest::addColumn<bool>("result");
    QTest::addColumn<QString>("keyVal");

    const auto value = [](std::uint32_t type, const QByteArray& data) {
        return std::optional<StoredValue>(StoredValue{type, data});
    };
    QTest::newRow("text") << value(Registry::REG_SZ, text("C:\\Tools\\si.exe")) << true
                          << QStringLiteral("C:\\Tools\\si.exe");
    // The stored size counts both NULs, but the string stops at the first one, giving "ab".
    QTest::newRow("text ends at its first NUL")
        << value(Registry::REG_SZ, QByteArray("ab\0cd\0", 6)) << true << QStringLiteral("ab");
    // With no NUL at all and room in the buffer, the string is every stored byte.
    QTest::newRow("text stored without NUL ends where the data ends")
        << value(Registry::REG_SZ, "abc") << true << QStringLiteral("abc");
    QTest::newRow("empty text") << value(Registry::REG_SZ, text("")) << true << QString();
    // The bytes are stored in the local 8-bit encoding, and reading them back must give the same
    // characters.
    QTest::newRow("non-ASCII text") << value(Registry::REG_SZ,
                                             text(QStringLiteral("/opt/Gr\u00FC\u00DFe").toLocal8Bit()))
                                    << true << QStringLiteral("/opt/Gr\u00FC\u00DFe");
    // 1023 characters plus NUL take exactly 1024 bytes, the buffer size checked below, so the
    // value still fits.
    QTest::newRow("1023 bytes and NUL fill the buffer")
        << value(Registry::REG_SZ, text(QByteArray(1023, 'x'))) << true << QString(1023, QLatin1Char('x'));
    // REG_DWORD bytes are read lowest first and shown in hex after "&h" with no leading zeros: 1A
    // 00 00 00 gives &h1A.
    QTest::newRow("number") << value(Registry::REG_DWORD, QByteArray("\x1A\x00\x00\x00", 4)) << true
                            << QStringLiteral("&h1A");
    QTest::newRow("number zero") << value(Registry::REG_DWORD, QByteArray(4, '\0')) << true
                                 << QStringLiteral("&h0");
    // Four FF bytes give &hFFFFFFFF, the full unsigned range with no sign.
    QTest::newRow("largest number") << value(Registry::REG_DWORD, QByteArray("\xFF\xFF\xFF\xFF", 4)) << true
                                    << QStringLiteral("&hFFFFFFFF");
    // 04 03 02 01 gives &h1020304: the lowest byte comes first, and the top byte's leading zero is
    // dropped.
    QTest::newRow("number with bytes in every place")
        << value(Registry::REG_DWORD, QByteArray("\x04\x03\x02\x01", 4)) << true
        << QStringLiteral("&h1020304");
    // Types other than REG_SZ and REG_DWORD still return true, but leave the variable as the
    // caller set it.
    QTest::newRow("expandable text keeps the caller's value")
        << value(Registry::REG_EXPAND_SZ, text("%SystemRoot%\\si.exe")) << true << QStringLiteral("before");
    QTest::newRow("binary keeps the caller's value")
        << value(Registry::REG_BINARY, QByteArray("\x01\x02", 2)) << true << QStringLiteral("before");
    // 1025 bytes overflow the 1024-byte buffer; the ERROR_MORE_DATA reply is treated like a
    // missing value, giving false and an empty string.
    QTest::newRow("longer than the buffer counts as missing")
        << value(Registry::REG_SZ, text(QByteArray(1024, 'x'))) << false << QString();
    QTest::newRow("missing value") << std::optional<StoredValue>() << false << QString();
}

void tst_SysInfo::getKeyValue() {
    QFETCH(std::optional<StoredValue>, stored);
    QFETCH(bool, result);
    QFETCH(QString, keyVal);

    // The OTHER value makes the key exist, so the missing-value row opens the key and then fails
    // on the query rather than on the open.
    registry_.values[{kMsinfoKey, "OTHER"}] = StoredValue{Registry::REG_SZ, text("other")};
    if (stored) registry_.values[{kMsinfoKey, "PATH"}] = *stored;
    frmAbout box(registry_);
    // Seeded so the rows can tell a value left alone from one that was cleared.
    QString value = QStringLiteral("before");
    QCOMPARE(box.GetKeyValue(Registry::HKEY_LOCAL_MACHINE, QString::fromLatin1(kMsinfoKey),
                             QStringLiteral("PATH"), value),
             result);
    QCOMPARE(value, keyVal);
    // Every row opens once under HKEY_LOCAL_MACHINE with the access mask 0x2003F and queries once
    // with a 1024-byte buffer; even the too-long row makes no second, larger query.
    QCOMPARE(registry_.roots, QList<Registry::Key>{Registry::HKEY_LOCAL_MACHINE});
    QCOMPARE(registry_.accessMasks, QList<std::uint32_t>{0x2003F});
    QCOMPARE(registry_.bufferSizes, QList<std::uint32_t>{1024});
}

// A REG_SZ value of exactly 1024 bytes with no NUL fills the whole buffer and never ends.
// GetKeyValue throws std::runtime_error instead of returning, and cleanup's check shows the key
// was closed first.
void tst_SysInfo::valueWithoutNulRaisesAfterClosingTheKey() {
    registry_.values[{kMsinfoKey, "PATH"}] = StoredValue{Registry::REG_SZ, QByteArray(1024, 'x')};
    frmAbout box(registry_);
    QString value = QStringLiteral("before");
    QVERIFY_THROWS_EXCEPTION(std::runtime_error,
                             box.GetKeyValue(Registry::HKEY_LOCAL_MACHINE, QString::fromLatin1(kMsinfoKey),
                                             QStringLiteral("PATH"), value));

    // A key that cannot be opened gives false and clears the variable, just like a missing value.
    QString missing = QStringLiteral("before");
    QVERIFY(!box.GetKeyValue(Registry::HKEY_LOCAL_MACHINE, QStringLiteral("SOFTWARE\\Nowhere"),
                             QStringLiteral("PATH"), missing));
    QCOMPARE(missing, QString());
}

void tst_SysInfo::startSysInfo_data() {
    QTest::addColumn<std::optional<StoredValue>>("path");
    QTest::addColumn<std::optional<StoredValue>>("location");
    QTest::addColumn<QString>("fileInFolder");  // created inside the location's folder
    QTest::addColumn<bool>("startSucceeds");
    QTest::addColumn<QStringList>("expectedStarts");  // "<folder>" stands for the folder
    QTest::addColumn<bool>("locationAsked");
    QTest::addColumn<bool>("message");

    const auto sz = [](const QByteArray& data) {
        return std::optional<StoredValue>(StoredValue{Registry::REG_SZ, data});
    };
    const std::optional<StoredValue> none;
    // The placeholder is replaced with a real temporary folder path when the row runs.
    const auto folder = sz(text("<folder>"));
    const QString exe = QStringLiteral("MSINFO32.EXE");
    const QStringList nothing;
    // The folder's program is started as the folder, a backslash, then MSINFO32.EXE.
    const QStringList fromFolder{QStringLiteral("<folder>\\MSINFO32.EXE")};

    // A usable PATH value is started as it is, and the folder key is never opened, even though the
    // row stores one.
    QTest::newRow("path is started as it is, without looking for it")
        << sz(text("C:\\Program Files\\Si\\si.exe")) << folder << exe << true
        << QStringList{QStringLiteral("C:\\Program Files\\Si\\si.exe")} << false << false;
    // A stored path that fails to start shows the message and does not fall back to the folder.
    QTest::newRow("path that starts nothing") << sz(text("/nowhere/si")) << folder << exe << false
                                              << QStringList{QStringLiteral("/nowhere/si")} << false << true;
    QTest::newRow("no path, program in the folder")
        << none << folder << exe << true << fromFolder << true << false;
    QTest::newRow("no path, program in the folder does not start")
        << none << folder << exe << false << fromFolder << true << true;
    // With no file in the folder nothing is started, and the message is shown.
    QTest::newRow("no path, folder without the program")
        << none << folder << QString() << true << nothing << true << true;
    // A directory named MSINFO32.EXE does not count as the program, so nothing is started.
    QTest::newRow("no path, the program's name is a folder")
        << none << folder << QStringLiteral("MSINFO32.EXE/") << true << nothing << true << true;
    QTest::newRow("no path, no folder") << none << none << exe << true << nothing << true << true;
    // An expandable PATH leaves the path empty while GetKeyValue still succeeds. An empty program
    // is therefore started, the folder is not tried, and the fake starter's failure for an empty
    // name brings the message.
    QTest::newRow("expandable path starts an empty command line")
        << std::optional<StoredValue>(StoredValue{Registry::REG_EXPAND_SZ, text("/usr/bin/si")}) << folder
        << exe << true << QStringList{QString()} << false << true;
    // Reading this unterminated value throws. The attempt ends before the folder key is opened,
    // nothing is started, and the message is still shown.
    QTest::newRow("path of exactly 1024 bytes without NUL")
        << sz(QByteArray(1024, 'x')) << folder << exe << true << nothing << false << true;
    // 1025 bytes count as missing, so the program in the folder is started with no message.
    QTest::newRow("path longer than 1024 bytes counts as missing")
        << sz(text(QByteArray(1024, 'x'))) << folder << exe << true << fromFolder << true << false;
    // The same unterminated 1024 bytes in the folder value also ends with the message and no
    // start.
    QTest::newRow("folder of exactly 1024 bytes without NUL")
        << none << sz(QByteArray(1024, 'x')) << exe << true << nothing << true << true;
}

void tst_SysInfo::startSysInfo() {
    QFETCH(std::optional<StoredValue>, path);
    QFETCH(std::optional<StoredValue>, location);
    QFETCH(QString, fileInFolder);
    QFETCH(bool, startSucceeds);
    QFETCH(QStringList, expectedStarts);
    QFETCH(bool, locationAsked);
    QFETCH(bool, message);

    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("Si Folder"));
    QVERIFY(QDir().mkpath(folder));
    // A name ending in "/" becomes a directory, any other non-empty name an empty file, and an
    // empty name leaves the folder empty.
    if (fileInFolder.endsWith(QLatin1Char('/')))
        QVERIFY(QDir(folder).mkdir(fileInFolder));
    else if (!fileInFolder.isEmpty())
        QVERIFY(QFile(folder + QLatin1Char('/') + fileInFolder).open(QIODevice::WriteOnly));
    if (path) registry_.values[{kMsinfoKey, "PATH"}] = *path;
    if (location) {
        // The placeholder in the stored bytes is replaced by the real folder in the local 8-bit
        // encoding before the value is stored.
        location->data.replace("<folder>", folder.toLocal8Bit());
        registry_.values[{kLocationKey, "MSINFO"}] = *location;
    }
    startSucceeds_ = startSucceeds;

    frmAbout box(registry_);
    box.StartSysInfo();

    // The expected starts use the same placeholder, so they get the same real folder, space in its
    // name included.
    expectedStarts.replaceInStrings(QStringLiteral("<folder>"), folder);
    QCOMPARE(started_, expectedStarts);
    QCOMPARE(registry_.keysAsked.first(), kMsinfoKey);
    QCOMPARE(registry_.keysAsked.contains(kLocationKey), locationAsked);
    // The message has no icon and uses the program's own caption.
    if (message) {
        QCOMPARE(messages_.size(), 1);
        QCOMPARE(messages_[0].text, kUnavailable);
        QCOMPARE(messages_[0].icon, MessageIcon::None);
        QCOMPARE(messages_[0].caption, QStringLiteral("Trawlex"));
    } else {
        QVERIFY(messages_.isEmpty());
    }
}

// Two clicks start the program twice, and the box is still visible afterwards.
void tst_SysInfo::sysInfoButtonStartsAndKeepsTheBoxOpen() {
    registry_.values[{kMsinfoKey, "PATH"}] = StoredValue{Registry::REG_SZ, text("/usr/bin/si")};
    frmAbout box(registry_);
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    auto* cmdSysInfo = box.findChild<QPushButton*>(QStringLiteral("cmdSysInfo"));
    QVERIFY(cmdSysInfo);
    QTest::mouseClick(cmdSysInfo, Qt::LeftButton);
    QTest::mouseClick(cmdSysInfo, Qt::LeftButton);
    QCOMPARE(started_, QStringList(2, QStringLiteral("/usr/bin/si")));
    QVERIFY(box.isVisible());
}

// The real process start, with the registry's backslash standing for a
// folder separator.
void tst_SysInfo::realStartRunsTheProgram_data() {
    QTest::addColumn<bool>("throughFolder");
    QTest::newRow("path") << false;
    QTest::newRow("folder") << true;
}

// A shell script named MSINFO32.EXE writes its argument count to a marker file; "0" shows the real
// starter ran it with no arguments. The script needs /bin/sh.
void tst_SysInfo::realStartRunsTheProgram() {
    QFETCH(bool, throughFolder);
    // Clearing the starter installed by init puts the real one back for this test.
    ProcessStarter::SetStarter({});
    QTemporaryDir dir;
    const QString marker = dir.filePath(QStringLiteral("started"));
    const QString program = dir.filePath(QStringLiteral("MSINFO32.EXE"));
    QFile script(program);
    QVERIFY(script.open(QIODevice::WriteOnly));
    script.write("#!/bin/sh\necho \"$#\" > \"" + marker.toLocal8Bit() + "\"\n");
    script.close();
    QVERIFY(script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    // The folder row stores the temporary folder, so StartSysInfo joins it with a backslash and
    // the program name.
    if (throughFolder)
        registry_.values[{kLocationKey, "MSINFO"}] =
            StoredValue{Registry::REG_SZ, text(dir.path().toLocal8Bit())};
    else
        registry_.values[{kMsinfoKey, "PATH"}] = StoredValue{Registry::REG_SZ, text(program.toLocal8Bit())};

    frmAbout box(registry_);
    box.StartSysInfo();

    QVERIFY(messages_.isEmpty());
    // The started process runs on its own, so the test polls for up to 10 seconds until the marker
    // has content.
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo(marker).size() > 0, 10000);
    QFile written(marker);
    QVERIFY(written.open(QIODevice::ReadOnly));
    QCOMPARE(written.readAll().trimmed(), QByteArray("0"));  // no arguments
}

// With the real starter, a missing file, a plain file without execute permission, and the folder
// itself (an empty name gives the folder's path) must each fail to start.
void tst_SysInfo::realStartOfNothingStartableFails_data() {
    QTest::addColumn<QString>("name");
    QTest::newRow("missing file") << QStringLiteral("none");
    QTest::newRow("file that is not a program") << QStringLiteral("plain.txt");
    QTest::newRow("folder") << QString();
}

void tst_SysInfo::realStartOfNothingStartableFails() {
    QFETCH(QString, name);
    ProcessStarter::SetStarter({});
    QTemporaryDir dir;
    QVERIFY(QFile(dir.filePath(QStringLiteral("plain.txt"))).open(QIODevice::WriteOnly));
    registry_.values[{kMsinfoKey, "PATH"}] =
        StoredValue{Registry::REG_SZ, text(dir.filePath(name).toLocal8Bit())};

    frmAbout box(registry_);
    box.StartSysInfo();

    // Each of these failures ends in exactly one message with the fixed text.
    QCOMPARE(messages_.size(), 1);
    QCOMPARE(messages_[0].text, kUnavailable);
}

QTEST_MAIN(tst_SysInfo)
#include "tst_sysinfo.moc"
