#include "platform/rtf/TextFileDecoder.h"

#include <gtest/gtest.h>

namespace {

struct Case {
    const char* name;
    QByteArray bytes;
    QString text;
};

class DecodingATextFile : public testing::TestWithParam<Case> {};

TEST_P(DecodingATextFile, GivesItsText) {
    EXPECT_EQ(TextFileDecoder::Decode(GetParam().bytes), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(
    Files, DecodingATextFile,
    testing::Values(Case{"empty", "", ""}, Case{"ascii", "plain", "plain"},
                    Case{"valid_utf8", "caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80",
                         QString::fromUtf8("café € 😀")},
                    Case{"invalid_utf8_is_1252", "caf\xE9 \x80", QString::fromUtf8("café €")},
                    Case{"overlong_utf8_is_1252", "\xC0\xAF", QString::fromUtf8("À¯")},
                    Case{"truncated_utf8_is_1252", "ab\xE2\x82", QString::fromUtf8("abâ‚")},
                    Case{"utf8_bom_dropped", "\xEF\xBB\xBFhi", "hi"},
                    Case{"utf16le_bom", QByteArray("\xFF\xFEh\0i\0\xAC\x20", 8), QString::fromUtf8("hi€")},
                    Case{"utf16be_bom", QByteArray("\xFE\xFF\0h\0i\x20\xAC", 8), QString::fromUtf8("hi€")},
                    Case{"crlf", "a\r\nb\r\n", "a\nb\n"}, Case{"lone_cr", "a\rb\r\rc", "a\nb\n\nc"},
                    Case{"mixed_breaks", "a\nb\r\nc\rd\n\re", "a\nb\nc\nd\n\ne"},
                    Case{"utf16_crlf",
                         QByteArray("\xFF\xFE"
                                    "a\0\r\0\n\0b\0",
                                    10),
                         "a\nb"}),
    [](const testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

}  // namespace
