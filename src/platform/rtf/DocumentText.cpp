#include "platform/rtf/DocumentText.h"

#include "platform/rtf/ContinuationBlocks.h"

#include <QTextBlock>
#include <QTextDocument>

namespace {

// Paragraph ends and frame boundaries of the document become line breaks;
// every other character, non-breaking spaces included, stays as typed.
bool endsLine(QChar c) {
    constexpr char16_t beginningOfFrame = 0xFDD0;
    constexpr char16_t endOfFrame = 0xFDD1;
    return c == QChar::ParagraphSeparator || c == beginningOfFrame || c == endOfFrame;
}

// Pictures, note marks and the other inline objects stand in the text as
// one object replacement character each; they are not text.
bool isObject(const QTextDocument& document, qsizetype position) {
    const QTextBlock block = document.findBlock(static_cast<int>(position));
    for (auto it = block.begin(); !it.atEnd(); ++it) {
        const QTextFragment fragment = it.fragment();
        if (fragment.contains(static_cast<int>(position)))
            return fragment.charFormat().objectType() != QTextFormat::NoObject;
    }
    return false;
}

}  // namespace

QString DocumentText::Of(const QTextDocument& document) {
    const QString raw = document.toRawText();
    const std::vector<int> breaks = ContinuationBlocks::Breaks(document);
    auto nextBreak = breaks.cbegin();
    QString text;
    text.reserve(raw.size() + raw.size() / 16);
    for (qsizetype i = 0; i < raw.size(); ++i) {
        const QChar c = raw[i];
        if (nextBreak != breaks.cend() && *nextBreak == i)
            ++nextBreak;
        else if (endsLine(c))
            text += QStringLiteral("\r\n");
        else if (c != QChar::ObjectReplacementCharacter || !isObject(document, i))
            text += c;
    }
    return text;
}
