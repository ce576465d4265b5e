#pragma once

#include "platform/rtf/CodePageDecoder.h"
#include "platform/rtf/RtfFontTable.h"

#include <QByteArray>
#include <QString>

// Reads the entries of a \fonttbl into a font table: a number (\fN), a
// character set or code page, and a name up to a ';', whose bytes are in
// the font's own code page.
class RtfFontTableReader {
public:
    static constexpr int kMaxFontName = 256;

    RtfFontTableReader(RtfFontTable& fonts, CodePageDecoder& decoder);

    void BeginEntry(int number);
    void SetCharset(int charset);
    void SetCodePage(int codePage);
    // Text of the table; true when it ended an entry, which is then in the
    // table.
    bool AppendText(QByteArrayView bytes, int documentCodePage);
    // A \'hh escape: part of the name, even a ';'.
    void AppendByte(char byte);
    void AppendCharacter(char16_t character, int documentCodePage);

private:
    void DecodeName(int documentCodePage);

    RtfFontTable& fonts_;
    CodePageDecoder& decoder_;
    int number_ = 0;
    int codePage_ = 0;
    QString name_;
    QByteArray nameBytes_;  // not yet decoded
};
