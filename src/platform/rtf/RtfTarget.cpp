/*
 * Turns a finished target's own document into RTF and into the inline-object format that carries
 * it into the document being read into. A note or comment is a copy of the stored one, filled with
 * that RTF and its trimmed plain text, which also becomes the mark's tooltip.
 */
#include "platform/rtf/RtfTarget.h"

#include "platform/rtf/DocumentText.h"
#include "platform/rtf/RtfWriter.h"

QByteArray RtfTarget::Content() const { return RtfWriter::Write(*document); }

QTextCharFormat RtfTarget::ObjectFormat(QTextCharFormat base) const {
    switch (kind) {
        case Kind::Note: {
            NoteObject object = note;
            object.content = Content();
            object.text = DocumentText::Of(*document).trimmed();
            base.setToolTip(object.text);
            return InlineObject::Format(InlineObject::Note, object, base);
        }
        case Kind::Comment: {
            CommentObject object = comment;
            object.content = Content();
            object.text = DocumentText::Of(*document).trimmed();
            base.setToolTip(object.author.isEmpty() ? object.text : object.author + u'\n' + object.text);
            return InlineObject::Format(InlineObject::Comment, object, base);
        }
        case Kind::HiddenText:
            // Hidden text has its own formats; its mark shows none.
            return InlineObject::Format(InlineObject::HiddenText, HiddenTextObject{Content()});
        // Document and Header targets become no inline object: an empty format.
        default: return {};
    }
}
