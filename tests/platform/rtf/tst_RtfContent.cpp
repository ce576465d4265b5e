/*
 * Checks the RTF reader and writer by round trips. Each fixture is inserted into a fresh
 * QTextDocument through RtfReader::Insert, printed as text by RtfDocumentSummary::Of and compared
 * with an expected string. The document is then written with RtfWriter and read into a second
 * document, whose summary must match too. Separate test functions cover pictures (their bytes,
 * display size and decoded pixels), every file of a fuzz corpus, long lists that alternate with
 * one another, and writing a cursor's selection. The private helpers are stateless statics, and
 * each test builds its own documents, so nothing carries over from one row to the next.
 */
#include "RtfDocumentSummary.h"
#include "platform/rtf/PictureFormat.h"
#include "platform/rtf/RtfReader.h"
#include "platform/rtf/RtfWriter.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QTest>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextImageFormat>
#include <QTextList>

// Every kind of content a document holds, one small fixture each: read, its
// structure checked, written and read again into the same structure.
class tst_RtfContent : public QObject {
    Q_OBJECT

private:
    // Inserts the RTF at a cursor placed at the start of the given document. Every caller passes a
    // new, empty document, so the result holds only what the reader made of this one input. Both
    // halves of each round trip use this helper, so the first read and the reread are built in the
    // same way.
    static void ReadInto(QTextDocument& document, const QByteArray& rtf) {
        QTextCursor cursor(&document);
        RtfReader::Insert(cursor, rtf);
    }

    // Serializes the image in the named format (such as "PNG" or "BMP") into an in-memory byte
    // array through QImage::save. The tests hex-encode these bytes and put them in a \pict group.
    // If the save fails, the array stays empty and is embedded as it is.
    static QByteArray Encoded(const QImage& image, const char* format) {
        QByteArray bytes;
        QBuffer buffer(&bytes);
        // The buffer has to be open for writing before save is called, or QImage::save has no open
        // device to write to.
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, format);
        return bytes;
    }

    // A picture of four colours, two by two pixels, one to a quarter.
    static QImage Quarters() {
        // RGB32 is the format the pixel test converts decoded images to before comparing them with
        // this fixture, so the fixture already matches it.
        QImage image(2, 2, QImage::Format_RGB32);
        image.setPixel(0, 0, qRgb(255, 0, 0));
        image.setPixel(1, 0, qRgb(0, 255, 0));
        image.setPixel(0, 1, qRgb(0, 0, 255));
        image.setPixel(1, 1, qRgb(255, 255, 255));
        return image;
    }

    // The first picture of a document: its format.
    static QTextCharFormat FirstPicture(const QTextDocument& document) {
        // Visits blocks in document order, including the blocks inside table cells, and the
        // fragments within each block. The first match is therefore the earliest picture in
        // reading order.
        for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
            for (auto it = block.begin(); !it.atEnd(); ++it) {
                // A picture is recognised by PictureFormat::Of, not by objectType. The pictures Qt
                // cannot decode are still found this way even though they are not ImageObject
                // formats. The tests later dereference the same call's result for its data.
                if (PictureFormat::Of(it.fragment().charFormat())) return it.fragment().charFormat();
            }
        }
        // With no picture in the document, the result is an empty format, carrying no ImageObject
        // type and no properties.
        return {};
    }

private slots:
    // Each row pairs one RTF fixture with the exact summary that both the first read and the
    // reread must produce. Indentation in the summary shows nesting: two spaces for a table's
    // cells, two more for the cells' paragraphs. Where a note, header or hidden run is printed on
    // one line, its paragraphs are joined with " / ". The expected strings follow
    // RtfDocumentSummary::Of's output and must change when that output changes.
    void roundTripsEachKindOfContent_data() {
        QTest::addColumn<QByteArray>("rtf");
        QTest::addColumn<QString>("summary");
        // Both rows set edges at 2000 and 4000, which gives two columns of 2000 each; \trgaph108
        // shows on every cell as pad108. The summary begins with an empty paragraph before the
        // table, and the closing "\pard after" becomes the paragraph after it.
        QTest::newRow("table: a simple table")
            << QByteArray(
                   "{\\rtf1\\trowd\\trgaph108\\cellx2000\\cellx4000\\pard\\intbl a\\cell "
                   "b\\cell\\row\\trowd\\trgaph108\\cellx2000\\cellx4000\\pard\\intbl c\\cell "
                   "d\\cell\\row\\pard after}")
            << QStringLiteral(
                   "left|\n"
                   "table 2x2 widths 2000,2000\n"
                   "  cell 0,0 pad108\n"
                   "    left|[]a\n"
                   "  cell 0,1 pad108\n"
                   "    left|[]b\n"
                   "  cell 1,0 pad108\n"
                   "    left|[]c\n"
                   "  cell 1,1 pad108\n"
                   "    left|[]d\n"
                   "left|[]after");
        // Colour table entry 0 is the empty default, so \brdrcf1 selects red (#ff0000) and
        // \clcbpat2 selects blue (#0000ff). The number after each border width follows
        // QTextFrameFormat::BorderStyle: 3 for \brdrs, 4 for \brdrdb, 1 for \brdrdot. The left
        // border sets neither \brdrw nor \brdrcf and comes out as width 1, #000000. \trhdr gives
        // header1, and \clvertalc gives middle.
        QTest::newRow("table: borders, shading, alignment, header row")
            << QByteArray(
                   "{\\rtf1{\\colortbl;\\red255\\green0\\blue0;\\red0\\green0\\blue255;}"
                   "\\trowd\\trhdr\\clbrdrt\\brdrs\\brdrw20\\brdrcf1\\clbrdrb\\brdrdb\\brdrw10\\clcbpat2\\clv"
                   "ertalc\\cellx3000\\clbrdrl\\brdrdot\\cellx6000\\pard\\intbl head\\cell er\\cell\\row}")
            << QStringLiteral(
                   "left|\n"
                   "table 1x2 header1 widths 3000,3000\n"
                   "  cell 0,0 bg#0000ff middle top:20:3:#ff0000 bottom:10:4:#000000\n"
                   "    left|[]head\n"
                   "  cell 0,1 left:1:1:#000000\n"
                   "    left|[]er\n"
                   "left|");
        // \clmgf opens a merge across and \clmrg continues it, so cells 0 and 1 of the first row
        // become one cell, span1x2. The continued cell's empty \cell adds no text, and "c" lands
        // in column 2. The second row has the same three edges and keeps three separate cells.
        QTest::newRow("table: cells merged across (\\clmgf, \\clmrg)")
            << QByteArray(
                   "{\\rtf1\\trowd\\clmgf\\cellx1000\\clmrg\\cellx2000\\cellx3000\\pard\\intbl "
                   "wide\\cell\\cell c\\cell\\row\\trowd\\cellx1000\\cellx2000\\cellx3000\\pard\\intbl "
                   "1\\cell 2\\cell 3\\cell\\row}")
            << QStringLiteral(
                   "left|\n"
                   "table 2x3 widths 1000,1000,1000\n"
                   "  cell 0,0 span1x2\n"
                   "    left|[]wide\n"
                   "  cell 0,2\n"
                   "    left|[]c\n"
                   "  cell 1,0\n"
                   "    left|[]1\n"
                   "  cell 1,1\n"
                   "    left|[]2\n"
                   "  cell 1,2\n"
                   "    left|[]3\n"
                   "left|");
        // No merge keywords are used here. The columns come from the edges of both rows together:
        // 1000, 3000 and 6000, giving widths 1000, 2000 and 3000. The first row's cell, which ends
        // at 3000, covers the first two columns and so reads span1x2.
        QTest::newRow("table: a cell spanning the columns below it")
            << QByteArray(
                   "{\\rtf1\\trowd\\cellx3000\\cellx6000\\pard\\intbl spans\\cell "
                   "c\\cell\\row\\trowd\\cellx1000\\cellx3000\\cellx6000\\pard\\intbl 1\\cell 2\\cell "
                   "3\\cell\\row}")
            << QStringLiteral(
                   "left|\n"
                   "table 2x3 widths 1000,2000,3000\n"
                   "  cell 0,0 span1x2\n"
                   "    left|[]spans\n"
                   "  cell 0,2\n"
                   "    left|[]c\n"
                   "  cell 1,0\n"
                   "    left|[]1\n"
                   "  cell 1,1\n"
                   "    left|[]2\n"
                   "  cell 1,2\n"
                   "    left|[]3\n"
                   "left|");
        // \clvmgf opens a merge downward and \clvmrg continues it, so cell 0,0 becomes span2x1.
        // The continuing cell's empty \cell adds nothing, and row 1 lists only cell 1,1 because
        // 1,0 is covered.
        QTest::newRow("table: cells merged down (\\clvmgf, \\clvmrg)")
            << QByteArray(
                   "{\\rtf1\\trowd\\clvmgf\\cellx1000\\cellx2000\\pard\\intbl tall\\cell "
                   "a\\cell\\row\\trowd\\clvmrg\\cellx1000\\cellx2000\\pard\\intbl\\cell b\\cell\\row}")
            << QStringLiteral(
                   "left|\n"
                   "table 2x2 widths 1000,1000\n"
                   "  cell 0,0 span2x1\n"
                   "    left|[]tall\n"
                   "  cell 0,1\n"
                   "    left|[]a\n"
                   "  cell 1,1\n"
                   "    left|[]b\n"
                   "left|");
        // Row 1 splits the first column at 500, giving widths 500, 500 and 1000. Row 0's first
        // cell therefore spans two columns. Its second cell, merged down, covers row 1's third
        // cell, so that cell's text "e" becomes a second paragraph under "b" in cell 0,2.
        QTest::newRow("table: a cell merged down beside a column split below the first row")
            << QByteArray(
                   "{\\rtf1\\trowd\\clvmgf\\cellx1000\\clvmgf\\cellx2000\\pard\\intbl a\\cell b\\cell\\row"
                   "\\trowd\\cellx500\\cellx1000\\clvmrg\\cellx2000\\pard\\intbl c\\cell d\\cell "
                   "e\\cell\\row}")
            << QStringLiteral(
                   "left|\n"
                   "table 2x3 widths 500,500,1000\n"
                   "  cell 0,0 span1x2\n"
                   "    left|[]a\n"
                   "  cell 0,2 span2x1\n"
                   "    left|[]b\n"
                   "    left|[]e\n"
                   "  cell 1,0\n"
                   "    left|[]c\n"
                   "  cell 1,1\n"
                   "    left|[]d\n"
                   "left|");
        // Cells merged down join only a cell of their own width; one that
        // cannot keeps its text and its edge, and starts a merge of its own.
        QTest::newRow("table: a narrower cell merged down stays a cell of its own")
            << QByteArray(
                   "{\\rtf1\\trowd\\clvmgf\\cellx2000\\pard\\intbl top\\cell\\row"
                   "\\trowd\\clvmrg\\cellx1000\\pard\\intbl mid\\cell\\row"
                   "\\trowd\\clvmrg\\cellx2000\\pard\\intbl low\\cell\\row}")
            << QStringLiteral(
                   "left|\n"
                   "table 3x2 widths 1000,1000\n"
                   "  cell 0,0 span1x2\n"
                   "    left|[]top\n"
                   "  cell 1,0\n"
                   "    left|[]mid\n"
                   "  cell 1,1\n"
                   "    left|\n"
                   "  cell 2,0 span1x2\n"
                   "    left|[]low\n"
                   "left|");
        // \itap2 marks paragraphs at nesting depth two. Nested cells end with \nestcell, and each
        // nested row is defined after its cells, in \nesttableprops ending with \nestrow. The
        // second nested row has one edge at 2000 over the first row's 1000 and 2000, so its cell
        // spans both columns. The \par inside that cell leaves an empty last paragraph, and the
        // expected summary keeps li720 on it.
        QTest::newRow("table: a nested cell spanning columns keeps its empty last paragraph's format")
            << QByteArray(
                   "{\\rtf1\\trowd\\cellx4000\\pard\\intbl\\itap2 a\\nestcell b\\nestcell"
                   "{\\*\\nesttableprops\\trowd\\cellx1000\\cellx2000\\nestrow}"
                   "\\pard\\intbl\\itap2\\li720 x\\par\\nestcell"
                   "{\\*\\nesttableprops\\trowd\\cellx2000\\nestrow}\\pard\\intbl\\cell\\row}")
            << QStringLiteral(
                   "left|\n"
                   "table 1x1 widths 4000\n"
                   "  cell 0,0\n"
                   "    left|\n"
                   "    table 2x2 widths 1000,1000\n"
                   "      cell 0,0\n"
                   "        left|[]a\n"
                   "      cell 0,1\n"
                   "        left|[]b\n"
                   "      cell 1,0 span1x2\n"
                   "        left li720|[]x\n"
                   "        left li720|\n"
                   "    left|\n"
                   "left|");
        // Cells merged down stay merged, and the rows below stay rows of
        // their own, when a later row splits a column or adds one.
        QTest::newRow("table: cells merged down in a column a later row splits")
            << QByteArray(
                   "{\\rtf1\\trowd\\clvmgf\\cellx2000\\pard\\intbl a\\cell\\row"
                   "\\trowd\\clvmrg\\cellx2000\\pard\\intbl\\cell\\row"
                   "\\trowd\\cellx1000\\cellx2000\\pard\\intbl b\\cell c\\cell\\row}")
            << QStringLiteral(
                   "left|\n"
                   "table 3x2 widths 1000,1000\n"
                   "  cell 0,0 span2x2\n"
                   "    left|[]a\n"
                   "  cell 2,0\n"
                   "    left|[]b\n"
                   "  cell 2,1\n"
                   "    left|[]c\n"
                   "left|");
        // Row 2 adds an edge at 2000, past the 1000 where the earlier rows end, which creates
        // column 2. The merge in column 1 stays span2x1, and rows 0 and 1 get empty cells 0,2 and
        // 1,2 in the new column.
        QTest::newRow("table: cells merged down in the last column beside a column a later row adds")
            << QByteArray(
                   "{\\rtf1\\trowd\\cellx500\\clvmgf\\cellx1000\\pard\\intbl a\\cell b\\cell\\row"
                   "\\trowd\\cellx500\\clvmrg\\cellx1000\\pard\\intbl c\\cell\\cell\\row"
                   "\\trowd\\cellx500\\cellx1000\\cellx2000\\pard\\intbl d\\cell e\\cell f\\cell\\row}")
            << QStringLiteral(
                   "left|\n"
                   "table 3x3 widths 500,500,1000\n"
                   "  cell 0,0\n"
                   "    left|[]a\n"
                   "  cell 0,1 span2x1\n"
                   "    left|[]b\n"
                   "  cell 0,2\n"
                   "    left|\n"
                   "  cell 1,0\n"
                   "    left|[]c\n"
                   "  cell 1,2\n"
                   "    left|\n"
                   "  cell 2,0\n"
                   "    left|[]d\n"
                   "  cell 2,1\n"
                   "    left|[]e\n"
                   "  cell 2,2\n"
                   "    left|[]f\n"
                   "left|");
        // Outer cell 0,0 holds "outer", then a nested 1x2 table, then "tail" after \itap1 returns
        // to the outer level. The {\nonesttables\par} group gives no paragraph of its own in the
        // expected summary.
        QTest::newRow("table: a nested table")
            << QByteArray(
                   "{\\rtf1\\trowd\\cellx4000\\cellx8000\\pard\\intbl outer\\par\\pard\\intbl\\itap2 "
                   "x\\nestcell "
                   "y\\nestcell{\\*\\nesttableprops\\trowd\\cellx1000\\cellx2000\\nestrow}{"
                   "\\nonesttables\\par}\\pard\\intbl\\itap1 tail\\cell z\\cell\\row}")
            << QStringLiteral(
                   "left|\n"
                   "table 1x2 widths 4000,4000\n"
                   "  cell 0,0\n"
                   "    left|[]outer\n"
                   "    table 1x2 widths 1000,1000\n"
                   "      cell 0,0\n"
                   "        left|[]x\n"
                   "      cell 0,1\n"
                   "        left|[]y\n"
                   "    left|[]tail\n"
                   "  cell 0,1\n"
                   "    left|[]z\n"
                   "left|");
        // Two list definitions, \listid7 and \listid8, are reached through overrides \ls1 and
        // \ls2. Level 0 of the first is nfc23, shown as -1 (QTextListFormat::ListDisc). Level 1 is
        // nfc4 starting at 3, shown as -5 (ListLowerAlpha), which is why its \listtext reads
        // "(c)". Each \listtext label is dropped from the content, and "plain" between items
        // leaves "first" and "second" in one list, list3.
        QTest::newRow("lists: bullets and numbers on two levels")
            << QByteArray(
                   "{\\rtf1{\\fonttbl{\\f0 Arial;}{\\f1\\fcharset2 "
                   "Symbol;}}{\\*\\listtable{\\list\\listtemplateid1{\\listlevel\\levelnfc23\\levelstartat1{"
                   "\\leveltext\\'01\\'b7;}{\\levelnumbers;}\\f1\\fi-360\\li720}{"
                   "\\listlevel\\levelnfc4\\levelstartat3{\\leveltext\\'03(\\'01);}{\\levelnumbers\\'02;}"
                   "\\fi-360\\li1440}\\listid7}{\\list\\listtemplateid2{\\listlevel\\levelnfc0{\\leveltext\\'"
                   "02\\'00.;}{\\levelnumbers\\'01;}\\fi-360\\li720}\\listid8}}{\\*\\listoverridetable{"
                   "\\listoverride\\listid7\\listoverridecount0\\ls1}{"
                   "\\listoverride\\listid8\\listoverridecount0\\ls2}}{\\listtext\\f1\\'b7\\tab}"
                   "\\pard\\ls1\\ilvl0\\fi-360\\li720 one\\par{\\listtext "
                   "(c)\\tab}\\pard\\ls1\\ilvl1\\fi-360\\li1440 sub\\par\\pard plain\\par{\\listtext "
                   "1.\\tab}\\pard\\ls2 first\\par{\\listtext 2.\\tab}\\pard\\ls2 second\\par}")
            << QStringLiteral(
                   "left listli720 listfi-360 list1:-1:1:nfc23:'•':start1:720,-360|[Arial]one\n"
                   "left listli1440 listfi-360 list2:-5:2:nfc4:'(1)':start3:1440,-360|[Arial]sub\n"
                   "left|[Arial]plain\n"
                   "left list3:-4:1:nfc0:'0.':start1:720,-360|[Arial]first\n"
                   "left list3:-4:1:nfc0:'0.':start1:720,-360|[Arial]second");
        // \pnlvlblt makes a bullet list, and \pnlvlbody with \pndec makes a decimal one. The
        // {\pntext} labels never appear as text. The third paragraph has no \pnstart but joins the
        // same list, list2, as the second. The indents show as listli720 and listfi-360, while the
        // level's own indents read 0,0 because \pn sets none.
        QTest::newRow("lists: legacy \\pn bullets and numbers")
            << QByteArray(
                   "{\\rtf1{\\fonttbl{\\f0 Arial;}{\\f1\\fcharset2 "
                   "Symbol;}}{\\pntext\\f1\\'b7\\tab}{\\*\\pn\\pnlvlblt\\pnf1{\\pntxtb\\'b7}}\\fi-360\\li720 "
                   "bullet\\par{\\pntext 1)\\tab}\\pard{\\*\\pn\\pnlvlbody\\pndec\\pnstart1{\\pntxta "
                   ")}}\\fi-360\\li720 numbered\\par{\\pntext "
                   "2)\\tab}\\pard{\\*\\pn\\pnlvlbody\\pndec{\\pntxta )}}\\fi-360\\li720 again\\par}")
            << QStringLiteral(
                   "left listli720 listfi-360 list1:-1:1:nfc23:'•':start1:0,0|[Arial]bullet\n"
                   "left listli720 listfi-360 list2:-4:1:nfc0:'0)':start1:0,0|[Arial]numbered\n"
                   "left listli720 listfi-360 list2:-4:1:nfc0:'0)':start1:0,0|[Arial]again");
        // At 15 twips to a pixel (1440 per inch, 96 per inch), \sl360\slmult1 is 360/240 = 1.5
        // lines: type 1, ProportionalHeight, at 150.00. \sl-300 is exact: 300/15 = 20.00, type 2,
        // FixedHeight. \sl280\slmult0 is at-least: 280/15 = 18.67, type 3, MinimumHeight. Tab
        // types follow QTextOption::TabType (0 left, 1 right, 2 center, 3 delimiter), and \tldot
        // adds "." to the right tab. \outlinelevel1 counts from zero and so shows as heading2.
        QTest::newRow("paragraph: indents, spacing, line spacing, tabs, keeping, outline level, direction")
            << QByteArray(
                   "{\\rtf1\\pard\\li720\\ri360\\fi-180\\sb120\\sa240\\sl360\\slmult1 "
                   "spacing\\par\\pard\\sl-300 exactly\\par\\pard\\sl280\\slmult0 "
                   "atleast\\par\\pard\\tqr\\tldot\\tx5000\\tqc\\tx3000\\tqdec\\tx4000\\tb6000\\tx1000 "
                   "tabs\\par\\pard\\keep\\keepn\\outlinelevel1\\qc\\rtlpar attributes\\par}")
            << QStringLiteral(
                   "left li720 fi-180 ri360 sb120 sa240 line1:150.00|[]spacing\n"
                   "left line2:20.00|[]exactly\n"
                   "left line3:18.67|[]atleast\n"
                   "left tab5000:1. tab3000:2 tab4000:3 tab6000:0| tab1000:0|[]tabs\n"
                   "center keep keepn heading2 rtl|[]attributes");
        // \cbpat1 selects colour table entry 1, red 200, green 200, blue 0; 200 is c8 in hex, so
        // the shading shows as #c8c800.
        QTest::newRow("paragraph: shading")
            << QByteArray("{\\rtf1{\\colortbl;\\red200\\green200\\blue0;}\\pard\\cbpat1 shaded\\par}")
            << QStringLiteral("left bg#c8c800|[]shaded");
        // A field's instruction is kept as field(...) on its result text, even when the
        // instruction sits in its own formatting group: {\b PAGE} gives field(PAGE). HYPERLINK's
        // \l argument becomes the part after '#' in href; with no address, the nested link's href
        // is just "#x". An empty \fldrslt becomes {empty field NUMPAGES}. The outer TOC
        // instruction stays on "two", after the \par inside its result.
        QTest::newRow("fields: links, a field with a result, one without, fields in fields")
            << QByteArray(
                   "{\\rtf1 go {\\field{\\*\\fldinst HYPERLINK \"https://example.com/a b\" \\\\l "
                   "\"part\"}{\\fldrslt here}} and {\\field{\\*\\fldinst {\\b PAGE}}{\\fldrslt 3}} of "
                   "{\\field{\\*\\fldinst NUMPAGES}{\\fldrslt }} and {\\field{\\*\\fldinst TOC "
                   "\\\\o}{\\fldrslt {\\field{\\*\\fldinst HYPERLINK \\\\l \"x\"}{\\fldrslt one}}\\par "
                   "two}}}")
            << QStringLiteral(
                   "left|[]go [u fg#0563c1 field(HYPERLINK \"https://example.com/a b\" \\l \"part\") "
                   "href=https://example.com/a b#part]here[] and [field(PAGE)]3[] of {empty field NUMPAGES} "
                   "and [u fg#0563c1 field(TOC \\o) field(HYPERLINK \\l \"x\") href=#x]one\n"
                   "left|[field(TOC \\o)]two");
        // Throughout these rows, \chftn shows as {auto1} and \chatn as {auto2}. Inside the link's
        // result, the mark before a note is taken by that note, while the note's own leading
        // \chftn appears inside it. After the hidden group, the link's underline, colour and href
        // resume on "d". The \chatn alone in PAGE's result has no annotation after it and stays as
        // {auto2}.
        QTest::newRow("fields: notes, comments, hidden text and a lone mark in a field's result")
            << QByteArray(
                   "{\\rtf1 {\\field{\\*\\fldinst HYPERLINK \"x\"}{\\fldrslt "
                   "a\\chftn{\\footnote\\pard\\plain\\chftn  "
                   "note}b\\chatn{\\*\\annotation{\\*\\atnref 1}\\pard\\plain remark}c{\\v hidden}d}} "
                   "{\\field{\\*\\fldinst PAGE}{\\fldrslt \\chatn}}}")
            << QStringLiteral(
                   "left|[u fg#0563c1 field(HYPERLINK \"x\") href=x]a{footnote: left|[]{auto1} "
                   "note}b{comment   "
                   "ref'1' date'': left|[]remark}c[9pt]{hidden: left|[]hidden}[u fg#0563c1 field(HYPERLINK "
                   "\"x\") "
                   "href=x]d[] [field(PAGE)]{auto2}");
        // A note after a \chftn takes that mark, and \ftnalt turns the second note into an
        // endnote. The note after "*" has no \chftn before it and is shown as marked.
        QTest::newRow("notes: footnote, endnote, a note marked by its text")
            << QByteArray(
                   "{\\rtf1 text{\\super\\chftn}{\\footnote\\pard\\plain{\\super\\chftn} a note}, "
                   "more{\\super\\chftn}{\\footnote\\ftnalt\\pard end note} and *{\\footnote\\pard mark}.}")
            << QStringLiteral(
                   "left|[]text{footnote: left|[super]{auto1}[] a note}, more{endnote: left|[]end note} and "
                   "*{footnote marked: left|[]mark}.");
        // The \atnid and \atnauthor before the annotation become its initials and author.
        // \atrfstart and \atrfend with id 1 bound the commented range, shown as {range 1}…{/range
        // 1}. The annotation's \atnref and \atndate values are kept as given. Bookmarks keep their
        // names at both start and end.
        QTest::newRow("comments, their range, bookmarks")
            << QByteArray(
                   "{\\rtf1 {\\*\\atnid AW}{\\*\\atnauthor Ann Writer}{\\*\\atrfstart "
                   "1}commented{\\*\\atrfend 1}\\chatn{\\*\\annotation{\\*\\atnref 1}{\\*\\atndate "
                   "12345}\\pard\\plain{\\chatn}remark} text {\\*\\bkmkstart here}marked{\\*\\bkmkend "
                   "here}.}")
            << QStringLiteral(
                   "left|[]{range 1}commented{/range 1}{comment AW Ann Writer ref'1' date'12345': "
                   "left|[]{auto2}remark} text {bookmark here}marked{/bookmark here}.");
        // The \v group is collected into one hidden run, and the bold inside it keeps its own
        // format there. \page breaks inside a paragraph, while \pagebb puts the break before its
        // paragraph; both show as {page}.
        QTest::newRow("hidden text and page breaks")
            << QByteArray(
                   "{\\rtf1 a{\\v hidden {\\b bold}}b\\par page\\page break\\par\\pard\\pagebb before\\par}")
            << QStringLiteral(
                   "left|[]a[9pt]{hidden: left|[]hidden [b]bold}[]b\n"
                   "left|[]page{page}break\n"
                   "left|[]{page}before");
        // The section's \lndscpsxn, \pgwsxn and \pghsxn override the document's paper size, giving
        // 15840x12240 landscape. The margins are listed as left, right, top, bottom (\margl
        // through \margb). \titlepg turns on a separate first page, whose footer \footerf appears
        // as header7 beside the plain header's header0. The second section has \sbknone (start1),
        // a header of its own, and keeps the first-page footer.
        QTest::newRow("document: information, pages, headers and footers, sections")
            << QByteArray(
                   "{\\rtf1{\\info{\\title The title}{\\author A. "
                   "Writer}{\\creatim\\yr2024\\mo5\\dy6\\hr7\\min8}{\\version3}}"
                   "\\paperw12240\\paperh15840\\margl1000\\margr1100\\margt1200\\margb1300\\landscape\\sectd"
                   "\\lndscpsxn\\pgwsxn15840\\pghsxn12240\\titlepg{\\header\\pard head}{\\footerf\\pard "
                   "first foot}\\pard body\\sect\\sectd\\sbknone\\pgwsxn12240\\pghsxn15840{\\header\\pard "
                   "second head}\\pard second section\\par}")
            << QStringLiteral(
                   "document paper15840x12240 margins1000,1100,1200,1300 gutter0 header720 footer720 "
                   "landscape titlepage start0 header0(left|[]head) header7(left|[]first foot) title=The "
                   "title author=A. Writer creatim=2024.5.6.7.8.0 version=3\n"
                   "left|[]body\n"
                   "left|[]{section paper12240x15840 margins1000,1100,1200,1300 gutter0 header720 footer720 "
                   "start1 header0(left|[]second head) header7(left|[]first foot)}second section");
        // Content where it meets the end of what holds it.
        QTest::newRow("notes and headers: an empty paragraph at their end")
            << QByteArray(
                   "{\\rtf1{\\header\\pard head\\par\\par}\\pard a{\\footnote\\pard "
                   "b\\par\\pard\\qc\\par}\\par}")
            << QStringLiteral(
                   "document paper12240x15840 margins1800,1800,1440,1440 gutter0 header720 footer720 start0 "
                   "header0(left|[]head / left|)\n"
                   "left|[]a{footnote marked: left|[]b / center|}");
        // A footnote opened inside a footnote does not make a second note. Its text "c" joins the
        // outer note's text, giving "bcd".
        QTest::newRow("notes: a note in a note is that note's own text")
            << QByteArray("{\\rtf1 a\\chftn{\\footnote\\pard\\plain\\chftn  b{\\footnote\\pard\\plain c}d}e}")
            << QStringLiteral("left|[]a{footnote: left|[]{auto1} bcd}e");
        // The input ends with its groups still open. The reader still closes the hidden run and
        // keeps its text.
        QTest::newRow("hidden text open at the document's end")
            << QByteArray("{\\rtf1 a{\\v hidden") << QStringLiteral("left|[]a[9pt]{hidden: left|[]hidden}");
        QTest::newRow("hidden text open at the document's end after a lone surrogate half")
            << QByteArray("{\\rtf1 a{\\v b\\u-10240?")
            << QStringLiteral("left|[]a[9pt]{hidden: left|[]b\uFFFD}");
        // A footnote and the hidden run inside it are both left open at the end of the input. Both
        // are closed, with the hidden run nested in the note.
        QTest::newRow("hidden text open at a note's end")
            << QByteArray("{\\rtf1 a{\\footnote b{\\v hidden")
            << QStringLiteral("left|[]a{footnote marked: left|[]b[9pt]{hidden: left|[]hidden}}");
        // The hidden group holds only a footnote that is never closed. The note still appears
        // inside the hidden run.
        QTest::newRow("hidden text that holds nothing but a note open at the document's end")
            << QByteArray("{\\rtf1 a{\\v{\\footnote\\plain x")
            << QStringLiteral("left|[]a[9pt]{hidden: left|[]{footnote marked: left|[]x}}");
        // A note or a comment is hidden or not as the text was where it began.
        QTest::newRow("hidden text around a comment's group that is not hidden")
            << QByteArray("{\\rtf1{\\v a{\\plain\\annotation x}b}c}")
            << QStringLiteral(
                   "left|[9pt]{hidden: left|[]a}[]{comment   ref'' date'': left|[]x}[9pt]{hidden: "
                   "left|[]b}[]c");
        // The note holds a table and then a \qc paragraph with no \par after it. That paragraph is
        // still kept as the note's last one, centered.
        QTest::newRow("notes: the last paragraph, after a table")
            << QByteArray(
                   "{\\rtf1 x{\\footnote\\pard\\trowd\\cellx1000\\pard\\intbl a\\cell\\row\\pard\\qc}}")
            << QStringLiteral(
                   "left|[]x{footnote marked: left| / table 1x1 widths 1000 /   cell 0,0 /     left|[]a / "
                   "center|}");
        // Three open levels sit inside one cell: hidden text, a note within it, and hidden text
        // within the note. \cell closes the cell with all three nested in the expected order.
        QTest::newRow("hidden text open at the end of a note in hidden text in a cell")
            << QByteArray(
                   "{\\rtf1\\trowd\\cellx1000\\pard\\intbl{\\v a{\\footnote\\pard\\plain{\\v "
                   "b}}}\\cell\\row}")
            << QStringLiteral(
                   "left|\n"
                   "table 1x1 widths 1000\n"
                   "  cell 0,0\n"
                   "    left|[9pt]{hidden: left|[]a{footnote marked: left|[9pt]{hidden: left|[]b}}}\n"
                   "left|");
        // The hidden group starts with \par, so the cell's hidden run holds an empty paragraph and
        // then "a".
        QTest::newRow("hidden text in a cell starting with a paragraph end")
            << QByteArray("{\\rtf1\\trowd\\cellx1000\\cellx2000\\pard\\intbl{\\v\\par a}\\cell b\\cell\\row}")
            << QStringLiteral(
                   "left|\n"
                   "table 1x2 widths 1000,1000\n"
                   "  cell 0,0\n"
                   "    left|[9pt]{hidden: left| / left|[]a}\n"
                   "  cell 0,1\n"
                   "    left|[]b\n"
                   "left|");
        // Hidden text that begins before the table runs on through \par into the cell and past the
        // row. "hidden" and "in a cell" share the cell's hidden run, "after" gets a hidden run of
        // its own below the table, and "a" stays visible.
        QTest::newRow("hidden text across a paragraph's end into a cell")
            << QByteArray(
                   "{\\rtf1 a{\\v hidden\\par\\trowd\\cellx1000\\pard\\intbl in a cell\\cell\\row after}}")
            << QStringLiteral(
                   "left|[]a\n"
                   "table 1x1 widths 1440\n"
                   "  cell 0,0\n"
                   "    left|[9pt]{hidden: left|[]hidden / left|[]in a cell}\n"
                   "left|[9pt]{hidden: left|[]after}");
        // Five cells but only two edges. Summing the expected widths gives the column edges 30000,
        // 30001, 31441, 31680 and 31681. The merged-cell row further on, with an edge at 40000,
        // also comes out 31680 wide.
        QTest::newRow("table: columns past the largest edge")
            << QByteArray(
                   "{\\rtf1\\trowd\\cellx30000\\cellx30001\\pard\\intbl a\\cell b\\cell c\\cell d\\cell "
                   "e\\cell\\row}")
            << QStringLiteral(
                   "left|\n"
                   "table 1x5 widths 30000,1,1440,239,1\n"
                   "  cell 0,0\n"
                   "    left|[]a\n"
                   "  cell 0,1\n"
                   "    left|[]b\n"
                   "  cell 0,2\n"
                   "    left|[]c\n"
                   "  cell 0,3\n"
                   "    left|[]d\n"
                   "  cell 0,4\n"
                   "    left|[]e\n"
                   "left|");
        // "b\chftn" at the end of a note has no note after it, so the mark stays, shown as
        // {auto1}. Of the two marks before the second note, the note takes one and the other stays
        // as text.
        QTest::newRow("notes: marks no note took, at a note's end and before another note")
            << QByteArray(
                   "{\\rtf1 a{\\footnote\\pard\\plain "
                   "b\\chftn}c\\chftn\\chftn{\\footnote\\pard\\plain\\chftn d}}")
            << QStringLiteral(
                   "left|[]a{footnote marked: left|[]b{auto1}}c{auto1}{footnote: left|[]{auto1}d}");
        // An empty list item in a cell shows its list but no text. The {\pntext 1.\tab} label is
        // not left behind as content.
        QTest::newRow("lists: the label of an empty list item in a cell")
            << QByteArray(
                   "{\\rtf1{\\*\\listtable{\\list\\listid1{\\listlevel\\levelnfc0{\\leveltext\\'02\\'00.;}{"
                   "\\levelnumbers\\'01;}}}}{\\*\\listoverridetable{\\listoverride\\listid1\\ls1}}"
                   "\\trowd\\cellx1000\\cellx2000{\\pntext 1.\\tab}\\pard\\intbl\\ls1\\cell\\pard\\intbl "
                   "b\\cell\\row}")
            << QStringLiteral(
                   "left|\n"
                   "table 1x2 widths 1000,1000\n"
                   "  cell 0,0\n"
                   "    left list1:-4:1:nfc0:'0.':start1:0,0|\n"
                   "  cell 0,1\n"
                   "    left|[]b\n"
                   "left|");
        // A label stays with the paragraph it was read for, also when a note
        // opens before the paragraph's first text.
        QTest::newRow("lists: a label before a note at the paragraph's start")
            << QByteArray(
                   "{\\rtf1{\\*\\listtable{\\list\\listid1{\\listlevel\\levelnfc0{\\leveltext\\'02\\'00.;}{"
                   "\\levelnumbers\\'01;}}}}{\\*\\listoverridetable{\\listoverride\\listid1\\ls1}}"
                   "{\\pntext 1.\\tab}\\pard\\ls1{\\super\\chftn} a{\\footnote\\ftnalt\\pard note}\\par"
                   "{\\pntext 2.\\tab}\\pard\\ls1{\\footnote\\pard mark}item\\par"
                   "{\\pntext *\\tab}\\pard{\\super\\chftn} b{\\footnote\\pard other}plain}")
            << QStringLiteral(
                   "left list1:-4:1:nfc0:'0.':start1:0,0|[super]{auto1}[] a{endnote marked: left|[]note}\n"
                   "left list1:-4:1:nfc0:'0.':start1:0,0|[]{footnote marked: left|[]mark}item\n"
                   "left|[]*\t[super]{auto1}[] b{footnote marked: left|[]other}plain");
        // Paragraphs that end inside hidden text keep their own properties,
        // and do not take those of the paragraph around them.
        QTest::newRow("hidden text: paragraphs with properties of their own")
            << QByteArray(
                   "{\\rtf1{\\*\\listtable{\\list\\listid1{\\listlevel\\levelnfc0{\\leveltext\\'02\\'00.;}{"
                   "\\levelnumbers\\'01;}}}}{\\*\\listoverridetable{\\listoverride\\listid1\\ls1}}"
                   "\\pard\\tx2000 a{\\v\\pard\\sl360\\slmult1\\tqr\\tx1000 one\\par\\pard\\qc two\\par"
                   "\\pard\\ls1 three\\par} b\\par}")
            << QStringLiteral(
                   "left tab2000:0|[]a[9pt]{hidden: left line1:150.00 tab1000:1|[]one / center|[]two / left "
                   "list1:-4:1:nfc0:'0.':start1:0,0|[]three / left|}[] b");
        // A section break is in the format it stood in, wherever its paragraph's
        // content begins; a field it stands in does not hold it.
        QTest::newRow("sections: a break keeps the format it stood in")
            << QByteArray(
                   "{\\rtf1 a\\b\\fs30\\sect\\sectd\\par\\b0\\fs24 "
                   "b{\\field{\\*\\fldinst PAGE}{\\fldrslt\\i\\sect}}\\sectd{\\v h}\\par}")
            << QStringLiteral(
                   "document paper12240x15840 margins1800,1800,1440,1440 gutter0 header720 footer720 start0\n"
                   "left|[]a\n"
                   "left|[15pt b]{section paper12240x15840 margins1800,1800,1440,1440 gutter0 header720 "
                   "footer720 start0}\n"
                   "left|[]b\n"
                   "left|[i]{section paper12240x15840 margins1800,1800,1440,1440 gutter0 header720 footer720 "
                   "start0}[]{empty field PAGE}[9pt]{hidden: left|[]h}");
        // A paragraph holding only a section break shows a lone section marker, and the next
        // break's marker starts the paragraph that holds "b". Each marker shows the page width set
        // after its own \sectd: 10000, then 11000.
        QTest::newRow("sections: a paragraph that holds only a break, before another break")
            << QByteArray("{\\rtf1 a\\sect\\sectd\\pgwsxn10000\\par\\sect\\sectd\\pgwsxn11000 b\\par}")
            << QStringLiteral(
                   "document paper12240x15840 margins1800,1800,1440,1440 gutter0 header720 footer720 start0\n"
                   "left|[]a\n"
                   "left|[]{section paper10000x15840 margins1800,1800,1440,1440 gutter0 header720 footer720 "
                   "start0}\n"
                   "left|[]{section paper11000x15840 margins1800,1800,1440,1440 gutter0 header720 footer720 "
                   "start0}b");
        // A template's length of 32 and more is a character's code; a ';' in
        // the label is the label's.
        QTest::newRow("sections: an empty paragraph before a break")
            << QByteArray("{\\rtf1 a\\par\\par\\sect b}")
            << QStringLiteral(
                   "document paper12240x15840 margins1800,1800,1440,1440 gutter0 header720 footer720 start0\n"
                   "left|[]a\n"
                   "left|\n"
                   "left|[]{section paper12240x15840 margins1800,1800,1440,1440 gutter0 header720 footer720 "
                   "start0}b");
        // Cells of a nested row come before its definition, which may merge
        // them: each keeps its paragraph's format, also when it holds nothing.
        QTest::newRow("table: nested cells that move and merge keep their paragraph format")
            << QByteArray(
                   "{\\rtf1\\trowd\\cellx4000\\pard\\intbl\\itap2 a\\nestcell b\\nestcell "
                   "c\\nestcell{\\*\\nesttableprops"
                   "\\trowd\\cellx1000\\cellx2000\\cellx3000\\nestrow}\\pard\\intbl\\itap2\\li7 "
                   "\\nestcell\\pard\\intbl"
                   "\\itap2\\li7 "
                   "d\\nestcell{\\*\\nesttableprops\\trowd\\cellx2000\\cellx3000\\nestrow}\\pard\\intbl\\cell"
                   "\\row}")
            << QStringLiteral(
                   "left|\n"
                   "table 1x1 widths 4000\n"
                   "  cell 0,0\n"
                   "    left|\n"
                   "    table 2x3 widths 1000,1000,1000\n"
                   "      cell 0,0\n"
                   "        left|[]a\n"
                   "      cell 0,1\n"
                   "        left|[]b\n"
                   "      cell 0,2\n"
                   "        left|[]c\n"
                   "      cell 1,0 span1x2\n"
                   "        left li7|\n"
                   "      cell 1,2\n"
                   "        left li7|[]d\n"
                   "    left|\n"
                   "left|");
        // A moved cell's list items stay in their list, with nothing before them.
        QTest::newRow("table: a nested list item that moves to its column")
            << QByteArray(
                   "{\\rtf1{\\*\\listtable{\\list\\listid1{\\listlevel\\levelnfc0{\\leveltext\\'02\\'00.;}"
                   "{\\levelnumbers\\'01;}}}}{\\*\\listoverridetable{\\listoverride\\listid1\\ls1}}"
                   "\\trowd\\cellx4000\\pard\\intbl\\itap2 a\\nestcell b\\nestcell "
                   "c\\nestcell{\\*\\nesttableprops"
                   "\\trowd\\cellx1000\\cellx2000\\cellx3000\\nestrow}\\pard\\intbl\\itap2\\ls1 d\\nestcell"
                   "\\pard\\intbl\\itap2\\ls1 e\\par\\pard\\intbl\\itap2\\ls1\\li7 "
                   "f\\nestcell{\\*\\nesttableprops\\trowd\\cellx2000\\cellx3000\\nestrow}"
                   "\\pard\\intbl\\cell\\row}")
            << QStringLiteral(
                   "left|\n"
                   "table 1x1 widths 4000\n"
                   "  cell 0,0\n"
                   "    left|\n"
                   "    table 2x3 widths 1000,1000,1000\n"
                   "      cell 0,0\n"
                   "        left|[]a\n"
                   "      cell 0,1\n"
                   "        left|[]b\n"
                   "      cell 0,2\n"
                   "        left|[]c\n"
                   "      cell 1,0 span1x2\n"
                   "        left list1:-4:1:nfc0:'0.':start1:0,0|[]d\n"
                   "      cell 1,2\n"
                   "        left list1:-4:1:nfc0:'0.':start1:0,0|[]e\n"
                   "        left listli7 list1:-4:1:nfc0:'0.':start1:0,0|[]f\n"
                   "    left|\n"
                   "left|");
        // \clmgf with two \clmrg over the edges 1000, 2000 and 2500 makes one cell 2500 wide, and
        // the final edge at 3000 leaves 500 for the last column. The merged cells' texts stay
        // separate paragraphs in their list. The empty third cell, with its \qr, adds no
        // paragraph.
        QTest::newRow("table: nested cells merged into one keep their paragraphs")
            << QByteArray(
                   "{\\rtf1{\\*\\listtable{\\list\\listid1{\\listlevel\\levelnfc0{\\leveltext\\'02\\'00.;}{"
                   "\\levelnumbers\\'01;}}}}{\\*\\listoverridetable{\\listoverride\\listid1\\ls1}}"
                   "\\trowd\\cellx4000\\pard\\intbl\\itap2\\ls1 a\\nestcell\\pard\\intbl\\itap2\\ls1 "
                   "b\\nestcell\\pard\\intbl\\itap2\\qr\\nestcell\\pard\\intbl\\itap2 "
                   "c\\nestcell{\\*"
                   "\\nesttableprops\\trowd\\clmgf\\cellx1000\\clmrg\\cellx2000\\clmrg\\cellx2500\\cellx3000"
                   "\\nestrow}\\pard\\intbl\\cell\\row}")
            << QStringLiteral(
                   "left|\n"
                   "table 1x1 widths 4000\n"
                   "  cell 0,0\n"
                   "    left|\n"
                   "    table 1x2 widths 2500,500\n"
                   "      cell 0,0\n"
                   "        left list1:-4:1:nfc0:'0.':start1:0,0|[]a\n"
                   "        left list1:-4:1:nfc0:'0.':start1:0,0|[]b\n"
                   "      cell 0,1\n"
                   "        left|[]c\n"
                   "    left|\n"
                   "left|");
        // Each merged cell's content goes in paragraphs of its own, in its
        // list; an empty one changes nothing.
        QTest::newRow("table: cells merged into one keep their paragraphs")
            << QByteArray(
                   "{\\rtf1{\\*\\listtable{\\list\\listid1{\\listlevel\\levelnfc0{\\leveltext\\'02\\'00.;}{"
                   "\\levelnumbers\\'01;}}}}{\\*\\listoverridetable{\\listoverride\\listid1\\ls1}}"
                   "\\trowd\\clmgf\\cellx1000\\clmrg\\cellx2000\\clmrg\\cellx2500\\cellx3000\\pard\\intbl\\ls"
                   "1 a\\cell\\pard\\intbl\\ls1 b\\cell\\pard\\intbl\\qr\\cell\\pard\\intbl c\\cell\\row}")
            << QStringLiteral(
                   "left|\n"
                   "table 1x2 widths 2500,500\n"
                   "  cell 0,0\n"
                   "    left list1:-4:1:nfc0:'0.':start1:0,0|[]a\n"
                   "    left list1:-4:1:nfc0:'0.':start1:0,0|[]b\n"
                   "  cell 0,1\n"
                   "    left|[]c\n"
                   "left|");
        // A label that no paragraph of a header took is the header's.
        QTest::newRow("lists: a header's label before an empty item")
            << QByteArray("{\\rtf1 a{\\header{\\pntext 1.\\tab}\\pard{\\*\\pn\\pnlvlbody\\pndec}}b}")
            << QStringLiteral(
                   "document paper12240x15840 margins1800,1800,1440,1440 gutter0 header720 footer720 start0 "
                   "header0(left list1:-4:1:nfc0:'0':start1:0,0|)\n"
                   "left|[]ab");
        // The {\pntext} label in this header has no list to take it, so it stays as plain text of
        // the header, tab included, while "ab" stays in the body.
        QTest::newRow("lists: a header's label with no list")
            << QByteArray("{\\rtf1 a{\\header{\\pntext 1.\\tab}}b}")
            << QStringLiteral(
                   "document paper12240x15840 margins1800,1800,1440,1440 gutter0 header720 footer720 start0 "
                   "header0(left|[]1.\t)\n"
                   "left|[]ab");
        // A section's headers may come between a paragraph's label and its text.
        QTest::newRow("lists: a label before a section break and its header")
            << QByteArray(
                   "{\\rtf1{\\pntext 2.\\tab}\\pard\\sect\\sectd{\\header "
                   "h}{\\*\\pn\\pnlvlbody\\pndec}b\\par}")
            << QStringLiteral(
                   "document paper12240x15840 margins1800,1800,1440,1440 gutter0 header720 footer720 start0\n"
                   "left list1:-4:1:nfc0:'0':start1:0,0|[]{section paper12240x15840 "
                   "margins1800,1800,1440,1440 "
                   "gutter0 header720 footer720 start0 header0(left|[]h)}b");
        // Row 1 begins under the merged cell. Its first visible cell, 1,1, keeps row 1's \trgaph0
        // and \trrh400 instead of row 0's 50 and 300.
        QTest::newRow("table: a row that starts under a cell merged down keeps its space and height")
            << QByteArray(
                   "{\\rtf1\\trowd\\trgaph50\\trrh300\\clvmgf\\cellx1000\\cellx2000\\pard\\intbl a\\cell "
                   "b\\cell\\row\\trowd\\trgaph0\\trrh400\\clvmrg\\cellx1000\\cellx2000\\pard\\intbl\\cell "
                   "c\\cell\\row}")
            << QStringLiteral(
                   "left|\n"
                   "table 2x2 widths 1000,1000\n"
                   "  cell 0,0 span2x1 pad50 height300\n"
                   "    left|[]a\n"
                   "  cell 0,1 pad50 height300\n"
                   "    left|[]b\n"
                   "  cell 1,1 pad0 height400\n"
                   "    left|[]c\n"
                   "left|");
        // The second nested table's cells come before its row's definition,
        // in the columns of the first one's: the column it drops must not take
        // the format of the empty last paragraph before it.
        QTest::newRow("table: a nested cell's last paragraph beside a column its row drops")
            << QByteArray(
                   "{\\rtf1\\trowd\\cellx1440\\pard\\intbl\\itap2 "
                   "x\\nestcell{\\*\\nesttableprops\\trowd\\cellx1440"
                   "\\cellx2880\\nestrow}\\pard\\intbl\\cell\\row\\pard "
                   "y\\par\\trowd\\cellx1440\\pard\\intbl\\itap2"
                   "\\fi3 a\\par\\pard\\intbl\\itap2\\fi3 "
                   "\\nestcell{\\*\\nesttableprops\\trowd\\cellx1440\\nestrow}"
                   "\\pard\\intbl\\cell\\row}")
            << QStringLiteral(
                   "left|\n"
                   "table 1x1 widths 1440\n"
                   "  cell 0,0\n"
                   "    left|\n"
                   "    table 1x2 widths 1440,1440\n"
                   "      cell 0,0\n"
                   "        left|[]x\n"
                   "      cell 0,1\n"
                   "        left|\n"
                   "    left|\n"
                   "left|[]y\n"
                   "table 1x1 widths 1440\n"
                   "  cell 0,0\n"
                   "    left|\n"
                   "    table 1x1 widths 1440\n"
                   "      cell 0,0\n"
                   "        left fi3|[]a\n"
                   "        left fi3|\n"
                   "    left|\n"
                   "left|");
        // The first \leveltext byte, 0x21 = 33, counts the placeholder plus the 32 characters
        // after it up to the final ';'. The label keeps the ';' inside it and ends before the
        // closing one.
        QTest::newRow("lists: a level text of 32 characters and more")
            << QByteArray(
                   "{\\rtf1{\\*\\listtable{\\list\\listid1{\\listlevel\\levelnfc0{\\leveltext\\'21\\'00. "
                   "step; the label goes on and on;}{\\levelnumbers\\'01;}}}}{\\*\\listoverridetable{"
                   "\\listoverride\\listid1\\ls1}}\\pard\\ls1 item\\par}")
            << QStringLiteral("left list1:-4:1:nfc0:'0. step; the label goes on and on':start1:0,0|[]item");
        // With no list to take it, the \listtext label is kept as text. The expected summary shows
        // U+FFFD for the lone half, drops the two control characters the row names, and keeps the
        // \tab as a tab before "one".
        QTest::newRow("lists: a label's control characters and lone surrogate halves")
            << QByteArray("{\\rtf1{\\listtext\\u-10240?1.\\'01\\'1a\\tab}\\pard one\\par}")
            << QStringLiteral("left|[]\uFFFD1.\tone");
        // A nested row's definition comes after its cells: it may split a
        // column, and the cells after it move back to their own columns.
        QTest::newRow("table: a nested row whose definition splits a column")
            << QByteArray(
                   "{\\rtf1\\trowd\\cellx5000\\pard\\intbl\\itap2 a\\nestcell "
                   "b\\nestcell{\\*\\nesttableprops\\trowd\\cellx2000\\cellx4000\\nestrow}{"
                   "\\nonesttables\\par}"
                   "\\pard\\intbl\\itap2 c\\nestcell d\\nestcell "
                   "e\\nestcell{\\*\\nesttableprops\\trowd\\cellx1000"
                   "\\cellx2000\\cellx4000\\nestrow}{\\nonesttables\\par}\\pard\\intbl\\cell\\row}")
            << QStringLiteral(
                   "left|\n"
                   "table 1x1 widths 5000\n"
                   "  cell 0,0\n"
                   "    left|\n"
                   "    table 2x3 widths 1000,1000,2000\n"
                   "      cell 0,0 span1x2\n"
                   "        left|[]a\n"
                   "      cell 0,2\n"
                   "        left|[]b\n"
                   "      cell 1,0\n"
                   "        left|[]c\n"
                   "      cell 1,1\n"
                   "        left|[]d\n"
                   "      cell 1,2\n"
                   "        left|[]e\n"
                   "    left|\n"
                   "left|");
        // Qt gives the cells of a column it adds the format of a cell beside
        // them, which may be in the next row.
        QTest::newRow("table: a column added later has cells of each row's own format")
            << QByteArray(
                   "{\\rtf1\\trowd\\trgaph108\\cellx1000\\pard\\intbl "
                   "a\\cell\\row\\trowd\\cellx1000\\pard\\intbl "
                   "b\\cell\\row\\trowd\\trgaph108\\cellx1000\\pard\\intbl "
                   "c\\cell\\row\\trowd\\cellx1000\\cellx2000"
                   "\\pard\\intbl d\\cell e\\cell\\row}")
            << QStringLiteral(
                   "left|\n"
                   "table 4x2 widths 1000,1000\n"
                   "  cell 0,0 pad108\n"
                   "    left|[]a\n"
                   "  cell 0,1 pad108\n"
                   "    left|\n"
                   "  cell 1,0\n"
                   "    left|[]b\n"
                   "  cell 1,1\n"
                   "    left|\n"
                   "  cell 2,0 pad108\n"
                   "    left|[]c\n"
                   "  cell 2,1 pad108\n"
                   "    left|\n"
                   "  cell 3,0\n"
                   "    left|[]d\n"
                   "  cell 3,1\n"
                   "    left|[]e\n"
                   "left|");
        // A merged cell whose edge is not past the cell before it does not
        // widen that one.
        QTest::newRow("table: a merged cell before the edge of the cell it is merged into")
            << QByteArray(
                   "{\\rtf1\\trowd\\clmgf\\cellx40000\\clmrg\\cellx2000\\pard\\intbl a\\cell\\cell\\row}")
            << QStringLiteral(
                   "left|\n"
                   "table 1x2 widths 31680,1\n"
                   "  cell 0,0\n"
                   "    left|[]a\n"
                   "  cell 0,1\n"
                   "    left|\n"
                   "left|");
        // Qt gives a column it adds the width of the one before: the edges
        // of a last row without its end give the widths instead.
        QTest::newRow("table: a last row without its end")
            << QByteArray(
                   "{\\rtf1\\trowd\\cellx7640\\pard\\intbl a\\cell\\row\\trowd\\cellx1000\\cellx2000"
                   "\\cellx3000\\pard\\intbl b\\cell c\\cell}")
            << QStringLiteral(
                   "left|\n"
                   "table 2x4 widths 1000,1000,1000,4640\n"
                   "  cell 0,0 span1x4\n"
                   "    left|[]a\n"
                   "  cell 1,0\n"
                   "    left|[]b\n"
                   "  cell 1,1\n"
                   "    left|[]c\n"
                   "  cell 1,2\n"
                   "    left|\n"
                   "  cell 1,3\n"
                   "    left|\n"
                   "left|");
    }
    // Each row is read, checked against its summary, written, read into a second document and
    // checked against the same summary. A mismatch in the first QCOMPARE is a reader fault; one
    // that appears only in the second points to the writer.
    void roundTripsEachKindOfContent() {
        QFETCH(QByteArray, rtf);
        QFETCH(QString, summary);
        QTextDocument read;
        ReadInto(read, rtf);
        QCOMPARE(RtfDocumentSummary::Of(read), summary);
        // The whole document is written, not a selection. Selections are checked separately in
        // writesTheSelectionWithEverythingInIt.
        const QByteArray written = RtfWriter::Write(read);
        QTextDocument again;
        ReadInto(again, written);
        QCOMPARE(RtfDocumentSummary::Of(again), summary);
    }

    // Every input the fuzzers keep, the faults they found among them, reads
    // back the same after a save.
    void roundTripsTheFuzzCorpus_data() {
        QTest::addColumn<QString>("path");
        // QFINDTESTDATA resolves the corpus directory relative to this source file or the test
        // binary. With no files found, QVERIFY fails the data function, so an empty or missing
        // corpus cannot pass as zero rows.
        const QDir corpus(QFINDTESTDATA("../../../fuzz/corpus/rtf"));
        const QStringList names = corpus.entryList(QDir::Files);
        QVERIFY(!names.isEmpty());
        // Each file name becomes the row's name, so a failing input is reported by its file.
        for (const QString& name : names)
            QTest::newRow(qPrintable(name)) << corpus.filePath(name);
    }
    // The fuzz inputs have no expected summary. The reread must print exactly what the first read
    // printed, however the reader handled malformed input.
    void roundTripsTheFuzzCorpus() {
        QFETCH(QString, path);
        QFile file(path);
        // QVERIFY ends the row if the file cannot be opened.
        QVERIFY(file.open(QIODevice::ReadOnly));
        QTextDocument read;
        ReadInto(read, file.readAll());
        QTextDocument again;
        ReadInto(again, RtfWriter::Write(read));
        QCOMPARE(RtfDocumentSummary::Of(again), RtfDocumentSummary::Of(read));
    }

    // Pictures keep their bytes, shown at their size when Qt decodes them
    // and as a placeholder of that size when it does not.
    void readsAndWritesPictures_data() {
        // Each row gives the \pict keywords for a picture kind, the raw picture bytes, and whether
        // Qt should decode them into a shown image.
        QTest::addColumn<QByteArray>("kind");
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<bool>("shown");
        const QImage quarters = Quarters();
        QImage mono(16, 2, QImage::Format_Mono);
        mono.fill(1);
        mono.setPixel(0, 0, 0);
        // The same 2x2 Quarters image is encoded as PNG here and as BMP in the device-independent
        // row below.
        QTest::newRow("PNG") << QByteArray("\\pngblip") << Encoded(quarters, "PNG") << true;
        // Scaled to 16 by 16 before encoding; the size checked later comes from the goal and scale
        // keywords, not from the pixels.
        QTest::newRow("JPEG") << QByteArray("\\jpegblip") << Encoded(quarters.scaled(16, 16), "JPEG") << true;
        // QImage saves BMP with its 14-byte file header first, and mid(14) drops it, leaving the
        // bitmap header and pixels that \dibitmap0 carries.
        QTest::newRow("device-independent bitmap")
            << QByteArray("\\dibitmap0") << Encoded(quarters, "BMP").mid(14) << true;
        // With one bit per pixel, one plane and two bytes per row, the two rows \pich2 declares
        // take the four bytes given.
        QTest::newRow("device-dependent bitmap")
            << QByteArray("\\wbitmap0\\wbmbitspixel1\\wbmplanes1\\wbmwidthbytes2")
            << QByteArray::fromHex(
                   "7fff"
                   "ffff")
            << true;
        // Bytes that are not a real picture, so Qt cannot decode them. The test expects them kept
        // byte for byte, with a placeholder at the declared size.
        QTest::newRow("enhanced metafile")
            << QByteArray("\\emfblip") << QByteArray("EMF that Qt cannot draw") << false;
        QTest::newRow("Windows metafile") << QByteArray("\\wmetafile8") << QByteArray("WMF bytes") << false;
        // A PNG keyword over bytes that do not decode, which must behave like the metafiles: kept,
        // but not shown.
        QTest::newRow("PNG that does not decode")
            << QByteArray("\\pngblip") << QByteArray("not a PNG") << false;
    }
    void readsAndWritesPictures() {
        QFETCH(QByteArray, kind);
        QFETCH(QByteArray, data);
        QFETCH(bool, shown);
        // Every row uses the same size keywords around the hex-encoded bytes. The "a" before and
        // "b" after place the picture in the middle of a paragraph.
        const QByteArray rtf = "{\\rtf1 a{\\pict" + kind +
                               "\\picw16\\pich2\\picwgoal1500\\pichgoal300\\picscalex200\\picscaley50 " +
                               data.toHex() + "}b}";
        QTextDocument read;
        ReadInto(read, rtf);
        const QTextCharFormat format = FirstPicture(read);
        // Only decodable data is given an ImageObject format; the others stay placeholders that
        // FirstPicture still finds.
        QCOMPARE(format.objectType() == QTextFormat::ImageObject, shown);
        // The stored bytes equal the input exactly, for every row, including the rows Qt cannot
        // decode.
        QCOMPARE(PictureFormat::Of(format)->data, data);
        // 1500 twips at 200 %, 300 twips at 50 %: 200 by 10 pixels.
        QCOMPARE(format.doubleProperty(QTextFormat::ImageWidth), 200.0);
        // At 15 twips to a pixel, 3000/15 = 200 and 150/15 = 10. The expected size is the same for
        // every row, whatever the pixel size of the data.
        QCOMPARE(format.doubleProperty(QTextFormat::ImageHeight), 10.0);
        if (shown) {
            // A shown picture's image is registered as a document resource under the name in its
            // image format. Looking it up checks that the decode really produced pixels.
            const QImage image =
                read.resource(QTextDocument::ImageResource, QUrl(format.toImageFormat().name()))
                    .value<QImage>();
            QVERIFY(!image.isNull());
        }
        QTextDocument again;
        // After the write and reread, the second document's summary must match and the first
        // picture's bytes must still equal the input.
        ReadInto(again, RtfWriter::Write(read));
        QCOMPARE(RtfDocumentSummary::Of(again), RtfDocumentSummary::Of(read));
        QCOMPARE(PictureFormat::Of(FirstPicture(again))->data, data);
    }

    // A bitmap's pixels come out as they went in.
    void decodesBitmapsPixelForPixel() {
        const QImage quarters = Quarters();
        // Two encodings of the same four colours: PNG through \pngblip, and BMP without its
        // 14-byte file header through \dibitmap0.
        for (const QByteArray& picture : {"\\pngblip " + Encoded(quarters, "PNG").toHex(),
                                          "\\dibitmap0 " + Encoded(quarters, "BMP").mid(14).toHex()}) {
            QTextDocument read;
            // No size keywords are given here; the test checks only the decoded pixels.
            ReadInto(read, "{\\rtf1{\\pict" + picture + "}}");
            const QTextCharFormat format = FirstPicture(read);
            const QImage image =
                read.resource(QTextDocument::ImageResource, QUrl(format.toImageFormat().name()))
                    .value<QImage>();
            // The decoded image is converted to RGB32, the fixture's format, so that QImage's
            // comparison looks at the pixels.
            QCOMPARE(image.convertToFormat(QImage::Format_RGB32), quarters);
        }
    }

    // Long lists, read in parts where Qt's lists would cost the square of
    // their length, still show every label in order and are written as the
    // one list each of them is: bullets and numbers taking turns, with
    // paragraphs outside the lists between.
    void keepsLongListsWhole() {
        // Three hundred items, enough to take the long-list path the comment above describes.
        constexpr int kItems = 300;
        QByteArray rtf =
            "{\\rtf1{\\*\\listtable{\\list{\\listlevel\\levelnfc23{\\leveltext\\'01\\u8226 ?;}}\\listid1}"
            "{\\list{\\listlevel\\levelnfc0{\\leveltext\\'02\\'00.;}}\\listid2}}"
            "{\\*\\listoverridetable{\\listoverride\\listid1\\ls1}{\\listoverride\\listid2\\ls2}}";
        for (int i = 0; i < kItems; ++i) {
            // i % 2 + 1 alternates \ls1 and \ls2, so bullets and numbers take turns item by item.
            rtf += "\\pard\\ls" + QByteArray::number(i % 2 + 1) + " item\\par";
            // After items 0, 7, 14 and so on up to 294 (43 in all), a paragraph outside any list
            // is added.
            if (i % 7 == 0) rtf += "\\pard between\\par";
        }
        rtf += '}';
        // Lists each block's label: "none" with no list, "bullet" for a ListDisc list, otherwise
        // QTextList::itemText, which numbers a block by its place among the list's items.
        auto labels = [](const QTextDocument& document) {
            QStringList labels;
            for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
                const QTextList* list = block.textList();
                if (!list)
                    labels << QStringLiteral("none");
                else if (list->format().style() == QTextListFormat::ListDisc)
                    labels << QStringLiteral("bullet");
                else
                    labels << list->itemText(block);
            }
            return labels;
        };
        QStringList expected;
        for (int i = 0; i < kItems; ++i) {
            // Odd items belong to the numbered list: i = 1 gives "1.", i = 3 gives "2.", i = 299
            // gives "150.". The count runs on across the bullets and unlisted paragraphs in
            // between.
            expected << (i % 2 == 0 ? QStringLiteral("bullet") : QStringLiteral("%1.").arg(i / 2 + 1));
            if (i % 7 == 0) expected << QStringLiteral("none");
        }
        QTextDocument read;
        ReadInto(read, rtf);
        QCOMPARE(labels(read), expected);

        const QByteArray written = RtfWriter::Write(read);
        // Exactly two overrides means the written RTF has one list per kind, however the reader
        // split the items.
        QCOMPARE(written.count("{\\listoverride\\listid"), 2);
        // kItems / 2 = 150 paragraphs each, at level 0 of their list.
        QCOMPARE(written.count("\\ls1\\ilvl0"), kItems / 2);
        QCOMPARE(written.count("\\ls2\\ilvl0"), kItems / 2);
        QTextDocument again;
        ReadInto(again, written);
        QCOMPARE(labels(again), expected);
    }

    // A selection carries what it holds: copy and paste between windows
    // keeps tables, lists, notes and pictures.
    void writesTheSelectionWithEverythingInIt() {
        // One fixture holding each kind of content a selection should carry: a list item, a
        // footnote, an embedded PNG and a table, with plain paragraphs around them.
        const QByteArray rtf =
            "{\\rtf1{\\*\\listtable{\\list{\\listlevel\\levelnfc0{\\leveltext\\'02\\'00.;}}\\listid1}}"
            "{\\*\\listoverridetable{\\listoverride\\listid1\\ls1}}"
            "\\pard before\\par\\pard\\ls1 item\\par\\pard note{\\chftn{\\footnote\\pard noted}} "
            "{\\pict\\pngblip " +
            Encoded(Quarters(), "PNG").toHex() +
            "}\\par"
            "\\trowd\\cellx1000\\cellx2000\\pard\\intbl a\\cell b\\cell\\row\\pard after}";
        QTextDocument document;
        ReadInto(document, rtf);
        QTextCursor all(&document);
        // Selecting the whole document, so the written selection must give the same summary as the
        // document itself.
        all.select(QTextCursor::Document);
        QTextDocument pasted;
        ReadInto(pasted, RtfWriter::WriteSelection(all));
        QCOMPARE(RtfDocumentSummary::Of(pasted), RtfDocumentSummary::Of(document));

        QTextCursor part(&document);
        // The blocks begin "before", "item", "note…", so begin().next() is the start of the list
        // item.
        part.setPosition(document.begin().next().position());
        // KeepAnchor moves only the cursor's position, to four characters into the third block,
        // just after "note". The anchor stays at the start of "item".
        part.setPosition(document.begin().next().next().position() + 4, QTextCursor::KeepAnchor);
        QTextDocument partPasted;
        ReadInto(partPasted, RtfWriter::WriteSelection(part));
        // Only the selected text comes through: the list item keeps its list, "note" ends before
        // the footnote mark, and "before" is left out.
        QCOMPARE(RtfDocumentSummary::Of(partPasted),
                 QStringLiteral("left list1:-4:1:nfc0:'0.':start1:0,0|[]item\nleft|[]note"));
    }
};

// QTEST_MAIN provides the main function that runs every private slot of tst_RtfContent, with the
// rows of each *_data slot.
QTEST_MAIN(tst_RtfContent)
#include "tst_RtfContent.moc"
