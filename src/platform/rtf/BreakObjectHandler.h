#pragma once

#include "platform/rtf/InlineObjectHandler.h"

// A page or section break: a dashed rule across the text's width, on a line
// of its own.
class BreakObjectHandler : public InlineObjectHandler {
public:
    using InlineObjectHandler::InlineObjectHandler;

    QSizeF intrinsicSize(QTextDocument* document, int position, const QTextFormat& format) override;
    void drawObject(QPainter* painter, const QRectF& rect, QTextDocument* document, int position,
                    const QTextFormat& format) override;
};
