// The rich-text control: its plain text with CR LF line ends, the selection,
// bounds and wrap width in twips, printing, and the hand-over of rich text
// and files to the RTF layer.

#include "LargeRtf.h"
#include "platform/FileError.h"
#include "platform/LongWordWrap.h"
#include "platform/RichTextBox.h"
#include "platform/RichTextMimeData.h"
#include "platform/Twips.h"
#include "platform/rtf/ContinuationBlocks.h"
#include "platform/rtf/DocumentFile.h"
#include "platform/rtf/DocumentProperties.h"
#include "platform/rtf/DocumentText.h"
#include "platform/rtf/RtfReader.h"
#include "platform/rtf/RtfWriter.h"
#include "platform/rtf/TextFileFormat.h"
#include "platform/rtf/UnkeptContent.h"
#include "rtf/RtfSampleDocument.h"
#include "support/TestFiles.h"

#include <QAbstractTextDocumentLayout>
#include <QClipboard>
#include <QCursor>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>
#include <QPointer>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QScrollBar>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextLayout>
#include <QTimer>

#include <algorithm>
#include <limits>
#include <memory>
#include <stdexcept>
#include <tuple>

namespace {

// The control's clipboard and drag hooks, reached as Qt's own paths reach them.
class ExposedRichTextBox : public RichTextBox {
public:
    using RichTextBox::canInsertFromMimeData;
    using RichTextBox::createMimeDataFromSelection;
};

void select(RichTextBox& box, int from, int to) {
    QTextCursor cursor = box.textCursor();
    cursor.setPosition(from);
    cursor.setPosition(to, QTextCursor::KeepAnchor);
    box.setTextCursor(cursor);
}

// The text ("pdftotext") or fonts ("pdffonts") of a PDF, as poppler reads them.
QString pdfTool(const QString& tool, const QString& path) {
    QProcess process;
    process.start(tool, tool == "pdftotext" ? QStringList{path, "-"} : QStringList{path});
    if (!process.waitForFinished(30000) || process.exitCode() != 0)
        return QStringLiteral("<%1 failed>").arg(tool);
    return QString::fromUtf8(process.readAllStandardOutput());
}

}  // namespace

class RichTextBoxTest : public QObject {
    Q_OBJECT

private slots:
    // Text reads back exactly as written, except that every kind of line end
    // reads as CR LF.
    void textReadsBackAsWritten_data() {
        QTest::addColumn<QString>("written");
        QTest::addColumn<QString>("read");
        const auto same = [](const char* name, const QString& text) { QTest::newRow(name) << text << text; };
        same("empty", "");
        same("one line", "one line");
        same("two lines", "first\r\nsecond");
        same("empty line between", "first\r\n\r\nthird");
        same("ends with a line end", "a@b.com\r\nc@d.org\r\n");
        same("only a line end", "\r\n");
        same("tabs and blanks", "\tindented  twice ");
        same("non-breaking space", QString::fromUtf8("no\u00a0break"));
        same("beyond Latin-1", QString::fromUtf8("caf\u00e9 \u2713 \U0001F600"));
        same("line separator", QString::fromUtf8("soft\u2028break"));
        QTest::newRow("line feed") << "a\nb"
                                   << "a\r\nb";
        QTest::newRow("carriage return") << "a\rb"
                                         << "a\r\nb";
        QTest::newRow("paragraph separator") << QString::fromUtf8("a\u2029b") << "a\r\nb";
        QTest::newRow("mixed") << "a\nb\r\nc\rd"
                               << "a\r\nb\r\nc\r\nd";
    }

    void textReadsBackAsWritten() {
        QFETCH(QString, written);
        QFETCH(QString, read);
        RichTextBox box;
        box.SetText(QStringLiteral("replaced\r\nentirely"));
        box.SetText(written);
        QCOMPARE(box.Text(), read);
    }

    void typedLinesReadAsCrLf() {
        RichTextBox box;
        QTest::keyClicks(&box, "first");
        QTest::keyClick(&box, Qt::Key_Return);
        QTest::keyClicks(&box, "second");
        QCOMPARE(box.Text(), QStringLiteral("first\r\nsecond"));
    }

    void selTextReplacesTheSelectionOrInsertsAtTheCaret() {
        RichTextBox box;
        box.SetText(QStringLiteral("write to a@b.com now"));
        select(box, 9, 16);
        QCOMPARE(box.SelLength(), 7);
        box.SetSelText(QStringLiteral("x@y.org"));
        QCOMPARE(box.Text(), QStringLiteral("write to x@y.org now"));
        QCOMPARE(box.SelLength(), 0);

        box.SetSelText(QStringLiteral(",\r\nthen"));
        QCOMPARE(box.Text(), QStringLiteral("write to x@y.org,\r\nthen now"));

        select(box, 0, 9);
        box.SetSelText(QString());
        QCOMPARE(box.Text(), QStringLiteral("x@y.org,\r\nthen now"));
    }

    void selLengthCountsBackwardSelectionsToo() {
        RichTextBox box;
        box.SetText(QStringLiteral("abcdef"));
        QCOMPARE(box.SelLength(), 0);
        select(box, 5, 1);
        QCOMPARE(box.SelLength(), 4);
    }

    void moveAndWidthAreInTwips() {
        RichTextBox box;
        box.Move(150, 300, 3000, 1500);
        QCOMPARE(box.geometry(), QRect(10, 20, 200, 100));
        QCOMPARE(box.Width(), 3000.0);
    }

    void moveRefusesWhatNoControlCanTake_data() {
        QTest::addColumn<double>("width");
        QTest::addColumn<double>("height");
        QTest::newRow("negative width") << -15.0 << 1500.0;
        QTest::newRow("negative height") << 3000.0 << -1.0;
        QTest::newRow("infinite width") << std::numeric_limits<double>::infinity() << 1500.0;
        QTest::newRow("height not a number") << 3000.0 << std::numeric_limits<double>::quiet_NaN();
    }

    void moveRefusesWhatNoControlCanTake() {
        QFETCH(double, width);
        QFETCH(double, height);
        RichTextBox box;
        box.Move(150, 300, 3000, 1500);
        QVERIFY_THROWS_EXCEPTION(std::exception, box.Move(150, 300, width, height));
        QCOMPARE(box.geometry(), QRect(10, 20, 200, 100));
    }

    void rightMarginIsTheWrapWidth() {
        RichTextBox box;
        box.Move(0, 0, 6000, 3000);
        box.SetText(QString(400, u'w').replace(QStringLiteral("wwww"), QStringLiteral("www ")));
        box.show();
        box.SetRightMargin(4400);
        QCOMPARE(box.lineWrapMode(), QTextEdit::FixedPixelWidth);
        QCOMPARE(box.lineWrapColumnOrWidth(), Twips::ToPixels(4400));
        QVERIFY(std::abs(box.RightMargin() - 4400) <= Twips::PerPixel());
        const int wideLines = box.document()->firstBlock().layout()->lineCount();

        box.SetRightMargin(2200);
        QVERIFY(box.document()->firstBlock().layout()->lineCount() > wideLines);
        QVERIFY_THROWS_EXCEPTION(std::invalid_argument, box.SetRightMargin(-1));
        QCOMPARE(box.lineWrapColumnOrWidth(), Twips::ToPixels(2200));
    }

    void selPrintPrintsTheSelectionWithItsFormatting() {
        RichTextBox box;
        box.SetText(QStringLiteral("left out\r\nprinted line\r\nalso left out"));
        select(box, 9, 21);
        QTextCharFormat bold;
        bold.setFontWeight(QFont::Bold);
        box.textCursor().mergeCharFormat(bold);

        const QString pdf = Print(box);
        const QString text = pdfTool("pdftotext", pdf);
        QVERIFY2(text.contains("printed line"), qPrintable(text));
        QVERIFY2(!text.contains("left out"), qPrintable(text));
        const QString fonts = pdfTool("pdffonts", pdf);
        QVERIFY2(fonts.contains("Bold"), qPrintable(fonts));
    }

    void selPrintPrintsEverythingWhenNothingIsSelected() {
        RichTextBox box;
        box.SetText(QStringLiteral("opening page line\r\nsecond line"));
        const QString text = pdfTool("pdftotext", Print(box));
        QVERIFY2(text.contains("opening page line") && text.contains("second line"), qPrintable(text));
    }

    void selPrintWithoutAWorkingPrinterFails() {
        RichTextBox box;
        box.SetText(QStringLiteral("never printed"));
        QVERIFY_THROWS_EXCEPTION(std::invalid_argument, box.SelPrint(nullptr));
        // A printer whose output cannot be opened reports an error.
        QPrinter printer;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(dir_.filePath(QStringLiteral("missing/print.pdf")));
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, box.SelPrint(&printer));
        QCOMPARE(box.Text(), QStringLiteral("never printed"));
    }

    // A print runs while the program answers, to a printer of its own: the
    // printer handed in can be set up again, or be gone, before it ends, and
    // the print still goes where it was asked to, whole.
    void printLetsTheProgramAnswerAndLeavesThePrinterFree() {
        auto* box = new RichTextBox;
        QVERIFY(box->LoadFile(writeFile(QStringLiteral("pages.rtf"), LargeRtf(5000))));
        const QString asked = dir_.filePath(QStringLiteral("asked.pdf"));
        auto printer = std::make_unique<QPrinter>();
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setOutputFileName(asked);
        int eventsWhilePrinting = 0;
        QTimer::singleShot(0, this, [&] {
            ++eventsWhilePrinting;
            printer->setOutputFileName(dir_.filePath(QStringLiteral("changed.pdf")));
            printer.reset();
            delete box;
        });
        box->SelPrint(printer.get());
        QCOMPARE(eventsWhilePrinting, 1);
        QVERIFY(!QFile::exists(dir_.filePath(QStringLiteral("changed.pdf"))));
        const QString text = pdfTool("pdftotext", asked);
        QCOMPARE(text.count(QStringLiteral("bold and plain")), 5000);
    }

    void selRtfTakesRichTextFormattedAndAnythingElseAsIs() {
        RichTextBox box;
        box.SetText(QStringLiteral("[]"));
        select(box, 1, 1);
        box.SetSelRTF(QStringLiteral("{\\rtf1 {\\b bold}}"));
        QCOMPARE(box.Text(), QStringLiteral("[bold]"));
        QTextCursor atBold(box.document());
        atBold.setPosition(2);
        QCOMPARE(atBold.charFormat().fontWeight(), int(QFont::Bold));

        select(box, 0, 1);
        box.SetSelRTF(QStringLiteral("not {\\b rich}"));
        QCOMPARE(box.Text(), QStringLiteral("not {\\b rich}bold]"));
    }

    void selRtfCarriesTheSelectionToAnotherControl() {
        RichTextBox source;
        source.SetText(QStringLiteral("take this part only"));
        select(source, 5, 14);
        const QString rtf = source.SelRTF();
        QVERIFY(rtf.startsWith(QStringLiteral("{\\rtf")));

        RichTextBox target;
        target.SetSelRTF(rtf);
        QCOMPARE(target.Text().trimmed(), QStringLiteral("this part"));
    }

    // The context menu's Copy and Paste, Ctrl+Insert and Shift+Insert reach
    // the clipboard through the control itself, and drags carry the same
    // data: the visible text for other programs, RTF for formatting.
    void ownClipboardPathsCarryTextAndRtf() {
        ExposedRichTextBox source;
        source.SetSelRTF(QStringLiteral("{\\rtf1 plain {\\b bold}}"));
        source.selectAll();
        source.copy();
        const QMimeData* offered = QGuiApplication::clipboard()->mimeData();
        QCOMPARE(offered->formats(), (QStringList{"text/plain", "text/rtf", "application/rtf"}));
        QCOMPARE(offered->text(), QStringLiteral("plain bold"));
        QVERIFY(offered->data(QStringLiteral("text/rtf")).startsWith("{\\rtf"));
        const std::unique_ptr<QMimeData> dragged(source.createMimeDataFromSelection());
        QCOMPARE(dragged->formats(), offered->formats());
        QCOMPARE(dragged->data(QStringLiteral("application/rtf")), offered->data(QStringLiteral("text/rtf")));

        RichTextBox target;
        target.paste();
        QCOMPARE(target.Text().trimmed(), QStringLiteral("plain bold"));
        QTextCursor atBold(target.document());
        atBold.setPosition(8);
        QCOMPARE(atBold.charFormat().fontWeight(), int(QFont::Bold));

        QGuiApplication::clipboard()->setText(QStringLiteral("<b>not html</b>"));
        target.clear();
        target.paste();
        QCOMPARE(target.Text(), QStringLiteral("<b>not html</b>"));
    }

    // A drop or paste is taken when it carries text or RTF, and nothing else.
    void takesTextOrRtfOnly() {
        ExposedRichTextBox box;
        QMimeData rtfOnly;
        rtfOnly.setData(QStringLiteral("application/rtf"), "{\\rtf1 x}");
        QMimeData textOnly;
        textOnly.setText(QStringLiteral("x"));
        QMimeData htmlOnly;
        htmlOnly.setHtml(QStringLiteral("<b>x</b>"));
        QVERIFY(box.canInsertFromMimeData(&rtfOnly));
        QVERIFY(box.canInsertFromMimeData(&textOnly));
        QVERIFY(!box.canInsertFromMimeData(&htmlOnly));
    }

    // Pasting without formatting takes the text, or the RTF's text when
    // there is no text; with neither the content stays.
    void pastePlainTakesTextOrTheTextOfRtf() {
        RichTextBox box;
        box.SetText(QStringLiteral("[]"));
        select(box, 1, 1);
        QMimeData both;
        both.setText(QStringLiteral("{\\rtf1 {\\b as typed}}"));
        both.setData(QStringLiteral("text/rtf"), "{\\rtf1 {\\b ignored}}");
        box.PastePlain(both);
        QCOMPARE(box.Text(), QStringLiteral("[{\\rtf1 {\\b as typed}}]"));

        box.SetText(QStringLiteral("[]"));
        select(box, 1, 1);
        QMimeData rtfOnly;
        rtfOnly.setData(QStringLiteral("text/rtf"), "{\\rtf1 {\\b one}\\par two}");
        box.PastePlain(rtfOnly);
        QCOMPARE(box.Text(), QStringLiteral("[one\r\ntwo]"));
        QTextCursor atOne(box.document());
        atOne.setPosition(2);
        QVERIFY(atOne.charFormat().fontWeight() != QFont::Bold);

        QMimeData picture;
        picture.setImageData(QImage(2, 2, QImage::Format_RGB32));
        select(box, 0, 1);
        box.PastePlain(picture);
        QCOMPARE(box.Text(), QStringLiteral("[one\r\ntwo]"));
        QCOMPARE(box.SelLength(), 1);
    }

    void savedFileLoadsBackAndAFailedLoadChangesNothing() {
        const QTemporaryDir dir;
        const QString path = dir.filePath("saved.txt");
        RichTextBox saved;
        saved.SetText(QStringLiteral("kept\r\nacross a save"));
        saved.SaveFile(path);
        QVERIFY(ReadBytes(path).startsWith("{\\rtf"));

        RichTextBox loaded;
        loaded.SetText(QStringLiteral("before"));
        loaded.LoadFile(path);
        QCOMPARE(loaded.Text(), QStringLiteral("kept\r\nacross a save"));

        QVERIFY_THROWS_EXCEPTION(FileError, loaded.LoadFile(dir.filePath("missing.txt")));
        QCOMPARE(loaded.Text(), QStringLiteral("kept\r\nacross a save"));
    }

    // A file loaded in the background gives exactly the document a load into
    // a document of one's own gives: text, formats, the file's format, the
    // control's font, no undo history, unchanged.
    void backgroundLoadGivesWhatAForegroundLoadGives_data() {
        QTest::addColumn<QByteArray>("file");
        QTextDocument sample;
        RtfSampleDocument::Build(sample);
        DocumentFile::Save(sample, dir_.filePath(QStringLiteral("sample.rtf")));
        QTest::newRow("rtf") << ReadBytes(dir_.filePath(QStringLiteral("sample.rtf")));
        QTest::newRow("utf-8 with cr lf") << QByteArray("caf\xC3\xA9\r\n\r\nline \xE2\x9C\x93\r\n");
        QTest::newRow("windows-1252") << QByteArray("na\xEFve\nquote \x93x\x94");
        QTest::newRow("empty") << QByteArray();
    }
    void backgroundLoadGivesWhatAForegroundLoadGives() {
        QFETCH(QByteArray, file);
        const QString path = writeFile(QStringLiteral("loaded"), file);
        RichTextBox box;
        const QFont font(QStringLiteral("Courier"), 13);
        box.document()->setDefaultFont(font);
        QTest::keyClicks(&box, QStringLiteral("typed before"));
        QVERIFY(box.LoadFile(path));

        QTextDocument foreground;
        foreground.setDefaultFont(font);
        DocumentFile::Load(foreground, path);
        QCOMPARE(runs(*box.document()), runs(foreground));
        QCOMPARE(box.Text(), DocumentText::Of(foreground));
        QCOMPARE(box.document()->defaultFont(), font);
        QVERIFY(TextFileFormat::Of(*box.document()) == TextFileFormat::Of(foreground));
        QCOMPARE(box.document()->availableUndoSteps(), 0);
        QVERIFY(!box.IsModified());
        QCOMPARE(box.textCursor().position(), 0);
        QTest::keyClicks(&box, QStringLiteral("x"));
        QVERIFY(box.IsModified());
        box.undo();
        QCOMPARE(runs(*box.document()), runs(foreground));
    }

    // While a file loads, the program answers: events run, the status shows
    // how far the load has come, and the content cannot be edited. Nothing
    // blocks the whole program, not even its cursor.
    void loadLetsTheProgramAnswerAndShowsProgress() {
        const QString path = writeFile(QStringLiteral("large.rtf"), LargeRtf());
        RichTextBox box;
        box.SetText(QStringLiteral("before"));
        QStringList progress;
        connect(&box, &RichTextBox::OperationProgress, this,
                [&progress](const QString& text) { progress.append(text); });
        int eventsWhileLoading = 0;
        bool lockedWhileLoading = true;
        QTimer answering;
        connect(&answering, &QTimer::timeout, this, [&] {
            ++eventsWhileLoading;
            lockedWhileLoading = lockedWhileLoading && box.IsLoading() && RichTextBox::IsAnyLoading() &&
                                 box.isReadOnly() && box.Text() == QStringLiteral("before") &&
                                 box.viewport()->cursor().shape() == Qt::BusyCursor &&
                                 !QGuiApplication::overrideCursor();
        });
        answering.start(5);

        QVERIFY(box.LoadFile(path));
        answering.stop();
        QVERIFY2(eventsWhileLoading > 2, qPrintable(QString::number(eventsWhileLoading)));
        QVERIFY(lockedWhileLoading);
        QVERIFY(progress.size() >= 2);
        QCOMPARE(progress.constLast(), QString());
        progress.removeLast();
        static const QRegularExpression shown(QStringLiteral("^Opening large\\.rtf\\.\\.\\. (\\d+) %$"));
        int lastPercent = 0;
        for (const QString& text : progress) {
            const QRegularExpressionMatch match = shown.match(text);
            QVERIFY2(match.hasMatch(), qPrintable(text));
            QVERIFY(match.captured(1).toInt() >= lastPercent && match.captured(1).toInt() <= 100);
            lastPercent = match.captured(1).toInt();
        }
        QVERIFY(!box.IsLoading() && !RichTextBox::IsAnyLoading());
        QVERIFY(!box.isReadOnly());
        QCOMPARE(box.viewport()->cursor().shape(), Qt::IBeamCursor);
        QVERIFY(box.Text().startsWith(QStringLiteral("bold and plain\r\n")));
    }

    // Escape stops a load: the content, its changed state and its undo
    // history stay as they were, and no thread is left running.
    void escapeStopsTheLoadAndLeavesTheContent() {
        const QString path = writeFile(QStringLiteral("large.rtf"), LargeRtf());
        const qsizetype threads = threadCount();
        RichTextBox box;
        QTest::keyClicks(&box, QStringLiteral("typed"));
        QTimer::singleShot(0, &box, [&box] { QTest::keyClick(&box, Qt::Key_Escape); });
        QVERIFY(!box.LoadFile(path));
        QCOMPARE(box.Text(), QStringLiteral("typed"));
        QVERIFY(box.IsModified());
        QVERIFY(!box.isReadOnly() && !box.IsLoading());
        QCOMPARE(threadCount(), threads);
        box.undo();
        QCOMPARE(box.Text(), QString());
    }

    // The window closes while its file loads: the load ends, nothing is left
    // running, and the call comes back without touching the gone control.
    void closingTheWindowEndsTheLoad() {
        const QString path = writeFile(QStringLiteral("large.rtf"), LargeRtf());
        const qsizetype threads = threadCount();
        auto* window = new QWidget;
        window->setAttribute(Qt::WA_DeleteOnClose);
        auto* box = new RichTextBox(window);
        const QPointer<RichTextBox> guard(box);
        window->show();
        QTimer::singleShot(0, window, [window] { window->close(); });
        QVERIFY(!box->LoadFile(path));
        QVERIFY(guard.isNull());
        QCOMPARE(threadCount(), threads);
        QVERIFY(!RichTextBox::IsAnyLoading());
    }

    // A load that fails, before or while it reads, reports why and leaves
    // the content as it was, editable.
    void failedLoadLeavesTheContent_data() {
        QTest::addColumn<QString>("path");
        QTest::newRow("missing") << dir_.filePath(QStringLiteral("missing.rtf"));
        QTest::newRow("folder") << dir_.path();
        // Opens, then fails to read.
        QTest::newRow("read error") << QStringLiteral("/proc/self/mem");
    }
    void failedLoadLeavesTheContent() {
        QFETCH(QString, path);
        RichTextBox box;
        QTest::keyClicks(&box, QStringLiteral("kept"));
        try {
            box.LoadFile(path);
            QFAIL("the load did not fail");
        } catch (const FileError& error) {
            QCOMPARE(error.path(), path);
            QVERIFY(!error.reason().isEmpty());
        }
        QCOMPARE(box.Text(), QStringLiteral("kept"));
        QVERIFY(box.IsModified() && !box.isReadOnly());
    }

    // While a file loads into the control, another load, a save and edits
    // of the content about to be replaced are refused; the load goes on.
    void loadingControlRefusesOtherWork() {
        const QString path = writeFile(QStringLiteral("large.rtf"), LargeRtf());
        RichTextBox box;
        QStringList refused;
        QTimer::singleShot(0, &box, [&] {
            try {
                box.LoadFile(path);
            } catch (const FileError&) {
                refused << QStringLiteral("load");
            }
            try {
                box.SaveFile(dir_.filePath(QStringLiteral("during.rtf")));
            } catch (const FileError&) {
                refused << QStringLiteral("save");
            }
            try {
                box.SetSelText(QStringLiteral("typed"));
            } catch (const std::runtime_error&) {
                refused << QStringLiteral("edit");
            }
        });
        QVERIFY(box.LoadFile(path));
        QCOMPARE(refused, (QStringList{"load", "save", "edit"}));
        QVERIFY(!QFile::exists(dir_.filePath(QStringLiteral("during.rtf"))));
        QVERIFY(box.Text().startsWith(QStringLiteral("bold and plain")));
    }

    // A save writes the content as it was when the save began, while editing
    // goes on; the content is unchanged after a save only if nothing was
    // edited meanwhile.
    void saveWritesTheContentAtTheCallWhileEditingGoesOn() {
        const QString large = writeFile(QStringLiteral("large.rtf"), LargeRtf());
        RichTextBox box;
        QVERIFY(box.LoadFile(large));
        const QString before = box.Text();
        const QString path = dir_.filePath(QStringLiteral("saved.rtf"));
        QTimer::singleShot(0, &box, [&box] {
            box.moveCursor(QTextCursor::Start);
            QTest::keyClicks(&box, QStringLiteral("meanwhile "));
        });
        box.SaveFile(path);
        QVERIFY(box.Text().startsWith(QStringLiteral("meanwhile bold")));
        QVERIFY(box.IsModified());
        QTextDocument saved;
        DocumentFile::Load(saved, path);
        QCOMPARE(DocumentText::Of(saved), before);

        box.SaveFile(path);
        QVERIFY(!box.IsModified());
    }

    // Lines wrap anywhere only in a document that has a long stretch without
    // a place to break (Unicode line breaking: spaces, hyphens, ideographs).
    void longStretchesWithoutBreaksNeedWrappingAnywhere_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("needed");
        const int limit = int(LongWordWrap::kMaxUnbreakable);
        QTest::newRow("empty") << QString() << false;
        QTest::newRow("as long as allowed") << QString(limit, u'x') << false;
        QTest::newRow("one longer") << QString(limit + 1, u'x') << true;
        QTest::newRow("longer, after words")
            << QStringLiteral("some words ") + QString(limit + 1, u'x') << true;
        QTest::newRow("many words") << QStringLiteral("word ").repeated(limit) << false;
        QTest::newRow("hyphenated") << QStringLiteral("abc-").repeated(limit) << false;
        QTest::newRow("ideographs") << QString::fromUtf8("日本語").repeated(limit) << false;
        QTest::newRow("no-break spaces") << QStringLiteral("ab\u00A0").repeated(limit) << true;
        QTest::newRow("tabs") << QStringLiteral("abcd\t").repeated(limit) << false;
    }
    void longStretchesWithoutBreaksNeedWrappingAnywhere() {
        QFETCH(QString, text);
        QFETCH(bool, needed);
        QCOMPARE(LongWordWrap::Needed(text), needed);
    }

    // A line of 100,000 characters without a space wraps at the margin like
    // any other, linearly, with its text as it was; words still wrap at words,
    // and a long stretch that comes and goes by editing switches the mode.
    void unbrokenLinesWrapAnywhereAndWordsAtWords() {
        RichTextBox box;
        box.Move(0, 0, 6000, 3000);
        box.show();
        const QString unbroken(100000, u'x');
        QVERIFY(box.LoadFile(writeFile(QStringLiteral("unbroken.txt"), unbroken.toLatin1())));
        QCOMPARE(box.wordWrapMode(), QTextOption::WrapAnywhere);
        QCOMPARE(box.document()->defaultTextOption().wrapMode(), QTextOption::WrapAnywhere);
        QCOMPARE(box.Text(), unbroken);
        const QTextLayout* layout = box.document()->firstBlock().layout();
        QTRY_VERIFY(layout->lineCount() > 100);
        for (int i = 0; i < layout->lineCount(); ++i)
            QVERIFY(layout->lineAt(i).naturalTextWidth() <= box.viewport()->width());

        const QByteArray words = QByteArray("word ").repeated(20000);
        QVERIFY(box.LoadFile(writeFile(QStringLiteral("words.txt"), words)));
        QCOMPARE(box.wordWrapMode(), QTextOption::WrapAtWordBoundaryOrAnywhere);
        QCOMPARE(box.document()->defaultTextOption().wrapMode(), QTextOption::WrapAtWordBoundaryOrAnywhere);

        box.moveCursor(QTextCursor::End);
        box.SetSelText(QString(3000, u'y'));
        QCOMPARE(box.wordWrapMode(), QTextOption::WrapAnywhere);
        box.undo();
        QTRY_COMPARE_WITH_TIMEOUT(box.wordWrapMode(), QTextOption::WrapAtWordBoundaryOrAnywhere, 10000);
    }

    // A large document is laid out to its end after it has loaded, a little
    // at a time, and the scroll bar comes to cover all of it; a short one
    // loaded after it has no scroll bar.
    void loadedDocumentIsLaidOutToItsEnd() {
        RichTextBox box;
        box.resize(300, 200);
        box.show();
        QVERIFY(box.LoadFile(writeFile(QStringLiteral("large.rtf"), LargeRtf())));
        const QTextBlock last = box.document()->lastBlock();
        QTRY_VERIFY_WITH_TIMEOUT(last.layout()->lineCount() > 0, 60000);
        const qreal height = box.document()->documentLayout()->documentSize().height();
        QTRY_VERIFY(std::abs(box.verticalScrollBar()->maximum() - (height - box.viewport()->height())) < 2);

        box.moveCursor(QTextCursor::End);
        QTest::keyClicks(&box, QStringLiteral("typed"));
        QVERIFY(box.document()->lastBlock().text().endsWith(QStringLiteral("typed")));
        QVERIFY(box.document()->lastBlock().layout()->lineCount() > 0);

        QVERIFY(box.LoadFile(writeFile(QStringLiteral("short.txt"), "short")));
        QTRY_VERIFY(!box.verticalScrollBar()->isVisible());
    }

    // A paragraph of more than ContinuationBlocks::kMaxLength characters opens
    // in pieces, and its text, its save as plain text (in the file's own
    // encoding and line breaks) and as RTF are exactly the paragraph's.
    void longParagraphOpensInPiecesAndSavesAsItWas_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("file");
        const QString line = QStringLiteral("word ").repeated(3 * ContinuationBlocks::kMaxLength / 5) +
                             QString::fromUtf8("caf\u00e9 \U0001F600");
        QTest::newRow("utf-8, lf") << "long.txt"
                                   << (QStringLiteral("short\n") + line + QStringLiteral("\nend\n")).toUtf8();
        QStringEncoder utf16(QStringConverter::Utf16LE, QStringEncoder::Flag::WriteBom);
        QTest::newRow("utf-16, cr lf")
            << "long16.txt"
            << QByteArray(utf16(QStringLiteral("short\r\n") + line + QStringLiteral("\r\nend")));
        QTextDocument formatted;
        QTextCursor cursor(&formatted);
        cursor.insertText(QStringLiteral("title\n"));
        QTextBlockFormat centred;
        centred.setAlignment(Qt::AlignHCenter);
        centred.setIndent(1);
        cursor.setBlockFormat(centred);
        QTextCharFormat bold;
        bold.setFontWeight(QFont::Bold);
        cursor.insertText(line.left(ContinuationBlocks::kMaxLength + 100));
        cursor.insertText(line.mid(ContinuationBlocks::kMaxLength + 100), bold);
        QTest::newRow("rtf") << "long.rtf" << RtfWriter::Write(formatted);
    }
    void longParagraphOpensInPiecesAndSavesAsItWas() {
        QFETCH(QString, name);
        QFETCH(QByteArray, file);
        const QString path = writeFile(name, file);
        QTextDocument whole;
        DocumentFile::Load(whole, path);
        RichTextBox box;
        QVERIFY(box.LoadFile(path));
        QCOMPARE_GT(box.document()->blockCount(), whole.blockCount() + 1);
        for (QTextBlock block = box.document()->begin(); block.isValid(); block = block.next())
            QVERIFY(block.length() <= ContinuationBlocks::kMaxLength + 1);
        QCOMPARE(box.Text(), DocumentText::Of(whole));

        const QString copy = dir_.filePath(QStringLiteral("copy of ") + name);
        QVERIFY(!box.SaveLosesContent(copy));
        box.SaveFile(copy);
        QCOMPARE(ReadBytes(copy), name.endsWith(QStringLiteral(".rtf")) ? RtfWriter::Write(whole) : file);
        QVERIFY(!box.IsModified());
    }

    // Next to a break between pieces, Backspace and Delete delete the
    // character the user sees beyond it, and Return starts a paragraph that
    // the save keeps; a copy across a break is the paragraph's text and RTF.
    void editAndCopyAcrossABreakBetweenPieces() {
        const QString line = QStringLiteral("word ").repeated(2 * ContinuationBlocks::kMaxLength / 5);
        const QString path = writeFile(QStringLiteral("edited.txt"), line.toLatin1());
        ExposedRichTextBox box;
        QVERIFY(box.LoadFile(path));
        const QTextBlock second = box.document()->firstBlock().next();
        QVERIFY(ContinuationBlocks::Continues(second));
        const int piece = second.position() - 1;  // characters in the first piece
        QString expected = line;

        select(box, piece - 3, piece + 4);
        const std::unique_ptr<QMimeData> copied(box.createMimeDataFromSelection());
        QCOMPARE(copied->text(), line.mid(piece - 3, 6));
        QTextDocument pasted;
        QTextCursor pasting(&pasted);
        RtfReader::Insert(pasting, RichTextMimeData::RtfOf(*copied));
        QCOMPARE(pasted.toPlainText(), line.mid(piece - 3, 6));

        select(box, second.position(), second.position());
        QTest::keyClick(&box, Qt::Key_Backspace);
        expected.remove(piece - 1, 1);
        QCOMPARE(box.Text(), expected);
        QTest::keyClick(&box, Qt::Key_Delete);
        expected.remove(piece - 1, 1);
        QCOMPARE(box.Text(), expected);
        QTest::keyClick(&box, Qt::Key_Right);
        QTest::keyClick(&box, Qt::Key_Return);
        QTest::keyClicks(&box, QStringLiteral("new"));
        expected.insert(piece, QStringLiteral("\r\nnew"));
        QCOMPARE(box.Text(), expected);

        box.SaveFile(path);
        QCOMPARE(QString::fromLatin1(ReadBytes(path)),
                 QString(expected).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    }

    // A pasted line of a megabyte, as text or as RTF, goes in as pieces that
    // the layout takes in one go each: with words and without a space,
    // inside a paragraph, its text is the line's, and one undo takes it out.
    void longPastedLineGoesInInPieces_data() {
        QTest::addColumn<bool>("rich");
        QTest::newRow("text") << false;
        QTest::newRow("rtf") << true;
    }
    void longPastedLineGoesInInPieces() {
        QFETCH(bool, rich);
        const QString line = QStringLiteral("word ").repeated((1 << 20) / 5) +
                             QString(ContinuationBlocks::kMaxLength + 5000, u'x') + QStringLiteral("\nnext ");
        RichTextBox box;
        box.SetText(QStringLiteral("before after"));
        box.SetModified(false);
        select(box, 7, 7);
        if (rich) {
            QTextDocument source;
            source.setPlainText(line);
            QTextCursor copied(&source);
            copied.select(QTextCursor::Document);
            box.SetSelRTF(QString::fromLatin1(RtfWriter::WriteSelection(copied)));
        } else {
            box.SetSelText(line);
        }
        QCOMPARE_GT(box.document()->blockCount(), 16);
        // Each piece holds at most the limit; the first and the last also
        // the text the line went in between.
        const int around = 12;
        for (QTextBlock block = box.document()->begin(); block.isValid(); block = block.next())
            QVERIFY(block.length() <= ContinuationBlocks::kMaxLength + 1 + around);
        QVERIFY(!ContinuationBlocks::Continues(box.document()->lastBlock()));
        QCOMPARE(box.Text(), QString(QStringLiteral("before ") + line + QStringLiteral("after"))
                                 .replace(QStringLiteral("\n"), QStringLiteral("\r\n")));

        box.undo();
        QCOMPARE(box.Text(), QStringLiteral("before after"));
        QCOMPARE(box.document()->blockCount(), 1);
    }

    // A text of a megabyte or more goes in while the program answers, slice
    // by slice, ending as if it had gone in at once, and one undo takes it out.
    void largeInsertionGoesInWhileTheProgramAnswers_data() {
        QTest::addColumn<QString>("inserted");
        QTest::addColumn<bool>("rich");
        QTest::addColumn<int>("at");
        QTest::newRow("plain text, cr lf")
            << QStringLiteral("line of text\r\n").repeated(90000) << false << 7;
        QTextDocument sample;
        for (int i = 0; i < 4000; ++i)
            RtfSampleDocument::Build(sample);
        // A paragraph border: content a save cannot keep, which the document
        // must ask about once it holds it.
        QString rtf = QString::fromLatin1(RtfWriter::Write(sample));
        rtf.insert(rtf.lastIndexOf(u'}'), QStringLiteral("\\pard\\brdrb\\brdrs bordered\\par"));
        QTest::newRow("rtf in the middle") << rtf << true << 7;
        QTest::newRow("rtf at the end") << rtf << true << 12;
    }
    void largeInsertionGoesInWhileTheProgramAnswers() {
        QFETCH(QString, inserted);
        QFETCH(bool, rich);
        QFETCH(int, at);
        QVERIFY(inserted.size() > qsizetype{1024} * 1024);
        RichTextBox box;
        box.SetText(QStringLiteral("before after"));
        QTextBlockFormat centred;
        centred.setAlignment(Qt::AlignHCenter);
        box.textCursor().setBlockFormat(centred);
        box.SetModified(false);
        select(box, at, at);
        int eventsWhileInserting = 0;
        QTimer answering;
        connect(&answering, &QTimer::timeout, this,
                [&] { eventsWhileInserting += box.isReadOnly() ? 1 : 0; });
        answering.start(1);
        if (rich)
            box.SetSelRTF(inserted);
        else
            box.SetSelText(inserted);
        answering.stop();
        QVERIFY(eventsWhileInserting > 0);
        QVERIFY(!box.isReadOnly());

        QTextDocument reference;
        QTextCursor cursor(&reference);
        cursor.insertText(QStringLiteral("before after"));
        cursor.setBlockFormat(centred);
        cursor.setPosition(at);
        if (rich)
            RtfReader::Insert(cursor, QStringView(inserted));
        else
            cursor.insertText(inserted);
        QCOMPARE(runs(*box.document()), runs(reference));
        QCOMPARE(box.textCursor().position(), cursor.position());
        QCOMPARE(DocumentProperties::Of(*box.document()), DocumentProperties::Of(reference));
        QCOMPARE(UnkeptContent::Of(*box.document()).isEmpty(), !rich);

        box.undo();
        QCOMPARE(box.Text(), QStringLiteral("before after"));
        QVERIFY(DocumentProperties::Of(*box.document()).IsEmpty());
        QVERIFY(!box.IsModified());
        QCOMPARE(box.document()->firstBlock().blockFormat().alignment(), Qt::AlignHCenter);
    }

    // Typing changes the content; undoing back to where it was unchanges it.
    // The state and its signal follow the document the control holds, also
    // after a replacement.
    void modifiedStateFollowsEditsUndoAndReplacement() {
        RichTextBox box;
        QList<bool> signalled;
        connect(&box, &RichTextBox::ModifiedChanged, this, [&signalled](bool m) { signalled.append(m); });
        QVERIFY(!box.IsModified());

        QTest::keyClicks(&box, QStringLiteral("ab"));
        QVERIFY(box.IsModified());
        box.undo();
        QVERIFY(!box.IsModified());
        QCOMPARE(signalled, (QList<bool>{true, false}));

        QTest::keyClicks(&box, QStringLiteral("c"));
        box.SetModified(false);
        QTest::keyClicks(&box, QStringLiteral("d"));
        box.undo();
        QVERIFY2(!box.IsModified(), "undoing to the point marked unchanged");

        QTest::keyClicks(&box, QStringLiteral("e"));
        signalled.clear();
        auto* replacement = new QTextDocument;
        replacement->setPlainText(QStringLiteral("loaded"));
        replacement->setModified(false);
        QPointer<QTextDocument> previous = box.document();
        box.ReplaceDocument(replacement);
        QCOMPARE(box.Text(), QStringLiteral("loaded"));
        QVERIFY(!box.IsModified());
        QCOMPARE(signalled, QList<bool>{false});
        QVERIFY2(previous.isNull(), "the replaced document is dropped");
        QTest::keyClicks(&box, QStringLiteral("x"));
        QCOMPARE(signalled, (QList<bool>{false, true}));
    }

private:
    QString writeFile(const QString& name, const QByteArray& bytes) {
        QString path = dir_.filePath(name);
        if (!WriteBytes(path, bytes)) qFatal("cannot write %s", qPrintable(path));
        return path;
    }

    // Each run of the document with its character and paragraph formats.
    static QList<std::tuple<QString, QTextCharFormat, QTextBlockFormat>> runs(const QTextDocument& document) {
        QList<std::tuple<QString, QTextCharFormat, QTextBlockFormat>> runs;
        for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
            runs.append({QStringLiteral("<paragraph>"), block.charFormat(), block.blockFormat()});
            for (auto it = block.begin(); !it.atEnd(); ++it)
                runs.append({it.fragment().text(), it.fragment().charFormat(), block.blockFormat()});
        }
        return runs;
    }

    static qsizetype threadCount() {
        return QDir(QStringLiteral("/proc/self/task")).entryList(QDir::Dirs | QDir::NoDotAndDotDot).size();
    }

    QString Print(RichTextBox& box) {
        QString path = dir_.filePath(QStringLiteral("print%1.pdf").arg(++printed_));
        QPrinter printer;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(path);
        box.SelPrint(&printer);
        return path;
    }

    QTemporaryDir dir_;
    int printed_ = 0;
};

QTEST_MAIN(RichTextBoxTest)
#include "tst_richtextbox.moc"
