#include "scan/PlainDocumentText.h"

namespace {

// The characters at which a text document starts a new paragraph when plain
// text is put into it.
bool BreaksParagraph(QChar c) {
    constexpr char16_t beginningOfFrame = 0xFDD0;
    constexpr char16_t endOfFrame = 0xFDD1;
    return c == u'\n' || c == u'\r' || c == QChar::ParagraphSeparator || c == beginningOfFrame ||
           c == endOfFrame;
}

}  // namespace

QString PlainDocumentText::Of(QStringView plainText) {
    QString text;
    text.reserve(plainText.size() + plainText.size() / 16);
    qsizetype lineStart = 0;
    for (qsizetype i = 0; i < plainText.size(); ++i) {
        const QChar c = plainText[i];
        if (!BreaksParagraph(c)) continue;
        text += plainText.sliced(lineStart, i - lineStart);
        text += QStringLiteral("\r\n");
        // CR LF is one break.
        if (c == u'\r' && i + 1 < plainText.size() && plainText[i + 1] == u'\n') ++i;
        lineStart = i + 1;
    }
    text += plainText.sliced(lineStart);
    return text;
}
