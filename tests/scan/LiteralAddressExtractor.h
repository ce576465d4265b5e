#pragma once

// A plain, step-by-step version of the address extraction, slow on
// purpose: every round searches the whole rest of the text, and every integer
// is 16 bits wide with checked addition and subtraction. Tests and the fuzz
// target compare the fast AddressExtractor against it; nothing else uses it.

#include "scan/AddressExtractor.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace LiteralAddressExtractor {

// A 16-bit signed integer whose sums and differences fail instead of wrapping.
class Int16 {
public:
    constexpr Int16(int value) : value_(Checked(value)) {}
    constexpr int value() const { return value_; }
    friend constexpr Int16 operator+(Int16 a, Int16 b) { return Int16(a.value_ + b.value_); }
    friend constexpr Int16 operator-(Int16 a, Int16 b) { return Int16(a.value_ - b.value_); }
    friend constexpr auto operator<=>(Int16 a, Int16 b) = default;

private:
    static constexpr std::int16_t Checked(int value) {
        if (value < INT16_MIN || value > INT16_MAX) throw AddressExtractor::OverflowError();
        return static_cast<std::int16_t>(value);
    }
    std::int16_t value_;
};

inline constexpr std::array<std::u16string_view, 5> SuffixTable{u".com", u".net", u".org", u".gov", u".edu"};
inline constexpr std::array<char16_t, 7> TerminatorTable{32, 60, 10, 8, 13, 9, 39};

// The length of a string, which must fit the 16-bit integers.
inline Int16 Len(std::u16string_view text) {
    return Int16(static_cast<int>(std::min<std::size_t>(text.size(), INT16_MAX + 1)));
}

// The 1-based position of the first `needle` in `text` at or after `start`, or 0.
inline Int16 InStr(Int16 start, std::u16string_view text, std::u16string_view needle) {
    if (start > Len(text)) return 0;
    const std::size_t found = text.find(needle, static_cast<std::size_t>(start.value() - 1));
    return found == std::u16string_view::npos ? Int16(0) : Int16(static_cast<int>(found) + 1);
}

// `length` characters of `text` from the 1-based `start`, fewer where it ends.
inline std::u16string Mid(std::u16string_view text, Int16 start, Int16 length) {
    if (start > Len(text)) return {};
    return std::u16string(
        text.substr(static_cast<std::size_t>(start.value() - 1), static_cast<std::size_t>(length.value())));
}

inline std::u16string Mid(std::u16string_view text, Int16 start) { return Mid(text, start, Len(text)); }

inline std::int16_t CountAtSigns(std::u16string_view text) {
    const Int16 length = Len(text);
    if (length >= 32767) throw AddressExtractor::OverflowError();
    Int16 searchStart = 1;
    Int16 count = 0;
    for (Int16 i = 1; i <= length; i = i + 1) {
        const Int16 at = InStr(searchStart, text, u"@");
        if (at > 0) {
            count = count + 1;
            searchStart = at + 1;
        } else {
            searchStart = searchStart + 1;
            if (searchStart > length) break;
        }
    }
    return static_cast<std::int16_t>(count.value());
}

inline std::u16string CompileAddressList(std::u16string_view text, std::int16_t count) {
    if (Len(text) >= 32767) throw AddressExtractor::OverflowError();
    std::u16string result;
    Int16 P = 1;
    for (Int16 i = 1; i <= Int16(count); i = i + 1) {
        const Int16 A = InStr(P, text, u"@");
        if (A == 0) continue;

        Int16 E = A + 65;
        for (std::u16string_view suffix : SuffixTable) {
            const Int16 R = InStr(A, text, suffix);
            if (R > 0 && R + Len(suffix) < E) E = R + Len(suffix);
        }

        const Int16 S = P - 65 > 1 ? P - 65 : P;
        const std::u16string W = Mid(text, S, E - S);

        std::u16string K;
        if (InStr(1, W, u"@") == A) {
            K = W;
        } else {
            Int16 C = 1;
            for (char16_t terminator : TerminatorTable) {
                const std::u16string_view T(&terminator, 1);
                for (Int16 X = InStr(C + 1, W, T); X > 0 && X < A; X = InStr(C + 1, W, T))
                    C = X;
            }
            K = Mid(W, C + 1);
        }

        bool accepted = false;
        for (std::u16string_view suffix : SuffixTable)
            accepted = accepted || InStr(1, K, suffix) > 0;
        if (accepted) result += K + u"\r\n";

        P = E + 1;
    }
    return result;
}

}  // namespace LiteralAddressExtractor
