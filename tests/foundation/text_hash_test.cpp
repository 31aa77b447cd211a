/*
 * Checks a CRC-32 taken over the low byte of each UTF-16 character, with known values, and the
 * hash built on it, whose two switches ignore case and blanks. Lengths of zero or less give 0.
 */
#include "foundation/text_hash.h"

#include <gtest/gtest.h>

using namespace foundation;

TEST(TextHash, Crc32OfLowBytes)
{
    const QString abc = "abc";
    EXPECT_EQ(CalcTextCRC32(abc.constData(), abc.size()), 0x352441C2u);
    EXPECT_EQ(CalcTextCRC32(abc.constData(), 0), 0u);
    EXPECT_EQ(CalcTextCRC32(abc.constData(), -3), 0u);
    const QString nine = "123456789"; // the classic check value
    EXPECT_EQ(CalcTextCRC32(nine.constData(), nine.size()), 0xCBF43926u);
    EXPECT_EQ(GetTextHash("", false, false), 0u);
}

TEST(TextHash, OptionsAndHighBytes)
{
    // The third argument drops blanks and tabs before hashing, the second folds case.
    EXPECT_EQ(GetTextHash("a b\tc", false, true), GetTextHash("abc", false, false));
    EXPECT_NE(GetTextHash("a b", false, false), GetTextHash("ab", false, false));
    EXPECT_EQ(GetTextHash("ABC", true, false), GetTextHash("abc", false, false));
    EXPECT_NE(GetTextHash("ABC", false, false), GetTextHash("abc", false, false));
    // 'a' and the character 256 places above it share their low byte.
    const QString shifted(QChar(u'a' + 256));
    EXPECT_EQ(GetTextHash(shifted, false, false), GetTextHash("a", false, false));
}
