/*
 * Checks that RtfWriter turns a QTextDocument, or the part a cursor selects, into RTF, and that
 * RtfReader gives back the same content when it inserts that RTF into an empty document. Most
 * tests build the shared sample document, write it, read it back through ReadInto and compare the
 * RtfDocumentSummary strings of both documents. Others look for exact RTF words in the output.
 * RandomText feeds a seeded round trip, so a failing round repeats on every run.
 */
#include "RtfDocumentSummary.h"
#include "RtfSampleDocument.h"
#include "platform/rtf/RtfReader.h"
#include "platform/rtf/RtfWriter.h"

#include <QRandomGenerator>
#include <QTest>
#include <QTextCursor>
#include <QTextDocument>

// Writing documents and selections as RTF, and reading them back.
class tst_RtfWriter : public QObject {
    Q_OBJECT

private:
    // The cursor sits at the start of a document, so when the document is empty it ends up holding
    // only what the RTF carried.
    static void ReadInto(QTextDocument& document, const QByteArray& rtf) {
        QTextCursor cursor(&document);
        RtfReader::Insert(cursor, rtf);
    }

    // Text from every part of the 16-bit range, surrogates paired, markup
    // characters and line separators included: everything a document holds.
    // (Control characters and surrogate halves without their other half it
    // does not: reading them has tests of its own.)
    static QString RandomText(QRandomGenerator& random, int length) {
        // Characters RTF must escape, the non-breaking space, soft hyphen, line separator, byte
        // order mark, noncharacters and object replacement character, and the edges of the ASCII
        // and Latin-1 ranges.
        static const char16_t kSpecials[] = {u'\\',  u'{',   u'}',   u'\t',  u';',   u' ',   0x00A0, 0x00AD,
                                             0x2028, 0xFEFF, 0xFFFF, 0xFFFE, 0xFFFC, 0x007F, 0x0080};
        QString text;
        // The loop stops only once length is reached, and a surrogate pair added at 399 characters
        // makes 401, so a text can be one longer than asked.
        while (text.size() < length) {
            // Cases 0 to 3 each come up one time in six; the default takes draws 4 and 5, so a
            // third of all draws are any BMP character.
            switch (random.bounded(6)) {
                case 0: text += QChar(kSpecials[random.bounded(int(std::size(kSpecials)))]); break;
                case 1: text += QChar(char16_t(random.bounded(0x20, 0x7F))); break;
                case 2: text += QChar(char16_t(random.bounded(0x80, 0x800))); break;
                case 3: {
                    // Code points above the BMP go in as a high and low surrogate pair, so the
                    // text never holds a lone half.
                    const char32_t c = random.bounded(0x10000u, 0x110000u);
                    text += QChar(QChar::highSurrogate(c));
                    text += QChar(QChar::lowSurrogate(c));
                    break;
                }
                default: {
                    // Anything but the characters a document turns into
                    // paragraph breaks, control characters and halves.
                    char16_t c = char16_t(random.bounded(0x10000));
                    // Replacing with 'x' instead of drawing again keeps one draw per character, so
                    // the same seed always gives the same text.
                    if (c < 0x20 || c == 0x2029 || c == 0xFDD0 || c == 0xFDD1 || QChar::isSurrogate(c))
                        c = u'x';
                    text += QChar(c);
                }
            }
        }
        return text;
    }

private slots:
    void writesHeaderAndTables() {
        QTextDocument document;
        RtfSampleDocument::Build(document);
        const QByteArray rtf = RtfWriter::Write(document);
        QVERIFY2(rtf.startsWith("{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1"), rtf.constData());
        QVERIFY(rtf.endsWith('}'));
        // Font 0 is the document's default family; Arial from the sample gets an entry of its own.
        QVERIFY(rtf.contains("{\\fonttbl{\\f0\\fnil\\fcharset0 " +
                             document.defaultFont().family().toLatin1() + ";}"));
        QVERIFY(rtf.contains("\\fnil\\fcharset0 Arial;}"));
        // The colour table starts with an empty entry, so red is \cf1 and yellow is \highlight2,
        // as the words below expect.
        QVERIFY(rtf.contains("{\\colortbl;\\red255\\green0\\blue0;\\red255\\green255\\blue0;}"));
        for (const char* word : {"\\b ", "\\i ", "\\ul ", "\\strike ", "\\fs40", "\\cf1", "\\highlight2",
                                 "\\qc", "\\qr", "\\qj", "\\tab ", "\\line ", "\\par"})
            QVERIFY2(rtf.contains(word), word);
    }

    void roundTripsEveryProperty() {
        QTextDocument written;
        RtfSampleDocument::Build(written);
        QTextDocument read;
        ReadInto(read, RtfWriter::Write(written));
        // Any property the writer drops or the reader misreads shows up as a difference between
        // the two summaries.
        QCOMPARE(RtfDocumentSummary::Of(read), RtfDocumentSummary::Of(written));
    }

    void writesNonAsciiAsUnicodeWithFallback_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QByteArray>("rtf");
        QTest::newRow("latin-1") << QString::fromUtf8("é") << QByteArray("\\u233\\'e9");
        QTest::newRow("1252 only") << QString::fromUtf8("€") << QByteArray("\\u8364\\'80");
        QTest::newRow("not in 1252") << QString::fromUtf8("Д") << QByteArray("\\u1044\\'3f");
        QTest::newRow("above 32767 is negative") << QString(QChar(0xFFFF)) << QByteArray("\\u-1\\'3f");
        // The character is stored as surrogates 0xD83D and 0xDE00, that is 55357 and 56832, which
        // become -10179 and -8704, each with its own fallback byte.
        QTest::newRow("beyond the BMP")
            << QString::fromUtf8("😀") << QByteArray("\\u-10179\\'3f\\u-8704\\'3f");
        QTest::newRow("control character") << QString(QChar(0x01)) << QByteArray("\\u1\\'01");
        QTest::newRow("markup") << QStringLiteral("{a}\\") << QByteArray("\\{a\\}\\\\");
    }
    void writesNonAsciiAsUnicodeWithFallback() {
        QFETCH(QString, text);
        QFETCH(QByteArray, rtf);
        QTextDocument document;
        QTextCursor(&document).insertText(text);
        const QByteArray written = RtfWriter::Write(document);
        // The text follows the last control word and its space, and the document's only paragraph
        // ends with \par and the closing brace.
        QVERIFY2(written.endsWith(" " + rtf + "\\par\n}"), written.constData());
    }

    // Whatever the text, the text read back is exactly the text written, and
    // what is written is 7-bit ASCII.
    void roundTripsAnyText() {
        // A fixed seed makes every run write the same 50 texts, so a failure can be replayed.
        QRandomGenerator random(20240611);
        for (int round = 0; round < 50; ++round) {
            const QString text = RandomText(random, 400);
            QTextDocument written;
            QTextCursor(&written).insertText(text);
            const QByteArray rtf = RtfWriter::Write(written);
            // Whether char is signed or not, a byte of 0x80 or more fails this check, and so do
            // NUL and DEL.
            for (const char byte : rtf)
                QVERIFY2(byte > 0 && byte < 0x7F, "non-ASCII byte in the output");
            QTextDocument read;
            ReadInto(read, rtf);
            // Only the text is compared, since the written document has no formatting of its own
            // to round trip.
            QCOMPARE(RtfDocumentSummary::Text(read), RtfDocumentSummary::Text(written));
        }
    }

    void writesTheSelection_data() {
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("end");
        QTest::addColumn<QString>("summary");
        // The document: "Plain bold italicunderstruck" / centred "Arial\tbig..."
        QTest::newRow("inside a run") << 1 << 4 << QStringLiteral("left|[]lai");
        QTest::newRow("across runs") << 3 << 8 << QStringLiteral("left|[]in [b]bo");
        // The first paragraph is 28 characters long, with its mark at 28, so 26 to 34 takes "ck",
        // the break, and the first five characters of the second paragraph, "Arial".
        QTest::newRow("across a paragraph mark")
            << 26 << 34 << QStringLiteral("left|[s]ck\ncenter|[Arial]Arial");
        // An empty selection still writes one paragraph, which is read back as a single empty
        // left-aligned one.
        QTest::newRow("empty") << 5 << 5 << QStringLiteral("left|");
    }
    void writesTheSelection() {
        QFETCH(int, start);
        QFETCH(int, end);
        QFETCH(QString, summary);
        QTextDocument document;
        RtfSampleDocument::Build(document);
        QTextCursor cursor(&document);
        cursor.setPosition(start);
        // KeepAnchor leaves the anchor at start, so the selection runs from start to end.
        cursor.setPosition(end, QTextCursor::KeepAnchor);
        QTextDocument read;
        ReadInto(read, RtfWriter::WriteSelection(cursor));
        QCOMPARE(RtfDocumentSummary::Of(read), summary);
    }

    // Font names are written whatever their characters: markup, the ';' that
    // ends a name, characters outside 1252.
    void roundTripsFontNames() {
        QTextDocument written;
        QTextCursor cursor(&written);
        // UTF-8 byte strings with characters outside 1252, the ';' that ends a name in the font
        // table, and braces and a backslash; each family is also the text of its own run.
        for (const char* family : {"MS \xE6\x98\x8E\xE6\x9C\x9D", "a;b", "{x}\\y", "Caf\xC3\xA9"}) {
            QTextCharFormat format;
            format.setFontFamilies({QString::fromUtf8(family)});
            cursor.insertText(QString::fromUtf8(family), format);
        }
        QTextDocument read;
        ReadInto(read, RtfWriter::Write(written));
        QCOMPARE(RtfDocumentSummary::Of(read), RtfDocumentSummary::Of(written));
    }

    // Text in the document's default size needs no size of its own; another
    // default size is written for every paragraph.
    void writesTheDefaultFontSize() {
        QTextDocument document;
        // A 10-point default is written as \fs20, since RTF counts font size in half points.
        document.setDefaultFont(QFont(QStringLiteral("Arial"), 10));
        QTextCursor(&document).insertText(QStringLiteral("ten"));
        const QByteArray rtf = RtfWriter::Write(document);
        QVERIFY2(rtf.contains("\\pard\\plain\\fs20 ten"), rtf.constData());
        QTextDocument read;
        ReadInto(read, rtf);
        // The size must be set on the fragment itself: the read document keeps its own default
        // font, so only the written \fs20 gives it 10 points.
        QCOMPARE(read.begin().begin().fragment().charFormat().fontPointSize(), 10.0);
    }
};

QTEST_MAIN(tst_RtfWriter)
#include "tst_RtfWriter.moc"
