#pragma once

class QPagedPaintDevice;
class QTextCursor;
class QTextDocument;

// Prints a document, or the selection of a cursor in it, on the paper, in
// the orientation and within the margins its page set-up gives (the
// printer's own when it gives none), with its inline objects drawn and a
// new page at every page break.
class DocumentPrint {
public:
    static void Print(const QTextDocument& document, const QTextCursor& selection,
                      QPagedPaintDevice& printer);

private:
    static void SetUpPages(QTextDocument& copy, QPagedPaintDevice& printer);
    static void BreakPages(QTextDocument& copy);
};
