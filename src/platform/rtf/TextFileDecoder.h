#pragma once

#include "platform/rtf/TextFileFormat.h"

#include <QByteArrayView>
#include <QString>

// Reads the bytes of a plain text file as text: a UTF-8 or UTF-16 byte order
// mark decides the encoding; otherwise valid UTF-8 is read as UTF-8 and
// anything else as Windows-1252. CR LF, LF and CR line breaks all become '\n';
// the format tells which encoding and which line break (the first one in the
// file) it found.
class TextFileDecoder {
public:
    struct Decoded {
        QString text;
        TextFileFormat format;
    };

    static Decoded Decode(QByteArrayView bytes);
};
