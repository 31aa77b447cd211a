// The services on described properties: whether a side's property differs from a value.

#include "views/detail_line_props.h"

#include <gtest/gtest.h>

using records::TDetailLineProp;
using views::DetailPropDiffers;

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

} // namespace
