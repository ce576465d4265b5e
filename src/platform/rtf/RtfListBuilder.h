#pragma once

#include <QPointer>
#include <QTextList>
#include <map>
#include <utility>

class QTextCursor;

// Puts paragraphs into Qt lists: one list for each list and level of the
// document, so numbering goes on across the paragraphs between items (a
// long list of bullets in several Qt lists). An item restarts the numbering
// of the levels below its own.
class RtfListBuilder {
public:
    // Lists the RTF numbers (\ls) are positive; the reader's own numbers for
    // lists of other kinds are negative.
    void Add(QTextCursor& cursor, int list, int level, const QTextListFormat& format);
    // The lists with negative numbers end: a paragraph outside every list
    // came between their items.
    void EndLegacyLists();

private:
    std::map<std::pair<int, int>, QPointer<QTextList>> lists_;
};
