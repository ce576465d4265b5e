#pragma once

#include "platform/rtf/TextFileFormat.h"

#include <QByteArray>
#include <QStringView>

// Writes text as the bytes of a plain text file in a given format: the
// encoding (with its byte order mark, where it has one) and the line break.
class TextFileEncoder {
public:
    // `text` separates its lines by '\n'. A character the encoding cannot
    // hold is written as '?'.
    static QByteArray Encode(QStringView text, const TextFileFormat& format);
    // Whether the encoding holds every character of `text`.
    static bool CanEncode(QStringView text, TextFileFormat::Encoding encoding);
};
