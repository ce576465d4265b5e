#include "platform/rtf/RtfListBuilder.h"

#include <QTextCursor>

namespace {

constexpr int kMaxBulletItems = 64;

bool showsBullets(const QTextListFormat& format) {
    const QTextListFormat::Style style = format.style();
    return style == QTextListFormat::ListDisc || style == QTextListFormat::ListCircle ||
           style == QTextListFormat::ListSquare;
}

}  // namespace

void RtfListBuilder::Add(QTextCursor& cursor, int list, int level, const QTextListFormat& format) {
    lists_.erase(lists_.upper_bound({list, level}), lists_.lower_bound({list + 1, 0}));
    QPointer<QTextList>& existing = lists_[{list, level}];
    // Qt marks every item of a list changed each time an item joins it, so
    // a long list costs the square of its length. Bullets show no numbers:
    // a long list of them goes on in a new Qt list, as many as it takes.
    if (existing && !(showsBullets(existing->format()) && existing->count() >= kMaxBulletItems)) {
        existing->add(cursor.block());
        return;
    }
    existing = cursor.createList(format);
}

void RtfListBuilder::EndLegacyLists() { lists_.erase(lists_.begin(), lists_.lower_bound({0, 0})); }
