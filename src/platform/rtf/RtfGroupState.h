#pragma once

#include "platform/rtf/RtfCharacterProperties.h"
#include "platform/rtf/RtfKeyword.h"
#include "platform/rtf/RtfParagraphProperties.h"
#include "platform/rtf/RtfTokenizer.h"

#include <cstdint>
#include <optional>

// The reader's state inside one RTF group: where its text goes, what ends
// with it, and the character and paragraph properties in force. Entering a
// group copies it; leaving restores the outer one.
struct RtfGroupState {
    enum class Destination : std::uint8_t {
        Text,     // document text
        Skipped,  // ignored with everything inside
        FontTable,
        ColorTable,
        Object,            // an embedded object: only its result is text
        FieldInstruction,  // the instruction of a field
        Picture,           // the bytes and sizes of a picture
        ListTable,         // list definitions and their levels
        LevelText,         // a list level's label template
        LevelNumbers,      // where the template's numbers stand (not kept)
        ListLabel,         // the label of a list paragraph for readers without lists
        LegacyList,        // \pn: a paragraph's list the way before list tables
        LegacyTextBefore,  // a legacy label's text before the number
        LegacyTextAfter,   // and after it
        Info,              // document information
        InfoText,          // one text entry of the information
        InfoTime,          // one time of the information
        UnicodePair,       // \upr: its first text (the 8-bit form) is not shown
        Collected,         // text collected for what ends with the group (a bookmark's name...)
        Shape,             // a drawing shape: only its text and picture show
        ShapePropertyName,
        ShapePropertyValue,  // a shape property's value: only a picture counts
    };

    // What closes when the group ends, for a destination opened in it.
    enum class Closing : std::uint8_t {
        None,
        Field,
        Picture,
        List,
        ListLevel,
        ListOverride,
        LegacyList,
        InfoText,
        InfoTime,
        Collected,  // a bookmark, comment range or comment entry: what collecting is for
        ShapeText,
        ShapeProperty,
    };

    Destination destination = Destination::Text;
    Closing closing = Closing::None;
    Destination unicodePairOuter = Destination::Text;  // where \ud's text goes

    RtfCharacterProperties character;
    // Double-byte text (after \dbch, until \loch or \hich) has associated
    // properties of its own (\ab, \ai, \af, \afs), which win while it lasts.
    bool doubleByte = false;
    std::optional<bool> doubleByteBold;
    std::optional<bool> doubleByteItalic;
    std::optional<int> doubleByteFont;
    int doubleByteFontSize = 0;

    RtfParagraphProperties paragraph;

    // Fallback characters that follow each \uN.
    int unicodeSkip = 1;

    void ResetCharacter() {
        const int field = character.field;
        character = RtfCharacterProperties();
        character.field = field;  // \plain inside a field result is still the result
        doubleByte = false;
        doubleByteBold.reset();
        doubleByteItalic.reset();
        doubleByteFont.reset();
        doubleByteFontSize = 0;
    }

    // Text of its own (a note, a comment, a header) begins: it is in no
    // field and no table of the text around it.
    void EnterOwnText() {
        character.field = -1;
        paragraph = RtfParagraphProperties();
    }

    // A character property's control word.
    void ApplyCharacterWord(const RtfKeyword& keyword, const RtfTokenizer::Token& token);

    // The character properties the text shows, the associated ones applied.
    RtfCharacterProperties Shown() const {
        if (!doubleByte) return character;
        RtfCharacterProperties shown = character;
        shown.bold = doubleByteBold.value_or(character.bold);
        shown.italic = doubleByteItalic.value_or(character.italic);
        shown.font = doubleByteFont.value_or(character.font);
        if (doubleByteFontSize > 0) shown.fontSize = doubleByteFontSize;
        return shown;
    }
};
