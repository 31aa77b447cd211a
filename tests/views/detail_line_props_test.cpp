// The services on described properties: whether a side's property differs from a value, and
// padding four texts to one width.

#include "views/detail_line_props.h"

#include <gtest/gtest.h>

using records::TDetailLineProp;
using views::DetailPropDiffers;
using views::PadToCommonWidth;

namespace {

TEST(DetailLineProps, PropertyDiffersUnlessARowOfItsIdComparesEqual)
{
    const std::vector<TDetailLineProp> props = {
        { 4, QStringLiteral("Lock"), QStringLiteral("Lock: Yes"), QStringLiteral("Y") },
        { 7, QStringLiteral("Wait"), QStringLiteral("Wait:  N"), QStringLiteral("N") },
        { 0, QStringLiteral("Details"), QStringLiteral("x"), QStringLiteral("x") },
    };
    const struct
    {
        int id;
        const char *value;
        bool differs;
    } cases[] = {
        { 4, "Y", false }, // the same value
        { 4, "N", true }, // another value
        { 7, "N", false }, { 9, "Y", true }, // no row of the id
        { 0, "x", false }, // rows named only by their name have id 0
        { 4, "", true },
    };
    for (const auto &c : cases)
        EXPECT_EQ(DetailPropDiffers(props, c.id, QString::fromLatin1(c.value)), c.differs)
            << c.id << " " << c.value;
    EXPECT_TRUE(DetailPropDiffers({}, 4, QString()));
}

TEST(DetailLineProps, FourTextsArePaddedToTheLongestCappedByTheMaximum)
{
    const struct
    {
        const char *what;
        std::array<const char *, 4> in;
        int maxLength;
        std::array<const char *, 4> out;
    } cases[] = {
        { "padded to the longest", { "a", "abc", "", "ab" }, 0, { "a  ", "abc", "   ", "ab " } },
        { "capped: a longer text is kept whole",
          { "a", "abcdef", "ab", "" },
          3,
          { "a  ", "abcdef", "ab ", "   " } },
        { "a cap above the longest changes nothing",
          { "a", "ab", "", "" },
          9,
          { "a ", "ab", "  ", "  " } },
        { "all empty", { "", "", "", "" }, 0, { "", "", "", "" } },
    };
    for (const auto &c : cases) {
        QString a = QString::fromLatin1(c.in[0]), b = QString::fromLatin1(c.in[1]),
                cc = QString::fromLatin1(c.in[2]), d = QString::fromLatin1(c.in[3]);
        PadToCommonWidth(a, b, cc, c.maxLength, d);
        EXPECT_EQ((QStringList { a, b, cc, d }),
                  (QStringList { QString::fromLatin1(c.out[0]), QString::fromLatin1(c.out[1]),
                                 QString::fromLatin1(c.out[2]), QString::fromLatin1(c.out[3]) }))
            << c.what;
    }
}

} // namespace
