#pragma once

#include <QByteArrayView>
#include <QString>
#include <QStringDecoder>
#include <map>
#include <memory>

// Decodes bytes of a Windows code page (1252, 1250, 932, 936...) to text. 1252
// uses our own table; the others go through Qt's ICU-backed converters, opened
// once per code page and kept for the decoder's life. A code page outside the
// Windows and Mac ones RTF producers use, or one the system cannot convert,
// decodes as 1252.
class CodePageDecoder {
public:
    static constexpr int kWindows1252 = 1252;

    QString Decode(int codePage, QByteArrayView bytes);

    static bool IsAscii(QByteArrayView bytes);

    // The code page of an RTF \fcharset value, or 0 for the document's own.
    static int ForCharset(int charset);

private:
    QStringDecoder* Converter(int codePage);

    std::map<int, std::unique_ptr<QStringDecoder>> converters_;
};
