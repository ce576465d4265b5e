/*
 * Stores fonts by number, each with a symbol kind worked out from its family; past the cap only
 * numbers already present can be replaced.
 */
#include "platform/rtf/RtfFontTable.h"

void RtfFontTable::Add(int number, const Font& font) {
    if (fonts_.size() >= kMaxFonts && !fonts_.contains(number)) return;
    Font added = font;
    added.symbol = SymbolFonts::Identify(font.family);
    fonts_.insert(number, added);
}

const RtfFontTable::Font* RtfFontTable::Find(int number) const {
    const auto it = fonts_.constFind(number);
    return it == fonts_.cend() ? nullptr : &it.value();
}
