#pragma once

#include <QByteArray>

class QTextCursor;
class QTextDocument;

// Writes a Qt text document, or the selection of a cursor, as rich text
// format. The output is 7-bit ASCII.
class RtfWriter {
public:
    static QByteArray Write(const QTextDocument& document);
    static QByteArray WriteSelection(const QTextCursor& cursor);
};
