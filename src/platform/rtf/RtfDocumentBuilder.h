#pragma once

#include "platform/rtf/RtfListBuilder.h"
#include "platform/rtf/RtfTableBuilder.h"

#include <QString>
#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextListFormat>

class RtfColorTable;

// Puts what the reader reads into a Qt text document through a cursor: runs
// of text of one character format are inserted together, inline objects
// one character each, and paragraphs keep the block format of the paragraph
// the insertion started in, with what the RTF gives them on top. Tables and
// lists are built as the paragraphs arrive. Everything is one undo step.
class RtfDocumentBuilder {
public:
    // The list a paragraph is an item of: a list number and level, and the
    // format of a list that is new.
    struct ListItem {
        int list = 0;
        int level = 0;
        QTextListFormat format;
    };

    // Replaces the cursor's selection, if any, with what follows.
    RtfDocumentBuilder(QTextCursor& cursor, const RtfColorTable& colors);

    QTextDocument& Document() const { return *cursor_.document(); }
    RtfTableBuilder& Tables() { return tables_; }

    // The format of the text appended from now on.
    void SetCharFormat(const QTextCharFormat& format);
    void AppendText(QStringView text);
    void InsertObject(const QTextCharFormat& format);
    // The depth of the table that the content from now on goes into, 0
    // outside tables.
    void EnterTable(int depth);
    // Nothing has gone into the current paragraph yet.
    bool ParagraphIsEmpty() const { return paragraphEmpty_ && pending_.isEmpty(); }
    // Ends the current paragraph: `format` goes on top of its format, and
    // `item`, when given, makes it a list item.
    void EndParagraph(const QTextBlockFormat& format, const ListItem* item);
    // Ends a table cell, and with it the cell's last paragraph.
    void EndCell(const QTextBlockFormat& format, const ListItem* item);
    void EndRow();
    // A paragraph outside every list.
    void EndLegacyLists() { lists_.EndLegacyLists(); }
    // What a paragraph end at the very end of the document does: end the
    // last paragraph, or, where the document is part of a paragraph (hidden
    // text), start an empty one as it did there.
    enum class LastMark { EndsTheLast, StartsAnEmptyOne };
    // Inserts what is pending and closes the undo step.
    void Finish(const QTextBlockFormat& lastFormat, const ListItem* lastItem,
                LastMark lastMark = LastMark::EndsTheLast);

private:
    void Flush();
    void PrepareContent();
    void ApplyParagraph(const QTextBlockFormat& format, const ListItem* item);

    QTextCursor& cursor_;
    QTextBlockFormat baseBlockFormat_;
    QTextCharFormat charFormat_;
    QString pending_;
    bool paragraphJustEnded_ = false;  // nothing inserted since the last paragraph end
    bool paragraphEmpty_ = true;
    RtfTableBuilder tables_;
    RtfListBuilder lists_;
};
