/*
 * Maps single bytes of code page 1252 to UTF-16 code units and back: values outside 0x80..0x9F
 * stand for themselves, and that range goes through the 32-entry table both ways.
 */
#include "platform/rtf/Windows1252.h"

namespace {

// Bytes 0x80..0x9F; the rest of 1252 matches Latin-1.
constexpr char16_t kHighControls[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

}  // namespace

char16_t Windows1252::ToUnicode(unsigned char byte) {
    // Byte 0x85, for instance, reads table index 5, while byte 0x41 gives 0x0041 unchanged.
    return byte >= 0x80 && byte < 0xA0 ? kHighControls[byte - 0x80] : char16_t(byte);
}

int Windows1252::FromUnicode(char16_t character) {
    if (character < 0x80 || (character >= 0xA0 && character < 0x100)) return character;
    // Characters above 0xFF or within 0x80..0x9F need this linear search; no match gives -1.
    for (int i = 0; i < 32; ++i) {
        if (kHighControls[i] == character) return 0x80 + i;
    }
    return -1;
}

QString Windows1252::Decode(QByteArrayView bytes) {
    // Each byte yields exactly one code unit, so the string is sized once and filled through its
    // buffer.
    QString text(bytes.size(), Qt::Uninitialized);
    char16_t* out = reinterpret_cast<char16_t*>(text.data());
    for (const char byte : bytes)
        *out++ = ToUnicode(static_cast<unsigned char>(byte));
    return text;
}
