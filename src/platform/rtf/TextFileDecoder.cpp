/*
 * Turns file bytes into text with '\n' line breaks and records the encoding and the first line
 * break it found, so the file can be written back the same way. A byte order mark is tried first,
 * then strict UTF-8, then Windows-1252.
 */
#include "platform/rtf/TextFileDecoder.h"

#include "platform/rtf/Windows1252.h"

#include <QStringDecoder>

#include <algorithm>

namespace {

using Encoding = TextFileFormat::Encoding;
using LineBreak = TextFileFormat::LineBreak;

TextFileDecoder::Decoded decodeWithBom(QByteArrayView bytes) {
    struct Bom {
        QByteArrayView mark;
        QStringConverter::Encoding converter;
        Encoding encoding;
    };
    static constexpr Bom kBoms[] = {
        {"\xEF\xBB\xBF", QStringConverter::Utf8, Encoding::Utf8WithBom},
        {"\xFF\xFE", QStringConverter::Utf16LE, Encoding::Utf16LEWithBom},
        {"\xFE\xFF", QStringConverter::Utf16BE, Encoding::Utf16BEWithBom},
    };
    // The mark is cut off before decoding, so it never appears in the text.
    for (const Bom& bom : kBoms) {
        if (bytes.startsWith(bom.mark)) {
            QStringDecoder decoder(bom.converter, QStringConverter::Flag::Stateless);
            return {decoder.decode(bytes.sliced(bom.mark.size())), {bom.encoding}};
        }
    }
    QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    QString text = utf8.decode(bytes);
    // Any invalid UTF-8 sends the whole file to Windows-1252; empty input decodes as UTF-8.
    if (utf8.hasError()) return {Windows1252::Decode(bytes), {Encoding::Windows1252}};
    return {text, {Encoding::Utf8}};
}

// A file without any line break gets the system's own.
LineBreak firstLineBreak(const QString& text) {
    const auto found =
        std::find_if(text.cbegin(), text.cend(), [](QChar c) { return c == u'\r' || c == u'\n'; });
    if (found == text.cend()) {
#ifdef Q_OS_WIN
        return LineBreak::CrLf;
#else
        return LineBreak::Lf;
#endif
    }
    if (*found == u'\n') return LineBreak::Lf;
    // A CR as the last character counts as a lone CR.
    return found + 1 != text.cend() && found[1] == u'\n' ? LineBreak::CrLf : LineBreak::Cr;
}

// CR LF and lone CR become LF.
void normalizeLineBreaks(QString& text) {
    if (!text.contains(u'\r')) return;
    // CR LF is replaced first; replacing lone CRs first would turn each CR LF into two breaks.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(u'\r', u'\n');
}

}  // namespace

TextFileDecoder::Decoded TextFileDecoder::Decode(QByteArrayView bytes) {
    Decoded decoded = decodeWithBom(bytes);
    decoded.format.lineBreak = firstLineBreak(decoded.text);
    normalizeLineBreaks(decoded.text);
    return decoded;
}
