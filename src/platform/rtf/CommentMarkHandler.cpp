/*
 * Draws a comment's mark as a small yellow box holding up to four initials from the comment's
 * payload, or a bullet when it has none, in the font FontOf gives at scale 0.7.
 */
#include "platform/rtf/CommentMarkHandler.h"

#include "platform/rtf/InlineObjects.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QTextDocument>

namespace {

constexpr double kMarkScale = 0.7;

constexpr double kPadding = 2;

QString initialsOf(const QTextFormat& format) {
    const std::optional<CommentObject> comment =
        InlineObject::PayloadOf<CommentObject>(format, InlineObject::Comment);
    const QString initials = comment ? comment->initials.left(4) : QString();
    return initials.isEmpty() ? QStringLiteral("\u2022") : initials;
}

}  // namespace

QSizeF CommentMarkHandler::intrinsicSize(QTextDocument* document, int, const QTextFormat& format) {
    const QFontMetricsF metrics(FontOf(*document, format, kMarkScale));
    // The size and the drawing use the same text and font, so the initials fit: the width is their
    // advance plus 2 on each side.
    return {metrics.horizontalAdvance(initialsOf(format)) + 2 * kPadding, metrics.height()};
}

void CommentMarkHandler::drawObject(QPainter* painter, const QRectF& rect, QTextDocument* document, int,
                                    const QTextFormat& format) {
    painter->save();
    painter->setBrush(QColor(255, 240, 140));
    painter->setPen(QPen(QColor(160, 130, 0), 0));
    // Inset by half a pixel so that the cosmetic one-pixel border falls inside rect.
    painter->drawRect(rect.adjusted(0.5, 0.5, -0.5, -0.5));
    painter->setPen(Qt::black);
    painter->setFont(FontOf(*document, format, kMarkScale));
    painter->drawText(rect, Qt::AlignCenter, initialsOf(format));
    painter->restore();
}
