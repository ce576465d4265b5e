// A file's text for the scan: plain text worked out without a text document
// must be exactly what the document loader and the control's text give,
// whatever line ends, marks and stray bytes the file holds.

#include "platform/FileError.h"
#include "platform/rtf/DocumentFile.h"
#include "platform/rtf/DocumentText.h"
#include "scan/FileText.h"
#include "support/TestFiles.h"

#include <QBuffer>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>
#include <QTextDocument>

namespace {

// The loader's result: the file loaded into a text document as documents load it, then that
// document's text; a FileError from the load passes through.
QString LoadedText(const QString& path) {
    QTextDocument document;
    DocumentFile::Load(document, path);
    return DocumentText::Of(document);
}

// The text's characters as code points, so that a difference in an invisible
// character shows in the failure message.
QString CodePoints(const QString& text) {
    QStringList points;
    for (QChar c : text)
        points.append(QString::number(c.unicode(), 16));
    return points.join(u' ');
}

}  // namespace

class FileTextTest : public QObject {
    Q_OBJECT

private:
    QTemporaryDir dir_;

    QString Write(const QByteArray& bytes) {
        // Every call writes the same name, so each test's bytes overwrite the last.
        QString path = dir_.filePath(QStringLiteral("input"));
        // The test cannot go on without its file, so a write failure stops the whole run.
        if (!WriteBytes(path, bytes)) qFatal("cannot write %s", qPrintable(path));
        return path;
    }

    void ExpectSameAsLoader(const QByteArray& bytes) {
        const QString path = Write(bytes);
        const QString expected = LoadedText(path);
        // Both ways FileText::Read is called, by path and on an open device under a name, must
        // match the loader exactly.
        const QString fromFile = FileText::Read(path);
        // The message gives the input as hexadecimal bytes and both texts as code points.
        QVERIFY2(fromFile == expected, qPrintable(QStringLiteral("file %1: got %2, loader %3")
                                                      .arg(QString::fromLatin1(bytes.toHex(' ')),
                                                           CodePoints(fromFile), CodePoints(expected))));
        QBuffer buffer;
        buffer.setData(bytes);
        QVERIFY(buffer.open(QIODevice::ReadOnly));
        const QString fromDevice = FileText::Read(buffer, QStringLiteral("(standard input)"));
        QVERIFY2(fromDevice == expected, qPrintable(QString::fromLatin1(bytes.toHex(' '))));
    }

private slots:
    void initTestCase() { QVERIFY(dir_.isValid()); }

    void sameAsTheLoader_data() {
        QTest::addColumn<QByteArray>("bytes");
        const auto row = [](const char* name, const QByteArray& bytes) { QTest::newRow(name) << bytes; };
        row("empty", "");
        row("CR LF", "a\r\nb\r\n");
        row("lone CR", "a\rb\r");
        row("LF", "a\nb\n");
        row("CR CR LF", "a\r\r\nb\n\r");
        row("only line ends", "\n\r\n\r");
        row("line separator",
            "a\xE2\x80\xA8"
            "b");
        row("paragraph separator",
            "a\xE2\x80\xA9"
            "b");
        row("frame marks",
            "a\xEF\xB7\x90"
            "b\xEF\xB7\x91"
            "c");
        row("object replacement and no-break space",
            "a\xEF\xBF\xBC"
            "b\xC2\xA0"
            "c");
        // The length is given because the literal would otherwise stop at its first NUL; the
        // UTF-16 rows below need it for the same reason.
        row("NUL", QByteArray("a\0b\0", 4));
        row("tab, vertical tab, form feed, NEL",
            "\ta\vb\fc\xC2\x85"
            "d");
        row("UTF-8 BOM",
            "\xEF\xBB\xBF"
            "caf\xC3\xA9\r\nx@example.com");
        row("UTF-8 BOM twice",
            "\xEF\xBB\xBF\xEF\xBB\xBF"
            "a");
        row("UTF-16 LE BOM", QByteArray("\xFF\xFE"
                                        "a\0\r\0\n\0@\0\x28\x20"
                                        "b\0",
                                        14));
        row("UTF-16 BE BOM", QByteArray("\xFE\xFF\0a\0\r\0@\x20\x29\0b", 12));
        row("UTF-16 lone surrogate", QByteArray("\xFF\xFE"
                                                "a\0\x00\xD8"
                                                "b\0",
                                                8));
        // A UTF-16 text whose last byte has no partner.
        row("UTF-16 odd length", QByteArray("\xFF\xFE"
                                            "a\0b",
                                            5));
        // Bytes that are not valid UTF-8, which the row name says must be read as Windows-1252.
        row("invalid UTF-8 read as Windows-1252", "caf\xE9 \x80 \x93quoted\x94\r\n");
        row("truncated UTF-8", "a\xE2\x80");
        row("overlong UTF-8", "a\xC0\xAF");
        row("four-byte UTF-8", "\xF0\x9F\x98\x80@example.com");
        // Leading white space must not stop the text being recognised as RTF.
        row("white space before RTF", " \r\n\t{\\rtf1\\ansi a@example.com\\par b\\line c}");
        row("RTF", "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}x\\par a@example.com\\tab b}");
        row("RTF signature in upper case", "{\\RTF1 a@example.com}");
    }
    void sameAsTheLoader() {
        QFETCH(QByteArray, bytes);
        ExpectSameAsLoader(bytes);
    }

    // Random mixtures of the pieces that plain text handling treats apart.
    void sameAsTheLoaderOnRandomMixtures() {
        static const QByteArray kPieces[] = {"a",
                                             "@",
                                             ".com",
                                             "\r",
                                             "\n",
                                             "\r\n",
                                             " ",
                                             "\t",
                                             "\xC3\xA9",
                                             QByteArray("\0", 1),
                                             "\xE2\x80\xA8",
                                             "\xE2\x80\xA9",
                                             "\xEF\xB7\x90",
                                             "\xEF\xBB\xBF",
                                             "\xFF\xFE",
                                             "\xFE\xFF",
                                             "\x80",
                                             "\xF0\x9F\x98\x80",
                                             "{\\rtf1 ",
                                             "\\par "};
        // A fixed seed makes the 400 mixtures the same on every run, so a failure can be
        // reproduced.
        QRandomGenerator random(15);
        for (int round = 0; round < 400; ++round) {
            QByteArray bytes;
            // The upper bound is exclusive, so each mixture has 1 to 23 pieces.
            const int pieces = random.bounded(1, 24);
            for (int i = 0; i < pieces; ++i)
                bytes += kPieces[random.bounded(int(std::size(kPieces)))];
            ExpectSameAsLoader(bytes);
            // Stops at the first mixture that fails, so one message shows it.
            if (QTest::currentTestFailed()) return;
        }
    }

    // A file that cannot be read fails as the loader fails, with its reason.
    void unreadableFilesFailAsTheLoaderDoes_data() {
        QTest::addColumn<QString>("path");
        QTest::newRow("missing") << dir_.filePath(QStringLiteral("missing.txt"));
        QTest::newRow("folder") << dir_.path();
        // An empty name, which the loader cannot open either.
        QTest::newRow("no name") << QString();
    }
    void unreadableFilesFailAsTheLoaderDoes() {
        QFETCH(QString, path);
        // The loader's failure is caught first, so its reason is what FileText must report.
        QString loaderReason;
        try {
            LoadedText(path);
            QFAIL("the loader read it");
        } catch (const FileError& error) {
            loaderReason = error.reason();
        }
        try {
            FileText::Read(path);
            QFAIL("no FileError");
        } catch (const FileError& error) {
            // FileText must name the path it was given and give the loader's reason word for word.
            QCOMPARE(error.path(), path);
            QCOMPARE(error.reason(), loaderReason);
        }
    }

    void unreadableDeviceNamesItself() {
        // This file has no name and is never opened, so reading from it must fail and report the
        // name given instead.
        QFile closed;
        try {
            FileText::Read(closed, QStringLiteral("(standard input)"));
            QFAIL("no FileError");
        } catch (const FileError& error) {
            QCOMPARE(error.path(), QStringLiteral("(standard input)"));
        }
    }
};

QTEST_MAIN(FileTextTest)
#include "tst_filetext.moc"
