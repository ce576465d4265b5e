#pragma once

#include <QByteArray>
#include <QFont>
#include <QHash>
#include <QRgb>
#include <QString>
#include <string>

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
    // The group opening and control words of a run in the format, or nothing
    // when the format has no property of its own.
    QByteArray RunPrefix(const QTextCharFormat& format) const;
    void WriteText(QStringView text);
    void WriteFontName(const QString& family);
    void WriteUnicode(char16_t c);
    void WriteNumber(int value);
    void WriteHexByte(int byte);
    int FontIndex(const QTextCharFormat& format) const;
    int HalfPoints(const QTextCharFormat& format) const;

    const QTextDocument& document_;
    const int start_;
    const int end_;
    const QFont defaultFont_;
    const int baseHalfPoints_;  // the size of text without a size of its own
    QList<QString> fonts_;
    QHash<QString, int> fontIndex_;
    QList<QRgb> colors_;
    QHash<QRgb, int> colorIndex_;
    QList<QByteArray> runPrefixes_;  // by the document's format index
    std::string out_;                // faster to append to than a QByteArray
};
