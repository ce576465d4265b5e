#include "platform/rtf/RtfDocumentBuilder.h"

#include <QTextBlock>

RtfDocumentBuilder::RtfDocumentBuilder(QTextCursor& cursor)
    : cursor_(cursor), baseBlockFormat_(cursor.blockFormat()) {
    cursor_.beginEditBlock();
    cursor_.removeSelectedText();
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

void RtfDocumentBuilder::EndParagraph(Qt::Alignment alignment) {
    Flush();
    ApplyAlignment(alignment);
    cursor_.insertBlock(baseBlockFormat_, charFormat_);
    paragraphJustEnded_ = true;
}

void RtfDocumentBuilder::Finish(Qt::Alignment lastParagraphAlignment) {
    Flush();
    // The paragraph mark that ends a document ends its last paragraph; it
    // does not start an empty one.
    if (paragraphJustEnded_ && cursor_.atEnd()) {
        // Qt may keep either paragraph's format when the mark goes: keep the
        // ended one's.
        const QTextBlockFormat ended = cursor_.block().previous().blockFormat();
        cursor_.deletePreviousChar();
        cursor_.setBlockFormat(ended);
    } else {
        ApplyAlignment(lastParagraphAlignment);
    }
    cursor_.endEditBlock();
}

void RtfDocumentBuilder::Flush() {
    if (pending_.isEmpty()) return;
    cursor_.insertText(pending_, charFormat_);
    pending_.resize(0);
}

void RtfDocumentBuilder::ApplyAlignment(Qt::Alignment alignment) {
    if (!alignment) return;
    QTextBlockFormat format = cursor_.blockFormat();
    format.setAlignment(alignment);
    cursor_.setBlockFormat(format);
}
