/*
 * Turns '\n'-separated text into file bytes. Line breaks are first rewritten to the format's
 * break, and then the text is encoded, with the encoding's byte order mark where it has one.
 * CanEncode lets a caller learn beforehand whether Encode would have to write '?'.
 */
#include "platform/rtf/TextFileEncoder.h"

#include "platform/rtf/Windows1252.h"

#include <QStringEncoder>

#include <algorithm>

namespace {

using Encoding = TextFileFormat::Encoding;
using LineBreak = TextFileFormat::LineBreak;

QStringView BreakText(LineBreak lineBreak) {
    switch (lineBreak) {
        case LineBreak::CrLf: return u"\r\n";
        case LineBreak::Cr: return u"\r";
        case LineBreak::Lf: break;
    }
    return u"\n";
}

QString WithLineBreaks(QStringView text, LineBreak lineBreak) {
    if (lineBreak == LineBreak::Lf) return text.toString();
    const QStringView breakText = BreakText(lineBreak);
    QString result;
    // The exact size: each '\n' grows by the break's extra length, so "a\nb" with CR LF reserves 3
    // + 1 = 4.
    result.reserve(text.size() + text.count(u'\n') * (breakText.size() - 1));
    for (const QChar c : text) {
        if (c == u'\n')
            result += breakText;
        else
            result += c;
    }
    return result;
}

QByteArray EncodeWindows1252(QStringView text) {
    // One byte per UTF-16 unit; a unit for which FromUnicode gives a negative result becomes '?'.
    QByteArray bytes(text.size(), Qt::Uninitialized);
    std::transform(text.begin(), text.end(), bytes.begin(), [](QChar c) {
        const int byte = Windows1252::FromUnicode(c.unicode());
        return static_cast<char>(byte < 0 ? '?' : byte);
    });
    return bytes;
}

QByteArray EncodeUnicode(QStringView text, QStringConverter::Encoding encoding, QByteArrayView bom) {
    QStringEncoder encoder(encoding, QStringConverter::Flag::Stateless);
    QByteArray bytes = bom.toByteArray();
    bytes += encoder.encode(text);
    return bytes;
}

bool IsLoneSurrogate(QStringView text, qsizetype i) {
    const QChar c = text[i];
    // A high surrogate is lone at the end of the text or before anything but a low one; a low
    // surrogate is lone at the start or after anything but a high one.
    if (c.isHighSurrogate()) return i + 1 >= text.size() || !text[i + 1].isLowSurrogate();
    if (c.isLowSurrogate()) return i == 0 || !text[i - 1].isHighSurrogate();
    return false;
}

}  // namespace

QByteArray TextFileEncoder::Encode(QStringView text, const TextFileFormat& format) {
    const QString lines = WithLineBreaks(text, format.lineBreak);
    switch (format.encoding) {
        case Encoding::Windows1252: return EncodeWindows1252(lines);
        case Encoding::Utf8WithBom: return EncodeUnicode(lines, QStringConverter::Utf8, "\xEF\xBB\xBF");
        case Encoding::Utf16LEWithBom: return EncodeUnicode(lines, QStringConverter::Utf16LE, "\xFF\xFE");
        case Encoding::Utf16BEWithBom: return EncodeUnicode(lines, QStringConverter::Utf16BE, "\xFE\xFF");
        // Plain UTF-8 falls through to the encoding without a mark.
        case Encoding::Utf8: break;
    }
    return EncodeUnicode(lines, QStringConverter::Utf8, {});
}

bool TextFileEncoder::CanEncode(QStringView text, TextFileFormat::Encoding encoding) {
    // Windows-1252 holds the text only when every unit has a byte; empty text can be held by any
    // encoding.
    if (encoding == Encoding::Windows1252)
        return std::all_of(text.begin(), text.end(),
                           [](QChar c) { return Windows1252::FromUnicode(c.unicode()) >= 0; });
    // Every Unicode encoding holds every character, but a lone half of a
    // surrogate pair is no character.
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (IsLoneSurrogate(text, i)) return false;
    }
    return true;
}
