/*
 * Checks that CodePageDecoder turns the bytes of a Windows or East Asian code page into the
 * expected text, and that the static ForCharset maps charset numbers to code pages. The decoding
 * cases include 65001 read as UTF-8, an unknown page read as 1252, and ASCII passing unchanged
 * through a multibyte page. Each parameterised case makes its own decoder, so no case depends on
 * another. The last test instead reuses one decoder across many calls, so decoding must not depend
 * on how many unknown pages it was given before.
 */
#include "platform/rtf/CodePageDecoder.h"

#include <gtest/gtest.h>

namespace {

// One decoding example: the code page, the raw bytes in it, and the text they must give.
struct Case {
    int codePage;
    QByteArray bytes;
    QString text;
};

class DecodingACodePage : public testing::TestWithParam<Case> {};

TEST_P(DecodingACodePage, GivesTheCharacters) {
    CodePageDecoder decoder;
    EXPECT_EQ(decoder.Decode(GetParam().codePage, GetParam().bytes), GetParam().text);
}

// Code page 4242 is not known, and its case expects the same reading as 1252. The last case shows
// that bytes below 0x80 stay as they are even under a two-byte page.
INSTANTIATE_TEST_SUITE_P(WindowsCodePages, DecodingACodePage,
                         testing::Values(Case{1252, "caf\xE9 \x80", QString::fromUtf8("café €")},
                                         Case{1250, "\x8A\x9A\xB9", QString::fromUtf8("Ššą")},
                                         Case{1251, "\xC4\xE0", QString::fromUtf8("Да")},
                                         Case{1253, "\xE1\xE2\xE3", QString::fromUtf8("αβγ")},
                                         Case{1254, "\xD0\xFD\xFE", QString::fromUtf8("Ğış")},
                                         Case{1257, "\xE0\xF0", QString::fromUtf8("ąš")},
                                         Case{932, "\x82\xA0\x82\xA2", QString::fromUtf8("あい")},
                                         Case{936, "\xC4\xE3\xBA\xC3", QString::fromUtf8("你好")},
                                         Case{949, "\xBE\xC8\xB3\xE7", QString::fromUtf8("안녕")},
                                         Case{950, "\xA7\x41\xA6\x6E", QString::fromUtf8("你好")},
                                         Case{65001, "\xE2\x82\xAC", QString::fromUtf8("€")},
                                         Case{4242, "caf\xE9",
                                              QString::fromUtf8("café")},  // unknown: read as 1252
                                         Case{932, "plain", "plain"}));

// Each pair is a charset and the code page expected for it. The listed charsets 0, 1 and 2, a
// negative value and one far out of range all give 0.
TEST(CodePageDecoder, MapsCharsetsToCodePages) {
    const std::pair<int, int> cases[] = {
        {0, 0},      {1, 0},      {2, 0},      {128, 932},  {129, 949},  {134, 936}, {136, 950},
        {161, 1253}, {162, 1254}, {186, 1257}, {204, 1251}, {238, 1250}, {-7, 0},    {99999, 0},
    };
    for (const auto& [charset, codePage] : cases)
        EXPECT_EQ(CodePageDecoder::ForCharset(charset), codePage) << "charset " << charset;
}

// A single decoder is asked for 100 different unknown pages in turn. Each must still read 0xE9 the
// 1252 way, and a known page asked for afterwards must still decode by its own table.
TEST(CodePageDecoder, KeepsDecodingAfterManyUnknownCodePages) {
    CodePageDecoder decoder;
    for (int codePage = 70000; codePage < 70100; ++codePage)
        EXPECT_EQ(decoder.Decode(codePage, "\xE9"), QString::fromUtf8("é"));
    EXPECT_EQ(decoder.Decode(1251, "\xC4"), QString::fromUtf8("Д"));
}

}  // namespace
