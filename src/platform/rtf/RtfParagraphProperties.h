#pragma once

#include "platform/rtf/RtfKeyword.h"
#include "platform/rtf/RtfTokenizer.h"

#include <QList>
#include <QString>
#include <Qt>
#include <algorithm>
#include <cstdint>

// A tab stop as RTF sets it: position in twips, kind and leader.
struct RtfTab {
    enum class Kind : std::uint8_t { Left, Right, Center, Decimal, Bar };
    int position = 0;
    Kind kind = Kind::Left;
    char16_t leader = 0;  // the character that fills the space before it, 0 for none

    friend bool operator==(const RtfTab&, const RtfTab&) = default;
};

// A list as RTF before list tables gave it: its level, numbering and label
// text on each paragraph (\pn).
struct RtfLegacyList {
    bool active = false;
    bool bullet = false;
    bool continuation = false;  // a paragraph of the list item before, without a label
    int level = 0;              // 0 for a simple list, 1 to 9 for outline levels
    int numberFormat = 0;       // as a list level's \levelnfc
    int start = 1;
    QString before;  // the label's text before the number, the bullet itself for bullets
    QString after;

    friend bool operator==(const RtfLegacyList&, const RtfLegacyList&) = default;

    // A word of a \pn destination.
    void Apply(const RtfKeyword& keyword, int value);
};

// The paragraph properties of RTF text, as control words set them; \pard
// resets them. Zero and empty are "not given": the paragraph keeps what the
// paragraph that the text went into had.
struct RtfParagraphProperties {
    Qt::Alignment alignment;
    int leftIndent = 0;  // twips
    int rightIndent = 0;
    int firstIndent = 0;
    int spaceBefore = 0;
    int spaceAfter = 0;
    int lineSpacing = 0;  // \sl: at least (positive) or exactly (negative) twips, or 240ths of a line
    bool lineMultiple = false;
    QList<RtfTab> tabs;
    RtfTab::Kind nextTabKind = RtfTab::Kind::Left;
    char16_t nextTabLeader = 0;
    bool pageBreakBefore = false;
    bool keep = false;
    bool keepNext = false;
    bool rightToLeft = false;
    int outlineLevel = -1;
    int shading = 0;  // colour index of the background
    bool inTable = false;
    int tableDepth = 1;    // \itap: the nesting of the table the paragraph is in
    int listOverride = 0;  // \ls: 0 for no list
    int listLevel = 0;
    RtfLegacyList legacy;

    friend bool operator==(const RtfParagraphProperties&, const RtfParagraphProperties&) = default;

    // A paragraph property's control word.
    void Apply(const RtfKeyword& keyword, const RtfTokenizer::Token& token);

    // The depth of the table the paragraph is in, 0 for none.
    int TableDepth() const { return inTable ? std::max(tableDepth, 1) : 0; }
};
