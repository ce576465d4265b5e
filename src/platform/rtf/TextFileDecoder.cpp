#include "platform/rtf/TextFileDecoder.h"

#include "platform/rtf/Windows1252.h"

#include <QStringDecoder>

namespace {

QString decodeWithBom(QByteArrayView bytes) {
    struct Bom {
        QByteArrayView mark;
        QStringConverter::Encoding encoding;
    };
    static constexpr Bom kBoms[] = {
        {"\xEF\xBB\xBF", QStringConverter::Utf8},
        {"\xFF\xFE", QStringConverter::Utf16LE},
        {"\xFE\xFF", QStringConverter::Utf16BE},
    };
    for (const Bom& bom : kBoms) {
        if (bytes.startsWith(bom.mark)) {
            QStringDecoder decoder(bom.encoding, QStringConverter::Flag::Stateless);
            return decoder.decode(bytes.sliced(bom.mark.size()));
        }
    }
    QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    QString text = utf8.decode(bytes);
    return utf8.hasError() ? Windows1252::Decode(bytes) : text;
}

// CR LF and lone CR become LF.
void normalizeLineBreaks(QString& text) {
    if (!text.contains(u'\r')) return;
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(u'\r', u'\n');
}

}  // namespace

QString TextFileDecoder::Decode(QByteArrayView bytes) {
    QString text = decodeWithBom(bytes);
    normalizeLineBreaks(text);
    return text;
}
