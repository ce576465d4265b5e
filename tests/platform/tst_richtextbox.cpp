// The rich-text control: its plain text with CR LF line ends, the selection,
// bounds and wrap width in twips, printing, and the hand-over of rich text
// and files to the RTF layer.

#include "platform/FileError.h"
#include "platform/RichTextBox.h"
#include "platform/Twips.h"
#include "support/TestFiles.h"

#include <QClipboard>
#include <QCursor>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>
#include <QPointer>
#include <QPrinter>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>

#include <algorithm>
#include <limits>
#include <memory>
#include <stdexcept>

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

    // Loading and saving block the window: the cursor says so while they run
    // and comes back however they end.
    void fileOperationsShowTheBusyCursorWhileTheyRun() {
        const QTemporaryDir dir;
        const QString path = dir.filePath("busy.rtf");
        RichTextBox box;
        box.SetText(QStringLiteral("text"));
        QList<Qt::CursorShape> seen;
        connect(box.document(), &QTextDocument::contentsChanged, this, [&seen] {
            const QCursor* cursor = QGuiApplication::overrideCursor();
            seen.append(cursor ? cursor->shape() : Qt::ArrowCursor);
        });
        box.SaveFile(path);
        box.LoadFile(path);
        QVERIFY(!seen.isEmpty());
        QVERIFY(std::all_of(seen.cbegin(), seen.cend(),
                            [](Qt::CursorShape shape) { return shape == Qt::WaitCursor; }));
        QCOMPARE(QGuiApplication::overrideCursor(), nullptr);

        QVERIFY_THROWS_EXCEPTION(FileError, box.LoadFile(dir.filePath("missing.rtf")));
        QVERIFY_THROWS_EXCEPTION(FileError, box.SaveFile(dir.filePath("no/such/folder.rtf")));
        QCOMPARE(QGuiApplication::overrideCursor(), nullptr);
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
