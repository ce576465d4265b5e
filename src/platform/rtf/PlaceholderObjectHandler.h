#pragma once

#include "platform/rtf/InlineObjectHandler.h"

// A picture the program cannot show: a framed, crossed box of its size.
class PlaceholderObjectHandler : public InlineObjectHandler {
public:
    using InlineObjectHandler::InlineObjectHandler;

    QSizeF intrinsicSize(QTextDocument* document, int position, const QTextFormat& format) override;
    void drawObject(QPainter* painter, const QRectF& rect, QTextDocument* document, int position,
                    const QTextFormat& format) override;
};
