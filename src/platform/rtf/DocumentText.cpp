#include "platform/rtf/DocumentText.h"

#include <QTextDocument>

namespace {

// Paragraph ends and frame boundaries of the document become line breaks;
// every other character, non-breaking spaces included, stays as typed.
bool endsLine(QChar c) {
    constexpr char16_t beginningOfFrame = 0xFDD0;
    constexpr char16_t endOfFrame = 0xFDD1;
    return c == QChar::ParagraphSeparator || c == beginningOfFrame || c == endOfFrame;
}

}  // namespace

QString DocumentText::Of(const QTextDocument& document) {
    const QString raw = document.toRawText();
    QString text;
    text.reserve(raw.size() + raw.size() / 16);
    for (QChar c : raw) {
        if (endsLine(c))
            text += QStringLiteral("\r\n");
        else
            text += c;
    }
    return text;
}
