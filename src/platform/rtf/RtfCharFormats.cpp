/*
 * Turns RTF character properties into Qt character formats. Each format is built once and kept in
 * a map keyed by the whole set of properties; the map is emptied whenever it reaches its cap.
 * Build finds the font through Font, which remembers the last number it looked up, then sets each
 * property on the format, applying fields last. Forget, also called by SetDefaultFont, drops both
 * the map and the remembered font, since both were worked out from tables that are held by
 * reference and can change.
 */
#include "platform/rtf/RtfCharFormats.h"

#include "platform/rtf/DocumentUnits.h"
#include "platform/rtf/TextProperty.h"

namespace {

// Links show as links even where the document gives their text no colour or
// underline of its own.
const QColor kLinkColor(0x05, 0x63, 0xC1);

}  // namespace

RtfCharFormats::RtfCharFormats(const RtfFontTable& fonts, const RtfColorTable& colors,
                               const std::vector<FieldChain>& fields)
    : fonts_(fonts), colors_(colors), fields_(fields) {}

// Formats already built and the remembered font were resolved against the old default, so they are
// dropped.
void RtfCharFormats::SetDefaultFont(int number) {
    defaultFont_ = number;
    Forget();
}

const RtfFontTable::Font* RtfCharFormats::Font(const RtfCharacterProperties& properties) const {
    // A miss is remembered too: a number that found nothing maps to the default font's result, so
    // text repeating it skips both look-ups.
    if (lastFontNumber_ == properties.font) return lastFont_;
    const RtfFontTable::Font* font = properties.font < 0 ? nullptr : fonts_.Find(properties.font);
    lastFontNumber_ = properties.font;
    // A font number of -1 or an unknown one falls back to the default font, which can itself be
    // null if the table lacks it.
    lastFont_ = font ? font : fonts_.Find(defaultFont_);
    return lastFont_;
}

const QTextCharFormat& RtfCharFormats::Format(const RtfCharacterProperties& properties) {
    // Returned references point into the map, so each stays good only until the map is cleared
    // here or by Forget.
    if (cache_.size() >= kMaxCachedFormats) cache_.clear();
    // try_emplace adds an empty format only for a new key, so Build runs once per distinct set of
    // properties.
    auto [it, added] = cache_.try_emplace(properties);
    if (added) it->second = Build(properties);
    return it->second;
}

QTextCharFormat RtfCharFormats::Build(const RtfCharacterProperties& properties) const {
    QTextCharFormat format;
    // A symbol font's characters are read as the Unicode characters they
    // show, which any font has.
    const RtfFontTable::Font* font = Font(properties);
    if (font && !font->family.isEmpty() && font->symbol == SymbolFonts::Font::None)
        format.setFontFamilies({font->family});
    // With no \fs the size is 24 half points, or 12 points; \fs21 gives 10.5 points.
    const int halfPoints = properties.fontSize > 0 ? properties.fontSize : int(kDefaultPointSize * 2);
    format.setFontPointSize(halfPoints / 2.0);
    if (properties.bold) format.setFontWeight(QFont::Bold);
    if (properties.italic) format.setFontItalic(true);
    if (properties.underline != UnderlineKind::None) Underline::Apply(format, properties.underline);
    if (properties.strike || properties.doubleStrike) format.setFontStrikeOut(true);
    if (properties.doubleStrike) format.setProperty(TextProperty::DoubleStrikeOut, true);
    if (properties.caps) format.setFontCapitalization(QFont::AllUppercase);
    // Capitalization is one value, so when both are set, small caps wins because it is set second.
    if (properties.smallCaps) format.setFontCapitalization(QFont::SmallCaps);
    if (properties.script > 0) format.setVerticalAlignment(QTextCharFormat::AlignSuperScript);
    if (properties.script < 0) format.setVerticalAlignment(QTextCharFormat::AlignSubScript);
    if (properties.offset != 0) format.setBaselineOffset(100.0 * properties.offset / halfPoints);
    if (properties.letterSpacing != 0) {
        format.setFontLetterSpacingType(QFont::AbsoluteSpacing);
        format.setFontLetterSpacing(DocumentUnits::FromTwips(properties.letterSpacing));
    }
    if (properties.scale != 100) format.setFontStretch(properties.scale);
    // An invalid colour (an entry with no components, or an index out of range) leaves the brush
    // unset.
    if (const QColor color = colors_.At(properties.foreground); color.isValid()) format.setForeground(color);
    if (const QColor color = colors_.At(properties.background); color.isValid()) format.setBackground(color);
    // Field -1, or an index the chains do not reach, applies no field.
    if (properties.field >= 0 && properties.field < static_cast<int>(fields_.size())) {
        Fields::Apply(format, fields_[properties.field]);
        // Link text gets the link colour and an underline only where the RTF gave it none of its
        // own.
        if (format.isAnchor()) {
            if (!format.hasProperty(QTextFormat::ForegroundBrush)) format.setForeground(kLinkColor);
            if (format.underlineStyle() == QTextCharFormat::NoUnderline) format.setFontUnderline(true);
        }
    }
    return format;
}
