#pragma once

#include <QString>

class QTextDocument;

// A document's whole content as the plain text a reader of the window sees,
// lines separated by CR LF. The control's Text and the scan of a file read it
// the same way. Inline objects (pictures, note marks, hidden text) are not
// part of it: what a note or a header says is not in the text either.
class DocumentText {
public:
    static QString Of(const QTextDocument& document);
};
