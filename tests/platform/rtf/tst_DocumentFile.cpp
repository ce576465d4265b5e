/*
 * Checks that DocumentFile loads RTF or plain-text files into a QTextDocument and saves documents
 * back, working on files in one temporary directory that every slot shares. Small helpers build
 * documents (Fill, AppendText), pipe bytes through external programs such as iconv (Run), and
 * require that a failing call throws a FileError carrying the path and a non-empty reason
 * (ExpectFileError). QtTest runs initTestCase before the other slots, so the directory and
 * permission set-up are checked before any file is written. Results are compared as
 * RtfDocumentSummary strings, as raw bytes on disk, or as directory listings taken before and
 * after a call.
 */
#include "RtfDocumentSummary.h"
#include "platform/FileError.h"
#include "platform/rtf/DocumentFile.h"
#include "platform/rtf/RtfReader.h"
#include "platform/rtf/RtfWriter.h"
#include "support/FilePermissions.h"
#include "support/FileSizeLimit.h"
#include "support/TestFiles.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextTable>

// Loading files (RTF or plain text) into a document and saving documents.
class tst_DocumentFile : public QObject {
    Q_OBJECT

private:
    // Shared by all slots, so names such as "plain.txt" or "source" are overwritten row after row.
    // saveFailureRaisesAndKeepsTheFile lists this directory, which means files left by earlier
    // slots are part of its "before".
    QTemporaryDir dir_;

    QString Path(const QString& name) const { return dir_.filePath(name); }

    // Each paragraph ends with insertBlock, so n paragraphs give n + 1 blocks, the last one empty.
    // For example, Fill(document, 2) gives two lines reading "Paragraph 0 with bold and café €."
    // and "Paragraph 1 …", then an empty block.
    static void Fill(QTextDocument& document, int paragraphs) {
        QTextCursor cursor(&document);
        QTextCharFormat bold;
        bold.setFontWeight(QFont::Bold);
        for (int i = 0; i < paragraphs; ++i) {
            cursor.insertText(QStringLiteral("Paragraph %1 with ").arg(i));
            cursor.insertText(QStringLiteral("bold"), bold);
            // The explicit empty QTextCharFormat ends the bold run; without it the trailing text
            // would take the cursor's bold format. "café €" puts characters outside ASCII into
            // every saved file.
            cursor.insertText(QString::fromUtf8(" and café €."), QTextCharFormat());
            cursor.insertBlock();
        }
    }

    // Runs a program with `input` on its standard input and gives its output;
    // empty when it fails.
    static QByteArray Run(const QString& program, const QStringList& arguments, const QByteArray& input) {
        QProcess process;
        // The input is written before waiting for the program to finish.
        process.start(program, arguments);
        process.write(input);
        // Closing the write channel gives the program end of input. iconv reads until then, so
        // without it every run would wait out the 30-second timeout.
        process.closeWriteChannel();
        // A timeout and a non-zero exit both give an empty array, which callers test with isEmpty.
        if (!process.waitForFinished(30'000) || process.exitCode() != 0) return {};
        return process.readAllStandardOutput();
    }

    static void AppendText(QTextDocument& document, const QString& text, const QTextCharFormat& format = {}) {
        // The cursor moves to End so the text follows everything already there. The default {}
        // format inserts plain characters unless a caller passes one.
        QTextCursor cursor(&document);
        cursor.movePosition(QTextCursor::End);
        cursor.insertText(text, format);
    }

    // Runs the call, which must throw a FileError naming the path with a reason.
    template <typename Call>
    static void ExpectFileError(const QString& path, Call call) {
        try {
            call();
            // QFAIL records the failure and returns from ExpectFileError. An exception of any type
            // other than FileError is not caught here and leaves the test slot.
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
        // The leading space and CR LF before "{\rtf1", together with the ".txt" name, show that
        // RTF is recognised by content and not by extension. "\qc" after "\par" centres only the
        // second paragraph.
        QVERIFY(WriteBytes(Path("doc.txt"), " \r\n{\\rtf1\\ansi{\\b bold} caf\\'e9\\par\\qc next}"));
        QTextDocument document;
        DocumentFile::Load(document, Path("doc.txt"));
        QCOMPARE(RtfDocumentSummary::Of(document), QString::fromUtf8("left|[b]bold[] café\ncenter|[]next"));
    }

    void loadsPlainText_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("text");
        QTest::newRow("utf-8") << QByteArray("caf\xC3\xA9 \xF0\x9F\x98\x80") << QString::fromUtf8("café 😀");
        // With a byte order mark in front, RTF markup is read as literal text, braces and all.
        QTest::newRow("utf-8 bom") << QByteArray("\xEF\xBB\xBF{\\rtf1 x}") << QStringLiteral("{\\rtf1 x}");
        // The length 12 is passed explicitly because the literal holds zero bytes, which would
        // otherwise end it early. Its CR LF becomes one paragraph break.
        QTest::newRow("utf-16le bom")
            << QByteArray("\xFF\xFEh\0i\0\r\0\n\0!\0", 12) << QStringLiteral("hi\n!");
        QTest::newRow("utf-16be bom") << QByteArray("\xFE\xFF\0h\0i", 6) << QStringLiteral("hi");
        // These bytes are not valid UTF-8, and the expected "café €–" shows they are decoded as
        // windows-1252.
        QTest::newRow("windows-1252") << QByteArray("caf\xE9 \x80\x96") << QString::fromUtf8("café €–");
        // CR LF, a lone CR and a lone LF each end one line, giving four lines.
        QTest::newRow("line breaks") << QByteArray("a\r\nb\rc\nd") << QStringLiteral("a\nb\nc\nd");
        QTest::newRow("markup is text") << QByteArray("{\\b not rtf}") << QStringLiteral("{\\b not rtf}");
        // An empty file loads as an empty document and is not an error.
        QTest::newRow("empty") << QByteArray() << QString();
    }
    void loadsPlainText() {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, text);
        QVERIFY(WriteBytes(Path("plain.txt"), bytes));
        QTextDocument document;
        // A rich document before: nothing of its formatting stays.
        QVERIFY(WriteBytes(Path("rich.rtf"), "{\\rtf1\\b\\qc bold}"));
        // A bold, centred document is loaded first, so the plain-text load must replace its
        // formatting and not inherit it.
        DocumentFile::Load(document, Path("rich.rtf"));
        DocumentFile::Load(document, Path("plain.txt"));
        QCOMPARE(RtfDocumentSummary::Text(document), text);
        // Any "[b]" marker left in the summary would add letters 'b' beyond those in the text
        // itself, for example the one in "{\b not rtf}".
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
        // Three filled paragraphs give a non-empty summary, so a load that cleared the document
        // before failing would change it.
        Fill(document, 3);
        const QString before = RtfDocumentSummary::Of(document);
        ExpectFileError(path, [&] { DocumentFile::Load(document, path); });
        QCOMPARE(RtfDocumentSummary::Of(document), before);
    }

    void loadFailsOnAnUnreadableFile() {
        QVERIFY(WriteBytes(Path("secret.rtf"), "{\\rtf1 x}"));
        // Only the owner's write bit is left, so opening the file for reading fails.
        QFile::setPermissions(Path("secret.rtf"), QFileDevice::WriteOwner);
        QTextDocument document;
        ExpectFileError(Path("secret.rtf"), [&] { DocumentFile::Load(document, Path("secret.rtf")); });
    }

    void savesRtfThatLoadsBack() {
        QTextDocument document;
        Fill(document, 5);
        // A document that was never loaded from plain text is written as RTF even under a ".txt"
        // name; the next line checks the header.
        DocumentFile::Save(document, Path("saved.txt"));
        QVERIFY(ReadBytes(Path("saved.txt")).startsWith("{\\rtf1"));
        QTextDocument loaded;
        // The load recognises RTF from the content, whatever the ".txt" name.
        DocumentFile::Load(loaded, Path("saved.txt"));
        QCOMPARE(RtfDocumentSummary::Of(loaded), RtfDocumentSummary::Of(document));
    }

    void saveReplacesAndKeepsPermissions() {
        const QString path = Path("kept.rtf");
        QVERIFY(WriteBytes(path, "old content that is longer than nothing"));
        // These flags add up to 0x4000 | 0x2000 | 0x0040 = 0x6040.
        const auto permissions = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup;
        QVERIFY(QFile::setPermissions(path, permissions));
        QTextDocument document;
        QTextCursor(&document).insertText(QStringLiteral("new"));
        DocumentFile::Save(document, path);
        QVERIFY(ReadBytes(path).contains(" new\\par"));
        // Owner, group and others; Qt mirrors the owner bits as "user" bits.
        constexpr int kModeBits = 0x7077;
        // The mask keeps owner, group and others and drops the mirrored user bits, so 0x6040 must
        // come back exactly. A replacement file that took fresh default permissions, for instance
        // one adding ReadOther, would fail.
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
        // An unchanged listing shows that the failed save left neither a partial file nor a
        // temporary one.
        QCOMPARE(QDir(dir_.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), before);
    }

    // A plain-text file made by iconv, opened, added to and saved, is still
    // plain text that iconv reads in the file's encoding, with the file's byte
    // order mark and line breaks.
    void plainTextIsSavedBackInItsEncodingAndLineBreaks_data() {
        QTest::addColumn<QString>("encoding");
        QTest::addColumn<QByteArray>("utf8");
        QTest::addColumn<QByteArray>("bom");
        QTest::addColumn<QByteArray>("lineBreak");
        QTest::newRow("utf-8, lf") << "UTF-8" << QByteArray("caf\xC3\xA9 \xE2\x82\xAC\nnext\n")
                                   << QByteArray() << QByteArray("\n");
        QTest::newRow("utf-8 with bom, cr lf") << "UTF-8" << QByteArray("\xEF\xBB\xBF\xE2\x9C\x93 done\r\n")
                                               << QByteArray("\xEF\xBB\xBF") << QByteArray("\r\n");
        QTest::newRow("utf-16 with bom, cr lf") << "UTF-16" << QByteArray("\xE2\x9C\x93 \xD0\x9F\r\nx")
                                                << QByteArray("\xFF\xFE") << QByteArray("\r\0\n\0", 4);
        QTest::newRow("windows-1252, cr lf")
            << "WINDOWS-1252" << QByteArray("na\xC3\xAFve \xE2\x80\x9Cq\xE2\x80\x9D\r\n") << QByteArray()
            << QByteArray("\r\n");
    }
    void plainTextIsSavedBackInItsEncodingAndLineBreaks() {
        QFETCH(QString, encoding);
        QFETCH(QByteArray, utf8);
        QFETCH(QByteArray, bom);
        QFETCH(QByteArray, lineBreak);
        if (QStandardPaths::findExecutable(QStringLiteral("iconv")).isEmpty())
            QSKIP("iconv is not installed");
        const QString path = Path("made-by-iconv.txt");
        const QByteArray original = Run("iconv", {"-f", "UTF-8", "-t", encoding}, utf8);
        QVERIFY(!original.isEmpty());
        // An empty bom always matches, so the check only bites for the rows that expect a byte
        // order mark.
        QVERIFY(original.startsWith(bom));
        QVERIFY(WriteBytes(path, original));

        QTextDocument document;
        DocumentFile::Load(document, path);
        DocumentFile::Save(document, path);
        // A save with no edit must reproduce the original bytes exactly: encoding, byte order mark
        // and line breaks.
        QCOMPARE(ReadBytes(path), original);

        // The "\n" becomes a new paragraph, which the save must write with the file's own line
        // break.
        AppendText(document, QString::fromUtf8("\nadded é"));
        DocumentFile::Save(document, path);
        const QByteArray saved = ReadBytes(path);
        QVERIFY(saved.startsWith(bom));
        QVERIFY(saved.contains(lineBreak));
        // Once iconv converts back to UTF-8, the UTF-16 break "\r\0\n\0" reads as "\r\n", so only
        // LF files expect a bare "\n".
        const QByteArray addedBreak = lineBreak == "\n" ? QByteArray("\n") : QByteArray("\r\n");
        QCOMPARE(Run("iconv", {"-f", encoding, "-t", "UTF-8"}, saved),
                 utf8 + addedBreak + QByteArray("added \xC3\xA9"));
    }

    // Saving under a name ending in ".rtf" writes RTF, which keeps everything;
    // the document still saves as plain text under any other name.
    void plainTextDocumentSavedAsRtfByItsName() {
        QVERIFY(WriteBytes(Path("notes.txt"), "first\r\nsecond"));
        QTextDocument document;
        DocumentFile::Load(document, Path("notes.txt"));
        QTextCharFormat bold;
        bold.setFontWeight(QFont::Bold);
        AppendText(document, QStringLiteral(" bold"), bold);

        // The upper-case ".RTF" still selects RTF, so the extension is matched without regard to
        // case.
        DocumentFile::Save(document, Path("notes.RTF"));
        QTextDocument rtf;
        DocumentFile::Load(rtf, Path("notes.RTF"));
        // The size plain text shows in (the document's default font) is
        // written with the text.
        QCOMPARE(RtfDocumentSummary::Of(rtf),
                 QStringLiteral("left|[9pt]first\nleft|[9pt]second[9pt b] bold"));

        DocumentFile::Save(document, Path("copy.txt"));
        // Saved under ".txt", the same document is plain text again: the bold is dropped and the
        // file's CR LF is kept.
        QCOMPARE(ReadBytes(Path("copy.txt")), QByteArray("first\r\nsecond bold"));
    }

    // Only a save that writes plain text can lose anything, and only what
    // plain text cannot hold.
    void saveLosesContentOnlyWherePlainTextCannotHoldIt_data() {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QString>("change");
        QTest::addColumn<QString>("savedAs");
        QTest::addColumn<bool>("loses");
        QTest::newRow("plain text, unchanged") << QByteArray("a\nb") << ""
                                               << "a.txt" << false;
        QTest::newRow("plain text, typed") << QByteArray("a\nb") << "typed"
                                           << "a.txt" << false;
        QTest::newRow("plain text, bold") << QByteArray("a\nb") << "bold"
                                          << "a.txt" << true;
        QTest::newRow("plain text, bold, saved as rtf") << QByteArray("a\nb") << "bold"
                                                        << "a.rtf" << false;
        QTest::newRow("plain text, centred") << QByteArray("a\nb") << "centred"
                                             << "a.txt" << true;
        QTest::newRow("plain text, table") << QByteArray("a\nb") << "table"
                                           << "a.txt" << true;
        QTest::newRow("plain text, picture") << QByteArray("a\nb") << "picture"
                                             << "a.txt" << true;
        // The document's own content, copied as RTF and pasted back in, holds nothing that plain
        // text cannot store.
        QTest::newRow("plain text, pasted from itself") << QByteArray("a\nb") << "own paste"
                                                        << "a.txt" << false;
        QTest::newRow("windows-1252, typed within it") << QByteArray("caf\xE9\r\nx") << "typed"
                                                       << "a.txt" << false;
        // The check mark is not in windows-1252, so this file's encoding cannot store it, whereas
        // the UTF-8 row below can.
        QTest::newRow("windows-1252, typed beyond it") << QByteArray("caf\xE9") << "check mark"
                                                       << "a.txt" << true;
        QTest::newRow("utf-8, typed beyond 1252") << QByteArray("caf\xC3\xA9") << "check mark"
                                                  << "a.txt" << false;
        // A document loaded from RTF saves as RTF even under ".txt", so bold is kept.
        QTest::newRow("rtf, bold") << QByteArray("{\\rtf1 a}") << "bold"
                                   << "a.txt" << false;
    }
    void saveLosesContentOnlyWherePlainTextCannotHoldIt() {
        QFETCH(QByteArray, file);
        QFETCH(QString, change);
        QFETCH(QString, savedAs);
        QFETCH(bool, loses);
        // "source" has no extension, so the load tells RTF from plain text by content alone.
        QVERIFY(WriteBytes(Path("source"), file));
        QTextDocument document;
        DocumentFile::Load(document, Path("source"));
        QTextCursor cursor(&document);
        cursor.movePosition(QTextCursor::End);
        QTextCharFormat bold;
        bold.setFontWeight(QFont::Bold);
        QTextBlockFormat centred;
        centred.setAlignment(Qt::AlignHCenter);
        if (change == "typed") cursor.insertText(QStringLiteral(" more"));
        if (change == "bold") cursor.insertText(QStringLiteral(" more"), bold);
        if (change == "centred") cursor.mergeBlockFormat(centred);
        if (change == "table") cursor.insertTable(2, 2);
        // No file needs to exist under this name; the image object in the text is what plain text
        // cannot hold.
        if (change == "picture") cursor.insertImage(QStringLiteral("picture.png"));
        if (change == "check mark") cursor.insertText(QString::fromUtf8(" ✓"));
        if (change == "own paste") {
            QTextCursor copied(&document);
            copied.select(QTextCursor::Document);
            RtfReader::Insert(cursor, RtfWriter::WriteSelection(copied));
        }
        QCOMPARE(DocumentFile::SaveLosesContent(document, Path(savedAs)), loses);
    }

    // A load reports its progress up to 100 % and stops when told to,
    // whatever the kind of file.
    void loadReportsProgressAndStops_data() {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<int>("blocks");
        QByteArray rtf = "{\\rtf1\\ansi ";
        QByteArray plain;
        // 20000 paragraphs make the file large enough that the load reports progress more than
        // four times.
        for (int i = 0; i < 20000; ++i) {
            rtf += "{\\b word} and more\\par\n";
            plain += "word and more\n";
        }
        // The mark that ends an RTF document ends its last paragraph; the last
        // line break of plain text starts an empty line.
        QTest::newRow("rtf") << rtf + "}" << 20000;
        QTest::newRow("plain text") << plain << 20001;
    }
    void loadReportsProgressAndStops() {
        QFETCH(QByteArray, file);
        QFETCH(int, blocks);
        QVERIFY(WriteBytes(Path("large"), file));
        QList<int> reported;
        QTextDocument document;
        DocumentFile::Load(document, Path("large"), [&reported](int percent) {
            reported.append(percent);
            return true;
        });
        QVERIFY(reported.size() > 4);
        QVERIFY(std::is_sorted(reported.cbegin(), reported.cend()));
        // Progress must start low, never go down, and end above 90 without passing 100.
        QVERIFY(reported.constFirst() < 10 && reported.constLast() > 90 && reported.constLast() <= 100);
        QCOMPARE(document.blockCount(), blocks);
        // A freshly loaded document is neither modified nor undoable.
        QVERIFY(!document.isModified());
        QCOMPARE(document.availableUndoSteps(), 0);

        int refusals = 0;
        QTextDocument stopped;
        QVERIFY_THROWS_EXCEPTION(DocumentFile::Stopped,
                                 DocumentFile::Load(stopped, Path("large"), [&](int percent) {
                                     // The callback refuses the first time progress reaches 50 or
                                     // more.
                                     if (percent < 50) return true;
                                     ++refusals;
                                     return false;
                                 }));
        // A single refusal shows that Load stops asking once the callback returns false and throws
        // DocumentFile::Stopped.
        QCOMPARE(refusals, 1);
        // The stopped document keeps what was read before the refusal: more than one block, but
        // fewer than the full load.
        QVERIFY2(stopped.blockCount() > 1 && stopped.blockCount() < blocks, "the load stopped half-way");
    }

    // The disk fills up (a file size limit here) in the middle of the write:
    // the old file stays as it was and no temporary file is left behind.
    void failedWriteLeavesTheOldFile() {
        // A directory of its own, so the final listing can only hold doc.rtf.
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("doc.rtf"));
        const QByteArray old = "{\\rtf1 the old version}";
        QVERIFY(WriteBytes(path, old));
        QTextDocument document;
        // 5000 paragraphs write far more than the 4096-byte limit, so the write fails part-way
        // through.
        Fill(document, 5000);

        bool threw = false;
        try {
            // The limit object exists only inside the try block, so the checks after it run
            // without it.
            const FileSizeLimit limit(4096);
            DocumentFile::Save(document, path);
        } catch (const FileError& error) {
            threw = error.path() == path && !error.reason().isEmpty();
        }

        QVERIFY(threw);
        QCOMPARE(ReadBytes(path), old);
        // Exactly one file is left: the old one, with no temporary file beside it.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("doc.rtf")});
    }
};

// Q_OBJECT in a .cpp file needs the included .moc output that follows; QTEST_MAIN supplies main.
QTEST_MAIN(tst_DocumentFile)
#include "tst_DocumentFile.moc"
