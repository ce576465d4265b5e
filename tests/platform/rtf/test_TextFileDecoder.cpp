/*
 * Checks that TextFileDecoder::Decode turns a file's bytes into text whose line breaks are all LF,
 * and reports the encoding and line break it found. Empty and valid UTF-8 input is reported as
 * Utf8. Invalid, overlong or truncated UTF-8 makes the whole file read as Windows-1252. A
 * byte-order mark picks UTF-8 with BOM or UTF-16 LE or BE, and the mark is not part of the text.
 * CRLF and a lone CR become LF, and the first break found decides the reported kind.
 */
#include "platform/rtf/TextFileDecoder.h"

#include <gtest/gtest.h>

namespace {

using Encoding = TextFileFormat::Encoding;
using LineBreak = TextFileFormat::LineBreak;

// lineBreak defaults to Lf, which is what a file with no break at all is expected to report, as
// the empty and ascii cases show.
struct Case {
    const char* name;
    QByteArray bytes;
    QString text;
    Encoding encoding;
    LineBreak lineBreak = LineBreak::Lf;
};

class DecodingATextFile : public testing::TestWithParam<Case> {};

// The text and both parts of the format are compared separately, so a failure shows which one
// differs.
TEST_P(DecodingATextFile, GivesItsTextAndFormat) {
    const TextFileDecoder::Decoded decoded = TextFileDecoder::Decode(GetParam().bytes);
    EXPECT_EQ(decoded.text, GetParam().text);
    EXPECT_EQ(decoded.format.encoding, GetParam().encoding);
    EXPECT_EQ(decoded.format.lineBreak, GetParam().lineBreak);
}

// The UTF-16 cases pass an explicit length because their bytes contain NULs. In mixed_breaks,
// "\n\r" counts as an LF then a CR, two breaks, which gives "d\n\ne".
INSTANTIATE_TEST_SUITE_P(
    Files, DecodingATextFile,
    testing::Values(
        Case{"empty", "", "", Encoding::Utf8}, Case{"ascii", "plain", "plain", Encoding::Utf8},
        Case{"valid_utf8", "caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80", QString::fromUtf8("café € 😀"),
             Encoding::Utf8},
        Case{"invalid_utf8_is_1252", "caf\xE9 \x80", QString::fromUtf8("café €"), Encoding::Windows1252},
        Case{"overlong_utf8_is_1252", "\xC0\xAF", QString::fromUtf8("À¯"), Encoding::Windows1252},
        Case{"truncated_utf8_is_1252", "ab\xE2\x82", QString::fromUtf8("abâ‚"), Encoding::Windows1252},
        Case{"utf8_bom_dropped", "\xEF\xBB\xBFhi", "hi", Encoding::Utf8WithBom},
        Case{"utf16le_bom", QByteArray("\xFF\xFEh\0i\0\xAC\x20", 8), QString::fromUtf8("hi€"),
             Encoding::Utf16LEWithBom},
        Case{"utf16be_bom", QByteArray("\xFE\xFF\0h\0i\x20\xAC", 8), QString::fromUtf8("hi€"),
             Encoding::Utf16BEWithBom},
        Case{"crlf", "a\r\nb\r\n", "a\nb\n", Encoding::Utf8, LineBreak::CrLf},
        Case{"lone_cr", "a\rb\r\rc", "a\nb\n\nc", Encoding::Utf8, LineBreak::Cr},
        // The first line break in the file is the file's.
        Case{"mixed_breaks", "a\nb\r\nc\rd\n\re", "a\nb\nc\nd\n\ne", Encoding::Utf8, LineBreak::Lf},
        Case{"crlf_first", "a\r\nb\nc", "a\nb\nc", Encoding::Utf8, LineBreak::CrLf},
        Case{"cr_at_the_end", "a\r", "a\n", Encoding::Utf8, LineBreak::Cr},
        Case{"utf16_crlf",
             QByteArray("\xFF\xFE"
                        "a\0\r\0\n\0b\0",
                        10),
             "a\nb", Encoding::Utf16LEWithBom, LineBreak::CrLf}),
    [](const testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

}  // namespace
