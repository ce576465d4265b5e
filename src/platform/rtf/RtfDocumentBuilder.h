#pragma once

#include <QString>
#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextCursor>

// Puts what the reader reads into a Qt text document through a cursor: runs
// of text of one character format are inserted together, and paragraphs keep
// the block format of the paragraph the insertion started in, with the
// alignment the RTF gives them. Everything is one undo step.
class RtfDocumentBuilder {
public:
    // Replaces the cursor's selection, if any, with what follows.
    explicit RtfDocumentBuilder(QTextCursor& cursor);

    // The format of the text appended from now on.
    void SetCharFormat(const QTextCharFormat& format);
    void AppendText(QStringView text);
    // Ends the current paragraph; an empty alignment leaves it as it is.
    void EndParagraph(Qt::Alignment alignment);
    // Inserts what is pending and closes the undo step. A paragraph end at
    // the very end of the document is dropped.
    void Finish(Qt::Alignment lastParagraphAlignment);

private:
    void Flush();
    void ApplyAlignment(Qt::Alignment alignment);

    QTextCursor& cursor_;
    QTextBlockFormat baseBlockFormat_;
    QTextCharFormat charFormat_;
    QString pending_;
    bool paragraphJustEnded_ = false;  // nothing inserted since the last paragraph end
};
