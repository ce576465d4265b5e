#pragma once

#include <QByteArrayView>
#include <cstdint>

// What a control word means to the reader. Words the reader does not know
// come back as Kind::Unknown and are ignored (or, after {\*, skip their
// group).
struct RtfKeyword {
    enum class Kind : std::uint8_t {
        Unknown,
        Character,           // stands for one character (\tab, \emdash...): `value`
        Destination,         // starts a destination the reader handles
        SkippedDestination,  // starts a destination whose content is ignored
        Action,              // does something at its place (\par, \cell, \page...)
        CharacterProperty,   // sets a property of the text that follows
        ParagraphProperty,   // sets a property of the paragraph
        TableProperty,       // describes the row being defined or its cells
        ListProperty,        // describes a list in the list tables, or a legacy list
        PageProperty,        // describes the pages of the document or a section
        DocumentProperty,    // code pages, fonts, colours, information values
    };

    enum class Id : std::uint16_t {
        None,
        // Destinations.
        FontTable,
        ColorTable,
        Object,
        ObjectResult,
        Field,
        FieldInstruction,
        FieldResult,
        Picture,
        ShapePicture,
        ListTable,
        List,
        ListLevel,
        LevelText,
        LevelNumbers,
        ListOverrideTable,
        ListOverride,
        ListLabel,
        LegacyList,
        LegacyTextBefore,
        LegacyTextAfter,
        Info,
        InfoText,
        InfoTime,
        UnicodePair,  // \upr: text in two forms
        UnicodeForm,  // \ud: the Unicode form of \upr
        Footnote,
        Header,  // value: the PageSetup::Header
        Annotation,
        AnnotationInitials,
        AnnotationAuthor,
        AnnotationReference,
        AnnotationDate,
        AnnotationRangeStart,
        AnnotationRangeEnd,
        BookmarkStart,
        BookmarkEnd,
        Shape,
        ShapeInstructions,
        ShapeProperty,
        ShapePropertyName,
        ShapePropertyValue,
        ShapeText,
        ShapeResult,
        DrawingObject,
        NestedTableProperties,
        IndexEntry,
        FormField,
        // Actions.
        Par,
        Cell,
        NestedCell,
        Row,
        NestedRow,
        Page,
        Section,
        Plain,
        Pard,
        Unicode,
        UnicodeSkip,
        NoteMark,     // \chftn
        Endnote,      // \ftnalt: the note is an endnote
        CommentMark,  // \chatn
        AutoText,     // value: the AutoTextObject::Kind
        // Character properties.
        Bold,
        Italic,
        Underline,  // value: the UnderlineKind
        UnderlineNone,
        Strike,
        DoubleStrike,
        Caps,
        SmallCaps,
        Hidden,
        Superscript,
        Subscript,
        NoSuperSub,
        Up,
        Down,
        Font,
        FontSize,
        Foreground,
        Background,
        LetterSpacing,         // twips
        LetterSpacingQuarter,  // quarter points
        CharacterScale,
        SingleByte,
        DoubleByte,
        AssociatedBold,
        AssociatedItalic,
        AssociatedFont,
        AssociatedFontSize,
        Revision,  // \deleted, \revised
        // Paragraph properties.
        AlignLeft,
        AlignRight,
        AlignCenter,
        AlignJustify,
        LeftIndent,
        RightIndent,
        FirstIndent,
        SpaceBefore,
        SpaceAfter,
        LineSpacing,
        LineMultiple,
        TabPosition,
        BarTab,
        TabKind,    // value: 1 right, 2 centre, 3 decimal
        TabLeader,  // value: the leader character
        PageBreakBefore,
        Keep,
        KeepNext,
        OutlineLevel,
        RightToLeft,
        LeftToRight,
        InTable,
        TableDepth,
        ListOverrideNumber,  // \ls
        ListLevelNumber,     // \ilvl
        ParagraphShading,
        ParagraphBorder,  // \brdrt...: the border that the border words after it describe
        BorderStyle,      // value: 0 none, 1 single, 2 double, 3 dotted, 4 dashed, 5 thick
        BorderWidth,
        BorderColor,
        PositionedFrame,
        // Table properties.
        RowDefaults,
        CellRight,
        CellMergeFirst,
        CellMerged,
        CellVerticalMergeFirst,
        CellVerticalMerged,
        CellBorder,  // value: 0 top, 1 left, 2 bottom, 3 right
        CellShading,
        CellVerticalAlign,  // value: Qt::Alignment of the text
        RowGap,
        RowLeft,
        RowHeight,
        RowHeader,
        RowAlignment,  // value: Qt::Alignment
        RowBorder,     // borders of the row itself: their words are not kept
        // List properties.
        ListId,
        LevelNumberFormat,
        LevelStartAt,
        LevelFollow,
        LevelAlignment,
        LegacyLevel,         // \pnlvlN
        LegacyBullet,        // \pnlvlblt
        LegacyBody,          // \pnlvlbody
        LegacyContinue,      // \pnlvlcont
        LegacyNumberFormat,  // value: the number format
        LegacyStart,
        LegacyIndent,
        LegacyFont,
        // Page properties.
        PaperWidth,
        PaperHeight,
        MarginLeft,
        MarginRight,
        MarginTop,
        MarginBottom,
        Gutter,
        Landscape,
        HeaderDistance,
        FooterDistance,
        TitlePage,
        FacingPages,
        SectionDefaults,
        SectionStart,  // value: the PageSetup::Start
        Columns,
        DefaultTab,
        // Document properties.
        AnsiCodePage,
        DefaultFont,
        Charset,
        CodePage,
        Red,
        Green,
        Blue,
        Ansi,
        Mac,
        Pc,
        Pca,
        InfoNumber,
        TimeYear,
        TimeMonth,
        TimeDay,
        TimeHour,
        TimeMinute,
        TimeSecond,
        PictureKind,  // value: the EmbeddedPicture::Kind
        PictureWidth,
        PictureHeight,
        PictureGoalWidth,
        PictureGoalHeight,
        PictureScaleX,
        PictureScaleY,
        PictureCropLeft,
        PictureCropRight,
        PictureCropTop,
        PictureCropBottom,
        PictureBitsPerPixel,
        PicturePlanes,
        PictureBytesPerRow,
    };

    Kind kind = Kind::Unknown;
    Id id = Id::None;
    int value = 0;  // a character, or a kind that Id names the family of
    // A destination whose text is the document's own text (a field result,
    // a text box): past the depth cap its text is kept in place.
    bool showsText = false;

    static RtfKeyword Find(QByteArrayView word);
};
