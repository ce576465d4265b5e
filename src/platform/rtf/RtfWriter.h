#pragma once

#include <QByteArray>
#include <QFont>
#include <QHash>
#include <QRgb>
#include <QString>

class QTextBlock;
class QTextCharFormat;
class QTextCursor;
class QTextDocument;

// Writes a Qt text document, or the selection of a cursor, as rich text
// format. The output is 7-bit ASCII: every other character is written as
// \uN with a code page 1252 fallback ("?" where 1252 has none), characters
// beyond the Basic Multilingual Plane as their two UTF-16 halves.
class RtfWriter {
public:
    static QByteArray Write(const QTextDocument& document);
    static QByteArray WriteSelection(const QTextCursor& cursor);

private:
    RtfWriter(const QTextDocument& document, int start, int end);

    QByteArray Write();
    void CollectTables();
    void WriteHeader();
    void WriteBlock(const QTextBlock& block);
    void WriteRun(const QTextCharFormat& format, QStringView text);
    void WriteText(QStringView text);
    void WriteFontName(const QString& family);
    void WriteUnicode(char16_t c);
    void WriteNumber(int value);
    void WriteHexByte(int byte);
    int FontIndex(const QTextCharFormat& format) const;
    int HalfPoints(const QTextCharFormat& format) const;

    // Visits each block that the range touches, and in a block each run of
    // one format with the part of its text inside the range.
    template <typename Visit>
    void ForEachBlock(Visit visit) const;
    template <typename Visit>
    void ForEachRun(const QTextBlock& block, Visit visit) const;

    const QTextDocument& document_;
    const int start_;
    const int end_;
    QFont defaultFont_;
    QList<QString> fonts_;
    QHash<QString, int> fontIndex_;
    QList<QRgb> colors_;
    QHash<QRgb, int> colorIndex_;
    QByteArray out_;
};
