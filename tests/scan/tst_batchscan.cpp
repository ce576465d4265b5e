// The command-line scan over files: the same lines as the RESULTS.txt window
// for plain text and RTF (ours, LibreOffice's and pandoc's), file name
// prefixes, "@" counts, line ends, standard input, and the exit status with
// files that cannot be read or are too long to scan.

#include "../app/FrameFixture.h"
#include "ScanReferenceCases.h"

#include "documents/frmDocument.h"
#include "platform/RichTextBox.h"
#include "platform/rtf/DocumentFile.h"
#include "scan/BatchScan.h"
#include "scan/ScanForAddresses.h"

#include <unistd.h>
#include <QBuffer>
#include <QDir>
#include "support/TestFiles.h"

#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextDocument>

namespace {

// What one in-process scan leaves behind: its status, and the exact bytes it wrote to the results
// device and to the error device.
struct ScanRun {
    BatchScan::Status status;
    QByteArray output;
    QByteArray errors;
};

// Runs BatchScan::Run in this process on in-memory buffers, so the bytes it writes can be compared
// exactly; the options go in the order file names, count only, LF line ends.
ScanRun Scan(const QStringList& files, bool countOnly = false, bool lfLineEnds = false,
             const QByteArray& standardInput = {}) {
    // The input buffer is empty unless the caller supplies bytes, so a "-" among the files reads
    // an empty text.
    QBuffer input;
    input.setData(standardInput);
    input.open(QIODevice::ReadOnly);
    QBuffer output;
    // Both result buffers are opened for writing; outputThatCannotBeWritten shows the run fails
    // when its output device cannot be written.
    output.open(QIODevice::WriteOnly);
    QBuffer errors;
    errors.open(QIODevice::WriteOnly);
    const BatchScan::Status status = BatchScan::Run({files, countOnly, lfLineEnds}, input, output, errors);
    return {status, output.data(), errors.data()};
}

// Lines ended by CR LF, each with `prefix` before it.
QByteArray Lines(const QStringList& lines, const QByteArray& prefix = {}, const QByteArray& end = "\r\n") {
    QByteArray text;
    for (const QString& line : lines)
        text += prefix + line.toUtf8() + end;
    return text;
}

// The lines of a window's text, whose last line end closes its last line.
QStringList LinesOf(const QString& windowText) {
    // An empty window has no lines; without this check, splitting would yield one empty line.
    if (windowText.isEmpty()) return {};
    QStringList lines = windowText.split(QStringLiteral("\r\n"));
    // A window text of "a\r\nb\r\n" splits into "a", "b" and "", and the empty piece after the
    // closing line end is dropped here.
    lines.removeLast();
    return lines;
}

// Runs a program to completion; an empty result when it fails.
bool Run(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.start(program, arguments);
    // The program gets up to 180 seconds; a timeout, a crash or a nonzero exit code all count as
    // failure.
    if (process.waitForFinished(180'000) && process.exitStatus() == QProcess::NormalExit &&
        process.exitCode() == 0)
        return true;
    // Logs the program, its arguments and its error output, so a failed conversion can be
    // diagnosed from the test log.
    qWarning() << program << arguments << process.readAllStandardError();
    return false;
}

}  // namespace

// Each private slot is a QtTest function, and each _data slot fills the table for its partner; the
// files are written into a temporary directory that initTestCase makes current, so relative names
// resolve there.
class BatchScanTest : public QObject {
    Q_OBJECT

private:
    // Holds every file the tests write; the relative names given to Scan resolve against it once
    // initTestCase makes it the current directory.
    QTemporaryDir dir_;
    IsolatedSettingsStore settings_;
    // Its recorded requests are cleared before each test function by init.
    RecordedMessages messages_;

    // The absolute path of a name in the temporary directory.
    QString Path(const QString& name) const { return dir_.filePath(name); }

    // The text saved as RTF by the program's own writer.
    QString SaveAsRtf(const QString& name, const QString& text) {
        QTextDocument document;
        document.setPlainText(text);
        DocumentFile::Save(document, Path(name));
        // Returns the bare name rather than the path, so Scan gets a relative name and it appears
        // as the prefix, as in "two.rtf:".
        return name;
    }

    // What File > Scan For Addresses shows for the file once it is loaded
    // into a document as File > Open loads it.
    QStringList WindowLines(const QString& path) {
        const auto frame = ShowMainWindow();
        // The file is loaded into the active form's rich text control, and the scan then runs on
        // the main window.
        frame->ActiveForm()->rtfText()->LoadFile(path);
        ScanForAddresses(*frame);
        frmDocument* results = frame->ActiveForm();
        // The scan must leave its results window active with the caption RESULTS.txt; otherwise
        // the empty list makes the caller's size check fail.
        if (results->Caption() != QLatin1String("RESULTS.txt")) return {};
        return LinesOf(results->rtfText()->Text());
    }

private slots:
    void initTestCase() {
        QVERIFY(dir_.isValid());
        // Makes relative names passed to Scan, and the names in its messages, refer to files in
        // the temporary directory.
        QVERIFY(QDir::setCurrent(dir_.path()));
        QVERIFY(WriteBytes(Path(QStringLiteral("listed.txt")), "Write to a@example.com"));
        QVERIFY(WriteBytes(Path(QStringLiteral("none.txt")), "nothing to find"));
        QVERIFY(WriteBytes(Path(QStringLiteral("at-only.txt")), "meet me @ noon"));
        // 32767 bytes; the exitStatus rows expect this file to be too long both to list and to
        // count.
        QVERIFY(WriteBytes(Path(QStringLiteral("too-long.txt")), QByteArray(32767, 'x')));
        // The "@" count passes; the list cannot be compiled.
        QVERIFY(WriteBytes(Path(QStringLiteral("at-near-the-end.txt")), QByteArray(32701, 'x') + '@'));
        // A folder, so that a name can point at something other than a readable file.
        QVERIFY(QDir().mkdir(Path(QStringLiteral("folder"))));
    }

    // Starts each test function with no recorded requests left over from the one before.
    void init() { messages_.requests.clear(); }

    // Every reference text, as plain text and as RTF: the lines of its
    // results window, its "@" count, and whether anything was listed.
    void referenceResults_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<int>("count");
        QTest::addColumn<QStringList>("lines");
        for (const ScanReferenceCase& reference : ScanReferenceCases()) {
            // Reference names become file names with hyphens in place of spaces.
            const QString name = QString::fromLatin1(reference.name).replace(u' ', u'-');
            QVERIFY(WriteBytes(Path(name + QStringLiteral(".txt")), reference.text.toUtf8()));
            // The expected lines come from the reference's results window text.
            const QStringList lines = LinesOf(reference.results);
            // Each reference gives two rows, plain text and RTF, with the same count and lines:
            // the file format must not change what is listed.
            QTest::addRow("%s, plain text", reference.name)
                << name + QStringLiteral(".txt") << reference.count << lines;
            QTest::addRow("%s, RTF", reference.name)
                << SaveAsRtf(name + QStringLiteral(".rtf"), reference.text) << reference.count << lines;
        }
    }
    void referenceResults() {
        QFETCH(QString, file);
        QFETCH(int, count);
        QFETCH(QStringList, lines);
        // The status depends only on whether any line is listed, not on the count, so a text with
        // an "@" and no address expects NoneListed.
        const BatchScan::Status status = lines.isEmpty() ? BatchScan::NoneListed : BatchScan::Listed;

        const ScanRun listed = Scan({file});
        QCOMPARE(listed.output, Lines(lines));
        QCOMPARE(listed.status, status);
        QCOMPARE(listed.errors, QByteArray());

        // The LF option changes only the line ends, not the lines or the status.
        const ScanRun withLf = Scan({file}, false, true);
        QCOMPARE(withLf.output, Lines(lines, {}, "\n"));
        QCOMPARE(withLf.status, status);

        // Counting writes just the number and a CR LF, yet the status still tells whether anything
        // would be listed.
        const ScanRun counted = Scan({file}, true);
        QCOMPARE(counted.output, QByteArray::number(count) + "\r\n");
        QCOMPARE(counted.status, status);
    }

    // Files as other programs write them, and plain text the window reads
    // its own way: the scan lists what the results window would hold.
    void sameLinesAsTheResultsWindow_data() {
        QTest::addColumn<QString>("file");
        // Covers a lone CR, LF, CR LF, a line separator and a paragraph separator, each of which
        // the window splits or keeps its own way.
        QVERIFY(WriteBytes(Path(QStringLiteral("mixed-line-ends.txt")),
                           "Dear Ann,\rwrite to ann@example.com\n\r\nor to <bob@example.net>\r\n\xE2\x80\xA8"
                           "carol@example.org\xE2\x80\xA9"
                           "dave@example.edu"));
        QTest::newRow("mixed line ends") << QStringLiteral("mixed-line-ends.txt");
        // UTF-16 little-endian text with a byte order mark.
        static constexpr char kUtf16[] =
            "\xFF\xFE"
            "a\0@\0x\0.\0c\0o\0m\0\r\0\n\0b\0@\0y\0.\0n\0e\0t\0";
        // sizeof - 1 drops the NUL the literal adds at its end, while the NULs inside the literal
        // are kept.
        QVERIFY(WriteBytes(Path(QStringLiteral("utf16.txt")), QByteArray(kUtf16, sizeof kUtf16 - 1)));
        QTest::newRow("UTF-16") << QStringLiteral("utf16.txt");
        QVERIFY(WriteBytes(Path(QStringLiteral("windows-1252.txt")),
                           "\x93Quoted\x94 caf\xE9 ann@example.com\r\nb@x.org"));
        QTest::newRow("Windows-1252") << QStringLiteral("windows-1252.txt");
        // RTF written by hand with a line break, a bold group, a tab and a table cell, each of
        // which shapes how the lines break.
        QVERIFY(WriteBytes(
            Path(QStringLiteral("by-hand.rtf")),
            "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0 Dear Ann\\line ann@example.com\\par "
            "{\\b bob}@example.net\\tab carol@example.org\\par\\pard\\intbl dave@example.edu\\cell\\row}"));
        QTest::newRow("RTF by hand") << QStringLiteral("by-hand.rtf");

        // The LibreOffice row is added only when soffice is on the search path; otherwise it is
        // skipped without failing.
        const QString libreOffice = QStandardPaths::findExecutable(QStringLiteral("soffice"));
        if (!libreOffice.isEmpty()) {
            QVERIFY(WriteBytes(Path(QStringLiteral("letter.html")),
                               "<html><body><p>Write to Ann &lt;ann@example.com&gt; or bob@example.net,</p>"
                               "<p>one line<br>carol@example.org and caf&eacute; dave@example.edu</p>"
                               "<table><tr><td>eve@example.gov</td><td>frank@example.com</td></tr></table>"
                               "</body></html>"));
            // A separate user profile inside the temporary directory keeps the headless conversion
            // from using the user's own; the HTML filter is named outright, and the RTF lands next
            // to the input.
            QVERIFY(Run(libreOffice,
                        {QStringLiteral("-env:UserInstallation=file://") + Path(QStringLiteral("profile")),
                         QStringLiteral("--headless"), QStringLiteral("--infilter=HTML (StarWriter)"),
                         QStringLiteral("--convert-to"), QStringLiteral("rtf"), QStringLiteral("--outdir"),
                         dir_.path(), Path(QStringLiteral("letter.html"))}));
            // Checked because a zero exit code alone does not show that the RTF was written.
            QVERIFY(QFile::exists(Path(QStringLiteral("letter.rtf"))));
            QTest::newRow("RTF from LibreOffice") << QStringLiteral("letter.rtf");
        }
        // The pandoc row is likewise added only when pandoc is found; -s makes a standalone RTF
        // document.
        const QString pandoc = QStandardPaths::findExecutable(QStringLiteral("pandoc"));
        if (!pandoc.isEmpty()) {
            QVERIFY(WriteBytes(Path(QStringLiteral("note.md")),
                               "Dear Ann,\n\nPlease write to <ann@example.com> or to bob@example.net.\\\n"
                               "After a break, carol@example.org.\n\n- a list item for dave@example.edu\n"));
            QVERIFY(Run(pandoc, {QStringLiteral("-s"), QStringLiteral("-t"), QStringLiteral("rtf"),
                                 QStringLiteral("-o"), Path(QStringLiteral("note.rtf")),
                                 Path(QStringLiteral("note.md"))}));
            QVERIFY(QFile::exists(Path(QStringLiteral("note.rtf"))));
            QTest::newRow("RTF from pandoc") << QStringLiteral("note.rtf");
        }
    }
    void sameLinesAsTheResultsWindow() {
        QFETCH(QString, file);
        const QStringList window = WindowLines(Path(file));
        // Each file holds several addresses, so fewer than two window lines means the window did
        // not list them; the lines joined by "|" show what it did hold.
        QVERIFY2(window.size() >= 2, qPrintable(window.join(u'|')));
        const ScanRun run = Scan({file});
        // Compared as text, so a failure message shows readable lines rather than bytes.
        QCOMPARE(QString::fromUtf8(run.output), QString::fromUtf8(Lines(window)));
        QCOMPARE(run.status, BatchScan::Listed);
    }

    void severalFilesArePrefixedWithTheirNames() {
        const QString rtf =
            SaveAsRtf(QStringLiteral("two.rtf"), QStringLiteral("b@example.org\nc@example.edu"));
        // none.txt lists nothing and so adds no line when listing, but counting still prints
        // "none.txt:0".
        const QStringList files{QStringLiteral("listed.txt"), QStringLiteral("none.txt"), rtf};

        QCOMPARE(Scan(files).output, QByteArray("listed.txt:Write to a@example.com\r\n"
                                                "two.rtf:b@example.org\r\ntwo.rtf:c@example.edu\r\n"));
        QCOMPARE(
            Scan(files, false, true).output,
            QByteArray("listed.txt:Write to a@example.com\ntwo.rtf:b@example.org\ntwo.rtf:c@example.edu\n"));
        QCOMPARE(Scan(files, true).output, QByteArray("listed.txt:1\r\nnone.txt:0\r\ntwo.rtf:2\r\n"));
        // A file named twice is scanned twice.
        QCOMPARE(Scan({QStringLiteral("listed.txt"), QStringLiteral("listed.txt")}, true).output,
                 QByteArray("listed.txt:1\r\nlisted.txt:1\r\n"));
    }

    void standardInput() {
        // Standard input ending in LF without a final line end still gives CR LF after each listed
        // line.
        const ScanRun plain = Scan({QStringLiteral("-")}, false, false, "x a@example.com\nb@example.net");
        QCOMPARE(plain.output, QByteArray("x a@example.com\r\nb@example.net\r\n"));
        QCOMPARE(plain.status, BatchScan::Listed);

        const ScanRun rtf =
            Scan({QStringLiteral("-")}, false, false, "{\\rtf1 Mail\\line a@example.com\\par}");
        // RTF is recognised on standard input too, and its \line stays inside the listed line as a
        // line separator, as the window shows it.
        QCOMPARE(rtf.output, QString::fromUtf8("Mail\u2028a@example.com\r\n").toUtf8());

        // Among named files, "-" is prefixed "(standard input)"; the status is Listed because
        // listed.txt lists a line even though "@ @" lists nothing.
        const ScanRun named = Scan({QStringLiteral("listed.txt"), QStringLiteral("-")}, true, false, "@ @");
        QCOMPARE(named.output, QByteArray("listed.txt:1\r\n(standard input):2\r\n"));
        QCOMPARE(named.status, BatchScan::Listed);

        // Empty input writes nothing and lists nothing.
        const ScanRun empty = Scan({QStringLiteral("-")});
        QCOMPARE(empty.output, QByteArray());
        QCOMPARE(empty.status, BatchScan::NoneListed);
    }

    // The exit status, and a message naming each file that failed while the
    // others are still scanned.
    void exitStatus_data() {
        QTest::addColumn<QStringList>("files");
        QTest::addColumn<bool>("countOnly");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("output");
        // The rows give status 0 when a line is listed, 1 when none is, and 2 when any file fails,
        // even if others listed lines.
        QTest::addColumn<QStringList>("errors");  // each error line starts with one of these

        const QByteArray listed = "listed.txt:Write to a@example.com\r\n";
        QTest::newRow("an address") << QStringList{"listed.txt"} << false << 0
                                    << QByteArray("Write to a@example.com\r\n") << QStringList();
        QTest::newRow("nothing") << QStringList{"none.txt"} << false << 1 << QByteArray() << QStringList();
        QTest::newRow("an @ but no address")
            << QStringList{"at-only.txt"} << false << 1 << QByteArray() << QStringList();
        QTest::newRow("counted @ but no address")
            << QStringList{"at-only.txt"} << true << 1 << QByteArray("1\r\n") << QStringList();
        QTest::newRow("one of two listed")
            << QStringList{"none.txt", "listed.txt"} << false << 0 << listed << QStringList();
        QTest::newRow("missing") << QStringList{"missing.txt"} << false << 2 << QByteArray()
                                 << QStringList{"trawlex: missing.txt: "};
        // A failing file does not stop the later files from being scanned and printed.
        QTest::newRow("missing, then listed") << QStringList{"missing.txt", "listed.txt"} << false << 2
                                              << listed << QStringList{"trawlex: missing.txt: "};
        QTest::newRow("folder") << QStringList{"folder"} << false << 2 << QByteArray()
                                << QStringList{"trawlex: folder: "};
        // Both long files fail with "too long", while listed.txt between them is still listed; the
        // prefix ends in "32", the first digits of the length the message reports.
        QTest::newRow("too long, listed, too long to list")
            << QStringList{"too-long.txt", "listed.txt", "at-near-the-end.txt"} << false << 2 << listed
            << QStringList{"trawlex: too-long.txt: too long to scan for addresses: it has 32",
                           "trawlex: at-near-the-end.txt: too long to scan for addresses: it has 32"};
        // Counting fails on the overlong file as well, while the other file's count is still
        // printed.
        QTest::newRow("too long to count")
            << QStringList{"too-long.txt", "none.txt"} << true << 2 << QByteArray("none.txt:0\r\n")
            << QStringList{"trawlex: too-long.txt: too long"};
    }
    void exitStatus() {
        QFETCH(QStringList, files);
        QFETCH(bool, countOnly);
        QFETCH(int, status);
        QFETCH(QByteArray, output);
        QFETCH(QStringList, errors);

        const ScanRun run = Scan(files, countOnly);
        QCOMPARE(int(run.status), status);
        QCOMPARE(run.output, output);
        // The last piece after the split must be empty, so that every message ends with a line
        // end.
        QStringList lines = QString::fromLocal8Bit(run.errors).split(u'\n');
        QCOMPARE(lines.takeLast(), QString());
        QCOMPARE(lines.size(), errors.size());
        for (qsizetype i = 0; i < errors.size(); ++i) {
            QVERIFY2(lines[i].startsWith(errors[i]), qPrintable(lines[i]));
            // Each message must go on past its expected prefix, so the reason after "trawlex:
            // name: " is never empty.
            QVERIFY2(lines[i].size() > errors[i].size(), qPrintable(lines[i]));
        }
    }

    void fileWithoutReadPermission() {
        // Root reads files whatever their permissions, so the test cannot fail as it should there.
        if (geteuid() == 0) QSKIP("root reads every file");
        QVERIFY(WriteBytes(Path(QStringLiteral("private.txt")), "a@example.com"));
        // Leaves only the owner's write permission, so the scan cannot open the file for reading.
        QVERIFY(QFile::setPermissions(Path(QStringLiteral("private.txt")), QFileDevice::WriteOwner));
        const ScanRun run = Scan({QStringLiteral("private.txt")});
        QCOMPARE(run.status, BatchScan::Failed);
        QVERIFY2(run.errors.startsWith("trawlex: private.txt: "), run.errors.constData());
    }

    void outputThatCannotBeWritten() {
        // The input is never read, since no "-" is named.
        QBuffer input;
        QBuffer readOnly;
        // The output buffer is opened only for reading, so writing the listed line fails.
        readOnly.open(QIODevice::ReadOnly);
        QBuffer errors;
        errors.open(QIODevice::WriteOnly);
        const BatchScan::Status status =
            BatchScan::Run({{QStringLiteral("listed.txt")}, false, false}, input, readOnly, errors);
        QCOMPARE(status, BatchScan::Failed);
        QVERIFY2(errors.data().startsWith("trawlex: cannot write the results: "), errors.data().constData());
    }
};

// The moc output is included because the Q_OBJECT class is declared in this source file.
QTEST_MAIN(BatchScanTest)
#include "tst_batchscan.moc"
