#include "foundation/text_helpers.h"
#include "foundation/variable_letters.h"

#include <QSet>

#include <gtest/gtest.h>

using namespace foundation;

TEST(VariableLetters, NamesOfTheBoundaries)
{
    const struct
    {
        qint32 number;
        const char *letters;
    } cases[] = {
        { 1, "A" },     { 26, "Z" },     { 27, "BA" },    { 52, "BZ" },
        { 53, "CA" },   { 676, "ZZ" },   { 677, "BAA" },  { 702, "BAZ" },
        { 703, "BBA" }, { 1352, "BZZ" }, { 1353, "CAA" }, { 17576, "ZZZ" },
    };
    for (const auto &c : cases) {
        EXPECT_EQ(GetVariableLetters(c.number), QString(c.letters)) << c.number;
        EXPECT_EQ(TPropertyClass::NumberToVariableLetters(c.number), QString(c.letters));
        EXPECT_EQ(VariableLettersToNumber(c.letters), c.number) << c.letters;
    }
}

TEST(VariableLetters, OutsideTheRange)
{
    EXPECT_EQ(GetVariableLetters(0), "");
    EXPECT_EQ(GetVariableLetters(-1), "");
    EXPECT_EQ(GetVariableLetters(17577), "");
    EXPECT_EQ(VariableLettersToNumber(""), 0);
    EXPECT_EQ(VariableLettersToNumber("ABCD"), 0);
    // Characters are taken as they are: a leading A adds nothing, and nothing is case-folded.
    EXPECT_EQ(VariableLettersToNumber("AB"), 2);
    EXPECT_EQ(VariableLettersToNumber("AAB"), 2);
    EXPECT_EQ(VariableLettersToNumber("a"), 'a' - 64);
}

TEST(VariableLetters, RoundTripOverTheWholeRange)
{
    QSet<QString> seen;
    for (qint32 n = 1; n <= 17576; ++n) {
        const QString letters = GetVariableLetters(n);
        const qsizetype expectedLength = n <= 26 ? 1 : (n <= 676 ? 2 : 3);
        ASSERT_EQ(letters.size(), expectedLength) << n;
        if (letters.size() > 1)
            ASSERT_NE(letters.front(), QChar('A')) << n; // AA..AZ and AAA..AZZ never occur
        for (QChar c : letters)
            ASSERT_TRUE(c >= QChar('A') && c <= QChar('Z')) << n;
        ASSERT_EQ(VariableLettersToNumber(letters), n) << letters.toStdString();
        seen.insert(letters);
    }
    EXPECT_EQ(seen.size(), 17576);
}
