#include "RtfDocumentSummary.h"
#include "platform/RichTextBox.h"
#include "platform/rtf/DocumentPrint.h"
#include "platform/rtf/DocumentProperties.h"
#include "platform/rtf/DocumentText.h"
#include "platform/rtf/InlineObjectHandlers.h"
#include "platform/rtf/InlineObjects.h"
#include "platform/rtf/NoteMarkHandler.h"
#include "platform/rtf/RtfReader.h"
#include "platform/rtf/RtfWriter.h"

#include <QAbstractTextDocumentLayout>
#include <QBuffer>
#include <QPdfWriter>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTextCursor>
#include <QTextDocument>
#include <memory>
#include <thread>

// The document model around the RTF reader and writer: the plain text a
// reader sees, document properties kept with the document, inline objects
// drawn where the document is shown, and printing on the document's pages.
class tst_DocumentModel : public QObject {
    Q_OBJECT

private:
    static std::unique_ptr<QTextDocument> Read(const QByteArray& rtf) {
        auto document = std::make_unique<QTextDocument>();
        QTextCursor cursor(document.get());
        RtfReader::Insert(cursor, rtf);
        return document;
    }

    // The format of the character at a position.
    static QTextCharFormat FormatAt(const QTextDocument& document, int position) {
        QTextCursor cursor(const_cast<QTextDocument*>(&document));
        cursor.setPosition(position + 1);
        return cursor.charFormat();
    }

    // The size and number of pages of a PDF, as poppler reads them.
    static QString PdfInfo(const QString& path) {
        QProcess process;
        process.start(QStringLiteral("pdfinfo"), {path});
        if (!process.waitForFinished(30000) || process.exitCode() != 0) return QString();
        const QString info = QString::fromUtf8(process.readAllStandardOutput());
        const QString pages = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(info).captured(1);
        const QString size =
            QRegularExpression(QStringLiteral("Page size:\\s+([\\d.]+ x [\\d.]+)")).match(info).captured(1);
        return pages + QStringLiteral(" pages of ") + size;
    }

private slots:
    // What the reader does not see is not in the text: hidden text, notes
    // and comments with their marks, pictures, bookmarks, headers; table
    // cells each stand on a line of their own.
    void textIsWhatTheReaderSees() {
        const auto document = Read(
            "{\\rtf1{\\header\\pard page header}a{\\v hidden}b{\\super\\chftn}{\\footnote\\pard note text}c"
            "{\\*\\bkmkstart m}d{\\*\\bkmkend m}{\\*\\atnid X}\\chatn{\\*\\annotation\\pard remark}"
            "{\\pict\\pngblip 00}e\\page f\\par\\trowd\\cellx1000\\cellx2000\\pard\\intbl g\\cell "
            "h\\cell\\row\\pard i}");
        QCOMPARE(DocumentText::Of(*document), QStringLiteral("abcdef\r\ng\r\nh\r\ni"));
    }

    // The control's Text is the same text.
    void controlTextLeavesOutWhatIsNotSeen() {
        RichTextBox box;
        QTextCursor cursor = box.textCursor();
        RtfReader::Insert(
            cursor, QByteArrayView("{\\rtf1 a@b.example{\\v secret@c.example}{\\footnote d@e.example}.}"));
        QCOMPARE(box.Text(), QStringLiteral("a@b.example."));
    }

    // Document properties live in the root frame: a clone, which saving
    // writes from, keeps them.
    void propertiesSurviveAClone() {
        const auto document = Read(
            "{\\rtf1{\\info{\\title T}}\\paperw15840\\paperh12240\\landscape{\\footer\\pard foot}\\pard "
            "body}");
        const std::unique_ptr<QTextDocument> clone(document->clone());
        QCOMPARE(DocumentProperties::Of(*clone), DocumentProperties::Of(*document));
        QCOMPARE(DocumentProperties::Of(*clone).InfoText(u"title"), QStringLiteral("T"));
        QCOMPARE(RtfWriter::Write(*clone), RtfWriter::Write(*document));
    }

    // Inserted into a document that has text, RTF's document properties do
    // not replace the document's: a paste is not a load.
    void onlyAnEmptyDocumentTakesTheProperties() {
        const QByteArray landscape = "{\\rtf1\\paperw15840\\paperh12240\\landscape x}";
        QTextDocument document;
        document.setPlainText(QStringLiteral("kept"));
        QTextCursor cursor(&document);
        RtfReader::Insert(cursor, landscape);
        QVERIFY(DocumentProperties::Of(document).IsEmpty());
        QVERIFY(DocumentProperties::Of(*Read(landscape)).page->landscape);
    }

    // The control draws the inline objects of whatever document it shows.
    void controlRegistersTheObjectHandlers() {
        RichTextBox box;
        QVERIFY(box.document()->documentLayout()->handlerForObject(InlineObject::Note));
        auto* replacement = new QTextDocument;
        box.ReplaceDocument(replacement);
        for (const int type :
             {InlineObject::Note, InlineObject::Comment, InlineObject::HiddenText, InlineObject::PageBreak,
              InlineObject::PicturePlaceholder, InlineObject::BookmarkStart})
            QVERIFY(replacement->documentLayout()->handlerForObject(type));
    }

    // Notes are numbered in the order they stand, footnotes and endnotes
    // each on their own; the mark's tip is the note's text; hidden text
    // takes no room.
    void objectsShowAsTheyShould() {
        const auto document = Read(
            "{\\rtf1 a\\chftn{\\footnote first}b\\chftn{\\footnote\\ftnalt end}c\\chftn{\\footnote second}"
            "d{\\v hidden}e}");
        InlineObjectHandlers::Register(*document);
        const QString text = document->toRawText();
        QList<int> marks;
        for (qsizetype i = 0; i < text.size(); ++i) {
            if (text[i] == QChar::ObjectReplacementCharacter) marks << static_cast<int>(i);
        }
        QCOMPARE(marks.size(), 4);
        QStringList numbers;
        for (const int position : marks.first(3))
            numbers << NoteMarkHandler::MarkText(*document, position, FormatAt(*document, position));
        QCOMPARE(numbers, QStringList({QStringLiteral("1"), QStringLiteral("i"), QStringLiteral("2")}));
        QCOMPARE(FormatAt(*document, marks[0]).toolTip(), QStringLiteral("first"));
        QAbstractTextDocumentLayout* layout = document->documentLayout();
        const QTextFormat hidden = FormatAt(*document, marks[3]);
        QCOMPARE(layout->handlerForObject(hidden.objectType()),
                 layout->handlerForObject(InlineObject::BookmarkEnd));
        QCOMPARE(layout->handlerForObject(InlineObject::HiddenText)
                     ->intrinsicSize(document.get(), marks[3], hidden),
                 QSizeF(0, 0));
        QVERIFY(layout->handlerForObject(InlineObject::Note)
                    ->intrinsicSize(document.get(), marks[0], FormatAt(*document, marks[0]))
                    .width() > 0);
    }

    // Loading builds a document off the user-interface thread: reading makes
    // images, never pixmaps, and nothing of the application's.
    void readsOffTheUserInterfaceThread() {
        QTest::failOnWarning(QRegularExpression(QStringLiteral(".")));
        QImage picture(4, 4, QImage::Format_RGB32);
        picture.fill(Qt::blue);
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        picture.save(&buffer, "PNG");
        const QByteArray rtf = "{\\rtf1{\\header\\pard head}a{\\pict\\pngblip " + png.toHex() +
                               "}{\\footnote\\pard note {\\pict\\emfblip 00}}{\\v hidden}"
                               "\\trowd\\cellx900\\pard\\intbl cell\\cell\\row\\pard b}";
        std::unique_ptr<QTextDocument> document;
        std::thread worker([&] {
            document = std::make_unique<QTextDocument>();
            document->setUndoRedoEnabled(false);
            QTextCursor cursor(document.get());
            RtfReader::Insert(cursor, rtf);
            document->moveToThread(nullptr);
        });
        worker.join();
        document->moveToThread(thread());
        QCOMPARE(RtfDocumentSummary::Of(*document), RtfDocumentSummary::Of(*Read(rtf)));
    }

    // Printing puts the document on its own paper, in its orientation, and
    // starts a page at each page break.
    void printsOnTheDocumentsPages() {
        if (QStandardPaths::findExecutable(QStringLiteral("pdfinfo")).isEmpty())
            QSKIP("pdfinfo is not installed");
        QTemporaryDir dir;
        const auto document = Read(
            "{\\rtf1\\paperw15840\\paperh12240\\margl720\\margr720\\margt720\\margb720\\landscape "
            "first\\page second\\par\\pard\\pagebb third}");
        const QString path = dir.filePath(QStringLiteral("landscape.pdf"));
        {
            QPdfWriter writer(path);
            DocumentPrint::Print(*document, QTextCursor(document.get()), writer);
        }
        QCOMPARE(PdfInfo(path), QStringLiteral("3 pages of 792 x 612"));

        // A selection prints on the same pages.
        QTextCursor selection(document.get());
        selection.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
        const QString selected = dir.filePath(QStringLiteral("selection.pdf"));
        {
            QPdfWriter writer(selected);
            DocumentPrint::Print(*document, selection, writer);
        }
        QCOMPARE(PdfInfo(selected), QStringLiteral("3 pages of 792 x 612"));
    }
};

QTEST_MAIN(tst_DocumentModel)
#include "tst_DocumentModel.moc"
