#pragma once

#include "platform/rtf/InlineObjectHandler.h"

// Objects the reader does not see (hidden text, bookmarks, the ends of a
// comment's range): no width, nothing drawn.
class InvisibleObjectHandler : public InlineObjectHandler {
public:
    using InlineObjectHandler::InlineObjectHandler;

    QSizeF intrinsicSize(QTextDocument*, int, const QTextFormat&) override { return {0, 0}; }
    void drawObject(QPainter*, const QRectF&, QTextDocument*, int, const QTextFormat&) override {}
};
