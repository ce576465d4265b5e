/*
 * Renders Qt character and paragraph formats as RTF control words, concatenated in a fixed order.
 * Only what differs from RTF's defaults is written, with fonts and colours given as indexes from
 * the writer's tables. Most steps reverse what the reader set on the format, so a property the
 * reader stores in its own text properties (double strike, list indents, tab leaders, keep with
 * next) is read back from there.
 */
#include "platform/rtf/RtfFormatWords.h"

#include "platform/rtf/DocumentUnits.h"
#include "platform/rtf/RtfWriterTables.h"
#include "platform/rtf/TextProperty.h"
#include "platform/rtf/UnderlineKind.h"

#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <cmath>
#include <optional>

namespace {

// The colour of a brush property, or nothing when the format leaves it to the
// default.
std::optional<QRgb> colorOf(const QTextFormat& format, int property) {
    // An unset property or a NoBrush brush is left to the default colour.
    if (!format.hasProperty(property)) return std::nullopt;
    const QBrush brush = format.brushProperty(property);
    if (brush.style() == Qt::NoBrush) return std::nullopt;
    // Alpha is masked off, so colours are looked up by RGB alone.
    return brush.color().rgb() & RGB_MASK;
}

const char* UnderlineWord(UnderlineKind kind) {
    switch (kind) {
        case UnderlineKind::None: return nullptr;
        case UnderlineKind::Single: return "\\ul";
        case UnderlineKind::Double: return "\\uldb";
        case UnderlineKind::Words: return "\\ulw";
        case UnderlineKind::Dotted: return "\\uld";
        case UnderlineKind::Dash: return "\\uldash";
        case UnderlineKind::LongDash: return "\\ulldash";
        case UnderlineKind::DashDot: return "\\uldashd";
        case UnderlineKind::DashDotDot: return "\\uldashdd";
        case UnderlineKind::Wave: return "\\ulwave";
        case UnderlineKind::DoubleWave: return "\\ululdbwave";
        case UnderlineKind::HeavyWave: return "\\ulhwave";
        case UnderlineKind::Thick: return "\\ulth";
        case UnderlineKind::ThickDotted: return "\\ulthd";
        case UnderlineKind::ThickDash: return "\\ulthdash";
        case UnderlineKind::ThickLongDash: return "\\ulthldash";
        case UnderlineKind::ThickDashDot: return "\\ulthdashd";
        case UnderlineKind::ThickDashDotDot: return "\\ulthdashdd";
    }
    // Reached only for a value outside the named kinds, which is written as a plain underline.
    return "\\ul";
}

}  // namespace

QByteArray RtfFormatWords::Font(const QTextCharFormat& format, const RtfWriterTables& tables) {
    const QStringList families = format.fontFamilies().toStringList();
    // The family list is preferred; the single family property serves formats that have no list.
    const QString family =
        families.isEmpty() ? format.stringProperty(QTextFormat::FontFamily) : families.first();
    const int font = tables.FontIndex(family);
    // Index 0 writes no word, which leaves the run on font 0.
    return font == 0 ? QByteArray() : "\\f" + QByteArray::number(font);
}

QByteArray RtfFormatWords::Character(const QTextCharFormat& format, const RtfWriterTables& tables) {
    QByteArray words;
    auto add = [&words](const char* word, int value) {
        words += word;
        words += QByteArray::number(value);
    };
    // RTF bold is on or off, so every weight from DemiBold up counts as bold.
    if (format.fontWeight() >= QFont::DemiBold) words += "\\b";
    if (format.fontItalic()) words += "\\i";
    if (const char* underline = UnderlineWord(Underline::Of(format))) words += underline;
    // Double strike is checked first: the reader sets both strike-out and this property, and only
    // \striked1 should come back.
    if (format.boolProperty(TextProperty::DoubleStrikeOut))
        words += "\\striked1";
    else if (format.fontStrikeOut())
        words += "\\strike";
    if (format.fontCapitalization() == QFont::AllUppercase) words += "\\caps";
    if (format.fontCapitalization() == QFont::SmallCaps) words += "\\scaps";
    if (format.verticalAlignment() == QTextCharFormat::AlignSuperScript) words += "\\super";
    if (format.verticalAlignment() == QTextCharFormat::AlignSubScript) words += "\\sub";
    if (format.hasProperty(QTextFormat::TextBaselineOffset) && format.baselineOffset() != 0) {
        // A share of the size, in half points.
        const double size = format.hasProperty(QTextFormat::FontPointSize) ? format.fontPointSize() : 12;
        const int halfPoints = static_cast<int>(std::lround(format.baselineOffset() * size * 2 / 100));
        if (halfPoints > 0) add("\\up", halfPoints);
        if (halfPoints < 0) add("\\dn", -halfPoints);
    }
    // Only absolute spacing maps to twips; a percentage spacing writes nothing.
    if (format.hasProperty(QTextFormat::FontLetterSpacing) &&
        format.fontLetterSpacingType() == QFont::AbsoluteSpacing && format.fontLetterSpacing() != 0)
        add("\\expndtw", DocumentUnits::ToTwips(format.fontLetterSpacing()));
    // Stretch 100 is RTF's default, and 0 means no stretch was set, so neither writes \charscalex.
    if (format.hasProperty(QTextFormat::FontStretch) && format.fontStretch() != 100 &&
        format.fontStretch() > 0)
        add("\\charscalex", format.fontStretch());
    if (const auto color = colorOf(format, QTextFormat::ForegroundBrush))
        add("\\cf", tables.ColorIndex(*color));
    // The character background goes out as \highlight with a colour table index.
    if (const auto color = colorOf(format, QTextFormat::BackgroundBrush))
        add("\\highlight", tables.ColorIndex(*color));
    return words;
}

QByteArray RtfFormatWords::Paragraph(const QTextBlockFormat& format, const RtfWriterTables& tables) {
    QByteArray words;
    auto add = [&words](const char* word, int value) {
        words += word;
        words += QByteArray::number(value);
    };
    // AlignAbsolute is masked off so that an absolute right or left still matches. Left and any
    // unlisted alignment write nothing, leaving RTF's default.
    switch (format.alignment() & Qt::AlignHorizontal_Mask & ~Qt::AlignAbsolute) {
        case Qt::AlignRight: words += "\\qr"; break;
        case Qt::AlignHCenter: words += "\\qc"; break;
        case Qt::AlignJustify: words += "\\qj"; break;
        default: break;
    }
    if (format.layoutDirection() == Qt::RightToLeft) words += "\\rtlpar";
    // The list indents are taken as they stand, with no unit conversion, and come before the
    // block's own margins.
    if (format.hasProperty(TextProperty::ListLeftIndent))
        add("\\li", format.intProperty(TextProperty::ListLeftIndent));
    if (format.hasProperty(TextProperty::ListFirstLineIndent))
        add("\\fi", format.intProperty(TextProperty::ListFirstLineIndent));
    if (format.leftMargin() != 0) add("\\li", DocumentUnits::ToTwips(format.leftMargin()));
    if (format.textIndent() != 0) add("\\fi", DocumentUnits::ToTwips(format.textIndent()));
    if (format.rightMargin() != 0) add("\\ri", DocumentUnits::ToTwips(format.rightMargin()));
    if (format.topMargin() != 0) add("\\sb", DocumentUnits::ToTwips(format.topMargin()));
    if (format.bottomMargin() != 0) add("\\sa", DocumentUnits::ToTwips(format.bottomMargin()));
    switch (format.lineHeightType()) {
        case QTextBlockFormat::ProportionalHeight:
            // A percent becomes 240ths of a line: 150 percent gives 150 * 240 / 100 = 360, so
            // \sl360\slmult1.
            add("\\sl", static_cast<int>(std::lround(format.lineHeight() * 240 / 100)));
            words += "\\slmult1";
            break;
        // RTF tells exact height from at-least height by sign: negative for fixed, positive for
        // minimum.
        case QTextBlockFormat::FixedHeight: add("\\sl", -DocumentUnits::ToTwips(format.lineHeight())); break;
        case QTextBlockFormat::MinimumHeight: add("\\sl", DocumentUnits::ToTwips(format.lineHeight())); break;
        default: break;
    }
    const QList<QTextOption::Tab> tabs = format.tabPositions();
    // Leaders run in parallel with the tabs by position; a tab past the string's end has no
    // leader.
    const QString leaders = format.stringProperty(TextProperty::TabLeaders);
    for (qsizetype i = 0; i < tabs.size(); ++i) {
        const char16_t leader = i < leaders.size() ? leaders[i].unicode() : 0;
        switch (leader) {
            case u'.': words += "\\tldot"; break;
            case 0x00B7: words += "\\tlmdot"; break;
            case u'-': words += "\\tlhyph"; break;
            case u'_': words += "\\tlul"; break;
            case u'=': words += "\\tlth"; break;
            case 0x2261: words += "\\tleq"; break;
            default: break;
        }
        // A '|' leader marks a bar tab, written as \tb with no alignment word and no \tx.
        if (leader == u'|') {
            add("\\tb", DocumentUnits::ToTwips(tabs[i].position));
            continue;
        }
        switch (tabs[i].type) {
            case QTextOption::RightTab: words += "\\tqr"; break;
            case QTextOption::CenterTab: words += "\\tqc"; break;
            case QTextOption::DelimiterTab: words += "\\tqdec"; break;
            default: break;
        }
        add("\\tx", DocumentUnits::ToTwips(tabs[i].position));
    }
    if (format.nonBreakableLines()) words += "\\keep";
    if (format.boolProperty(TextProperty::KeepWithNext)) words += "\\keepn";
    if (format.pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore) words += "\\pagebb";
    // Heading level 1 is outline level 0.
    if (format.headingLevel() > 0) add("\\outlinelevel", format.headingLevel() - 1);
    // The paragraph's background goes out as \cbpat, not the \highlight used for characters.
    if (const auto color = colorOf(format, QTextFormat::BackgroundBrush))
        add("\\cbpat", tables.ColorIndex(*color));
    return words;
}
