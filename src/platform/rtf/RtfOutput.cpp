#include "platform/rtf/RtfOutput.h"

#include "platform/rtf/Windows1252.h"

#include <QChar>
#include <charconv>

namespace {

bool isPlainAscii(char16_t c) { return c >= 0x20 && c < 0x7F && c != u'\\' && c != u'{' && c != u'}'; }

}  // namespace

void RtfOutput::Word(const char* word, int value) {
    out_ += word;
    Number(value);
}

void RtfOutput::Number(int value) {
    char buffer[16];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    out_.append(buffer, result.ptr);
}

void RtfOutput::Text(QStringView text) {
    const char16_t* p = text.utf16();
    const char16_t* const end = p + text.size();
    while (p < end) {
        const char16_t* run = p;
        while (p < end && isPlainAscii(*p))
            ++p;
        if (p > run) {
            // Plain ASCII goes out as it is, a run at a time.
            for (const char16_t* c = run; c < p; ++c)
                out_ += static_cast<char>(*c);
            continue;
        }
        const char16_t c = *p++;
        switch (c) {
            case u'\\': out_ += "\\\\"; continue;
            case u'{': out_ += "\\{"; continue;
            case u'}': out_ += "\\}"; continue;
            case u'\t': out_ += "\\tab "; continue;
            case 0x2028: out_ += "\\line "; continue;
            default: break;
        }
        Unicode(c);
    }
}

void RtfOutput::PlainText(QStringView text, bool escapeSemicolon) {
    for (const QChar c : text) {
        if (isPlainAscii(c.unicode()) && !(escapeSemicolon && c == u';'))
            out_ += static_cast<char>(c.unicode());
        else
            Unicode(c.unicode());
    }
}

void RtfOutput::Unicode(char16_t c) {
    // Signed 16-bit, as readers expect; a surrogate half has no 1252 form.
    out_ += "\\u";
    Number(c > 0x7FFF ? int(c) - 0x10000 : int(c));
    const int fallback = QChar::isSurrogate(c) ? -1 : Windows1252::FromUnicode(c);
    HexByte(fallback < 0 ? '?' : fallback);
}

void RtfOutput::HexByte(int byte) {
    static constexpr char kHex[] = "0123456789abcdef";
    out_ += "\\'";
    out_ += kHex[(byte >> 4) & 0xF];
    out_ += kHex[byte & 0xF];
}

void RtfOutput::HexData(const QByteArray& data) {
    static constexpr char kHex[] = "0123456789abcdef";
    out_.reserve(out_.size() + static_cast<std::size_t>(data.size()) * 2 + data.size() / 64 + 1);
    for (qsizetype i = 0; i < data.size(); ++i) {
        if (i % 64 == 0) out_ += '\n';
        const auto byte = static_cast<unsigned char>(data[i]);
        out_ += kHex[byte >> 4];
        out_ += kHex[byte & 0xF];
    }
    out_ += '\n';
}
