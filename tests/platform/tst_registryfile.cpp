/*
 * Tests a reader of registry export text that answers the calls RegOpenKeyExA, RegQueryValueExA
 * and RegCloseKey from memory. Each case builds a RegistryFile from bytes, or loads one from a
 * path, and reads one value back through readValue, which opens the key, queries into a fixed
 * buffer and closes the handle. The cases cover value kinds and encodings, case-insensitive
 * lookup, later lines overriding earlier ones, malformed lines and whole files that yield nothing,
 * buffer sizing, handle lifetime, the file size limit, the search order for the standard file,
 * random damage and the packaged file.
 */
#include "platform/RegistryFile.h"
#include "support/TestFiles.h"

#include <QRandomGenerator>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QtTest>
#include <optional>

namespace {

// The version 5 header; the bodies appended to it use either CRLF or bare LF line ends, and both
// are read.
const QByteArray kHeader = "Windows Registry Editor Version 5.00\r\n\r\n";

// type holds the number the query reports (1 for quoted strings, 4 for dword, 3 for hex:, as the
// rows below expect); data holds exactly the bytes the query wrote.
struct Read {
    std::uint32_t type = 0;
    QByteArray data;
};

// The value's type and data, or nothing when the key or the value is missing.
std::optional<Read> readValue(Registry& registry, const QByteArray& key, const QByteArray& name,
                              Registry::Key root = Registry::HKEY_LOCAL_MACHINE) {
    Registry::Key handle = 0;
    // A key that cannot be opened folds into the same empty result as a missing value, so callers
    // test one optional for both cases.
    if (registry.RegOpenKeyExA(root, key, 0, 0x2003F, handle) != Registry::ERROR_SUCCESS) return std::nullopt;
    Read read;
    // 4096 bytes fits every value used here; on success the query shrinks size to the bytes it
    // wrote, and left() keeps only those, so the zero padding is dropped.
    QByteArray buffer(4096, '\0');
    auto size = static_cast<std::uint32_t>(buffer.size());
    const long status = registry.RegQueryValueExA(handle, name, read.type, buffer.data(), size);
    // The handle is closed before the status is checked, so it is released on both the failing and
    // the succeeding path.
    registry.RegCloseKey(handle);
    if (status != Registry::ERROR_SUCCESS) return std::nullopt;
    read.data = buffer.left(size);
    return read;
}

// UTF-16 little-endian without a byte order mark; callers prepend the mark themselves when a row
// needs one.
QByteArray utf16le(const QString& text) { return QStringEncoder(QStringEncoder::Utf16LE)(text); }

// Writes the file, making its folders first.
void writeFile(const QString& path, const QByteArray& contents) {
    // mkpath also succeeds when the folders already exist, so one path can be written again with
    // new contents.
    QVERIFY(QDir().mkpath(QFileInfo(path).path()));
    QVERIFY(WriteBytes(path, contents));
}

}  // namespace

class tst_RegistryFile : public QObject {
    Q_OBJECT
private slots:
    void readsEveryValueKind_data();
    void readsEveryValueKind();
    void utf16FileWithByteOrderMark();
    void regedit4HexStringsAreEightBit();
    void keysAndNamesIgnoreCaseAndParentsExist();
    void laterLinesOverrideAndRemove();
    void malformedLinesLeaveOnlyTheirValueOut_data();
    void malformedLinesLeaveOnlyTheirValueOut();
    void unusableFilesHoldNoKeys_data();
    void unusableFilesHoldNoKeys();
    void queryReportsSizeWhenDataDoesNotFit();
    void handlesAreCheckedAndClosedOnce();
    void loadsOnlyOrdinaryFilesOfBoundedSize();
    void userFileThenSystemFileThenInstallPrefixFile();
    void survivesMutatedFiles();
    void shippedFileNamesAProgram();
};

void tst_RegistryFile::readsEveryValueKind_data() {
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<uint>("type");
    QTest::addColumn<QByteArray>("data");

    // String data comes back with its terminating NUL, so the 17-character path expects 18 bytes.
    QTest::newRow("string") << QByteArray(R"("V"="/usr/bin/hardinfo")") << 1u
                            << QByteArray("/usr/bin/hardinfo\0", 18);
    // Doubled backslashes and escaped quotes each collapse to one character: C:\Tools\"x" is 12
    // characters, plus the NUL, 13 bytes.
    QTest::newRow("escapes") << QByteArray(R"("V"="C:\\Tools\\\"x\"")") << 1u
                             << QByteArray("C:\\Tools\\\"x\"\0", 13);
    QTest::newRow("empty string") << QByteArray(R"("V"="")") << 1u << QByteArray("\0", 1);
    // Text read as UTF-8 is returned in the local 8-bit encoding, with a NUL appended.
    QTest::newRow("non-ASCII string") << QByteArray("\"V\"=\"Gr\xC3\xBC\xC3\x9F\"") << 1u
                                      << QString::fromUtf8("Gr\xC3\xBC\xC3\x9F").toLocal8Bit() + '\0';
    // Dwords take hex digits of either case and come back low byte first: a01F gives 1F A0 00 00.
    // The next row shows that fewer than eight digits are allowed.
    QTest::newRow("dword") << QByteArray("\"V\"=dword:0000a01F") << 4u << QByteArray("\x1F\xA0\x00\x00", 4);
    QTest::newRow("short dword") << QByteArray("\"V\"=dword:7") << 4u << QByteArray("\x07\x00\x00\x00", 4);
    QTest::newRow("binary") << QByteArray("\"V\"=hex:00,ff,10") << 3u << QByteArray("\x00\xFF\x10", 3);
    QTest::newRow("empty binary") << QByteArray("\"V\"=hex:") << 3u << QByteArray();
    // Under the version 5 header hex(2) data is UTF-16LE and comes back narrowed to 8 bits: the
    // four byte pairs give %A% plus NUL, 4 bytes.
    QTest::newRow("expandable string in UTF-16")
        << QByteArray("\"V\"=hex(2):25,00,41,00,25,00,00,00") << 2u << QByteArray("%A%\0", 4);
    // A trailing backslash carries the hex list on to the next line, whose leading spaces are
    // skipped; the ten UTF-16 bytes become /bin plus NUL, 5 bytes.
    QTest::newRow("typed hex continued over lines")
        << QByteArray("\"V\"=hex(1):2f,00,62,00,\\\r\n  69,00,6e,00,00,00") << 1u << QByteArray("/bin\0", 5);
    // The number in hex(...) is read as hex, so b gives type 11.
    QTest::newRow("other type number")
        << QByteArray("\"V\"=hex(b):01,02") << 11u << QByteArray("\x01\x02", 2);
    QTest::newRow("spaces around equals") << QByteArray("\"V\" = \"x\"") << 1u << QByteArray("x\0", 2);
}

void tst_RegistryFile::readsEveryValueKind() {
    QFETCH(QByteArray, line);
    QFETCH(uint, type);
    QFETCH(QByteArray, data);

    RegistryFile registry(kHeader + "[HKEY_LOCAL_MACHINE\\SOFTWARE\\T]\r\n" + line + "\r\n");
    const auto read = readValue(registry, "SOFTWARE\\T", "V");
    QVERIFY(read);
    QCOMPARE(read->type, type);
    QCOMPARE(read->data, data);
}

void tst_RegistryFile::utf16FileWithByteOrderMark() {
    const QString text = QStringLiteral(
        "Windows Registry Editor Version 5.00\r\n\r\n"
        "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Shared Tools\\MSINFO]\r\n"
        "\"PATH\"=\"C:\\\\Program Files\\\\msinfo32.exe\"\r\n");
    // The FF FE mark makes the whole file be read as UTF-16LE; the doubled backslashes become
    // single ones, giving 29 characters plus NUL, 30 bytes.
    RegistryFile registry("\xFF\xFE" + utf16le(text));
    const auto read = readValue(registry, "SOFTWARE\\Microsoft\\Shared Tools\\MSINFO", "PATH");
    QVERIFY(read);
    QCOMPARE(read->data, QByteArray("C:\\Program Files\\msinfo32.exe\0", 30));

    // A UTF-8 byte order mark is skipped as well.
    RegistryFile utf8WithMark("\xEF\xBB\xBF" + text.toUtf8());
    QVERIFY(readValue(utf8WithMark, "SOFTWARE\\Microsoft\\Shared Tools\\MSINFO", "PATH"));
}

void tst_RegistryFile::regedit4HexStringsAreEightBit() {
    // The older REGEDIT4 header is accepted with bare LF line ends, and under it hex(2) bytes are
    // taken as 8-bit text, so 41,42,00 gives AB plus NUL.
    RegistryFile registry("REGEDIT4\n\n[HKEY_CURRENT_USER\\K]\n\"V\"=hex(2):41,42,00\n");
    const auto read = readValue(registry, "K", "V", Registry::HKEY_CURRENT_USER);
    QVERIFY(read);
    QCOMPARE(read->type, 2u);
    QCOMPARE(read->data, QByteArray("AB\0", 3));
    // Values live only under the root named in their section; the same path under another root is
    // absent.
    QVERIFY(!readValue(registry, "K", "V", Registry::HKEY_LOCAL_MACHINE));
}

void tst_RegistryFile::keysAndNamesIgnoreCaseAndParentsExist() {
    RegistryFile registry(kHeader + "[hkey_local_machine\\Software\\A\\B]\n\"Name\"=\"x\"\n@=\"default\"\n");
    QVERIFY(readValue(registry, "SOFTWARE\\a\\b", "NAME"));
    // An empty value name reads the default value written with @.
    const auto defaultValue = readValue(registry, "software\\A\\B", "");
    QVERIFY(defaultValue);
    QCOMPARE(defaultValue->data, QByteArray("default\0", 8));

    // A parent key with no section of its own still exists because its child's path names it, and
    // relative opens work from the parent's handle.
    Registry::Key parent = 0;
    QCOMPARE(registry.RegOpenKeyExA(Registry::HKEY_LOCAL_MACHINE, "SOFTWARE\\A", 0, 0, parent),
             Registry::ERROR_SUCCESS);
    Registry::Key child = 0;
    QCOMPARE(registry.RegOpenKeyExA(parent, "b", 0, 0, child), Registry::ERROR_SUCCESS);
    std::uint32_t type = 0;
    std::uint32_t size = 0;
    // A null buffer asks only for the size: x plus NUL is 2.
    QCOMPARE(registry.RegQueryValueExA(child, "name", type, nullptr, size), Registry::ERROR_SUCCESS);
    QCOMPARE(size, 2u);

    Registry::Key missing = 0;
    QCOMPARE(registry.RegOpenKeyExA(Registry::HKEY_LOCAL_MACHINE, "SOFTWARE\\A\\C", 0, 0, missing),
             Registry::ERROR_FILE_NOT_FOUND);
    // A trailing backslash makes an empty last part, which is not found rather than naming the
    // parent key.
    QCOMPARE(registry.RegOpenKeyExA(Registry::HKEY_LOCAL_MACHINE, "SOFTWARE\\A\\", 0, 0, missing),
             Registry::ERROR_FILE_NOT_FOUND);
}

void tst_RegistryFile::laterLinesOverrideAndRemove() {
    // A second section for the same key adds to it; A takes the later value and =- removes B.
    RegistryFile registry(kHeader +
                          "[HKEY_LOCAL_MACHINE\\K]\n\"A\"=\"1\"\n\"B\"=\"1\"\n"
                          "[HKEY_LOCAL_MACHINE\\K]\n\"A\"=\"2\"\n\"B\"=-\n");
    const auto a = readValue(registry, "K", "A");
    QVERIFY(a);
    QCOMPARE(a->data, QByteArray("2\0", 2));
    QVERIFY(!readValue(registry, "K", "B"));
}

void tst_RegistryFile::malformedLinesLeaveOnlyTheirValueOut_data() {
    QTest::addColumn<QByteArray>("line");
    QTest::newRow("unterminated string") << QByteArray(R"("V"="abc)");
    QTest::newRow("text after string") << QByteArray(R"("V"="abc" x)");
    QTest::newRow("unterminated name") << QByteArray(R"("V="abc")");
    QTest::newRow("no equals") << QByteArray(R"("V" "abc")");
    QTest::newRow("bare word") << QByteArray("V=abc");
    // A dword allows at most eight digits, so nine digits drop the value.
    QTest::newRow("dword too long") << QByteArray("\"V\"=dword:000000001");
    QTest::newRow("dword not hex") << QByteArray("\"V\"=dword:0x12");
    QTest::newRow("dword empty") << QByteArray("\"V\"=dword:");
    QTest::newRow("dword signed") << QByteArray("\"V\"=dword:-1");
    QTest::newRow("bad hex byte") << QByteArray("\"V\"=hex:00,g0");
    QTest::newRow("hex byte too wide") << QByteArray("\"V\"=hex:100");
    QTest::newRow("empty hex byte") << QByteArray("\"V\"=hex:00,,01");
    QTest::newRow("bad type number") << QByteArray("\"V\"=hex(zz):00");
    QTest::newRow("type number too wide") << QByteArray("\"V\"=hex(100000000):00");
    QTest::newRow("missing type number") << QByteArray("\"V\"=hex():00");
    QTest::newRow("unclosed type") << QByteArray("\"V\"=hex(2:00");
    // UTF-16 data must have an even byte count; three bytes are rejected.
    QTest::newRow("odd UTF-16 string") << QByteArray("\"V\"=hex(2):41,00,42");
    QTest::newRow("unknown kind") << QByteArray("\"V\"=qword:00");
    // The explicit length keeps the embedded NUL, which the char-pointer constructor would cut
    // off.
    QTest::newRow("NUL in line") << QByteArray("\"V\"=\0\"x\"", 8);
    QTest::newRow("escape at end") << QByteArray("\"V\"=\"x\\");
}

void tst_RegistryFile::malformedLinesLeaveOnlyTheirValueOut() {
    QFETCH(QByteArray, line);
    // Good values on both sides of the bad line check that the parser keeps what came before and
    // resumes on the next line.
    RegistryFile registry(kHeader + "[HKEY_LOCAL_MACHINE\\K]\n\"Before\"=\"1\"\n" + line +
                          "\n\"After\"=\"2\"\n");
    QVERIFY(!readValue(registry, "K", "V"));
    QVERIFY(readValue(registry, "K", "Before"));
    QVERIFY(readValue(registry, "K", "After"));
}

void tst_RegistryFile::unusableFilesHoldNoKeys_data() {
    QTest::addColumn<QByteArray>("contents");
    const QByteArray body = "[HKEY_LOCAL_MACHINE\\K]\n\"V\"=\"x\"\n";
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("no header") << body;
    QTest::newRow("other header") << "Windows Registry Editor Version 6.00\n" + body;
    QTest::newRow("header not first") << "; comment\nREGEDIT4\n" + body;
    QTest::newRow("unknown root") << kHeader + "[HKEY_NOWHERE\\K]\n\"V\"=\"x\"\n";
    // Only full root names are accepted, so the abbreviation yields no key.
    QTest::newRow("root abbreviation") << kHeader + "[HKLM\\K]\n\"V\"=\"x\"\n";
    QTest::newRow("removed key") << kHeader + "[-HKEY_LOCAL_MACHINE\\K]\n\"V\"=\"x\"\n";
    QTest::newRow("empty path part") << kHeader + "[HKEY_LOCAL_MACHINE\\\\K]\n\"V\"=\"x\"\n";
    QTest::newRow("unclosed section") << kHeader + "[HKEY_LOCAL_MACHINE\\K\n\"V\"=\"x\"\n";
    // A value before any section is dropped, and the section after it holds no values.
    QTest::newRow("value before any key") << kHeader + "\"V\"=\"x\"\n[HKEY_LOCAL_MACHINE\\K]\n";
    QTest::newRow("continuation at end") << kHeader + "[HKEY_LOCAL_MACHINE\\K]\n\"V\"=hex:01,\\";
    // sizeof counts the literal's closing NUL, hence the -1; the leading \x00 is still kept
    // because a length is given.
    static const char noise[] = "\x00\xFF\xFE\x01\x80[\\]\"=";
    QTest::newRow("binary noise") << QByteArray(noise, sizeof noise - 1);
    QTest::newRow("UTF-16 mark only") << QByteArray("\xFF\xFE");
}

void tst_RegistryFile::unusableFilesHoldNoKeys() {
    QFETCH(QByteArray, contents);
    RegistryFile registry(contents);
    QVERIFY(!readValue(registry, "K", "V"));
}

void tst_RegistryFile::queryReportsSizeWhenDataDoesNotFit() {
    RegistryFile registry(kHeader + "[HKEY_LOCAL_MACHINE\\K]\n\"V\"=\"12345\"\n");
    Registry::Key key = 0;
    QCOMPARE(registry.RegOpenKeyExA(Registry::HKEY_LOCAL_MACHINE, "K", 0, 0x2003F, key),
             Registry::ERROR_SUCCESS);
    char buffer[8] = {'#', '#', '#', '#', '#', '#', '#', '#'};
    std::uint32_t type = 0;
    // 5 is one byte short of 12345 plus NUL: the call fails with ERROR_MORE_DATA, sets size to the
    // 6 needed and leaves the buffer untouched.
    std::uint32_t size = 5;
    QCOMPARE(registry.RegQueryValueExA(key, "V", type, buffer, size), Registry::ERROR_MORE_DATA);
    QCOMPARE(size, 6u);
    QCOMPARE(buffer[0], '#');
    size = 6;
    QCOMPARE(registry.RegQueryValueExA(key, "V", type, buffer, size), Registry::ERROR_SUCCESS);
    // On success exactly 6 bytes are written; the seventh byte, still #, shows that nothing past
    // size is touched.
    QCOMPARE(QByteArray(buffer, 7), QByteArray("12345\0#", 7));
    QCOMPARE(registry.RegQueryValueExA(key, "W", type, buffer, size), Registry::ERROR_FILE_NOT_FOUND);
}

void tst_RegistryFile::handlesAreCheckedAndClosedOnce() {
    RegistryFile registry(kHeader + "[HKEY_LOCAL_MACHINE\\K]\n\"V\"=\"x\"\n");
    Registry::Key key = 0;
    QCOMPARE(registry.RegOpenKeyExA(Registry::HKEY_LOCAL_MACHINE, "K", 0, 0, key), Registry::ERROR_SUCCESS);
    // Opening gives a new handle, not the root's own value.
    QVERIFY(key != Registry::HKEY_LOCAL_MACHINE);
    QCOMPARE(registry.RegCloseKey(key), Registry::ERROR_SUCCESS);
    // Only the first close succeeds; after it the handle is refused for queries and for opens, and
    // so is the literal handle in the last call.
    QCOMPARE(registry.RegCloseKey(key), Registry::ERROR_INVALID_HANDLE);

    std::uint32_t type = 0;
    std::uint32_t size = 0;
    Registry::Key other = 0;
    QCOMPARE(registry.RegQueryValueExA(key, "V", type, nullptr, size), Registry::ERROR_INVALID_HANDLE);
    QCOMPARE(registry.RegOpenKeyExA(key, "", 0, 0, other), Registry::ERROR_INVALID_HANDLE);
    QCOMPARE(registry.RegOpenKeyExA(0x80000004, "K", 0, 0, other), Registry::ERROR_INVALID_HANDLE);
}

void tst_RegistryFile::loadsOnlyOrdinaryFilesOfBoundedSize() {
    QTemporaryDir dir;
    const QByteArray contents = kHeader + "[HKEY_LOCAL_MACHINE\\K]\n\"V\"=\"x\"\n";
    const QString path = dir.filePath(QStringLiteral("registry.reg"));
    writeFile(path, contents);
    // Load's result is dereferenced even for a missing file, a folder and an empty path, so in
    // those cases it yields an empty registry, not null.
    QVERIFY(readValue(*RegistryFile::Load(path), "K", "V"));

    QVERIFY(!readValue(*RegistryFile::Load(dir.filePath(QStringLiteral("none.reg"))), "K", "V"));
    QVERIFY(!readValue(*RegistryFile::Load(dir.path()), "K", "V"));
    QVERIFY(!readValue(*RegistryFile::Load(QString()), "K", "V"));

    // The padding, one line of semicolons after the last value, makes the file exactly
    // kMaxFileSize bytes, which still loads; one byte more and the whole file is refused.
    const QByteArray padding(RegistryFile::kMaxFileSize - contents.size(), ';');
    writeFile(path, contents + padding);
    QVERIFY(readValue(*RegistryFile::Load(path), "K", "V"));
    writeFile(path, contents + padding + "\n");
    QVERIFY(!readValue(*RegistryFile::Load(path), "K", "V"));
}

void tst_RegistryFile::userFileThenSystemFileThenInstallPrefixFile() {
    QTemporaryDir dir;
    const QString user = dir.filePath(QStringLiteral("user"));
    const QString system = dir.filePath(QStringLiteral("system"));
    // Both XDG variables point into the temporary folder, so no real configuration is found and,
    // with no file anywhere, the path is empty.
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(user));
    qputenv("XDG_CONFIG_DIRS", QFile::encodeName(system));

    QCOMPARE(RegistryFile::StandardPath(), QString());
    // This test program stands in the build folder as an installed program
    // stands in PREFIX/bin; its prefix's configuration folder is then
    // PREFIX/etc/xdg.
    const QString prefixConfig = QDir::cleanPath(QCoreApplication::applicationDirPath() + "/../etc/xdg");
    // The prefix folder lies beside the build, outside the temporary folder, so the guard removes
    // it on every exit from the test.
    const auto removePrefixConfig = qScopeGuard([&] { QDir(prefixConfig).removeRecursively(); });
    const QString prefixFile = prefixConfig + QStringLiteral("/Trawlex/registry.reg");
    // Each file written takes precedence over the one before it: prefix, then system, then user.
    // Only the header is written, so the file's presence alone decides.
    writeFile(prefixFile, kHeader);
    QCOMPARE(RegistryFile::StandardPath(), prefixFile);
    const QString systemFile = system + QStringLiteral("/Trawlex/registry.reg");
    writeFile(systemFile, kHeader);
    QCOMPARE(RegistryFile::StandardPath(), systemFile);
    const QString userFile = user + QStringLiteral("/Trawlex/registry.reg");
    writeFile(userFile, kHeader);
    QCOMPARE(RegistryFile::StandardPath(), userFile);
}

void tst_RegistryFile::survivesMutatedFiles() {
    const QByteArray valid = kHeader +
                             "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Shared Tools\\MSINFO]\r\n"
                             "\"PATH\"=\"C:\\\\msinfo32.exe\"\r\n\"N\"=dword:00000010\r\n"
                             "\"E\"=hex(2):41,00,\\\r\n  00,00\r\n@=\"d\"\r\n";
    // Edits draw from the format's own punctuation, keywords, hex digits and NUL, so they reach
    // parser branches more often than random bytes would.
    const QByteArray alphabet = QByteArray("[]\\\"=@:,-;()\r\nhexdword0aF") + '\0';
    // The fixed seed makes every run apply the same 3000 rounds of edits, so a failure can be
    // reproduced.
    QRandomGenerator random(20240601);
    int intact = 0;
    for (int round = 0; round < 3000; ++round) {
        QByteArray mutated = valid;
        const int edits = 1 + random.bounded(8);
        for (int e = 0; e < edits; ++e) {
            // at may equal size, which allows inserts at the end; a replace at that position is
            // skipped by the check below.
            const int at = random.bounded(static_cast<int>(mutated.size()) + 1);
            const char c = alphabet[random.bounded(static_cast<int>(alphabet.size()))];
            switch (random.bounded(3)) {
                case 0: mutated.insert(at, c); break;
                case 1: mutated.remove(at, 1 + random.bounded(4)); break;
                default:
                    if (at < mutated.size()) mutated[at] = c;
            }
        }
        RegistryFile registry(mutated);
        // Reading the other values runs their parsing on the damaged text; their results are not
        // checked.
        for (const char* name : {"N", "E", ""})
            readValue(registry, "SOFTWARE\\Microsoft\\Shared Tools\\MSINFO", name);
        const auto path = readValue(registry, "SOFTWARE\\Microsoft\\Shared Tools\\MSINFO", "PATH");
        if (path && path->data == QByteArray("C:\\msinfo32.exe\0", 16)) ++intact;
    }
    // Edits elsewhere in the file leave the path readable.
    QVERIFY(intact > 0);
}

void tst_RegistryFile::shippedFileNamesAProgram() {
    // QFINDTESTDATA finds the packaged file relative to the test; it must name an absolute Unix
    // path as a NUL-terminated REG_SZ string.
    const QString shipped = QFINDTESTDATA("../../packaging/registry.reg");
    QVERIFY(!shipped.isEmpty());
    const auto path =
        readValue(*RegistryFile::Load(shipped), "SOFTWARE\\Microsoft\\Shared Tools\\MSINFO", "PATH");
    QVERIFY(path);
    QCOMPARE(path->type, Registry::REG_SZ);
    QVERIFY(path->data.startsWith('/'));
    QVERIFY(path->data.endsWith('\0'));
}

// A core application without GUI is enough here, and it supplies the applicationDirPath used
// above.
QTEST_GUILESS_MAIN(tst_RegistryFile)
#include "tst_registryfile.moc"
