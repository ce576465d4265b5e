/*
 * Updates paragraph properties and legacy list state one control word at a time, clamping
 * parameters into fixed ranges. Tab stops are built across several words. The kind and leader
 * words set pending values, and the next tab position or bar tab takes those values and then
 * resets them.
 */
#include "platform/rtf/RtfParagraphProperties.h"

#include "platform/rtf/ListLevel.h"
#include "platform/rtf/RtfWordValues.h"

using namespace RtfWordValues;
using Id = RtfKeyword::Id;

namespace {

// At most 64 tab stops are kept; further new positions are dropped, but a position already present
// is still replaced.
constexpr int kMaxTabs = 64;
// A table nesting deeper than 16 is read as 16.
constexpr int kMaxTableDepth = 16;

}  // namespace

void RtfParagraphProperties::Apply(const RtfKeyword& keyword, const RtfTokenizer::Token& token) {
    // Computed for every word, whether or not the word uses a length.
    const int value = Twips(token.parameter);
    switch (keyword.id) {
        case Id::AlignLeft: alignment = Qt::AlignLeft; break;
        case Id::AlignRight: alignment = Qt::AlignRight; break;
        case Id::AlignCenter: alignment = Qt::AlignHCenter; break;
        case Id::AlignJustify: alignment = Qt::AlignJustify; break;
        case Id::LeftIndent: leftIndent = value; break;
        case Id::RightIndent: rightIndent = value; break;
        case Id::FirstIndent: firstIndent = value; break;
        // Paragraph spacing is never negative: -120 becomes 0.
        case Id::SpaceBefore: spaceBefore = std::max(value, 0); break;
        case Id::SpaceAfter: spaceAfter = std::max(value, 0); break;
        case Id::LineSpacing: lineSpacing = value; break;
        // Any non-zero parameter turns multiple-line spacing on; a zero parameter turns it off.
        case Id::LineMultiple: lineMultiple = token.parameter != 0; break;
        case Id::TabPosition:
        case Id::BarTab: {
            // A tab at a position that has one replaces it.
            const RtfTab tab{std::max(value, 0), keyword.id == Id::BarTab ? RtfTab::Kind::Bar : nextTabKind,
                             nextTabLeader};
            const auto same = std::find_if(tabs.begin(), tabs.end(), [&tab](const RtfTab& other) {
                return other.position == tab.position;
            });
            if (same != tabs.end())
                *same = tab;
            else if (tabs.size() < kMaxTabs)
                tabs.append(tab);
            // The pending kind and leader apply to one tab only, so the next position starts from
            // a left tab with no leader.
            nextTabKind = RtfTab::Kind::Left;
            nextTabLeader = 0;
            break;
        }
        case Id::TabKind: nextTabKind = static_cast<RtfTab::Kind>(keyword.value); break;
        case Id::TabLeader: nextTabLeader = static_cast<char16_t>(keyword.value); break;
        case Id::PageBreakBefore: pageBreakBefore = Toggle(token); break;
        case Id::Keep: keep = Toggle(token); break;
        case Id::KeepNext: keepNext = Toggle(token); break;
        // A missing parameter, or one at or above ListLevel::kLevels, clears the level to -1.
        // Negatives become 0.
        case Id::OutlineLevel:
            outlineLevel = token.hasParameter && token.parameter < ListLevel::kLevels
                               ? std::max(token.parameter, 0)
                               : -1;
            break;
        case Id::RightToLeft: rightToLeft = true; break;
        case Id::LeftToRight: rightToLeft = false; break;
        case Id::InTable: inTable = true; break;
        case Id::TableDepth:
            // inTable follows the depth here, so a depth of 0 turns it off, whereas InTable only
            // ever turns it on.
            tableDepth = std::clamp(token.parameter, 0, kMaxTableDepth);
            inTable = tableDepth > 0;
            break;
        // Negative numbers become 0, which stands for no list.
        case Id::ListOverrideNumber: listOverride = std::max(token.parameter, 0); break;
        // The level is clamped to 0 through kLevels - 1, keeping it within a list's levels.
        case Id::ListLevelNumber: listLevel = std::clamp(token.parameter, 0, ListLevel::kLevels - 1); break;
        case Id::ParagraphShading: shading = token.parameter; break;
        default: break;
    }
}

void RtfLegacyList::Apply(const RtfKeyword& keyword, int value) {
    switch (keyword.id) {
        // Legacy outline levels run from 1 to kLevels; 0 is set only by LegacyBody.
        case Id::LegacyLevel: level = std::clamp(value, 1, ListLevel::kLevels); break;
        // A later number format word changes numberFormat, but bullet stays set.
        case Id::LegacyBullet:
            bullet = true;
            numberFormat = ListLevel::Bullet;
            break;
        case Id::LegacyBody: level = 0; break;
        case Id::LegacyContinue: continuation = true; break;
        case Id::LegacyNumberFormat: numberFormat = keyword.value; break;
        case Id::LegacyStart: start = value; break;
        default: break;
    }
}
