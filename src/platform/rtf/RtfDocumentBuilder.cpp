#include "platform/rtf/RtfDocumentBuilder.h"

RtfDocumentBuilder::RtfDocumentBuilder(QTextCursor& cursor)
    : cursor_(cursor), baseBlockFormat_(cursor.blockFormat())
{
    cursor_.beginEditBlock();
    cursor_.removeSelectedText();
}

void RtfDocumentBuilder::SetCharFormat(const QTextCharFormat& format)
{
    Flush();
    charFormat_ = format;
}

void RtfDocumentBuilder::AppendText(QStringView text)
{
    pending_ += text;
}

void RtfDocumentBuilder::EndParagraph(Qt::Alignment alignment)
{
    Flush();
    ApplyAlignment(alignment);
    cursor_.insertBlock(baseBlockFormat_, charFormat_);
}

void RtfDocumentBuilder::Finish(Qt::Alignment lastParagraphAlignment)
{
    Flush();
    ApplyAlignment(lastParagraphAlignment);
    cursor_.endEditBlock();
}

void RtfDocumentBuilder::Flush()
{
    if (pending_.isEmpty()) return;
    cursor_.insertText(pending_, charFormat_);
    pending_.resize(0);
}

void RtfDocumentBuilder::ApplyAlignment(Qt::Alignment alignment)
{
    if (!alignment) return;
    QTextBlockFormat format = cursor_.blockFormat();
    format.setAlignment(alignment);
    cursor_.setBlockFormat(format);
}
