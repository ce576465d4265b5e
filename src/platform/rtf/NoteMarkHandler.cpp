/*
 * Lays out and draws note marks. MarkText counts the auto-numbered notes of the same kind up to a
 * mark, and Text caches each result by position until the document or its revision changes.
 * intrinsicSize and drawObject both use Text, with the font at 70 percent.
 */
#include "platform/rtf/NoteMarkHandler.h"

#include "platform/rtf/InlineObjects.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QTextBlock>
#include <QTextDocument>

namespace {

constexpr double kMarkScale = 0.7;

QString lowerRoman(int number) {
    static const std::pair<int, const char*> kNumerals[] = {
        {1000, "m"}, {900, "cm"}, {500, "d"}, {400, "cd"}, {100, "c"}, {90, "xc"}, {50, "l"},
        {40, "xl"},  {10, "x"},   {9, "ix"},  {5, "v"},    {4, "iv"},  {1, "i"}};
    QString text;
    // Largest numeral first: 14 gives x then iv, so xiv; 0 gives an empty string.
    for (const auto& [value, numeral] : kNumerals) {
        for (; number >= value; number -= value)
            text += QLatin1String(numeral);
    }
    return text;
}

}  // namespace

QString NoteMarkHandler::MarkText(const QTextDocument& document, int position, const QTextFormat& format) {
    const std::optional<NoteObject> note = InlineObject::PayloadOf<NoteObject>(format, InlineObject::Note);
    // No mark for notes marked by the text before them, nor for formats that are not notes.
    if (!note || !note->autoNumber) return {};
    int number = 0;
    for (QTextBlock block = document.begin(); block.isValid() && block.position() <= position;
         block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            // Fragments past the mark end a block's scan, as blocks starting past it end the outer
            // loop.
            if (fragment.position() > position) break;
            const std::optional<NoteObject> other =
                InlineObject::PayloadOf<NoteObject>(fragment.charFormat(), InlineObject::Note);
            if (other && other->autoNumber && other->endnote == note->endnote)
                number += std::min(fragment.length(), position - fragment.position() + 1);
        }
    }
    return note->endnote ? lowerRoman(number) : QString::number(number);
}

QString NoteMarkHandler::Text(QTextDocument* document, int position, const QTextFormat& format) {
    // An edit anywhere can change every later number, so the whole cache is dropped.
    if (document != countedDocument_ || document->revision() != countedRevision_) {
        countedDocument_ = document;
        countedRevision_ = document->revision();
        marks_.clear();
    }
    auto it = marks_.find(position);
    if (it == marks_.end()) it = marks_.insert(position, MarkText(*document, position, format));
    return *it;
}

QSizeF NoteMarkHandler::intrinsicSize(QTextDocument* document, int position, const QTextFormat& format) {
    const QFontMetricsF full(FontOf(*document, format));
    const QFontMetricsF small(FontOf(*document, format, kMarkScale));
    // The full font's ascent as height with the text drawn at the top raises the small mark.
    return {small.horizontalAdvance(Text(document, position, format)), full.ascent()};
}

void NoteMarkHandler::drawObject(QPainter* painter, const QRectF& rect, QTextDocument* document, int position,
                                 const QTextFormat& format) {
    painter->save();
    painter->setFont(FontOf(*document, format, kMarkScale));
    painter->drawText(rect, Qt::AlignLeft | Qt::AlignTop, Text(document, position, format));
    painter->restore();
}
