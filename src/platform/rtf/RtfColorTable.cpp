#include "platform/rtf/RtfColorTable.h"

void RtfColorTable::Add(const QColor& color) {
    if (colors_.size() < kMaxColors) colors_.append(color);
}

QColor RtfColorTable::At(int index) const {
    return index >= 0 && index < colors_.size() ? colors_[index] : QColor();
}
