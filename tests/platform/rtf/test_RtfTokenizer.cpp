/*
 * Tests RtfTokenizer by calling Next until End, writing each token as one word and comparing the
 * joined words with an expected string. The cases cover how a control word ends, the sign of its
 * parameter and clamping to the int range, and the 32-letter limit on a word. They also cover good
 * and broken hex escapes, escaped markup, control symbols, backslash-newline and bare line ends.
 * Counted \bin data and a lone backslash at the end are covered too. Two direct tests check that
 * NUL bytes are dropped from text and that \bin data may hold any byte at all.
 */
#include "platform/rtf/RtfTokenizer.h"

#include <gtest/gtest.h>
#include <cstdio>
#include <string>

namespace {

// The explicit length keeps any NUL bytes inside the token, since a binary token may contain them.
std::string bytesOf(const RtfTokenizer::Token& token) {
    return std::string(token.bytes.data(), static_cast<size_t>(token.bytes.size()));
}

// The tokens of an input, one word each: { } \word[N] 'hh S(c) T(text) B(bytes).
std::string dump(QByteArrayView input) {
    RtfTokenizer tokenizer(input);
    std::string out;
    for (;;) {
        // End returns at once and adds no word, so the dump holds only the real tokens.
        const RtfTokenizer::Token token = tokenizer.Next();
        std::string word;
        switch (token.type) {
            case RtfTokenizer::Type::End: return out;
            case RtfTokenizer::Type::GroupStart: word = "{"; break;
            case RtfTokenizer::Type::GroupEnd: word = "}"; break;
            case RtfTokenizer::Type::ControlWord:
                word = "\\" + bytesOf(token);
                // The parameter is written only when present, so a bare \b and a \b0 dump
                // differently.
                if (token.hasParameter) word += std::to_string(token.parameter);
                break;
            case RtfTokenizer::Type::ControlSymbol:
                // A control symbol carries its character in parameter, so \~ dumps as S(~).
                word = "S(" + std::string(1, char(token.parameter)) + ")";
                break;
            case RtfTokenizer::Type::HexByte: {
                char hex[4];
                // The "%02x" format gives two lowercase digits, which is why \'E9 and \'e9 both
                // dump as 'e9.
                std::snprintf(hex, sizeof hex, "%02x", token.parameter);
                word = std::string("'") + hex;
                break;
            }
            case RtfTokenizer::Type::Text: word = "T(" + bytesOf(token) + ")"; break;
            case RtfTokenizer::Type::Binary: word = "B(" + bytesOf(token) + ")"; break;
        }
        // Words are joined with single spaces and nothing leads the first one.
        out += out.empty() ? word : " " + word;
    }
}

// name becomes the gtest case name through the lambda at the end of the instantiation.
struct Case {
    const char* name;
    QByteArrayView input;
    const char* tokens;
};

class Tokenizing : public testing::TestWithParam<Case> {};

TEST_P(Tokenizing, GivesTheExpectedTokens) { EXPECT_EQ(dump(GetParam().input), GetParam().tokens); }

// These are kept as namespace-level std::strings because Case holds only a view of the input. With
// 33 letters the expected dump is a control word with no name and the parameter 1, the letters
// dropped.
const std::string kLongestWord = "\\" + std::string(32, 'a') + " x";
const std::string kTooLongWord = "\\" + std::string(33, 'a') + "1 x";

// "\\b  x" shows that only the first space is eaten, so the second opens the text.
// "\\fs99999999999x" clamps to 2147483647. "\\bin3" takes "a}{" whole, braces included. "\\bin100
// ab" clamps to the two bytes left.
INSTANTIATE_TEST_SUITE_P(
    Rtf, Tokenizing,
    testing::Values(Case{"groups_and_words", "{\\b bold}", "{ \\b T(bold) }"},
                    Case{"one_space_delimits", "\\b  x", "\\b T( x)"},
                    Case{"negative_parameter", "\\u-10179?", "\\u-10179 T(?)"},
                    Case{"minus_without_digit_is_text", "\\b-x", "\\b T(-x)"},
                    Case{"parameter_clamped_high", "\\fs99999999999x", "\\fs2147483647 T(x)"},
                    Case{"parameter_clamped_low", "\\fs-99999999999x", "\\fs-2147483648 T(x)"},
                    Case{"longest_word", QByteArrayView(kLongestWord),
                         "\\aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa T(x)"},
                    Case{"too_long_word_is_unknown", QByteArrayView(kTooLongWord), "\\1 T(x)"},
                    Case{"hex_bytes", "\\'e9\\'E9x", "'e9 'e9 T(x)"},
                    Case{"bad_hex_dropped", "\\'zz", "T(zz)"}, Case{"truncated_hex_dropped", "\\'4", ""},
                    Case{"short_hex_dropped_with_its_digit", "\\'4z", "T(z)"},
                    Case{"escaped_markup_is_text", "\\\\\\{\\}", "T(\\) T({) T(})"},
                    Case{"control_symbols", "\\~\\-\\_\\*", "S(~) S(-) S(_) S(*)"},
                    Case{"backslash_newline_is_par", "a\\\nb", "T(a) \\par T(b)"},
                    Case{"line_ends_ignored", "a\r\nb\rc\n", "T(a) T(b) T(c)"},
                    Case{"bin_takes_counted_bytes", "\\bin3 a}{bcd", "B(a}{) T(bcd)"},
                    Case{"bin_clamped_to_what_remains", "\\bin100 ab", "B(ab)"},
                    Case{"negative_bin_is_empty", "\\bin-5 x", "B() T(x)"},
                    Case{"trailing_backslash", "abc\\", "T(abc)"}),
    [](const testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

// The array with sizeof keeps the NULs in the input. "a\0b" gives two text tokens, and a NUL
// between braces leaves only the braces.
TEST(Tokenizing, SkipsNulBytesInText) {
    const char input[] = {'a', '\0', 'b', '{', '\0', '}'};
    EXPECT_EQ(dump(QByteArrayView(input, sizeof input)), "T(a) T(b) { }");
}

// After "\\bin2 " come a NUL and a backslash. The binary token takes both raw, so the next token
// is plain "x" and not a control word.
TEST(Tokenizing, BinaryMayHoldAnyByte) {
    const char input[] = {'\\', 'b', 'i', 'n', '2', ' ', '\0', '\\', 'x'};
    RtfTokenizer tokenizer(QByteArrayView(input, sizeof input));
    const RtfTokenizer::Token token = tokenizer.Next();
    ASSERT_EQ(token.type, RtfTokenizer::Type::Binary);
    EXPECT_EQ(token.bytes, QByteArrayView(input + 6, 2));
    EXPECT_EQ(tokenizer.Next().bytes, "x");
}

}  // namespace
