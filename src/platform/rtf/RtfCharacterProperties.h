#pragma once

#include "platform/rtf/UnderlineKind.h"

#include <compare>
#include <cstdint>

// The character properties of RTF text, as control words set them. Ordered,
// so that the reader can keep the format of each combination it meets.
struct RtfCharacterProperties {
    bool bold = false;
    bool italic = false;
    bool strike = false;
    bool doubleStrike = false;
    bool caps = false;
    bool smallCaps = false;
    bool hidden = false;
    UnderlineKind underline = UnderlineKind::None;
    std::int8_t script = 0;  // 1 superscript, -1 subscript
    int offset = 0;          // half points raised, negative when lowered
    // Font -1 is the document's default font, size 0 RTF's default size of
    // 12 points; colour index 0 is the automatic colour.
    int font = -1;
    int fontSize = 0;  // half points
    int foreground = 0;
    int background = 0;
    int letterSpacing = 0;  // twips added between letters
    int scale = 100;        // percent of the letters' width
    int field = -1;         // the reader's field whose result the text is

    friend auto operator<=>(const RtfCharacterProperties&, const RtfCharacterProperties&) = default;
};
