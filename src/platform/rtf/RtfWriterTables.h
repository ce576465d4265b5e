#pragma once

#include "platform/rtf/ListLevel.h"

#include <QByteArray>
#include <QFont>
#include <QHash>
#include <QList>
#include <QRgb>
#include <QString>
#include <map>
#include <memory>
#include <vector>

class QTextDocument;
class QTextFormat;
class QTextList;
class RtfOutput;

// The tables an RTF file begins with (fonts, colours, lists), gathered from
// every format of a document and of the documents its notes, comments,
// hidden text and headers hold, so that all their text can refer to them.
class RtfWriterTables {
public:
    explicit RtfWriterTables(const QFont& defaultFont);

    void Collect(const QTextDocument& document);

    // 0, the document's default font, for a format without a family.
    int FontIndex(const QString& family) const;
    // 0, the automatic colour, for a colour not collected.
    int ColorIndex(QRgb color) const;
    // The \ls number of a list, 0 for a list not collected.
    int ListNumber(const QTextList* list) const;
    // The document an RTF payload holds, read once.
    const QTextDocument& Content(const QByteArray& rtf);

    void WriteFonts(RtfOutput& out) const;
    void WriteColors(RtfOutput& out) const;
    void WriteLists(RtfOutput& out) const;

private:
    void AddFont(const QString& family);
    void AddColor(const QTextFormat& format, int property);
    void CollectContent(const QTextFormat& format);
    // The \ls number of a list met for the first time.
    int AddList(const QTextList& list);

    QList<QString> fonts_;
    QHash<QString, int> fontIndex_;
    QList<QRgb> colors_;
    QHash<QRgb, int> colorIndex_;
    std::vector<std::pair<const QTextList*, ListLevel>> lists_;
    QHash<const QTextList*, int> listNumbers_;
    std::vector<int> bulletLists_;  // the numbers of the lists of bullets
    std::map<QByteArray, std::unique_ptr<QTextDocument>> contents_;
    int depth_ = 0;  // of contents within contents being collected
};
