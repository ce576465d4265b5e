#include "platform/rtf/CodePageDecoder.h"

#include "platform/rtf/Windows1252.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace {

constexpr int kKnownCodePages[] = {
    437,   708,   720,   737,   775,   850,   852,   855,   857,   860,   861,   862,   863,
    864,   865,   866,   869,   874,   932,   936,   949,   950,   1250,  1251,  1252,  1253,
    1254,  1255,  1256,  1257,  1258,  10000, 10001, 10002, 10003, 10004, 10005, 10006, 10007,
    10008, 10029, 10079, 10081, 20866, 21866, 28591, 28592, 28595, 28597, 65001,
};

// The system's converter for a code page, or nothing when it has none.
std::unique_ptr<QStringDecoder> openConverter(int codePage) {
    if (codePage == 65001) return std::make_unique<QStringDecoder>(QStringConverter::Utf8);
    const QByteArray number = QByteArray::number(codePage);
    const QByteArray names[] = {"windows-" + number, "cp" + number, "ibm-" + number};
    for (const QByteArray& name : names) {
        auto converter =
            std::make_unique<QStringDecoder>(name.constData(), QStringConverter::Flag::Stateless);
        if (converter->isValid()) return converter;
    }
    return nullptr;
}

}  // namespace

int CodePageDecoder::ForCharset(int charset) {
    switch (charset) {
        case 77: return 10000;  // Mac Roman
        case 128: return 932;   // Shift JIS
        case 129: return 949;   // Hangul
        case 134: return 936;   // GB2312
        case 136: return 950;   // Big5
        case 161: return 1253;  // Greek
        case 162: return 1254;  // Turkish
        case 163: return 1258;  // Vietnamese
        case 177: return 1255;  // Hebrew
        case 178: return 1256;  // Arabic
        case 186: return 1257;  // Baltic
        case 204: return 1251;  // Cyrillic
        case 222: return 874;   // Thai
        case 238: return 1250;  // Central European
        case 254: return 437;   // PC 437
        case 255: return 850;   // OEM
        default: return 0;      // ANSI, default, symbol: the document's code page
    }
}

// Eight bytes at a time: every piece of text read goes through here.
bool CodePageDecoder::IsAscii(QByteArrayView bytes) {
    constexpr std::uint64_t kHighBits = 0x8080808080808080U;
    const char* data = bytes.data();
    const qsizetype size = bytes.size();
    qsizetype i = 0;
    for (; i + 8 <= size; i += 8) {
        std::uint64_t word = 0;
        std::memcpy(&word, data + i, sizeof word);
        if (word & kHighBits) return false;
    }
    return std::all_of(data + i, data + size, [](char c) { return (c & 0x80) == 0; });
}

QString CodePageDecoder::Decode(int codePage, QByteArrayView bytes) {
    if (IsAscii(bytes)) return QString::fromLatin1(bytes);
    if (codePage == kWindows1252) return Windows1252::Decode(bytes);
    if (QStringDecoder* converter = Converter(codePage)) {
        converter->resetState();
        return converter->decode(bytes);
    }
    return Windows1252::Decode(bytes);
}

QStringDecoder* CodePageDecoder::Converter(int codePage) {
    auto it = converters_.find(codePage);
    if (it == converters_.end()) {
        // Only code pages RTF producers use are looked up, so a hostile file
        // naming thousands of code pages costs no converter lookups.
        if (std::find(std::begin(kKnownCodePages), std::end(kKnownCodePages), codePage) ==
            std::end(kKnownCodePages))
            return nullptr;
        it = converters_.emplace(codePage, openConverter(codePage)).first;
    }
    return it->second.get();
}
