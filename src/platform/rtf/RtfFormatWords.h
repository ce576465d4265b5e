#pragma once

#include <QByteArray>

class QTextBlockFormat;
class QTextCharFormat;
class RtfWriterTables;

// The control words of Qt formats, with the numbers of the writer's tables.
class RtfFormatWords {
public:
    // The font of a run, empty for the default font.
    static QByteArray Font(const QTextCharFormat& format, const RtfWriterTables& tables);
    // The other character properties of a run, all but its size.
    static QByteArray Character(const QTextCharFormat& format, const RtfWriterTables& tables);
    // The paragraph properties of a block, all but its table and list.
    static QByteArray Paragraph(const QTextBlockFormat& format, const RtfWriterTables& tables);
};
