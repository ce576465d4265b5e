#pragma once

#include <QByteArrayView>
#include <QString>

// Code page 1252, the ANSI code page of Western Windows systems. Our own table
// because it is on every hot path (plain text files, RTF fallbacks) and Qt's
// built-in converters only know UTF and Latin-1. The five bytes 1252 leaves
// undefined map to the C1 controls of the same value, as Windows does, so
// every byte decodes.
class Windows1252 {
public:
    static QString Decode(QByteArrayView bytes);
    static char16_t ToUnicode(unsigned char byte);
    // The byte for a character, or -1 when 1252 has none.
    static int FromUnicode(char16_t character);
};
