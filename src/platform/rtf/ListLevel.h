#pragma once

#include <QMetaType>
#include <QString>
#include <QTextListFormat>

// One level of a list as a document numbers it: how its numbers are written,
// the label they go in, where they start and how far the level is indented.
// A Qt list shows what Qt can of it and keeps the whole in its format
// (TextProperty::ListLevel), to write it back.
struct ListLevel {
    // Number formats, as RTF's \levelnfc numbers them.
    enum NumberFormat {
        Decimal = 0,
        UpperRoman = 1,
        LowerRoman = 2,
        UpperLetter = 3,
        LowerLetter = 4,
        Bullet = 23,
        NoNumber = 255,
    };
    static constexpr int kLevels = 9;

    int numberFormat = Decimal;
    // The label; the characters U+0000 to U+0008 stand for the numbers of
    // levels 1 to 9.
    QString text = QStringLiteral("\u0000.");
    int startAt = 1;
    int follow = 0;      // what follows the label: 0 a tab, 1 a space, 2 nothing
    int alignment = 0;   // of the label: 0 left, 1 centre, 2 right
    int leftIndent = 0;  // twips, 0 when not given
    int firstLineIndent = 0;

    friend bool operator==(const ListLevel&, const ListLevel&) = default;

    // A level that shows nothing at all: no list.
    bool ShowsNothing() const;
    // The Qt list format that shows the level at depth `level` (0 to 8).
    QTextListFormat Format(int level) const;
    // The level a Qt list format shows: the one it keeps, or one made from
    // its style.
    static ListLevel Of(const QTextListFormat& format);
};

Q_DECLARE_METATYPE(ListLevel)
