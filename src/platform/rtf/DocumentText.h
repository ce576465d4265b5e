#pragma once

#include <QString>

class QTextDocument;

// A document's whole content as the plain text a reader of the window sees,
// lines separated by CR LF. The control's Text and the scan of a file read it
// the same way.
class DocumentText {
public:
    static QString Of(const QTextDocument& document);
};
