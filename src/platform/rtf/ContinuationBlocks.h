#pragma once

#include <QString>
#include <QTextBlockFormat>

#include <functional>
#include <vector>

class QTextBlock;
class QTextCursor;
class QTextDocument;

// A paragraph of more than kMaxLength characters is shown as several blocks:
// Qt lays a block out whole, in one go, and a block of megabytes holds the
// window for seconds. Every block after the first continues the paragraph
// (a mark in its block format), and the break before it is no paragraph end:
// the document's text, its plain text and its RTF are exactly those of the
// one paragraph.
class ContinuationBlocks {
public:
    static constexpr int kMaxLength = 1 << 16;

    // Cuts every paragraph of more than kMaxLength characters into blocks of
    // at most that many, after a space where there is one. Leaves no undo step.
    static void Cut(QTextDocument& document);

    // Whether the block continues the paragraph of the block before it.
    static bool Continues(const QTextBlock& block);
    static QTextBlockFormat Unmarked(QTextBlockFormat format);

    // The positions of the breaks before continuing blocks, in order: the
    // document's raw text holds a paragraph separator there that is none.
    static std::vector<int> Breaks(const QTextDocument& document);
    // The document's raw text (QTextDocument::toRawText) without them.
    static QString RawText(const QTextDocument& document);
    // The selection's plain text (QTextDocumentFragment::toPlainText) without them.
    static QString SelectedText(const QTextCursor& cursor);

    // Edits at the cursor that would otherwise take a break before a
    // continuing block for a character, or make a block the user starts
    // continue a paragraph: Backspace and Delete delete the character on the
    // other side of the break, and a new paragraph begun in a continuing
    // block starts a paragraph of its own. False, changing nothing, where
    // the edit is an ordinary one (also with a selection for Backspace and
    // Delete), for the control to make.
    static bool DeletePrevious(QTextCursor& cursor);
    static bool DeleteNext(QTextCursor& cursor);
    static bool InsertParagraph(QTextCursor& cursor);

    // Runs `insert`, which replaces the cursor's selection and leaves the
    // cursor after what it put in, keeping the paragraphs as they are (see
    // KeepParagraphs).
    static void Insert(QTextCursor& cursor, const std::function<void()>& insert);
    // After an insertion from `from` to `to`: the block the insertion started
    // in continues its paragraph or not as before (`continued`, as Continues
    // said of the block at `from` before it), and every block the insertion
    // added starts a paragraph of its own, except those starting at `breaks`,
    // which the insertion cut on purpose. The correction joins the
    // insertion's undo step.
    static void KeepParagraphs(QTextDocument& document, int from, int to, bool continued,
                               const std::vector<int>& breaks = {});
    // Ends the cursor's block at the cursor, the next block going on with its
    // paragraph; returns where that block starts.
    static int Break(QTextCursor& cursor);
};
