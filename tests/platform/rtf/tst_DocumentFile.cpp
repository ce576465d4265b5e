#include "RtfDocumentSummary.h"
#include "platform/FileError.h"
#include "platform/rtf/DocumentFile.h"
#include "support/FilePermissions.h"
#include "support/FileSizeLimit.h"
#include "support/TestFiles.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QTextCursor>
#include <QTextDocument>

// Loading files (RTF or plain text) into a document and saving documents.
class tst_DocumentFile : public QObject {
    Q_OBJECT

private:
    QTemporaryDir dir_;

    QString Path(const QString& name) const { return dir_.filePath(name); }

    static void Fill(QTextDocument& document, int paragraphs) {
        QTextCursor cursor(&document);
        QTextCharFormat bold;
        bold.setFontWeight(QFont::Bold);
        for (int i = 0; i < paragraphs; ++i) {
            cursor.insertText(QStringLiteral("Paragraph %1 with ").arg(i));
            cursor.insertText(QStringLiteral("bold"), bold);
            cursor.insertText(QString::fromUtf8(" and café €."), QTextCharFormat());
            cursor.insertBlock();
        }
    }

    // Runs the call, which must throw a FileError naming the path with a reason.
    template <typename Call>
    static void ExpectFileError(const QString& path, Call call) {
        try {
            call();
            QFAIL("no FileError thrown");
        } catch (const FileError& error) {
            QCOMPARE(error.path(), path);
            QVERIFY(!error.reason().isEmpty());
        }
    }

private slots:
    // An unreadable file must refuse a load also when the tests run as root.
    void initTestCase() {
        QVERIFY(dir_.isValid());
        QVERIFY(HoldToFilePermissions());
    }

    void loadsRtfFormatted() {
        QVERIFY(WriteBytes(Path("doc.txt"), " \r\n{\\rtf1\\ansi{\\b bold} caf\\'e9\\par\\qc next}"));
        QTextDocument document;
        DocumentFile::Load(document, Path("doc.txt"));
        QCOMPARE(RtfDocumentSummary::Of(document), QString::fromUtf8("left|[b]bold[] café\ncenter|[]next"));
    }

    void loadsPlainText_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("text");
        QTest::newRow("utf-8") << QByteArray("caf\xC3\xA9 \xF0\x9F\x98\x80") << QString::fromUtf8("café 😀");
        QTest::newRow("utf-8 bom") << QByteArray("\xEF\xBB\xBF{\\rtf1 x}") << QStringLiteral("{\\rtf1 x}");
        QTest::newRow("utf-16le bom")
            << QByteArray("\xFF\xFEh\0i\0\r\0\n\0!\0", 12) << QStringLiteral("hi\n!");
        QTest::newRow("utf-16be bom") << QByteArray("\xFE\xFF\0h\0i", 6) << QStringLiteral("hi");
        QTest::newRow("windows-1252") << QByteArray("caf\xE9 \x80\x96") << QString::fromUtf8("café €–");
        QTest::newRow("line breaks") << QByteArray("a\r\nb\rc\nd") << QStringLiteral("a\nb\nc\nd");
        QTest::newRow("markup is text") << QByteArray("{\\b not rtf}") << QStringLiteral("{\\b not rtf}");
        QTest::newRow("empty") << QByteArray() << QString();
    }
    void loadsPlainText() {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, text);
        QVERIFY(WriteBytes(Path("plain.txt"), bytes));
        QTextDocument document;
        // A rich document before: nothing of its formatting stays.
        QVERIFY(WriteBytes(Path("rich.rtf"), "{\\rtf1\\b\\qc bold}"));
        DocumentFile::Load(document, Path("rich.rtf"));
        DocumentFile::Load(document, Path("plain.txt"));
        QCOMPARE(RtfDocumentSummary::Text(document), text);
        QCOMPARE(RtfDocumentSummary::Of(document).count(u'b'), text.count(u'b'));
        QVERIFY(!RtfDocumentSummary::Of(document).contains(QStringLiteral("center")));
    }

    void loadFailureLeavesTheDocument_data() {
        QTest::addColumn<QString>("path");
        QTest::newRow("missing") << Path("missing.rtf");
        QTest::newRow("directory") << dir_.path();
        QTest::newRow("missing directory") << Path("nowhere/doc.rtf");
        QTest::newRow("empty path") << QString();
    }
    void loadFailureLeavesTheDocument() {
        QFETCH(QString, path);
        QTextDocument document;
        Fill(document, 3);
        const QString before = RtfDocumentSummary::Of(document);
        ExpectFileError(path, [&] { DocumentFile::Load(document, path); });
        QCOMPARE(RtfDocumentSummary::Of(document), before);
    }

    void loadFailsOnAnUnreadableFile() {
        QVERIFY(WriteBytes(Path("secret.rtf"), "{\\rtf1 x}"));
        QFile::setPermissions(Path("secret.rtf"), QFileDevice::WriteOwner);
        QTextDocument document;
        ExpectFileError(Path("secret.rtf"), [&] { DocumentFile::Load(document, Path("secret.rtf")); });
    }

    void savesRtfThatLoadsBack() {
        QTextDocument document;
        Fill(document, 5);
        DocumentFile::Save(document, Path("saved.txt"));
        QVERIFY(ReadBytes(Path("saved.txt")).startsWith("{\\rtf1"));
        QTextDocument loaded;
        DocumentFile::Load(loaded, Path("saved.txt"));
        QCOMPARE(RtfDocumentSummary::Of(loaded), RtfDocumentSummary::Of(document));
    }

    void saveReplacesAndKeepsPermissions() {
        const QString path = Path("kept.rtf");
        QVERIFY(WriteBytes(path, "old content that is longer than nothing"));
        const auto permissions = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup;
        QVERIFY(QFile::setPermissions(path, permissions));
        QTextDocument document;
        QTextCursor(&document).insertText(QStringLiteral("new"));
        DocumentFile::Save(document, path);
        QVERIFY(ReadBytes(path).contains(" new\\par"));
        // Owner, group and others; Qt mirrors the owner bits as "user" bits.
        constexpr int kModeBits = 0x7077;
        QCOMPARE(QFile::permissions(path) & kModeBits, permissions & kModeBits);
    }

    void saveFailureRaisesAndKeepsTheFile_data() {
        QTest::addColumn<QString>("path");
        QTest::newRow("missing directory") << Path("nowhere/doc.rtf");
        QTest::newRow("directory") << dir_.path();
        QTest::newRow("empty path") << QString();
    }
    void saveFailureRaisesAndKeepsTheFile() {
        QFETCH(QString, path);
        QTextDocument document;
        Fill(document, 2);
        const QStringList before = QDir(dir_.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
        ExpectFileError(path, [&] { DocumentFile::Save(document, path); });
        QCOMPARE(QDir(dir_.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), before);
    }

    // The disk fills up (a file size limit here) in the middle of the write:
    // the old file stays as it was and no temporary file is left behind.
    void failedWriteLeavesTheOldFile() {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("doc.rtf"));
        const QByteArray old = "{\\rtf1 the old version}";
        QVERIFY(WriteBytes(path, old));
        QTextDocument document;
        Fill(document, 5000);

        bool threw = false;
        try {
            const FileSizeLimit limit(4096);
            DocumentFile::Save(document, path);
        } catch (const FileError& error) {
            threw = error.path() == path && !error.reason().isEmpty();
        }

        QVERIFY(threw);
        QCOMPARE(ReadBytes(path), old);
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("doc.rtf")});
    }
};

QTEST_MAIN(tst_DocumentFile)
#include "tst_DocumentFile.moc"
