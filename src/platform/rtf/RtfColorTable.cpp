/*
 * Collects \colortbl entries: components build up until a ';' turns them into an entry, which is
 * invalid if no component was set, and At maps indexes to those colours.
 */
#include "platform/rtf/RtfColorTable.h"

#include <algorithm>

void RtfColorTable::Add(const QColor& color) {
    // Past the cap entries are dropped, so their indexes read as the automatic colour.
    if (colors_.size() < kMaxColors) colors_.append(color);
}

QColor RtfColorTable::At(int index) const {
    return index >= 0 && index < colors_.size() ? colors_[index] : QColor();
}

void RtfColorTable::SetComponent(int component, int value) {
    components_[std::clamp(component, 0, 2)] = std::clamp(value, 0, 255);
    hasComponents_ = true;
}

bool RtfColorTable::AppendText(QByteArrayView bytes) {
    bool added = false;
    for (const char c : bytes) {
        if (c != ';') continue;
        Add(hasComponents_ ? QColor(components_[0], components_[1], components_[2]) : QColor());
        // Each entry starts again from no components.
        std::fill(std::begin(components_), std::end(components_), 0);
        hasComponents_ = false;
        added = true;
    }
    return added;
}
