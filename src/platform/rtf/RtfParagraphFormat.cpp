/*
 * Turns gathered RTF paragraph properties into a QTextBlockFormat, setting each format property
 * only where the RTF value is non-zero or otherwise given. Lengths go through
 * DocumentUnits::FromTwips. Line spacing, tabs, keep flags, outline level and shading map to their
 * Qt counterpart or to one of the TextProperty keys.
 */
#include "platform/rtf/RtfParagraphFormat.h"

#include "platform/rtf/DocumentUnits.h"
#include "platform/rtf/RtfColorTable.h"
#include "platform/rtf/TextProperty.h"

#include <QTextOption>

namespace {

// Bar tabs have no Qt tab type and fall to LeftTab here; their bar is carried as a '|' in the
// leaders string instead.
QTextOption::TabType tabType(RtfTab::Kind kind) {
    switch (kind) {
        case RtfTab::Kind::Right: return QTextOption::RightTab;
        case RtfTab::Kind::Center: return QTextOption::CenterTab;
        case RtfTab::Kind::Decimal: return QTextOption::DelimiterTab;
        default: return QTextOption::LeftTab;
    }
}

}  // namespace

QTextBlockFormat RtfParagraphFormat::Of(const RtfParagraphProperties& properties, const RtfColorTable& colors,
                                        bool listItem) {
    QTextBlockFormat format;
    if (properties.alignment) format.setAlignment(properties.alignment);
    if (properties.rightToLeft) format.setLayoutDirection(Qt::RightToLeft);
    // List items keep their indents unconverted, still in twips. Other paragraphs get them as
    // margins in document units.
    if (listItem) {
        if (properties.leftIndent != 0)
            format.setProperty(TextProperty::ListLeftIndent, properties.leftIndent);
        if (properties.firstIndent != 0)
            format.setProperty(TextProperty::ListFirstLineIndent, properties.firstIndent);
    } else {
        if (properties.leftIndent != 0) format.setLeftMargin(DocumentUnits::FromTwips(properties.leftIndent));
        if (properties.firstIndent != 0)
            format.setTextIndent(DocumentUnits::FromTwips(properties.firstIndent));
    }
    if (properties.rightIndent != 0) format.setRightMargin(DocumentUnits::FromTwips(properties.rightIndent));
    if (properties.spaceBefore != 0) format.setTopMargin(DocumentUnits::FromTwips(properties.spaceBefore));
    if (properties.spaceAfter != 0) format.setBottomMargin(DocumentUnits::FromTwips(properties.spaceAfter));
    // A negative \sl means an exact height, so its magnitude is used: -360 gives a fixed line of
    // FromTwips(360).
    if (properties.lineSpacing < 0) {
        format.setLineHeight(DocumentUnits::FromTwips(-properties.lineSpacing),
                             QTextBlockFormat::FixedHeight);
    } else if (properties.lineSpacing > 0 && properties.lineMultiple) {
        // With \slmult the value counts 240ths of a line and becomes a percentage: 360 gives 360 *
        // 100 / 240 = 150.
        format.setLineHeight(properties.lineSpacing * 100.0 / 240, QTextBlockFormat::ProportionalHeight);
    } else if (properties.lineSpacing > 0) {
        format.setLineHeight(DocumentUnits::FromTwips(properties.lineSpacing),
                             QTextBlockFormat::MinimumHeight);
    }
    if (!properties.tabs.isEmpty()) {
        QList<QTextOption::Tab> tabs;
        QString leaders;
        // Each tab adds exactly one leader character, 0 for none, so leaders lines up index by
        // index with tabs.
        for (const RtfTab& tab : properties.tabs) {
            tabs.append(QTextOption::Tab(DocumentUnits::FromTwips(tab.position), tabType(tab.kind),
                                         tab.kind == RtfTab::Kind::Decimal ? QChar(u'.') : QChar()));
            leaders += tab.kind == RtfTab::Kind::Bar ? QChar(u'|') : QChar(tab.leader);
        }
        format.setTabPositions(tabs);
        // The leaders property is set only when at least one tab has a leader or is a bar tab.
        if (leaders.count(QChar(0)) != leaders.size()) format.setProperty(TextProperty::TabLeaders, leaders);
    }
    if (properties.keep) format.setNonBreakableLines(true);
    if (properties.keepNext) format.setProperty(TextProperty::KeepWithNext, true);
    // RTF outline levels start at 0 and Qt heading levels at 1, so \outlinelevel0 becomes heading
    // level 1.
    if (properties.outlineLevel >= 0) format.setHeadingLevel(properties.outlineLevel + 1);
    // Shading index 0 sets nothing. A positive index whose colour is not valid in the table sets
    // no background either.
    if (const QColor shading = colors.At(properties.shading); properties.shading > 0 && shading.isValid())
        format.setBackground(shading);
    return format;
}
