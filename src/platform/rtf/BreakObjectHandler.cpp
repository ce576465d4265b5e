/*
 * Sizes and paints break objects: as wide as the block's text area, so layout gives each one a
 * line of its own, with a dashed rule drawn across its middle.
 */
#include "platform/rtf/BreakObjectHandler.h"

#include "platform/rtf/InlineObjects.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QTextBlock>
#include <QTextDocument>

QSizeF BreakObjectHandler::intrinsicSize(QTextDocument* document, int position, const QTextFormat& format) {
    // As wide as the block's lines, so that it stands on a line of its own.
    const QTextBlock block = document->findBlock(position);
    const QTextBlockFormat blockFormat = block.blockFormat();
    const double pageWidth = document->pageSize().width() > 0 ? document->pageSize().width() : 600;
    // With a width of 600, a margin of 4 and no block margins or indent, this gives 600 - 8 - 1 =
    // 591; anything below 24 is raised to 24.
    const double width = pageWidth - 2 * document->documentMargin() - blockFormat.leftMargin() -
                         blockFormat.rightMargin() - blockFormat.textIndent() - 1;
    const QFontMetricsF metrics(FontOf(*document, format));
    return {std::max(width, 24.0), metrics.height()};
}

void BreakObjectHandler::drawObject(QPainter* painter, const QRectF& rect, QTextDocument*, int,
                                    const QTextFormat& format) {
    painter->save();
    QPen pen = painter->pen();
    // Dash-dot for a section break, dashes for any other object.
    pen.setStyle(format.objectType() == InlineObject::SectionBreak ? Qt::DashDotLine : Qt::DashLine);
    painter->setPen(pen);
    const double middle = rect.center().y();
    painter->drawLine(QPointF(rect.left(), middle), QPointF(rect.right(), middle));
    painter->restore();
}
