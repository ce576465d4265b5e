#pragma once

#include "platform/rtf/InlineObjectHandler.h"

// The mark of a comment: its author's initials in a small yellow box. The
// comment's author and text are the mark's tip.
class CommentMarkHandler : public InlineObjectHandler {
public:
    using InlineObjectHandler::InlineObjectHandler;

    QSizeF intrinsicSize(QTextDocument* document, int position, const QTextFormat& format) override;
    void drawObject(QPainter* painter, const QRectF& rect, QTextDocument* document, int position,
                    const QTextFormat& format) override;
};
