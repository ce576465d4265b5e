#pragma once

#include <QByteArrayView>
#include <QStringView>

class QTextCursor;

// Reads rich text format into a Qt text document.
class RtfReader {
public:
    // True when the content starts with the RTF signature "{\rtf", after
    // optional white space.
    static bool IsRtf(QByteArrayView bytes);
    static bool IsRtf(QStringView text);

    // Inserts the formatted content of an RTF document at the cursor,
    // replacing its selection. Malformed input never fails: whatever can be
    // read is inserted. A string is taken as RTF source code; characters
    // outside 8 bits stand for themselves.
    static void Insert(QTextCursor& cursor, QByteArrayView rtf);
    static void Insert(QTextCursor& cursor, QStringView rtf);
};
