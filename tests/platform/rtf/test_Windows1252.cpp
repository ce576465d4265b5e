#include "platform/rtf/Windows1252.h"

#include <gtest/gtest.h>
#include <QStringDecoder>

// Our table against the system's converter, for every byte the code page
// defines; the undefined ones map to the C1 control of the same value.
TEST(Windows1252, DecodesEveryByteAsTheSystemConverterDoes) {
    QStringDecoder system("windows-1252");
    ASSERT_TRUE(system.isValid());
    for (int byte = 0; byte < 256; ++byte) {
        const char c = static_cast<char>(byte);
        const QString ours = Windows1252::Decode(QByteArrayView(&c, 1));
        ASSERT_EQ(ours.size(), 1);
        if (byte == 0x81 || byte == 0x8D || byte == 0x8F || byte == 0x90 || byte == 0x9D) {
            EXPECT_EQ(ours[0].unicode(), byte);
        } else {
            EXPECT_EQ(ours, system.decode(QByteArrayView(&c, 1))) << "byte " << byte;
        }
    }
}

TEST(Windows1252, EncodesBackEveryCharacterItDecodes) {
    for (int byte = 0; byte < 256; ++byte) {
        EXPECT_EQ(Windows1252::FromUnicode(Windows1252::ToUnicode(static_cast<unsigned char>(byte))), byte);
    }
}

TEST(Windows1252, HasNoByteForCharactersOutsideIt) {
    for (const char16_t c : {u'\u0100', u'\u0394', u'\u20AD', u'\uFFFD', u'\xD83D'})
        EXPECT_EQ(Windows1252::FromUnicode(c), -1) << int(c);
    EXPECT_EQ(Windows1252::FromUnicode(u'\u20AC'), 0x80);
    EXPECT_EQ(Windows1252::FromUnicode(u'\u0178'), 0x9F);
}
