#pragma once

#include <QByteArrayView>
#include <QString>

// Reads the bytes of a plain text file as text: a UTF-8 or UTF-16 byte order
// mark decides the encoding; otherwise valid UTF-8 is read as UTF-8 and
// anything else as Windows-1252. CR LF, LF and CR line breaks all become '\n'.
class TextFileDecoder {
public:
    static QString Decode(QByteArrayView bytes);
};
