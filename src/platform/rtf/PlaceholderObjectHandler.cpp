/*
 * Draws a picture that has no decoded image as a grey frame with both diagonals, in a grey-filled
 * box. Its size comes from the image width and height properties that PictureFormat::Make sets.
 */
#include "platform/rtf/PlaceholderObjectHandler.h"

#include <QPainter>

QSizeF PlaceholderObjectHandler::intrinsicSize(QTextDocument*, int, const QTextFormat& format) {
    return {format.doubleProperty(QTextFormat::ImageWidth), format.doubleProperty(QTextFormat::ImageHeight)};
}

void PlaceholderObjectHandler::drawObject(QPainter* painter, const QRectF& rect, QTextDocument*, int,
                                          const QTextFormat&) {
    // Saved and restored so this pen and brush do not carry over to whatever the document paints
    // next.
    painter->save();
    painter->setPen(QPen(QColor(128, 128, 128), 0));
    painter->setBrush(QColor(240, 240, 240));
    // The half-unit inset keeps the cosmetic (width 0) pen's lines inside rect, rather than half
    // outside it.
    const QRectF box = rect.adjusted(0.5, 0.5, -0.5, -0.5);
    painter->drawRect(box);
    painter->drawLine(box.topLeft(), box.bottomRight());
    painter->drawLine(box.topRight(), box.bottomLeft());
    painter->restore();
}
