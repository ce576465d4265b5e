#include "platform/rtf/RtfDocumentBuilder.h"

#include <QTextBlock>

RtfDocumentBuilder::RtfDocumentBuilder(QTextCursor& cursor, const RtfColorTable& colors)
    : cursor_(cursor), baseBlockFormat_(cursor.blockFormat()), tables_(cursor, colors) {
    cursor_.beginEditBlock();
    cursor_.removeSelectedText();
    // A paragraph the insertion starts in belongs to no list of the text read.
    baseBlockFormat_.clearProperty(QTextFormat::ObjectIndex);
}

void RtfDocumentBuilder::SetCharFormat(const QTextCharFormat& format) {
    // Different RTF states often mean the same format (\f0 and the default
    // font, \cf0 and no colour): the run goes on.
    if (format == charFormat_) return;
    Flush();
    charFormat_ = format;
}

void RtfDocumentBuilder::AppendText(QStringView text) {
    pending_ += text;
    if (!text.isEmpty()) paragraphJustEnded_ = false;
}

void RtfDocumentBuilder::InsertObject(const QTextCharFormat& format) {
    Flush();
    PrepareContent();
    cursor_.insertText(QString(QChar::ObjectReplacementCharacter), format);
    paragraphJustEnded_ = false;
    paragraphEmpty_ = false;
}

void RtfDocumentBuilder::EnterTable(int depth) {
    if (depth == tables_.Depth()) return;
    Flush();
    tables_.EnterDepth(depth, paragraphJustEnded_ && paragraphEmpty_);
    paragraphJustEnded_ = false;
}

void RtfDocumentBuilder::EndParagraph(const QTextBlockFormat& format, const ListItem* item) {
    Flush();
    PrepareContent();
    ApplyParagraph(format, item);
    cursor_.insertBlock(baseBlockFormat_, charFormat_);
    paragraphJustEnded_ = true;
    paragraphEmpty_ = true;
}

void RtfDocumentBuilder::EndCell(const QTextBlockFormat& format, const ListItem* item) {
    Flush();
    PrepareContent();
    ApplyParagraph(format, item);
    tables_.EndCell();
    paragraphJustEnded_ = false;
    paragraphEmpty_ = true;
}

void RtfDocumentBuilder::EndRow() {
    Flush();
    tables_.EndRow();
    paragraphJustEnded_ = false;
    paragraphEmpty_ = true;
}

void RtfDocumentBuilder::Finish(const QTextBlockFormat& lastFormat, const ListItem* lastItem,
                                LastMark lastMark) {
    Flush();
    if (tables_.Depth() > 0 && !tables_.InCell()) {
        // The document ended after a row: what follows the table is not the
        // table's.
        tables_.EnterDepth(0, false);
    } else if (paragraphJustEnded_ && cursor_.atEnd() && lastMark == LastMark::EndsTheLast) {
        // The paragraph mark that ends a document ends its last paragraph; it
        // does not start an empty one. Qt may keep either paragraph's format
        // when the mark goes: keep the ended one's.
        const QTextBlockFormat ended = cursor_.block().previous().blockFormat();
        cursor_.deletePreviousChar();
        cursor_.setBlockFormat(ended);
    } else {
        ApplyParagraph(lastFormat, lastItem);
        tables_.EnterDepth(0, false);
    }
    cursor_.endEditBlock();
}

void RtfDocumentBuilder::Flush() {
    if (pending_.isEmpty()) return;
    PrepareContent();
    cursor_.insertText(pending_, charFormat_);
    pending_.resize(0);
    paragraphEmpty_ = false;
}

void RtfDocumentBuilder::PrepareContent() {
    if (tables_.Depth() > 0) tables_.PrepareCell();
}

void RtfDocumentBuilder::ApplyParagraph(const QTextBlockFormat& format, const ListItem* item) {
    if (!format.isEmpty()) {
        QTextBlockFormat merged = cursor_.blockFormat();
        merged.merge(format);
        cursor_.setBlockFormat(merged);
    }
    if (item) lists_.Add(cursor_, item->list, item->level, item->format);
}
