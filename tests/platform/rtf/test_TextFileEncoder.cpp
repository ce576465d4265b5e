/*
 * Checks that decoding a file and encoding its text again with the decoded format gives back the
 * very same bytes. The files cover the BOM, CRLF and CR breaks, a missing final break,
 * Windows-1252 including its five undefined bytes, UTF-16 in both byte orders with a surrogate
 * pair, and an empty file. Further tests check that every LF is written as the format's break, and
 * that CanEncode rejects what Windows-1252 cannot hold and unpaired surrogates in the Unicode
 * encodings. Encode writes a question mark for each character it cannot hold.
 */
#include "platform/rtf/TextFileDecoder.h"
#include "platform/rtf/TextFileEncoder.h"

#include <gtest/gtest.h>

namespace {

using Encoding = TextFileFormat::Encoding;
using LineBreak = TextFileFormat::LineBreak;

// A file as another program wrote it: decoding and encoding it again gives
// the same bytes.
struct File {
    // name becomes the gtest case name; bytes is the whole file, so embedded NULs need an explicit
    // length.
    const char* name;
    QByteArray bytes;
};

class PlainTextFile : public testing::TestWithParam<File> {};

// This passes only if the decoder keeps everything the encoder needs. A final break or its absence
// survives because the text keeps or lacks a final LF.
TEST_P(PlainTextFile, IsWrittenBackByteForByte) {
    const TextFileDecoder::Decoded decoded = TextFileDecoder::Decode(GetParam().bytes);
    EXPECT_EQ(TextFileEncoder::Encode(decoded.text, decoded.format), GetParam().bytes);
}

// utf16le_surrogate_pair is six bytes: the mark and one pair. The 1252 files mix CRLF with a
// missing final break.
INSTANTIATE_TEST_SUITE_P(
    Files, PlainTextFile,
    testing::Values(File{"utf8_lf", "caf\xC3\xA9\nline \xF0\x9F\x98\x80\n"},
                    File{"utf8_crlf_without_final_break", "one\r\ntwo\r\nthree"},
                    File{"utf8_bom_crlf", "\xEF\xBB\xBF\xE2\x82\xAC 5\r\n\r\n"}, File{"cr", "old\rmac\r"},
                    File{"windows_1252", "caf\xE9 \x80 \x96\r\nna\xEFve"},
                    // The five bytes 1252 leaves undefined come back as they were.
                    File{"windows_1252_undefined_bytes", "\x81\x8D\x8F\x90\x9D and \xFF"},
                    File{"utf16le", QByteArray("\xFF\xFEh\0\xAC\x20\r\0\n\0", 10)},
                    File{"utf16be", QByteArray("\xFE\xFF\0h\x20\xAC\0\n", 8)},
                    File{"utf16le_surrogate_pair", QByteArray("\xFF\xFE\x3D\xD8\x00\xDE", 6)},
                    File{"empty", ""}),
    [](const testing::TestParamInfo<File>& info) { return std::string(info.param.name); });

// Each LF becomes the format's break, consecutive and trailing ones included, so "a\n\nb\n" under
// CrLf gives three CRLFs.
TEST(EncodingText, WritesEachLineBreakOfTheFormat) {
    const QString text = QStringLiteral("a\n\nb\n");
    EXPECT_EQ(TextFileEncoder::Encode(text, {Encoding::Utf8, LineBreak::CrLf}), QByteArray("a\r\n\r\nb\r\n"));
    EXPECT_EQ(TextFileEncoder::Encode(text, {Encoding::Utf8, LineBreak::Cr}), QByteArray("a\r\rb\r"));
    EXPECT_EQ(TextFileEncoder::Encode(text, {Encoding::Utf8, LineBreak::Lf}), QByteArray("a\n\nb\n"));
}

// Windows-1252 holds the accented letters, the euro sign, the curly quotes and the dash, but not a
// check mark or Cyrillic.
TEST(EncodingText, TellsWhatAnEncodingCannotHold) {
    const QString western = QString::fromUtf8("café € „quoted“ – naïve");
    EXPECT_TRUE(TextFileEncoder::CanEncode(western, Encoding::Windows1252));
    EXPECT_FALSE(TextFileEncoder::CanEncode(QString::fromUtf8("check ✓"), Encoding::Windows1252));
    EXPECT_FALSE(TextFileEncoder::CanEncode(QString::fromUtf8("Привет"), Encoding::Windows1252));
    for (const Encoding unicode :
         {Encoding::Utf8, Encoding::Utf8WithBom, Encoding::Utf16LEWithBom, Encoding::Utf16BEWithBom}) {
        EXPECT_TRUE(TextFileEncoder::CanEncode(QString::fromUtf8("✓ Привет 😀"), unicode));
        // A high surrogate followed by an ordinary letter, and below a low surrogate with nothing
        // before it, cannot be written by any of the Unicode encodings, though a proper pair can.
        EXPECT_FALSE(TextFileEncoder::CanEncode(QString(QChar(0xD83D)) + QStringLiteral("x"), unicode));
        EXPECT_FALSE(TextFileEncoder::CanEncode(QStringLiteral("x") + QChar(0xDE00), unicode));
    }
    // What cannot be held is written as a question mark.
    EXPECT_EQ(TextFileEncoder::Encode(QString::fromUtf8("a✓b"), {Encoding::Windows1252, LineBreak::Lf}),
              QByteArray("a?b"));
}

}  // namespace
