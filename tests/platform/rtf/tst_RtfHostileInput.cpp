/*
 * Feeds malformed, deeply nested, huge, truncated and random RTF through RtfReader::Insert and
 * checks that it returns with the expected plain text. Every slot goes through Read, which builds
 * a fresh QTextDocument, inserts at its start and stops the whole run with qFatal if the result
 * has more characters than the input had bytes. Most slots compare the raw text to a known answer;
 * the random slot only needs Read to return.
 */
#include "platform/rtf/RtfReader.h"

#include <QRandomGenerator>
#include <QTest>
#include <QTextCursor>
#include <QTextDocument>

// Malformed and hostile RTF: the reader always returns, and the document it
// builds stays in proportion to the input.
class tst_RtfHostileInput : public QObject {
    Q_OBJECT

private:
    static QString Read(QByteArrayView rtf) {
        QTextDocument document;
        QTextCursor cursor(&document);
        RtfReader::Insert(cursor, rtf);
        // Every character needs at least one byte of input.
        if (document.characterCount() > rtf.size() + 1) qFatal("document larger than its input");
        return document.toRawText();
    }

private slots:
    void survivesDeepNesting() {
        const int depth = 1'000'000;
        // A million nested groups around one bold x; formatting does not reach raw text, so only x
        // and y remain.
        const QByteArray rtf = "{\\rtf1" + QByteArray(depth, '{') + "\\b x" + QByteArray(depth, '}') + "y}";
        QCOMPARE(Read(rtf), QStringLiteral("xy"));
    }

    void survivesUnclosedNesting() {
        // Ten million groups are opened and never closed; text on both sides of them must still
        // come through.
        QCOMPARE(Read("{\\rtf1 a" + QByteArray(10'000'000, '{') + "b"), QStringLiteral("ab"));
    }

    void survivesAMillionBadEscapes() {
        QByteArray rtf = "{\\rtf1 a";
        for (int i = 0; i < 1'000'000; ++i)
            rtf += "\\'";
        QCOMPARE(Read(rtf + "xy}"), QStringLiteral("axy"));
    }

    void readsAMillionTinyGroups() {
        QByteArray rtf = "{\\rtf1 ";
        for (int i = 0; i < 500'000; ++i)
            rtf += "{\\b x}{y}";
        rtf += '}';
        const QString text = Read(rtf);
        // 500,000 repeats of two one-letter groups give 1,000,000 characters.
        QCOMPARE(text.size(), 1'000'000);
        QVERIFY(text.startsWith(QStringLiteral("xyxy")));
    }

    void skipsA100MegabytePicture() {
        QByteArray rtf = "{\\rtf1 a{\\pict\\pngblip ";
        // 100 × 1024 × 1024 = 104,857,600 bytes of picture data, none of which may become text.
        rtf += QByteArray(qsizetype{100} * 1024 * 1024, 'f');
        rtf += "}b}";
        QCOMPARE(Read(rtf), QStringLiteral("ab"));
    }

    // Cut anywhere, a document reads as a beginning of its whole text.
    void readsEveryTruncationAsAPrefix() {
        const QByteArray rtf =
            "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fswiss Arial;}{\\f1 Times;}}"
            "{\\colortbl;\\red255\\green0\\blue0;}{\\*\\generator x;}"
            "{\\b bold} plain\\par {\\i\\cf1 it}\\tab x\\'e9\\line "
            "{\\field{\\*\\fldinst X}{\\fldrslt res}}{\\pict 0a0b}\\~end}";
        const QString whole = Read(rtf);
        QCOMPARE(whole, QString::fromUtf8("bold plain\u2029it\txé\u2028res\u00A0end"));
        // Every prefix from empty up to one byte short of the whole input.
        for (qsizetype length = 0; length < rtf.size(); ++length) {
            const QString text = Read(QByteArrayView(rtf).first(length));
            QVERIFY2(whole.startsWith(text),
                     qPrintable(QStringLiteral("cut at %1: %2").arg(length).arg(text)));
        }
    }

    // Random bytes drawn mostly from RTF's own alphabet, NULs included.
    void survivesRandomMarkup() {
        static const char* const kPieces[] = {
            "{",          "}",     "\\",    "\\b",      "\\u",      "-",         "9",
            "\\'",        "f",     "\\bin", "\\uc",     "\\*",      "\\fonttbl", "\\f",
            "\\colortbl", "\\red", ";",     "\\pict",   "\\par",    " ",         "\\fcharset128",
            "\\ansicpg",  "x",     "\xE9",  "\\object", "\\result", "\\plain",   "\\pard",
            "\\qc",       "\\cf",  "\\fs",  "\\~",      "\\line"};
        // A fixed seed makes each run produce the same 300 inputs.
        QRandomGenerator random(77);
        for (int round = 0; round < 300; ++round) {
            QByteArray rtf = "{\\rtf1";
            const int pieces = random.bounded(400);
            for (int i = 0; i < pieces; ++i) {
                // About one piece in 20 is an arbitrary byte, NUL included.
                if (random.bounded(20) == 0)
                    rtf += char(random.bounded(256));
                else
                    rtf += kPieces[random.bounded(int(std::size(kPieces)))];
            }
            // The text is discarded: passing means Read returned and its size check held.
            Read(rtf);
        }
    }
};

QTEST_MAIN(tst_RtfHostileInput)
#include "tst_RtfHostileInput.moc"
