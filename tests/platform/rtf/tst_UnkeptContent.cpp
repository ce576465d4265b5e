/*
 * Checks UnkeptContent::Of, which lists the kinds of content in a document that saving it would
 * lose, and Name, which gives each kind its text. Some cases read RTF through RtfReader into a
 * fresh document and compare the returned list, in order, with the expected kinds. Others build
 * documents in code, with formatting, frames or pictures that RTF has no place for.
 */
#include "platform/rtf/RtfReader.h"
#include "platform/rtf/UnkeptContent.h"

#include <QTest>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextImageFormat>

using Kind = UnkeptContent::Kind;

// What a save would not keep of a document, so that the user can be asked
// before it is lost.
class tst_UnkeptContent : public QObject {
    Q_OBJECT

private:
    // The document is fresh for each call, so the kinds come only from what the reader made of
    // this RTF.
    static QList<Kind> UnkeptOf(const QByteArray& rtf) {
        QTextDocument document;
        QTextCursor cursor(&document);
        RtfReader::Insert(cursor, rtf);
        return UnkeptContent::Of(document);
    }

private slots:
    void namesWhatTheReaderCouldNotKeep_data() {
        QTest::addColumn<QByteArray>("rtf");
        QTest::addColumn<QList<Kind>>("unkept");
        // Document info, page size and margins, a header, hidden text, a footnote, a hyperlink
        // field, a one-cell table, a bookmark, a picture and a section break must all be kept,
        // which gives an empty list.
        QTest::newRow("everything kept")
            << QByteArray(
                   "{\\rtf1{\\info{\\title T}}\\paperw12240\\margl1440{\\header\\pard h}a{\\v b}{\\footnote "
                   "c}"
                   "{\\field{\\*\\fldinst HYPERLINK \"x\"}{\\fldrslt d}}\\trowd\\cellx900\\pard\\intbl "
                   "e\\cell\\row"
                   "{\\*\\bkmkstart f}{\\pict\\emfblip 00}\\sect\\pard g}")
            << QList<Kind>();
        QTest::newRow("a floating picture's shape")
            << QByteArray("{\\rtf1{\\shp{\\*\\shpinst{\\sp{\\sn pib}{\\sv{\\pict\\pngblip 00}}}}}}")
            << QList<Kind>{Kind::DrawingShapes};
        QTest::newRow("an embedded object")
            << QByteArray("{\\rtf1{\\object\\objemb{\\*\\objdata 0102}{\\result{\\pict\\wmetafile8 00}}}}")
            << QList<Kind>{Kind::EmbeddedObjects};
        // The expected order is not the order in the RTF: \cols2 comes first in the text, but
        // Columns comes last in the list.
        QTest::newRow("paragraph borders, frames, columns")
            << QByteArray("{\\rtf1\\cols2\\pard\\brdrb\\brdrs x\\par\\pard\\posx100\\absw2000 y}")
            << QList<Kind>{Kind::ParagraphBorders, Kind::PositionedFrames, Kind::Columns};
        // \brdrnone sets the border style to none, so the paragraph has no border to lose.
        QTest::newRow("a border that is none is no border")
            << QByteArray("{\\rtf1\\pard\\brdrb\\brdrnone x}") << QList<Kind>();
        QTest::newRow("index entries, form fields, revisions")
            << QByteArray(
                   "{\\rtf1 a{\\xe{\\v entry}}{\\field{\\*\\fldinst "
                   "FORMTEXT{\\*\\formfield{\\fftype0}}}{\\fldrslt b}}"
                   "{\\deleted c}}")
            << QList<Kind>{Kind::IndexEntries, Kind::FormFields, Kind::Revisions};
    }
    void namesWhatTheReaderCouldNotKeep() {
        QFETCH(QByteArray, rtf);
        QFETCH(QList<Kind>, unkept);
        // Comparing whole lists checks the count and the order as well as the kinds.
        QCOMPARE(UnkeptOf(rtf), unkept);
    }

    // What the document holds that RTF cannot carry: formatting of other
    // origin, frames that are not tables, pictures without bytes.
    void namesWhatRtfCannotCarry() {
        QTextDocument document;
        QTextCursor cursor(&document);
        QTextCharFormat overlined;
        overlined.setFontOverline(true);
        cursor.insertText(QStringLiteral("over"), overlined);
        QCOMPARE(UnkeptContent::Of(document), QList<Kind>{Kind::OtherFormatting});

        QTextDocument framed;
        // An empty frame with a default format is enough to be counted, even with no text in it.
        QTextCursor(&framed).insertFrame(QTextFrameFormat());
        QCOMPARE(UnkeptContent::Of(framed), QList<Kind>{Kind::OtherFormatting});

        QTextDocument pictured;
        QTextImageFormat image;
        image.setName(QStringLiteral("nowhere:picture"));
        QTextCursor(&pictured).insertImage(image);
        QCOMPARE(UnkeptContent::Of(pictured), QList<Kind>{Kind::UnsavedPictures});
        // Once an image resource is registered under the image's name, the picture has bytes to
        // save and the kind goes away.
        pictured.addResource(QTextDocument::ImageResource, QUrl(image.name()),
                             QImage(2, 2, QImage::Format_RGB32));
        QCOMPARE(UnkeptContent::Of(pictured), QList<Kind>());
    }

    void everyKindHasItsOwnName() {
        QStringList names;
        // Casts every value from 0 through OtherFormatting, so each one in that range must have a
        // name.
        for (int kind = 0; kind <= static_cast<int>(Kind::OtherFormatting); ++kind)
            names << UnkeptContent::Name(static_cast<Kind>(kind));
        names.removeDuplicates();
        // Duplicates are removed first, so two kinds sharing a name leave fewer than
        // OtherFormatting + 1 names and fail here.
        QCOMPARE(names.size(), static_cast<int>(Kind::OtherFormatting) + 1);
        QVERIFY(!names.contains(QString()));
    }
};

QTEST_MAIN(tst_UnkeptContent)
#include "tst_UnkeptContent.moc"
