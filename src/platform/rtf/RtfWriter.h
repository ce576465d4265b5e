#pragma once

#include <QByteArray>

class QTextCursor;
class QTextDocument;
class RtfOutput;
class RtfWriterTables;
struct DocumentProperties;

// Writes a Qt text document, or the selection of a cursor, as rich text
// format: all the content the reader reads and the document's own
// properties (pages, headers and footers, information). The output is 7-bit
// ASCII.
class RtfWriter {
public:
    static QByteArray Write(const QTextDocument& document);
    // The selection's content, without the document's properties; its last
    // paragraph is left open unless the selection takes in its end.
    static QByteArray WriteSelection(const QTextCursor& cursor);

private:
    static QByteArray Write(const QTextDocument& document, bool whole, bool skipFirstParagraph);
    static void WriteProperties(const DocumentProperties& properties, RtfWriterTables& tables,
                                RtfOutput& out);
};
