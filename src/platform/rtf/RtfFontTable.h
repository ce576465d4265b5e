#pragma once

#include "platform/rtf/SymbolFonts.h"

#include <QHash>
#include <QString>

// The fonts of an RTF document by number, as its \fonttbl declares them.
// Capped, so a hostile table cannot grow without bound; an unknown number
// finds nothing and the text keeps the default font.
class RtfFontTable {
public:
    struct Font {
        QString family;
        int codePage = 0;  // 0: the document's code page
        SymbolFonts::Font symbol = SymbolFonts::Font::None;
    };

    static constexpr int kMaxFonts = 1024;

    // Adds or replaces a font; beyond the cap new numbers are dropped.
    void Add(int number, const Font& font);
    const Font* Find(int number) const;

private:
    QHash<int, Font> fonts_;
};
