/*
 * Gives inline-object handlers the document font of an object's text, optionally scaled.
 */
#include "platform/rtf/InlineObjectHandler.h"

#include <QTextDocument>

QFont InlineObjectHandler::FontOf(const QTextDocument& document, const QTextFormat& format, double scale) {
    QFont font = format.toCharFormat().font().resolve(document.defaultFont());
    if (scale != 1) font.setPointSizeF(font.pointSizeF() * scale);
    return font;
}
