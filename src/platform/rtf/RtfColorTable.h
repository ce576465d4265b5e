#pragma once

#include <QByteArrayView>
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

    // Reading the table: \red, \green and \blue (0, 1, 2) of the entry being
    // read, and the table's text, where each ';' ends an entry. True when an
    // entry was added.
    void SetComponent(int component, int value);
    bool AppendText(QByteArrayView bytes);

private:
    QList<QColor> colors_;
    int components_[3] = {0, 0, 0};
    bool hasComponents_ = false;
};
