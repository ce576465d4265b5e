#include "platform/rtf/RtfOutput.h"

#include "platform/rtf/Windows1252.h"

#include <QChar>
#include <algorithm>
#include <charconv>

namespace {

bool isPlainAscii(char16_t c) { return c >= 0x20 && c < 0x7F && c != u'\\' && c != u'{' && c != u'}'; }

}  // namespace

void RtfOutput::Reserve(std::size_t bytes) {
    // bytes is a total size: with 100 bytes written and room for 256, Reserve(1000) grows by 900,
    // giving a capacity of 1000.
    if (bytes > capacity_) Grow(bytes - size_);
}

void RtfOutput::Grow(std::size_t bytes) {
    // Only what was written moves; the room beyond stays untouched memory.
    const std::size_t capacity = std::max({capacity_ * 2, size_ + bytes, std::size_t(256)});
    out_.resize(static_cast<qsizetype>(size_));
    out_.resize(static_cast<qsizetype>(capacity));
    // Resizing can move the storage, so data_ must be fetched again.
    data_ = out_.data();
    capacity_ = capacity;
}

QByteArray RtfOutput::Take() {
    // Trims the unused room. Afterwards the writer is empty, and the next write grows the buffer
    // anew.
    out_.resize(static_cast<qsizetype>(size_));
    data_ = nullptr;
    size_ = capacity_ = 0;
    return std::move(out_);
}

void RtfOutput::Word(const char* word, int value) {
    *this << word;
    Number(value);
}

void RtfOutput::Number(int value) {
    char buffer[16];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    Append(buffer, static_cast<std::size_t>(result.ptr - buffer));
}

void RtfOutput::Text(QStringView text) {
    const char16_t* p = text.utf16();
    const char16_t* const end = p + text.size();
    char ascii[256];
    while (p < end) {
        // Plain ASCII goes out as it is, a run at a time.
        std::size_t plain = 0;
        // Each run is cut at 256 characters, the size of the stack buffer.
        while (p < end && plain < sizeof ascii && isPlainAscii(*p))
            ascii[plain++] = static_cast<char>(*p++);
        if (plain > 0) {
            Append(ascii, plain);
            continue;
        }
        const char16_t c = *p++;
        switch (c) {
            case u'\\': *this << "\\\\"; continue;
            case u'{': *this << "\\{"; continue;
            case u'}': *this << "\\}"; continue;
            case u'\t': *this << "\\tab "; continue;
            case 0x2028: *this << "\\line "; continue;
            default: break;
        }
        Unicode(c);
    }
}

void RtfOutput::PlainText(QStringView text, bool escapeSemicolon) {
    for (const QChar c : text) {
        if (isPlainAscii(c.unicode()) && !(escapeSemicolon && c == u';'))
            *this << static_cast<char>(c.unicode());
        else
            Unicode(c.unicode());
    }
}

void RtfOutput::Unicode(char16_t c) {
    // Signed 16-bit, as readers expect; a surrogate half has no 1252 form.
    *this << "\\u";
    Number(c > 0x7FFF ? int(c) - 0x10000 : int(c));
    const int fallback = QChar::isSurrogate(c) ? -1 : Windows1252::FromUnicode(c);
    // A character with no code page 1252 byte falls back to '?', written as \'3f.
    HexByte(fallback < 0 ? '?' : fallback);
}

void RtfOutput::HexByte(int byte) {
    static constexpr char kHex[] = "0123456789abcdef";
    const char escaped[] = {'\\', '\'', kHex[(byte >> 4) & 0xF], kHex[byte & 0xF]};
    Append(escaped, sizeof escaped);
}

void RtfOutput::HexData(const QByteArray& data) {
    static constexpr char kHex[] = "0123456789abcdef";
    // The loop writes through data_ without checks, so this size must cover two hex digits per
    // byte, a newline before each 64 bytes and one newline at the end. For 64 bytes that is 128 +
    // 1 + 2 bytes.
    MakeRoom(static_cast<std::size_t>(data.size()) * 2 + static_cast<std::size_t>(data.size()) / 64 + 2);
    for (qsizetype i = 0; i < data.size(); ++i) {
        if (i % 64 == 0) data_[size_++] = '\n';
        const auto byte = static_cast<unsigned char>(data[i]);
        data_[size_++] = kHex[byte >> 4];
        data_[size_++] = kHex[byte & 0xF];
    }
    data_[size_++] = '\n';
}
