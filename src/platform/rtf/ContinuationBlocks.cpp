/*
 * Keeps a paragraph that Cut split into several blocks behaving as one paragraph. The split is
 * recorded only as a Continuation property in the format of each later block. Continues reads that
 * property, and Breaks turns it into the separator positions that RawText drops and SelectedText
 * steps over. DeletePrevious, DeleteNext and InsertParagraph take over the edits at such a
 * separator. Insert runs any other edit and then has KeepParagraphs put the marks back within that
 * edit's undo step.
 */
#include "platform/rtf/ContinuationBlocks.h"

#include "platform/rtf/TextProperty.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>

#include <algorithm>
#include <utility>

namespace {

// Where to cut a paragraph's text of more than kMaxLength characters: after
// the last space that keeps a piece within the limit, or at the limit itself
// (between the halves of no surrogate pair) in a stretch without a space.
std::vector<int> cutsOf(QStringView text) {
    std::vector<int> cuts;
    qsizetype from = 0;
    // Runs while what is left exceeds the limit. Take kMaxLength 65536 and a text of 100000
    // characters whose last space before index 65536 is at 65000: the cut is 65001, and the
    // remaining 34999 need no second cut.
    while (text.size() - from > ContinuationBlocks::kMaxLength) {
        qsizetype cut = text.lastIndexOf(u' ', from + ContinuationBlocks::kMaxLength - 1) + 1;
        // A text with no space gives -1 and so a cut of 0, and a space found before `from` lies in
        // the piece already cut; both fall back to a hard cut at the limit.
        if (cut <= from) {
            cut = from + ContinuationBlocks::kMaxLength;
            // Backs off by one so that the surrogate pair starts the next piece instead of
            // straddling the cut.
            if (text[cut - 1].isHighSurrogate()) --cut;
        }
        cuts.push_back(static_cast<int>(cut));
        from = cut;
    }
    return cuts;
}

QTextBlockFormat marked(QTextBlockFormat format) {
    format.setProperty(TextProperty::Continuation, true);
    return format;
}

}  // namespace

// The cuts go in from the paragraph's end, so that the places of the ones
// before stay where they were, and in one edit block: outside one, every
// move of the cursor works out where it stands on the screen, which takes
// seconds for a paragraph of megabytes.
void ContinuationBlocks::Cut(QTextDocument& document) {
    const bool undo = document.isUndoRedoEnabled();
    document.setUndoRedoEnabled(false);
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        if (block.length() <= kMaxLength) continue;
        const std::vector<int> cuts = cutsOf(block.text());
        const int start = block.position();
        const int end = start + block.length() - 1;
        const QTextBlockFormat format = marked(block.blockFormat());
        QTextCursor cursor(&document);
        cursor.beginEditBlock();
        for (auto cut = cuts.rbegin(); cut != cuts.rend(); ++cut) {
            cursor.setPosition(start + *cut);
            cursor.insertBlock(format, cursor.charFormat());
        }
        cursor.endEditBlock();
        // Each inserted block adds one separator before `end`, so with two cuts the old separator
        // stands at end + 2. Resuming from the block that holds it skips the new pieces, which
        // need no cut.
        block = document.findBlock(end + static_cast<int>(cuts.size()));
    }
    document.setUndoRedoEnabled(undo);
}

bool ContinuationBlocks::Continues(const QTextBlock& block) {
    return block.blockFormat().boolProperty(TextProperty::Continuation);
}

QTextBlockFormat ContinuationBlocks::Unmarked(QTextBlockFormat format) {
    format.clearProperty(TextProperty::Continuation);
    return format;
}

std::vector<int> ContinuationBlocks::Breaks(const QTextDocument& document) {
    std::vector<int> breaks;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        if (Continues(block) && block.position() > 0) breaks.push_back(block.position() - 1);
    }
    return breaks;
}

QString ContinuationBlocks::RawText(const QTextDocument& document) {
    QString raw = document.toRawText();
    const std::vector<int> breaks = Breaks(document);
    if (breaks.empty()) return raw;
    QString text;
    // One character is dropped per break, and the break positions serve directly as indices into
    // the raw text.
    text.reserve(raw.size() - static_cast<qsizetype>(breaks.size()));
    qsizetype from = 0;
    for (const int at : breaks) {
        text += QStringView(raw).sliced(from, at - from);
        from = at + 1;
    }
    text += QStringView(raw).sliced(from);
    return text;
}

// The selection is taken in pieces between the breaks, each as Qt gives it.
QString ContinuationBlocks::SelectedText(const QTextCursor& cursor) {
    if (cursor.hasComplexSelection()) return cursor.selection().toPlainText();
    const int end = cursor.selectionEnd();
    QTextCursor piece(cursor.document());
    piece.setPosition(cursor.selectionStart());
    QString text;
    // Walks the blocks after the one where the selection starts. For a selection from 10 to 70000
    // with a continuing block at 65537, the text of 10 to 65536 and then that of 65537 to 70000
    // are taken, leaving out the separator at 65536.
    for (QTextBlock block = cursor.document()->findBlock(piece.position()).next();
         block.isValid() && block.position() <= end; block = block.next()) {
        if (!Continues(block)) continue;
        piece.setPosition(block.position() - 1, QTextCursor::KeepAnchor);
        text += piece.selection().toPlainText();
        piece.setPosition(block.position());
    }
    piece.setPosition(end, QTextCursor::KeepAnchor);
    return text + piece.selection().toPlainText();
}

bool ContinuationBlocks::DeletePrevious(QTextCursor& cursor) {
    if (cursor.hasSelection()) return false;
    const QTextDocument& document = *cursor.document();
    int position = cursor.position();
    // Steps back over the separator while the position is the start of a continuing block, more
    // than once past empty continuing blocks. The character deleted is then the last one of the
    // text before the breaks.
    for (QTextBlock block = document.findBlock(position);
         position > 0 && block.position() == position && Continues(block);
         block = document.findBlock(position))
        --position;
    if (position == cursor.position()) return false;
    cursor.setPosition(position);
    cursor.deletePreviousChar();
    return true;
}

bool ContinuationBlocks::DeleteNext(QTextCursor& cursor) {
    if (cursor.hasSelection()) return false;
    int position = cursor.position();
    // While the position is a block's separator and the next block continues, moves to that
    // block's start, so that the first character after the breaks is the one deleted.
    for (QTextBlock block = cursor.document()->findBlock(position);
         position == block.position() + block.length() - 1 && Continues(block.next()); block = block.next())
        position = block.next().position();
    if (position == cursor.position()) return false;
    cursor.setPosition(position);
    cursor.deleteChar();
    return true;
}

bool ContinuationBlocks::InsertParagraph(QTextCursor& cursor) {
    if (!Continues(cursor.document()->findBlock(cursor.selectionStart()))) return false;
    Insert(cursor, [&cursor] {
        cursor.beginEditBlock();
        cursor.removeSelectedText();
        // The new block copies the format, mark included. KeepParagraphs then clears the mark
        // because no break is given, while the block at the start keeps its own mark.
        cursor.insertBlock(cursor.blockFormat(), cursor.charFormat());
        cursor.endEditBlock();
    });
    return true;
}

void ContinuationBlocks::Insert(QTextCursor& cursor, const std::function<void()>& insert) {
    const int from = cursor.selectionStart();
    const bool continued = Continues(cursor.document()->findBlock(from));
    insert();
    KeepParagraphs(*cursor.document(), from, cursor.position(), continued);
}

int ContinuationBlocks::Break(QTextCursor& cursor) {
    // The new block carries the mark. Its start is what a caller passes in `breaks` to
    // KeepParagraphs so that the mark is kept.
    cursor.insertBlock(marked(cursor.blockFormat()), cursor.charFormat());
    return cursor.position();
}

void ContinuationBlocks::KeepParagraphs(QTextDocument& document, int from, int to, bool continued,
                                        const std::vector<int>& breaks) {
    QTextCursor correction(&document);
    bool corrected = false;
    for (QTextBlock block = document.findBlock(from); block.isValid() && block.position() <= to;
         block = block.next()) {
        // Only the block holding `from` can start at or before it. The binary search needs
        // `breaks` in ascending order.
        const bool wanted = block.position() <= from
                                ? continued
                                : std::binary_search(breaks.begin(), breaks.end(), block.position());
        if (Continues(block) == wanted) continue;
        // The first correction joins the insertion's edit block, so the insertion and its
        // correction undo as one step. With nothing to correct, the undo stack is left alone.
        if (!std::exchange(corrected, true)) correction.joinPreviousEditBlock();
        correction.setPosition(block.position());
        correction.setBlockFormat(wanted ? marked(block.blockFormat()) : Unmarked(block.blockFormat()));
    }
    if (corrected) correction.endEditBlock();
}
