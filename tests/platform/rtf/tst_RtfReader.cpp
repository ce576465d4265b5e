/*
 * Tests RtfReader by parsing RTF snippets into a fresh or prefilled QTextDocument through
 * RtfReader::Insert, then checking the outcome through RtfDocumentSummary. Text gives the plain
 * characters with paragraphs joined by '\n'; Of also gives each paragraph's alignment and a
 * bracketed run format. Data-driven slots pair a `_data` table of rows with a runner that fetches
 * each row and compares. Separate slots cover reading from QStringView input, replacing a
 * selection, keeping the target paragraph format, and undoing the whole insert in one step.
 */
#include "RtfDocumentSummary.h"
#include "platform/rtf/RtfReader.h"

#include <QTest>
#include <QTextCursor>
#include <QTextDocument>

// Reading RTF into a document: text, formatting, code pages, destinations.
class tst_RtfReader : public QObject {
    Q_OBJECT

private:
    // Parses into a throwaway empty document so each row starts from the same state, and returns
    // only the text without formatting.
    static QString Read(const QByteArray& rtf) {
        QTextDocument document;
        QTextCursor cursor(&document);
        RtfReader::Insert(cursor, rtf);
        return RtfDocumentSummary::Text(document);
    }

private slots:
    // Rows for IsRtf: only a literal, case-sensitive "{\rtf" counts, and only white space may come
    // before the brace.
    void recognisesTheSignature_data() {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<bool>("isRtf");
        QTest::newRow("document") << QByteArray("{\\rtf1\\ansi x}") << true;
        QTest::newRow("bare signature") << QByteArray("{\\rtf") << true;
        // Leading spaces, CR, LF and tab are all allowed before the opening brace.
        QTest::newRow("after white space") << QByteArray(" \r\n\t{\\rtf1}") << true;
        QTest::newRow("empty") << QByteArray() << false;
        QTest::newRow("cut signature") << QByteArray("{\\rt") << false;
        QTest::newRow("upper case") << QByteArray("{\\RTF1}") << false;
        // No space is allowed between the brace and the control word, even though RTF treats a
        // space elsewhere as a delimiter.
        QTest::newRow("space inside") << QByteArray("{ \\rtf1}") << false;
        QTest::newRow("text first") << QByteArray("x{\\rtf1}") << false;
        QTest::newRow("plain text") << QByteArray("Dear {name}") << false;
    }
    void recognisesTheSignature() {
        QFETCH(QByteArray, content);
        QFETCH(bool, isRtf);
        QCOMPARE(RtfReader::IsRtf(QByteArrayView(content)), isRtf);
        // Latin-1 maps each byte to one character, so the string overload sees the same characters
        // as the byte overload and must give the same answer.
        QCOMPARE(RtfReader::IsRtf(QStringView(QString::fromLatin1(content))), isRtf);
    }

    void readsText_data() {
        QTest::addColumn<QByteArray>("rtf");
        QTest::addColumn<QString>("text");
        // Unicode and fallbacks.
        QTest::newRow("\\u with fallback")
            << QByteArray("{\\rtf1 caf\\u233\\'e9 \\u8364\\'80!}") << QString::fromUtf8("café €!");
        QTest::newRow("negative \\u") << QByteArray("{\\rtf1\\u-1376?}") << QString(QChar(0xFAA0));
        // -10179 + 65536 = 0xD83D and -8704 + 65536 = 0xDE00, a high and a low surrogate that
        // combine into one emoji.
        QTest::newRow("surrogate halves pair up")
            << QByteArray("{\\rtf1\\u-10179?\\u-8704?}") << QString::fromUtf8("😀");
        QTest::newRow("\\uc2") << QByteArray("{\\rtf1\\uc2\\u8364\\'80\\'80x}") << QString::fromUtf8("€x");
        QTest::newRow("\\uc0") << QByteArray("{\\rtf1\\uc0\\u8364 x}") << QString::fromUtf8("€x");
        QTest::newRow("\\uc is per group")
            << QByteArray("{\\rtf1{\\uc2\\u8364??}\\u8364?x}") << QString::fromUtf8("€€x");
        QTest::newRow("fallback may be a control word")
            << QByteArray("{\\rtf1\\u8364\\tab x}") << QString::fromUtf8("€x");
        // The pending fallback count of 3 stops at the '{', so x and y are both kept.
        QTest::newRow("fallback ends with the group")
            << QByteArray("{\\rtf1\\uc3\\u8364{x}y}") << QString::fromUtf8("€xy");
        // 99999 does not fit in 16 bits, so the character and its one-character fallback are both
        // dropped.
        QTest::newRow("\\u outside 16 bits") << QByteArray("{\\rtf1\\u99999?x}") << QStringLiteral("x");
        QTest::newRow("huge \\uc capped") << QByteArray("{\\rtf1\\uc99999\\u8364 abcdefghijklmnopqrstuvwxyz}")
                                          << QString::fromUtf8("€qrstuvwxyz");
        // Code pages.
        QTest::newRow("ansicpg 1251")
            << QByteArray("{\\rtf1\\ansi\\ansicpg1251 \\'c4\\'e0}") << QString::fromUtf8("Да");
        // With no \ansicpg, escaped bytes are decoded as code page 1252, which gives the curly
        // quotes and the euro sign.
        QTest::newRow("default is 1252")
            << QByteArray("{\\rtf1 \\'93q\\'94 \\'80}") << QString::fromUtf8("“q” €");
        // Each font's \fcharset picks the code page for \'hh bytes while that font is current;
        // several charsets here are double-byte, so two escaped bytes make one character.
        QTest::newRow("per font charset")
            << QByteArray(
                   "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}{\\f1\\fcharset238 Arial CE;}{\\f2\\fcharset128 MS "
                   "Mincho;}"
                   "{\\f3\\fcharset134 SimSun;}{\\f4\\fcharset129 Gulim;}{\\f5\\fcharset136 MingLiU;}"
                   "{\\f6\\fcharset161 Greek;}{\\f7\\fcharset162 Tur;}{\\f8\\fcharset186 "
                   "Baltic;}{\\f9\\fcharset204 Cyr;}}"
                   "\\f0 \\'e9{\\f1 \\'b9}{\\f2 \\'82\\'a0}{\\f3 \\'c4\\'e3}{\\f4 \\'be\\'c8}{\\f5 "
                   "\\'a7\\'41}"
                   "{\\f6 \\'e1}{\\f7 \\'fd}{\\f8 \\'e0}{\\f9 \\'c4}}")
            << QString::fromUtf8("éąあ你안你αıąД");
        // An explicit \cpg on a font overrides the code page implied by its \fcharset.
        QTest::newRow("\\cpg beats charset")
            << QByteArray("{\\rtf1{\\fonttbl{\\f1\\fcharset0\\cpg1253 G;}}{\\f1 \\'e1}}")
            << QString::fromUtf8("α");
        // A double-byte lead byte may take its trail byte from the next literal character ('e') as
        // well as from another \'hh escape.
        QTest::newRow("double byte with literal trail")
            << QByteArray("{\\rtf1{\\fonttbl{\\f0\\fcharset128 MS Mincho;}}\\f0 \\'83e}")
            << QString::fromUtf8("テ");
        // \f9 is not in the font table, so the charset of the \deff1 font decodes the byte.
        QTest::newRow("unknown font uses default")
            << QByteArray("{\\rtf1\\deff1{\\fonttbl{\\f1\\fcharset204 Cyr;}}\\f9 \\'c4}")
            << QString::fromUtf8("Д");
        // Destinations.
        QTest::newRow("skipped destinations")
            << QByteArray(
                   "{\\rtf1{\\stylesheet{\\s0 Normal;}}{\\info{\\title T}{\\author A}}{\\*\\generator G;}"
                   "{\\*\\unknown x{y}}{\\header h}{\\footer f}a}")
            << QStringLiteral("a");
        // Only the \fldrslt part of a field appears as text; the instruction is skipped.
        QTest::newRow("field shows its result")
            << QByteArray("{\\rtf1{\\field{\\*\\fldinst HYPERLINK \"http://x\"}{\\fldrslt link}}!}")
            << QStringLiteral("link!");
        QTest::newRow("field instruction without \\*")
            << QByteArray("{\\rtf1{\\field{\\fldinst PAGE}{\\fldrslt 1}}}") << QStringLiteral("1");
        QTest::newRow("object shows its result")
            << QByteArray(
                   "{\\rtf1 a{\\object\\objemb{\\*\\objclass P}{\\*\\objdata 0105}text{\\result shown}}b}")
            << QStringLiteral("ashownb");
        // The \shppict picture is inserted as one U+FFFC object character, and the \nonshppict
        // alternative is skipped.
        QTest::newRow("shape picture read, its fallback skipped")
            << QByteArray(
                   "{\\rtf1 a{\\*\\shppict{\\pict\\pngblip 00}}{\\nonshppict{\\pict\\wmetafile8 00}}b}")
            << QStringLiteral("a\uFFFCb");
        // The four bytes after \bin4 are raw data, so the braces among them do not open groups;
        // the next '}' closes the picture.
        QTest::newRow("binary in a picture")
            << QByteArray("{\\rtf1 a{\\pict\\bin4 {{{{}b}") << QStringLiteral("a\uFFFCb");
        // Outside a picture, \bin2 consumes the following "}{" as data and discards it, so b stays
        // in the document group.
        QTest::newRow("binary in text") << QByteArray("{\\rtf1 a\\bin2 }{b}") << QStringLiteral("ab");
        // Characters.
        QTest::newRow("line and tab")
            << QByteArray("{\\rtf1 a\\line b\\tab c}") << QString::fromUtf8("a\u2028b\tc");
        QTest::newRow("named characters")
            << QByteArray(
                   "{\\rtf1\\emdash\\endash\\bullet\\lquote\\rquote\\ldblquote\\rdblquote\\emspace\\enspace}")
            << QString::fromUtf8("—–•‘’“”\u2003\u2002");
        QTest::newRow("symbols") << QByteArray("{\\rtf1 a\\~b\\-c\\_d}")
                                 << QString::fromUtf8("a\u00A0b\u00ADc\u2011d");
        QTest::newRow("escaped markup") << QByteArray("{\\rtf1 \\{\\}\\\\}") << QStringLiteral("{}\\");
        // A backslash followed by a raw newline ends a paragraph just as \par does.
        QTest::newRow("paragraphs") << QByteArray("{\\rtf1 a\\par b\\\nc}") << QStringLiteral("a\nb\nc");
        // A final \par ends the last paragraph without adding an empty paragraph after it.
        QTest::newRow("the last mark ends the last paragraph")
            << QByteArray("{\\rtf1 a\\par}") << QStringLiteral("a");
        QTest::newRow("empty last paragraph") << QByteArray("{\\rtf1 a\\par\\par}") << QStringLiteral("a\n");
        // Raw CR and LF bytes in the source are ignored rather than read as text.
        QTest::newRow("line ends in source ignored")
            << QByteArray("{\\rtf1 a\r\nb\nc\rd}") << QStringLiteral("abcd");
        QTest::newRow("list text shown")
            << QByteArray("{\\rtf1{\\listtext 1.\\tab}item}") << QStringLiteral("1.\titem");
        // Malformed.
        QTest::newRow("text after the document") << QByteArray("{\\rtf1 a}b{c}") << QStringLiteral("a");
        // Groups still open at end of input are closed implicitly, and all text read so far is
        // kept.
        QTest::newRow("unclosed groups") << QByteArray("{\\rtf1 a{\\b b{\\i c") << QStringLiteral("abc");
        QTest::newRow("extra closing braces") << QByteArray("{\\rtf1 a}}}}") << QStringLiteral("a");
        // The explicit length of 17 keeps the embedded NUL, which the plain char* constructor
        // would treat as the end of the string.
        QTest::newRow("NUL bytes dropped, raw or escaped")
            << QByteArray("{\\rtf1 a\0b\\'00c}", 17) << QStringLiteral("abc");
        // An invalid \'zz yields no character, and zz is then read as plain text; the truncated
        // \'4 at the end yields nothing.
        QTest::newRow("bad hex") << QByteArray("{\\rtf1 a\\'zzb\\'4") << QStringLiteral("azzb");
        // A \bin length near INT_MAX consumes the rest of the input without running past its end,
        // leaving only "a".
        QTest::newRow("huge \\bin") << QByteArray("{\\rtf1 a\\bin2147483647 bcd}") << QStringLiteral("a");
    }
    void readsText() {
        QFETCH(QByteArray, rtf);
        QFETCH(QString, text);
        QCOMPARE(Read(rtf), text);
    }

    void readsFormatting_data() {
        QTest::addColumn<QByteArray>("rtf");
        QTest::addColumn<QString>("summary");
        QTest::newRow("bold italic underline strike")
            << QByteArray("{\\rtf1 Plain {\\b bold} {\\i italic} {\\ul under\\ulnone line} {\\strike gone}}")
            << QStringLiteral("left|[]Plain [b]bold[] [i]italic[] [u]under[]line [s]gone");
        // A control word with parameter 0 switches its property off, while a parameter of 1
        // switches it on.
        QTest::newRow("toggles off with 0") << QByteArray("{\\rtf1\\b bold\\b0 plain\\i1 it\\i0}")
                                            << QStringLiteral("left|[b]bold[]plain[i]it");
        QTest::newRow("underline kinds") << QByteArray("{\\rtf1{\\uldb a}{\\ulwave b}{\\ul0 c}}")
                                         << QStringLiteral("left|[udouble]a[uwave]b[]c");
        QTest::newRow("capitals, scripts, raised text, underline kinds, strike-outs, spacing")
            << QByteArray(
                   "{\\rtf1{\\caps a}{\\scaps b}{\\super c}{\\sub d}{\\up6 e}{\\dn4 f}{\\uldb g}{\\ulw "
                   "h}{\\uld i}"
                   "{\\ulwave j}{\\strike k}{\\striked1 l}{\\expndtw20 m}{\\charscalex80 "
                   "n}{\\super\\nosupersub o}}")
            << QStringLiteral(
                   "left|[caps]a[scaps]b[super]c[sub]d[offset25.0]e[offset-16.7]f[udouble]g[uwords]h[udotted]"
                   "i"
                   "[uwave]j[s]k[ss]l[spacing20]m[stretch80]n[]o");
        // \plain clears every character property set earlier in the same group.
        QTest::newRow("plain resets")
            << QByteArray("{\\rtf1\\b\\i\\ul x\\plain y}") << QStringLiteral("left|[b i u]x[]y");
        // Closing a group restores the formatting in force when the group opened.
        QTest::newRow("groups restore")
            << QByteArray("{\\rtf1{\\b a{\\i b}c}d}") << QStringLiteral("left|[b]a[b i]b[b]c[]d");
        // \fs counts half-points: 32 gives 16pt and 21 gives 10.5pt. The unknown \f7 falls back to
        // the \deff0 font but keeps the current size.
        QTest::newRow("fonts and sizes")
            << QByteArray(
                   "{\\rtf1\\deff0{\\fonttbl{\\f0\\fswiss Arial;}{\\f1\\froman Times New Roman;}}"
                   "\\f1\\fs32 big{\\f0\\fs21 small}\\f7 unknown}")
            << QStringLiteral("left|[Times New Roman 16pt]big[Arial 10.5pt]small[Arial 16pt]unknown");
        // Font table entries may lack their own braces; each entry ends at its semicolon.
        QTest::newRow("font table without groups")
            << QByteArray("{\\rtf1{\\fonttbl\\f0\\fnil Courier;\\f1\\fnil Arial;}\\f1 x}")
            << QStringLiteral("left|[Arial]x");
        // A font table that appears after text still applies to text after it; "a" has no font
        // name because f1 was unknown when "a" was read.
        QTest::newRow("font table after text")
            << QByteArray("{\\rtf1\\f1 a{\\fonttbl{\\f1 Arial;}}b}") << QStringLiteral("left|[]a[Arial]b");
        // 99999999999 half-points overflows, so the expected result shows the size capped at
        // 1638pt.
        QTest::newRow("huge size capped")
            << QByteArray("{\\rtf1\\fs99999999999 x}") << QStringLiteral("left|[1638pt]x");
        // Entry 0 of the colour table is empty, so \cf0 and \highlight0 mean automatic colour.
        // \cf9 is out of range and sets no colour. \cb and \chcbpat set the background just as
        // \highlight does.
        QTest::newRow("colours")
            << QByteArray(
                   "{\\rtf1{\\colortbl;\\red255\\green0\\blue0;\\red0\\green0\\blue255;}"
                   "\\cf1 red\\cf2\\highlight1 blue\\cf0\\highlight0 auto \\cf9 bad {\\cb2 cb}{\\chcbpat1 "
                   "pat}}")
            << QStringLiteral(
                   "left|[fg#ff0000]red[fg#0000ff bg#ff0000]blue[]auto bad [bg#0000ff]cb[bg#ff0000]pat");
        // Alignment carries over into the next paragraph until \pard resets it to left.
        QTest::newRow("alignment") << QByteArray(
                                          "{\\rtf1\\qc c\\par\\qr r\\par\\pard l\\par\\qj j\\par\\pard\\ql}")
                                   << QStringLiteral("center|[]c\nright|[]r\nleft|[]l\njustify|[]j");
        // \loch, \hich and \dbch choose which associated font, size and weight apply: b is read
        // under \dbch, so \af1, \ab and \afs40 (20pt) apply to it.
        QTest::newRow("double-byte text has its own properties")
            << QByteArray(
                   "{\\rtf1{\\fonttbl{\\f0 Arial;}{\\f1 CJK;}}\\dbch\\af1\\hich\\af0\\loch\\f0 "
                   "{\\loch a}{\\dbch\\ab\\afs40 b}{\\hich\\ab c}}")
            << QStringLiteral("left|[Arial]a[CJK 20pt b]b[Arial]c");
        // The \ab0 after \dbch affects only x; \loch switches back to the low-ANSI properties, so
        // y is bold again.
        QTest::newRow("associated properties end with \\loch")
            << QByteArray("{\\rtf1\\b\\dbch\\ab0 x\\loch y}") << QStringLiteral("left|[]x[b]y");
        // Input containing only \qc\par produces one empty centred paragraph.
        QTest::newRow("the last mark keeps its paragraph's alignment")
            << QByteArray("{\\rtf1\\qc\\par}") << QStringLiteral("center|");
        // Without \pard after \par, the new paragraph inherits the centre alignment.
        QTest::newRow("paragraph properties last until \\pard")
            << QByteArray("{\\rtf1\\qc a\\par b}") << QStringLiteral("center|[]a\ncenter|[]b");
    }
    void readsFormatting() {
        QFETCH(QByteArray, rtf);
        QFETCH(QString, summary);
        QTextDocument document;
        QTextCursor cursor(&document);
        RtfReader::Insert(cursor, rtf);
        QCOMPARE(RtfDocumentSummary::Of(document), summary);
    }

    // Faults of earlier readers, each a case: what the reader sees of the
    // text, paragraphs joined by '\n'.
    void readsWhatOtherReadersGotWrong_data() {
        QTest::addColumn<QByteArray>("rtf");
        QTest::addColumn<QString>("text");
        // \* marks a destination to skip only when it directly follows the '{'; here \b0 comes
        // first, so the group's text is kept.
        QTest::newRow("\\* after other words ignores nothing")
            << QByteArray("{\\rtf1 a{\\b0\\*\\cs7 text}b}") << QStringLiteral("atextb");
        QTest::newRow("\\* opening a group skips it")
            << QByteArray("{\\rtf1 a{\\*\\cs7 text}b}") << QStringLiteral("ab");
        // kMaxGroupDepth + 10 opening braces put the following content past the depth cap; unwound
        // closes them again.
        const QByteArray deep(RtfReader::kMaxGroupDepth + 10, '{');
        const QByteArray unwound(RtfReader::kMaxGroupDepth + 10, '}');
        // Even past the depth cap, a skipped destination must skip only its own group, so d, f and
        // g outside it still appear.
        QTest::newRow("a skipped destination past the depth cap skips only itself")
            << "{\\rtf1 " + deep + "a{\\*\\unknown b{c}}d{\\stylesheet e}f" + unwound + "g}"
            << QStringLiteral("adfg");
        QTest::newRow("a field result past the depth cap shows")
            << "{\\rtf1 " + deep + "{\\field{\\*\\fldinst PAGE}{\\fldrslt 7}}" + unwound + "}"
            << QStringLiteral("7");
        QTest::newRow("\\upr shows its Unicode form only")
            << QByteArray("{\\rtf1 a{\\upr{\\f1 ANSI}{\\*\\ud{\\f1 \\u1044?\\u1072?}}}b}")
            << QString::fromUtf8("aДаb");
        // Each hidden run, whether it is a group or ends at \v0, shows up in the text as a single
        // U+FFFC and not as its characters.
        QTest::newRow("hidden text is not shown")
            << QByteArray("{\\rtf1 a{\\v secret}b\\v c\\v0 d}") << QStringLiteral("a\uFFFCb\uFFFCd");
        QTest::newRow("Symbol and Wingdings characters as Unicode")
            << QByteArray(
                   "{\\rtf1{\\fonttbl{\\f0 Arial;}{\\f1\\fcharset2 Symbol;}{\\f2\\fcharset2 Wingdings;}}"
                   "{\\f1\\'b7 \\'61\\'b3}{\\f2\\'a7\\'fc\\'d8}{\\f1\\u-3913?}{\\f2\\u-3844?}}")
            << QString::fromUtf8("• α≥▪✔➢•✔");
        QTest::newRow("legacy labels show where no list stands for them")
            << QByteArray("{\\rtf1{\\pntext 1.\\tab}item\\par{\\listtext 2.\\tab}next}")
            << QStringLiteral("1.\titem\n2.\tnext");
        // The \pntext label is dropped because the \*\pn list that follows is read; the \listtext
        // label is kept.
        QTest::newRow("labels of lists that are read are not text")
            << QByteArray(
                   "{\\rtf1{\\pntext\\'b7\\tab}{\\*\\pn\\pnlvlblt{\\pntxtb\\'b7}}item\\par\\pard{\\listtext "
                   "2.\\tab}"
                   "\\ls1 next}")
            << QStringLiteral("item\n2.\tnext");
        // A surrogate half with no partner is replaced by U+FFFD.
        QTest::newRow("unpaired surrogate halves become U+FFFD")
            << QByteArray("{\\rtf1 a\\u-10179?b\\u-8704?c\\u-10179?}")
            << QStringLiteral("a\uFFFDb\uFFFDc\uFFFD");
        // The high half in the outer group still pairs with the low half inside the nested group.
        QTest::newRow("halves in text of their own still pair")
            << QByteArray("{\\rtf1 \\u-10179?{\\u-8704?}}") << QString::fromUtf8("😀");
        QTest::newRow("control characters do not enter the document")
            << QByteArray("{\\rtf1 a\\'01b\\'08c\\u27?d\\'00e}") << QStringLiteral("abcde");
        // Three low bytes are exceptions to the control-character rule: line break, non-breaking
        // hyphen and soft hyphen.
        QTest::newRow("Word's line break and hyphens as their characters")
            << QByteArray("{\\rtf1 a\\'0bb\\'1ec\\'1fd}") << QStringLiteral("a\u2028b\u2011c\u00ADd");
        // Text in a shape's \shptxt becomes paragraphs of its own, and the \shprslt fallback is
        // skipped.
        QTest::newRow("text boxes show their text as paragraphs")
            << QByteArray(
                   "{\\rtf1 before{\\shp{\\*\\shpinst{\\sp{\\sn shapeType}{\\sv 202}}{\\shptxt \\pard "
                   "box\\par}}"
                   "{\\shprslt fallback}}after}")
            << QStringLiteral("before\nbox\nafter");
        QTest::newRow("old drawing objects show their text box text")
            << QByteArray("{\\rtf1 a{\\*\\do\\dobxcolumn{\\dptxbxtext b}}c}") << QStringLiteral("a\nb\nc");
        // The nested-table content is read, so the \nonesttables fallback paragraphs must not
        // appear.
        QTest::newRow("\\nonesttables text stands for what is read: skipped")
            << QByteArray(
                   "{\\rtf1\\pard\\intbl\\itap2 "
                   "inner\\nestcell{\\*\\nesttableprops\\trowd\\cellx1000\\nestrow}"
                   "{\\nonesttables\\par fallback\\par}\\pard\\intbl\\itap1\\cell\\row}")
            << QStringLiteral("\n\ninner\n\n");
        QTest::newRow("\\uc counts a control word as one fallback character")
            << QByteArray("{\\rtf1\\uc2\\u8364\\tab\\'80x}") << QString::fromUtf8("€x");
        QTest::newRow("the space ending \\uN is no fallback character")
            << QByteArray("{\\rtf1\\uc1\\u8364 ?x}") << QString::fromUtf8("€x");
    }
    void readsWhatOtherReadersGotWrong() {
        QFETCH(QByteArray, rtf);
        QFETCH(QString, text);
        QCOMPARE(Read(rtf), text);
    }

    // Text without a size of its own has RTF's size, 12 points, whatever
    // the document's default font.
    void textWithoutSizeIsTwelvePoints() {
        // The document's default font is deliberately 9pt, so the check below shows that unsized
        // text gets an explicit 12pt rather than inheriting 9pt.
        QTextDocument document;
        document.setDefaultFont(QFont(QStringLiteral("Arial"), 9));
        QTextCursor cursor(&document);
        RtfReader::Insert(cursor, QByteArrayView("{\\rtf1 plain{\\fs20 ten}}"));
        // Reads the point size of the first fragment in the first block, which holds "plain".
        QCOMPARE(document.begin().begin().fragment().charFormat().fontPointSize(), 12.0);
        QCOMPARE(RtfDocumentSummary::Of(document), QStringLiteral("left|[]plain[10pt]ten"));
    }

    // A fallback that is a character of raw text (a pasted string) is one
    // character, however many bytes UTF-8 takes for it.
    void countsFallbacksOfAStringInCharacters() {
        QTextDocument document;
        QTextCursor cursor(&document);
        RtfReader::Insert(cursor, QStringView(QString::fromUtf8("{\\rtf1\\uc1\\u8364€x\\uc2\\u8364ééy}")));
        QCOMPARE(RtfDocumentSummary::Text(document), QString::fromUtf8("€x€y"));
    }

    // A string (a paste) carries its characters as they are; only \'hh goes
    // through the code page.
    void readsAStringAsItsCharacters() {
        QTextDocument document;
        QTextCursor cursor(&document);
        // Raw characters in a string pass through unchanged despite \ansicpg1251; only \'c4 is
        // decoded through code page 1251.
        RtfReader::Insert(cursor, QStringView(QString::fromUtf8("{\\rtf1\\ansicpg1251 é€ 😀 \\'c4}")));
        QCOMPARE(RtfDocumentSummary::Text(document), QString::fromUtf8("é€ 😀 Д"));
    }

    void replacesTheSelection() {
        QTextDocument document;
        document.setPlainText(QStringLiteral("Hello world!"));
        QTextCursor cursor(&document);
        // Positions 6 to 11 select "world", which the insert replaces, leaving the trailing "!" in
        // place.
        cursor.setPosition(6);
        cursor.setPosition(11, QTextCursor::KeepAnchor);
        RtfReader::Insert(cursor, QByteArrayView("{\\rtf1 {\\b there}}"));
        QCOMPARE(RtfDocumentSummary::Of(document), QStringLiteral("left|[9pt]Hello [b]there[9pt]!"));
    }

    // Pasting a fragment without alignment keeps the paragraph's; a pasted
    // paragraph mark starts a paragraph with the fragment's own.
    void keepsTheTargetParagraphFormat() {
        QTextDocument document;
        document.setPlainText(QStringLiteral("ab"));
        QTextCursor cursor(&document);
        QTextBlockFormat centered;
        centered.setAlignment(Qt::AlignHCenter);
        // Centres the single existing paragraph before the fragment is pasted between 'a' and 'b'.
        cursor.setBlockFormat(centered);
        cursor.setPosition(1);
        // The pasted content splits the target: "a" joins x, y gets its own paragraph, and the
        // final \qr paragraph z absorbs the trailing "b".
        RtfReader::Insert(cursor, QByteArrayView("{\\rtf1 x\\par\\pard y\\par\\qr z}"));
        QCOMPARE(RtfDocumentSummary::Of(document),
                 QStringLiteral("center|[9pt]a[]x\ncenter|[]y\nright|[]z[9pt]b"));
    }

    void isOneUndoStep() {
        QTextDocument document;
        document.setPlainText(QStringLiteral("keep"));
        QTextCursor cursor(&document);
        cursor.movePosition(QTextCursor::End);
        RtfReader::Insert(cursor, QByteArrayView("{\\rtf1 a\\par b{\\b c}}"));
        // A single undo restores "keep", so the multi-paragraph, formatted insert must have been
        // recorded as one undo step.
        document.undo();
        QCOMPARE(RtfDocumentSummary::Text(document), QStringLiteral("keep"));
    }
};

// QTEST_MAIN generates main() for this test class; because the Q_OBJECT class is declared in a
// .cpp file, its moc output must be included afterwards.
QTEST_MAIN(tst_RtfReader)
#include "tst_RtfReader.moc"
