#pragma once

#include <Qt>
#include <cstdint>
#include <optional>
#include <tuple>

// The reader's state inside one RTF group: where its text goes and the
// character and paragraph properties in force. Entering a group copies it;
// leaving restores the outer one.
struct RtfGroupState {
    enum class Destination : std::uint8_t {
        Text,     // document text
        Skipped,  // ignored with everything inside
        FontTable,
        ColorTable,
        Object,  // an embedded object: only its result is text
    };

    Destination destination = Destination::Text;

    // Character properties. Font -1 is the document's default font, size 0 the
    // control's default size; colour index 0 is the automatic colour.
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strike = false;
    int font = -1;
    int fontSize = 0;  // half points
    int foreground = 0;
    int background = 0;

    // Double-byte text (after \dbch, until \loch or \hich) has associated
    // properties of its own (\ab, \ai, \af, \afs), which win while it lasts.
    bool doubleByte = false;
    std::optional<bool> doubleByteBold;
    std::optional<bool> doubleByteItalic;
    std::optional<int> doubleByteFont;
    int doubleByteFontSize = 0;

    // Paragraph properties; no flag set is "as the paragraph already is".
    Qt::Alignment alignment;

    // Fallback characters that follow each \uN.
    int unicodeSkip = 1;

    void ResetCharacter() {
        bold = italic = underline = strike = false;
        font = -1;
        fontSize = 0;
        foreground = background = 0;
        doubleByte = false;
        doubleByteBold.reset();
        doubleByteItalic.reset();
        doubleByteFont.reset();
        doubleByteFontSize = 0;
    }

    // The character properties the text shows, the associated ones applied.
    RtfGroupState Shown() const {
        RtfGroupState shown = *this;
        if (!doubleByte) return shown;
        shown.bold = doubleByteBold.value_or(bold);
        shown.italic = doubleByteItalic.value_or(italic);
        shown.font = doubleByteFont.value_or(font);
        if (doubleByteFontSize > 0) shown.fontSize = doubleByteFontSize;
        return shown;
    }

    // The character properties as one comparable value.
    using CharacterKeyType = std::tuple<bool, bool, bool, bool, int, int, int, int>;
    CharacterKeyType CharacterKey() const {
        return {bold, italic, underline, strike, font, fontSize, foreground, background};
    }
};
