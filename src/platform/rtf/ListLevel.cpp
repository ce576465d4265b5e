/*
 * Converts a list level to and from Qt's list format. Format maps the number format to a Qt style,
 * keeps the label's text before the first number slot and after the last, and stores the whole
 * level in the format. Of returns that stored level, or for a format without one rebuilds a level
 * from Qt's style, prefix, suffix and indent.
 */
#include "platform/rtf/ListLevel.h"

#include "platform/rtf/TextProperty.h"

namespace {

// Any character below kLevels counts as a number slot.
bool isNumberPlaceholder(QChar c) { return c.unicode() < ListLevel::kLevels; }

QTextListFormat::Style numberStyle(int numberFormat) {
    switch (numberFormat) {
        case ListLevel::UpperRoman: return QTextListFormat::ListUpperRoman;
        case ListLevel::LowerRoman: return QTextListFormat::ListLowerRoman;
        case ListLevel::UpperLetter: return QTextListFormat::ListUpperAlpha;
        case ListLevel::LowerLetter: return QTextListFormat::ListLowerAlpha;
        default: return QTextListFormat::ListDecimal;
    }
}

QTextListFormat::Style bulletStyle(const QString& text) {
    const QString bullet = text.trimmed();
    // Only these circle and square characters and the letter o change the style; any other bullet,
    // even an empty one, shows as a disc.
    if (bullet == QStringLiteral("\u25E6") || bullet == QStringLiteral("o") ||
        bullet == QStringLiteral("\u25CB"))
        return QTextListFormat::ListCircle;
    if (bullet == QStringLiteral("\u25AA") || bullet == QStringLiteral("\u25A0") ||
        bullet == QStringLiteral("\u25FB") || bullet == QStringLiteral("\u25A1"))
        return QTextListFormat::ListSquare;
    return QTextListFormat::ListDisc;
}

}  // namespace

bool ListLevel::ShowsNothing() const { return numberFormat == NoNumber && text.trimmed().isEmpty(); }

QTextListFormat ListLevel::Format(int level) const {
    QTextListFormat format;
    // Qt's indents start at 1, so depth 0 becomes indent 1.
    format.setIndent(level + 1);
    if (numberFormat == Bullet || numberFormat == NoNumber) {
        format.setStyle(bulletStyle(text));
    } else {
        // Qt shows the level's own number only, between the text before the
        // first number of the label and the text after the last.
        format.setStyle(numberStyle(numberFormat));
        // For the label (, slot 0, ., slot 1, ), first is 1 and last is 4: prefix "(" and suffix
        // ")", and the "." between the slots is not shown.
        qsizetype first = 0;
        while (first < text.size() && !isNumberPlaceholder(text[first]))
            ++first;
        qsizetype last = text.size();
        while (last > first && !isNumberPlaceholder(text[last - 1]))
            --last;
        format.setNumberPrefix(text.left(first));
        // With no slot, last meets first, so the whole label is the prefix.
        format.setNumberSuffix(last > first ? text.mid(last) : QString());
    }
    format.setProperty(TextProperty::ListLevel, QVariant::fromValue(*this));
    return format;
}

ListLevel ListLevel::Of(const QTextListFormat& format) {
    if (format.hasProperty(TextProperty::ListLevel))
        return format.property(TextProperty::ListLevel).value<ListLevel>();
    ListLevel level;
    // The slot is the depth taken from Qt's indent, clamped to 0 to 8: indent 3 gives slot 2, the
    // number of level 3.
    const QChar placeholder(static_cast<char16_t>(std::clamp(format.indent() - 1, 0, kLevels - 1)));
    switch (format.style()) {
        case QTextListFormat::ListDisc: level = {Bullet, QStringLiteral("\u2022")}; break;
        case QTextListFormat::ListCircle: level = {Bullet, QStringLiteral("\u25E6")}; break;
        case QTextListFormat::ListSquare: level = {Bullet, QStringLiteral("\u25AA")}; break;
        case QTextListFormat::ListLowerAlpha: level.numberFormat = LowerLetter; break;
        case QTextListFormat::ListUpperAlpha: level.numberFormat = UpperLetter; break;
        case QTextListFormat::ListLowerRoman: level.numberFormat = LowerRoman; break;
        case QTextListFormat::ListUpperRoman: level.numberFormat = UpperRoman; break;
        default: level.numberFormat = Decimal; break;
    }
    if (level.numberFormat != Bullet)
        level.text = format.numberPrefix() + placeholder + format.numberSuffix();
    // Indented as Qt shows the list.
    level.leftIndent = 720 * std::max(format.indent(), 1);
    level.firstLineIndent = -360;
    return level;
}
