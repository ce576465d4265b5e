/*
 * Registers a handler on a document's layout for each inline-object type, with both breaks sharing
 * one handler and the invisible kinds another. Each handler is parented to the document.
 */
#include "platform/rtf/InlineObjectHandlers.h"

#include "platform/rtf/BreakObjectHandler.h"
#include "platform/rtf/CommentMarkHandler.h"
#include "platform/rtf/InlineObjects.h"
#include "platform/rtf/InvisibleObjectHandler.h"
#include "platform/rtf/NoteMarkHandler.h"
#include "platform/rtf/PlaceholderObjectHandler.h"

#include <QAbstractTextDocumentLayout>
#include <QTextDocument>

void InlineObjectHandlers::Register(QTextDocument& document) {
    QAbstractTextDocumentLayout* layout = document.documentLayout();
    // A handler already present for notes is taken to mean all are, so a second call adds no
    // handlers.
    if (layout->handlerForObject(InlineObject::Note)) return;
    // The handlers belong to the document and go with it.
    auto* notes = new NoteMarkHandler(&document);
    auto* comments = new CommentMarkHandler(&document);
    auto* breaks = new BreakObjectHandler(&document);
    auto* placeholders = new PlaceholderObjectHandler(&document);
    auto* invisible = new InvisibleObjectHandler(&document);
    layout->registerHandler(InlineObject::Note, notes);
    layout->registerHandler(InlineObject::Comment, comments);
    layout->registerHandler(InlineObject::PageBreak, breaks);
    layout->registerHandler(InlineObject::SectionBreak, breaks);
    layout->registerHandler(InlineObject::PicturePlaceholder, placeholders);
    // These seven types get the handler that takes no width and draws nothing.
    for (const int type : {InlineObject::HiddenText, InlineObject::BookmarkStart, InlineObject::BookmarkEnd,
                           InlineObject::CommentStart, InlineObject::CommentEnd, InlineObject::AutoText,
                           InlineObject::EmptyField})
        layout->registerHandler(type, invisible);
}
