#pragma once

#include <QColor>
#include <QList>

// The colours of an RTF document by index, as its \colortbl declares them.
// Capped; an entry without components, or an index out of range, is the
// automatic colour (an invalid QColor).
class RtfColorTable {
public:
    static constexpr int kMaxColors = 1024;

    void Add(const QColor& color);
    QColor At(int index) const;

private:
    QList<QColor> colors_;
};
