/*
 * Builds one font entry at a time. BeginEntry resets it, and the charset or code page words pick
 * the name's code page. Name bytes collect raw and are decoded, in that code page or else the
 * document's, before each Unicode character and at the ';' that adds the entry.
 */
#include "platform/rtf/RtfFontTableReader.h"

RtfFontTableReader::RtfFontTableReader(RtfFontTable& fonts, CodePageDecoder& decoder)
    : fonts_(fonts), decoder_(decoder) {}

void RtfFontTableReader::BeginEntry(int number) {
    number_ = number;
    codePage_ = 0;
    name_.clear();
    nameBytes_.clear();
}

void RtfFontTableReader::SetCharset(int charset) { codePage_ = CodePageDecoder::ForCharset(charset); }

void RtfFontTableReader::SetCodePage(int codePage) {
    // Zero or a negative value keeps the code page the charset chose.
    if (codePage > 0) codePage_ = codePage;
}

bool RtfFontTableReader::AppendText(QByteArrayView bytes, int documentCodePage) {
    bool ended = false;
    for (const char c : bytes) {
        if (c != ';') {
            AppendByte(c);
            continue;
        }
        DecodeName(documentCodePage);
        // The number and code page are not reset here, so a further ';' with no new \f adds under
        // the same number again.
        fonts_.Add(number_, {name_.trimmed(), codePage_});
        name_.clear();
        ended = true;
    }
    return ended;
}

void RtfFontTableReader::AppendByte(char byte) {
    // The cap counts decoded characters and bytes still pending together.
    if (name_.size() + nameBytes_.size() < kMaxFontName) nameBytes_.append(byte);
}

void RtfFontTableReader::AppendCharacter(char16_t character, int documentCodePage) {
    DecodeName(documentCodePage);
    if (name_.size() < kMaxFontName) name_.append(QChar(character));
}

void RtfFontTableReader::DecodeName(int documentCodePage) {
    if (nameBytes_.isEmpty()) return;
    name_ += decoder_.Decode(codePage_ ? codePage_ : documentCodePage, nameBytes_);
    nameBytes_.clear();
}
