#include "platform/rtf/RtfListBuilder.h"

#include <QTextCursor>

void RtfListBuilder::Add(QTextCursor& cursor, int list, int level, const QTextListFormat& format) {
    lists_.erase(lists_.upper_bound({list, level}), lists_.lower_bound({list + 1, 0}));
    QPointer<QTextList>& existing = lists_[{list, level}];
    if (existing) {
        existing->add(cursor.block());
        return;
    }
    existing = cursor.createList(format);
}

void RtfListBuilder::EndLegacyLists() { lists_.erase(lists_.begin(), lists_.lower_bound({0, 0})); }
