#pragma once

#include <QByteArrayView>
#include <QString>

// Fonts whose characters are pictures at byte positions rather than letters:
// Symbol (Greek letters, mathematics, the bullet at 0xB7) and Wingdings
// (bullets, arrows, check marks). Their text is mapped to the Unicode
// characters that look the same, so that it shows in any font.
class SymbolFonts {
public:
    enum class Font { None, Symbol, Wingdings };

    static Font Identify(const QString& family);
    // The character for a byte of the font's text, or 0 when it has none.
    static char32_t ToUnicode(Font font, unsigned char byte);
    // The text of bytes in the font; a byte with no character becomes the
    // private-use character Windows gives it (U+F000 plus the byte).
    static QString Decode(Font font, QByteArrayView bytes);
    // A character of the font's text: the private-use characters U+F020 to
    // U+F0FF (how Unicode text addresses a symbol font) and characters that
    // stand for bytes of code page 1252, mapped as Decode maps bytes.
    static char32_t MapCharacter(Font font, char32_t character);
};
