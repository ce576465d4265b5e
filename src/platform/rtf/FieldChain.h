#pragma once

#include <QList>
#include <QMetaType>
#include <QString>

class QTextCharFormat;

// A field of a document (a link, a page number, a table of contents...): its
// instruction, and an id that tells one field's result from the next one's.
struct FieldRef {
    int id = 0;
    QString instruction;

    friend bool operator==(const FieldRef&, const FieldRef&) = default;
};

// The fields whose result a run of text is, outermost first: a field's
// result may hold other fields.
using FieldChain = QList<FieldRef>;

namespace Fields {

// A new id, different from every id given before in this process.
int NewId();
FieldChain Of(const QTextCharFormat& format);
// Puts the text into the chain's fields. A link among them makes the text an
// anchor to its target.
void Apply(QTextCharFormat& format, const FieldChain& chain);
// The target of a HYPERLINK instruction ("HYPERLINK \"url\" \\l \"place\""
// links to url#place), or nothing for any other instruction.
QString HyperlinkTarget(const QString& instruction);

}  // namespace Fields

Q_DECLARE_METATYPE(FieldRef)
