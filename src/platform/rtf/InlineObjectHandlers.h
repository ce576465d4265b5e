#pragma once

class QTextDocument;

// The drawing of every kind of inline object, registered on a document's
// layout. Whatever shows or prints a document registers them first; doing
// so again changes nothing.
class InlineObjectHandlers {
public:
    static void Register(QTextDocument& document);
};
