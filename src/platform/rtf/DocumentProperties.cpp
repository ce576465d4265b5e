/*
 * Keeps a document's DocumentProperties as one QVariant in its root frame format. Of reads them
 * back, Set stores or removes them, and Receive merges properties read from a file into them.
 */
#include "platform/rtf/DocumentProperties.h"

#include "platform/rtf/TextProperty.h"

#include <QTextDocument>
#include <QTextFrame>

QString DocumentProperties::InfoText(QStringView name) const {
    for (const Info& entry : info) {
        // Only the first text entry of that name counts; time and number entries are passed over.
        if (entry.kind == Info::Kind::Text && entry.name == name) return entry.text;
    }
    return {};
}

void DocumentProperties::AddUnkept(UnkeptContent::Kind kind) {
    if (!unkept.contains(kind)) unkept.append(kind);
}

DocumentProperties DocumentProperties::Of(const QTextDocument& document) {
    const QTextFrameFormat format = document.rootFrame()->frameFormat();
    if (!format.hasProperty(TextProperty::Document)) return {};
    return format.property(TextProperty::Document).value<DocumentProperties>();
}

void DocumentProperties::Set(QTextDocument& document, const DocumentProperties& properties) {
    QTextFrameFormat format = document.rootFrame()->frameFormat();
    // Empty properties remove the entry, so Of then gives the default value for that document.
    if (properties.IsEmpty())
        format.clearProperty(TextProperty::Document);
    else
        format.setProperty(TextProperty::Document, QVariant::fromValue(properties));
    document.rootFrame()->setFrameFormat(format);
}

void DocumentProperties::Receive(QTextDocument& document, const DocumentProperties& read,
                                 bool documentWasEmpty) {
    if (documentWasEmpty) {
        if (!read.IsEmpty()) Set(document, read);
        return;
    }
    // Into a document that already has content, only the unkept kinds carry over, each once. Its
    // page set-up and information stay its own.
    if (read.unkept.isEmpty()) return;
    DocumentProperties own = Of(document);
    for (const UnkeptContent::Kind kind : read.unkept)
        own.AddUnkept(kind);
    Set(document, own);
}
