#pragma once

#include <QByteArrayView>
#include <cstdint>

// What a control word means to the reader. Words the reader does not know
// come back as Kind::Unknown and are ignored (or, after \*, skip their group).
struct RtfKeyword {
    enum class Kind : std::uint8_t {
        Unknown,
        Character,           // stands for one character (\tab, \emdash...)
        Destination,         // starts a destination the reader handles
        SkippedDestination,  // starts a destination whose content is ignored
        Property,            // sets character or paragraph state
    };

    enum class Id : std::uint8_t {
        None,
        // Destinations.
        FontTable,
        ColorTable,
        Object,
        ObjectResult,
        // Properties and actions.
        Par,
        Plain,
        Pard,
        Bold,
        Italic,
        Underline,
        UnderlineNone,
        Strike,
        Font,
        FontSize,
        Foreground,
        Background,
        AlignLeft,
        AlignRight,
        AlignCenter,
        AlignJustify,
        Unicode,
        UnicodeSkip,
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
        SingleByte,
        DoubleByte,
        AssociatedBold,
        AssociatedItalic,
        AssociatedFont,
        AssociatedFontSize,
    };

    Kind kind = Kind::Unknown;
    Id id = Id::None;
    char16_t character = 0;

    static RtfKeyword Find(QByteArrayView word);
};
