#pragma once

#include "platform/rtf/RtfParagraphProperties.h"

#include <QTextBlockFormat>

class RtfColorTable;

// The Qt block format of RTF paragraph properties, with only what they give.
// A list paragraph's left and first-line indents go into properties of our
// own: the list's indentation shows them.
class RtfParagraphFormat {
public:
    static QTextBlockFormat Of(const RtfParagraphProperties& properties, const RtfColorTable& colors,
                               bool listItem);
};
