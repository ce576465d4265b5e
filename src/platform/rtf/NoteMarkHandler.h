#pragma once

#include "platform/rtf/InlineObjectHandler.h"

#include <QHash>

// The mark of a footnote or endnote: its number, raised and small, counted
// anew whenever the document changes (footnotes 1, 2, 3; endnotes i, ii,
// iii). The note's text is the mark's tip.
class NoteMarkHandler : public InlineObjectHandler {
public:
    using InlineObjectHandler::InlineObjectHandler;

    QSizeF intrinsicSize(QTextDocument* document, int position, const QTextFormat& format) override;
    void drawObject(QPainter* painter, const QRectF& rect, QTextDocument* document, int position,
                    const QTextFormat& format) override;

    // The mark's text: the note's number in the document, empty for a note
    // marked by the text before it.
    static QString MarkText(const QTextDocument& document, int position, const QTextFormat& format);

private:
    QString Text(QTextDocument* document, int position, const QTextFormat& format);

    // Numbers by position, for the document revision they were counted at.
    const QTextDocument* countedDocument_ = nullptr;
    int countedRevision_ = -1;
    QHash<int, QString> marks_;
};
