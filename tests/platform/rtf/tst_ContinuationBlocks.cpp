#include "platform/rtf/ContinuationBlocks.h"
#include "platform/rtf/DocumentText.h"
#include "platform/rtf/RtfWriter.h"

#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>

#include <memory>

// A paragraph longer than the limit, shown as several blocks: the pieces stay
// within the limit, and the document's text, plain text and RTF are those of
// the paragraph as it was; edits next to a break between pieces act on the
// characters the user sees.
class tst_ContinuationBlocks : public QObject {
    Q_OBJECT

private:
    static constexpr int kMax = ContinuationBlocks::kMaxLength;

    // The paragraphs, the long ones centred and indented with a bold stretch
    // across the first place they are cut at, when `formatted`.
    static std::unique_ptr<QTextDocument> Build(const QStringList& paragraphs, bool formatted) {
        auto document = std::make_unique<QTextDocument>();
        QTextCursor cursor(document.get());
        QTextBlockFormat centred;
        centred.setAlignment(Qt::AlignHCenter);
        centred.setLeftMargin(48);
        for (qsizetype i = 0; i < paragraphs.size(); ++i) {
            if (i > 0) cursor.insertBlock(QTextBlockFormat());
            const bool longOne = paragraphs[i].size() > kMax;
            if (formatted && longOne) cursor.setBlockFormat(centred);
            const int start = cursor.position();
            cursor.insertText(paragraphs[i]);
            if (formatted && longOne) {
                QTextCursor bold(document.get());
                bold.setPosition(start + kMax - 100);
                bold.setPosition(start + kMax + 5, QTextCursor::KeepAnchor);
                QTextCharFormat format;
                format.setFontWeight(QFont::Bold);
                bold.mergeCharFormat(format);
            }
        }
        document->clearUndoRedoStacks();
        return document;
    }

    static std::unique_ptr<QTextDocument> Cut(const QStringList& paragraphs, bool formatted) {
        std::unique_ptr<QTextDocument> document = Build(paragraphs, formatted);
        ContinuationBlocks::Cut(*document);
        return document;
    }

    static QString Words(int characters) { return QStringLiteral("word ").repeated(characters / 5); }

    // The document position of the n-th break between pieces.
    static int BreakAt(const QTextDocument& document, int n) {
        return ContinuationBlocks::Breaks(document).at(n);
    }

private slots:
    void cutKeepsTheParagraphs_data() {
        QTest::addColumn<QStringList>("paragraphs");
        QTest::addColumn<bool>("formatted");
        QTest::addColumn<int>("pieces");
        QTest::newRow("words") << QStringList{Words(3 * kMax + 50)} << false << 4;
        QTest::newRow("words, formatted") << QStringList{Words(3 * kMax + 50)} << true << 4;
        QTest::newRow("no space") << QStringList{QString(2 * kMax + 1, u'x')} << false << 3;
        QTest::newRow("surrogate pair at the limit")
            << QStringList{QString(kMax - 1, u'x') + QString::fromUtf8("\U0001F600").repeated(kMax)} << false
            << 3;
        QTest::newRow("short paragraphs around long ones")
            << QStringList{QStringLiteral("first"), Words(2 * kMax), QString(), Words(kMax + 10),
                           QStringLiteral("last")}
            << true << 7;
        QTest::newRow("exactly the limit")
            << QStringList{QString(kMax, u'x'), QStringLiteral("b")} << false << 2;
    }
    void cutKeepsTheParagraphs() {
        QFETCH(QStringList, paragraphs);
        QFETCH(bool, formatted);
        QFETCH(int, pieces);
        const std::unique_ptr<QTextDocument> whole = Build(paragraphs, formatted);
        const std::unique_ptr<QTextDocument> cut = Cut(paragraphs, formatted);

        QCOMPARE(cut->blockCount(), pieces);
        QVERIFY(!cut->isUndoAvailable());
        QVERIFY(!ContinuationBlocks::Continues(cut->firstBlock()));
        for (QTextBlock block = cut->firstBlock(); block.isValid(); block = block.next()) {
            QVERIFY(block.length() - 1 <= kMax);
            if (!ContinuationBlocks::Continues(block.next())) continue;
            const QString text = block.text();
            QVERIFY(!text.back().isHighSurrogate());
            if (text.contains(u' ')) QVERIFY(text.endsWith(u' '));
            QCOMPARE(block.next().blockFormat().alignment(), block.blockFormat().alignment());
        }
        QCOMPARE(ContinuationBlocks::RawText(*cut), whole->toRawText());
        QCOMPARE(DocumentText::Of(*cut), DocumentText::Of(*whole));
        QCOMPARE(RtfWriter::Write(*cut), RtfWriter::Write(*whole));
    }

    // A selection across breaks reads as the same selection of the paragraph.
    void selectionAcrossBreaksIsTheParagraphs() {
        const QStringList paragraphs{QStringLiteral("before"), Words(3 * kMax), QStringLiteral("after")};
        const std::unique_ptr<QTextDocument> whole = Build(paragraphs, true);
        const std::unique_ptr<QTextDocument> cut = Cut(paragraphs, true);
        const auto select = [](QTextDocument& document, int from, int to) {
            QTextCursor cursor(&document);
            cursor.setPosition(from);
            cursor.setPosition(to, QTextCursor::KeepAnchor);
            return cursor;
        };
        const int first = BreakAt(*cut, 0);
        const int second = BreakAt(*cut, 1);
        // From inside the first piece over two breaks; from a piece's start;
        // ending just after a break; from the paragraph before to the one after.
        const std::pair<int, int> ranges[] = {{first - 20, second + 20},
                                              {first + 1, second + 5},
                                              {first - 3, first + 1},
                                              {2, cut->characterCount() - 3}};
        for (const auto& [from, to] : ranges) {
            const int breaksBefore = from > first ? (from > second ? 2 : 1) : 0;
            int breaksIn = 0;
            for (const int at : ContinuationBlocks::Breaks(*cut))
                breaksIn += at >= from && at < to;
            const QTextCursor inCut = select(*cut, from, to);
            const QTextCursor inWhole = select(*whole, from - breaksBefore, to - breaksBefore - breaksIn);
            QCOMPARE(ContinuationBlocks::SelectedText(inCut), inWhole.selection().toPlainText());
            QCOMPARE(RtfWriter::WriteSelection(inCut), RtfWriter::WriteSelection(inWhole));
        }
    }

    // Backspace at a piece's start and Delete at the end of the piece before
    // delete the character beyond the break; Return and insertions in a
    // piece start paragraphs of their own; one undo takes each back.
    void editsNextToABreak_data() {
        QTest::addColumn<QString>("edit");
        QTest::addColumn<int>("offset");  // of the cursor, from the first break
        QTest::addColumn<int>("at");  // of the change in the text, from the first character after the break
        QTest::addColumn<int>("removed");
        QTest::addColumn<QString>("inserted");
        QTest::newRow("backspace at the piece's start") << "backspace" << 1 << -1 << 1 << "";
        QTest::newRow("delete at the end of the piece before") << "delete" << 0 << 0 << 1 << "";
        QTest::newRow("return in a piece") << "return" << 3 << 2 << 0 << "\r\n";
        QTest::newRow("return at a piece's start") << "return" << 1 << 0 << 0 << "\r\n";
        QTest::newRow("lines inserted in a piece") << "insert" << 3 << 2 << 0 << "a\r\nb\r\n";
        QTest::newRow("lines inserted before a break") << "insert" << 0 << 0 << 0 << "a\r\nb\r\n";
    }
    void editsNextToABreak() {
        QFETCH(QString, edit);
        QFETCH(int, offset);
        QFETCH(int, at);
        QFETCH(int, removed);
        QFETCH(QString, inserted);
        const std::unique_ptr<QTextDocument> document = Cut({Words(3 * kMax)}, false);
        const std::size_t breaks = ContinuationBlocks::Breaks(*document).size();
        const QString before = DocumentText::Of(*document);
        // A single paragraph: its text and the first piece's positions agree.
        const int afterBreak = BreakAt(*document, 0);
        QTextCursor cursor(document.get());
        cursor.setPosition(afterBreak + offset);
        bool handled = true;
        if (edit == "backspace") handled = ContinuationBlocks::DeletePrevious(cursor);
        if (edit == "delete") handled = ContinuationBlocks::DeleteNext(cursor);
        if (edit == "return") handled = ContinuationBlocks::InsertParagraph(cursor);
        if (edit == "insert")
            ContinuationBlocks::Insert(cursor, [&cursor] { cursor.insertText(QStringLiteral("a\nb\n")); });
        QVERIFY(handled);

        QCOMPARE(DocumentText::Of(*document), QString(before).replace(afterBreak + at, removed, inserted));
        QCOMPARE(ContinuationBlocks::Breaks(*document).size(), breaks);
        document->undo();
        QCOMPARE(DocumentText::Of(*document), before);
        QCOMPARE(ContinuationBlocks::Breaks(*document).size(), breaks);
    }

    // Away from a break, and with a selection, the edits are the control's.
    void ordinaryEditsAreLeftToTheControl() {
        const std::unique_ptr<QTextDocument> document = Cut({Words(2 * kMax), QStringLiteral("next")}, false);
        const QString before = DocumentText::Of(*document);
        QTextCursor cursor(document.get());
        cursor.setPosition(10);
        QVERIFY(!ContinuationBlocks::DeletePrevious(cursor));
        QVERIFY(!ContinuationBlocks::DeleteNext(cursor));
        QVERIFY(!ContinuationBlocks::InsertParagraph(cursor));
        cursor.setPosition(document->lastBlock().position());
        QVERIFY(!ContinuationBlocks::DeletePrevious(cursor));
        cursor.setPosition(BreakAt(*document, 0) + 1);
        cursor.setPosition(BreakAt(*document, 0) + 3, QTextCursor::KeepAnchor);
        QVERIFY(!ContinuationBlocks::DeletePrevious(cursor));
        QVERIFY(!ContinuationBlocks::DeleteNext(cursor));
        QCOMPARE(DocumentText::Of(*document), before);
    }
};

QTEST_MAIN(tst_ContinuationBlocks)
#include "tst_ContinuationBlocks.moc"
