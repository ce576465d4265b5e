#pragma once

#include "platform/rtf/InlineObjects.h"
#include "platform/rtf/PageSetup.h"
#include "platform/rtf/RtfDocumentBuilder.h"

#include <QTextCursor>
#include <QTextDocument>
#include <memory>

// Where the reader's text goes: the document being read into, or a document
// of its own for content that rides in it as an inline object (a note, a
// comment, hidden text) or beside it (a header). A target other than the
// document ends with the group that opened it.
struct RtfTarget {
    enum class Kind { Document, Note, Comment, HiddenText, Header };

    RtfTarget(Kind kind, const QTextCursor& cursor, const RtfColorTable& colors, std::size_t closingDepth)
        : kind(kind), cursor(cursor), builder(this->cursor, colors), closingDepth(closingDepth) {}
    RtfTarget(Kind kind, std::unique_ptr<QTextDocument> own, const RtfColorTable& colors,
              std::size_t closingDepth)
        : kind(kind),
          document(std::move(own)),
          cursor(document.get()),
          builder(cursor, colors),
          closingDepth(closingDepth) {}

    // What the target's finished document holds, in RTF.
    QByteArray Content() const;
    // The inline object a finished note, comment or hidden text becomes, on
    // top of the text's own format `base`.
    QTextCharFormat ObjectFormat(QTextCharFormat base) const;

    Kind kind;
    std::unique_ptr<QTextDocument> document;  // null for the document being read into
    QTextCursor cursor;
    RtfDocumentBuilder builder;
    // The reader's group depth the target ends below; 0 for one that no
    // group end ends.
    std::size_t closingDepth;
    // What the finished content becomes.
    NoteObject note;
    CommentObject comment;
    PageSetup::Header header = PageSetup::Header::Header;
    // A list label the paragraph around a header waits with: a section's
    // headers come between a paragraph's label and its text.
    QString labelAround;
};
