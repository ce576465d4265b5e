#include "platform/rtf/RtfTokenizer.h"

#include <algorithm>
#include <limits>

namespace {

bool isLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Bytes that end a run of text: markup, and line ends and NULs, which RTF
// text ignores.
bool endsText(char c) { return c == '\\' || c == '{' || c == '}' || c == '\r' || c == '\n' || c == '\0'; }

int hexValue(char c) {
    if (isDigit(c)) return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

RtfTokenizer::Token RtfTokenizer::Next() {
    while (position_ < input_.size()) {
        const char c = input_[position_];
        switch (c) {
            case '{': ++position_; return {Type::GroupStart, {}, 0, false};
            case '}': ++position_; return {Type::GroupEnd, {}, 0, false};
            case '\\':
                // A dropped escape gives no token: go on with the next byte.
                if (std::optional<Token> token = ReadControl()) return *token;
                continue;
            case '\r':
            case '\n':
            case '\0': ++position_; continue;
            default: return ReadText();
        }
    }
    return {};
}

RtfTokenizer::Token RtfTokenizer::ReadText() {
    const qsizetype start = position_;
    while (position_ < input_.size() && !endsText(input_[position_]))
        ++position_;
    return {Type::Text, input_.sliced(start, position_ - start), 0, false};
}

std::optional<RtfTokenizer::Token> RtfTokenizer::ReadControl() {
    ++position_;  // the backslash
    if (position_ >= input_.size()) return std::nullopt;
    const char c = input_[position_];
    if (isLetter(c)) return ReadControlWord();
    ++position_;
    switch (c) {
        case '\\':
        case '{':
        case '}': return Token{Type::Text, input_.sliced(position_ - 1, 1), 0, false};
        case '\'': {
            // Two hex digits. An escape with fewer is dropped, with the one digit
            // it has, so that a cut escape leaves nothing behind.
            int value = 0;
            for (int digits = 0; digits < 2; ++digits) {
                const int digit = position_ < input_.size() ? hexValue(input_[position_]) : -1;
                if (digit < 0) return std::nullopt;
                value = value * 16 + digit;
                ++position_;
            }
            return Token{Type::HexByte, {}, value, false};
        }
        case '\r':
        case '\n':
            // A backslash before a line end is a paragraph mark.
            return Token{Type::ControlWord, "par", 0, false};
        default: return Token{Type::ControlSymbol, {}, static_cast<unsigned char>(c), false};
    }
}

RtfTokenizer::Token RtfTokenizer::ReadControlWord() {
    const qsizetype start = position_;
    while (position_ < input_.size() && isLetter(input_[position_]))
        ++position_;
    QByteArrayView word = input_.sliced(start, position_ - start);
    if (word.size() > kMaxWordLength) word = {};

    bool hasParameter = false;
    const int parameter = ReadParameter(hasParameter);
    if (position_ < input_.size() && input_[position_] == ' ') ++position_;

    if (word == "bin" && hasParameter) {
        const qsizetype length = std::clamp<qsizetype>(parameter, 0, Remaining());
        const QByteArrayView data = input_.sliced(position_, length);
        position_ += length;
        return {Type::Binary, data, 0, false};
    }
    return {Type::ControlWord, word, parameter, hasParameter};
}

int RtfTokenizer::ReadParameter(bool& present) {
    qsizetype p = position_;
    const bool negative = p < input_.size() && input_[p] == '-';
    if (negative) ++p;
    if (p >= input_.size() || !isDigit(input_[p])) {
        present = false;
        return 0;
    }
    // Every digit is consumed; the value saturates at the 32-bit limits.
    constexpr long long limit = std::numeric_limits<int>::max();
    long long value = 0;
    while (p < input_.size() && isDigit(input_[p])) {
        value = std::min(limit + 1, value * 10 + (input_[p] - '0'));
        ++p;
    }
    position_ = p;
    present = true;
    if (negative) return static_cast<int>(-value);
    return static_cast<int>(std::min(limit, value));
}
