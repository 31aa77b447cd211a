// The generic properties of two operations that differ, paired by their names.

#include "compare_app/compare/changed_operation_properties.h"
#include "compare_app/model/project_store.h"
#include "compared_sides_test.h"
#include "foundation/interned_names.h"
#include "fresh_state.h"
#include "model/comp_data.h"

#include <gtest/gtest.h>

namespace {

using compare_app::compare::BuildChangedOperProps;
using compare_app::compare::TChangedOperProp;
using records::TOperProp;

// Builds one operation property. The name goes in as an ID from GetDisplayItemPropertyID, and
// describe() turns that ID back into the name, so the expected texts can use plain names.
TOperProp property(const char *aName, const char *aValue)
{
    TOperProp p;
    p.PropertyNameID = foundation::GetDisplayItemPropertyID(QLatin1String(aName));
    p.PropertyValue = QLatin1String(aValue);
    return p;
}

// "name=first|second" per changed property, in order.
QStringList describe(const std::vector<TChangedOperProp> &aChanged)
{
    // The order of the changes is kept, so a test on this list also checks the order in which they
    // are reported.
    QStringList texts;
    for (const TChangedOperProp &c : aChanged)
        texts.append(foundation::GetDisplayItemPropertyName(c.PropertyNameID) + QLatin1Char('=')
                     + c.PropertyValue1 + QLatin1Char('|') + c.PropertyValue2);
    return texts;
}

TEST(ChangedOperationProperties, PropertiesThatDifferOrStandOnOneSideOnly)
{
    // In these cases the properties of the left list are reported first, then those found from the
    // right. A change found from the left reads left|right, one found from the right reads
    // right|left: Lock=3 on the right only gives "Lock=3|".
    const struct
    {
        const char *what;
        std::vector<TOperProp> first;
        std::vector<TOperProp> second;
        // An empty part after the bar means that the other list has no property of that name.
        QStringList expected;
    } cases[] = {
        { "equal lists",
          { property("Wait", "Y"), property("Sync", "N") },
          { property("Sync", "N"), property("Wait", "Y") },
          {} },
        { "one value differs, letter case counts",
          { property("Wait", "Y") },
          { property("Wait", "y") },
          { QStringLiteral("Wait=Y|y") } },
        { "on the left only",
          { property("Wait", "Y"), property("Sync", "N") },
          { property("Sync", "N") },
          { QStringLiteral("Wait=Y|") } },
        { "on the right only: its value comes first",
          { property("Sync", "N") },
          { property("Sync", "N"), property("Lock", "3") },
          { QStringLiteral("Lock=3|") } },
        { "a differing pair is listed once, from the left",
          { property("Wait", "Y") },
          { property("Wait", "N"), property("Lock", "1") },
          { QStringLiteral("Wait=Y|N"), QStringLiteral("Lock=1|") } },
        { "a second right property of one name faces the first left one",
          { property("Wait", "Y") },
          { property("Wait", "Y"), property("Wait", "N") },
          { QStringLiteral("Wait=N|Y") } },
        { "both empty", {}, {}, {} },
    };
    // With left Wait=Y and right Wait=Y, Wait=N, the first pair is equal and gives nothing. The
    // second right entry is then held against the same left one and gives "Wait=N|Y".
    for (const auto &c : cases)
        EXPECT_EQ(describe(BuildChangedOperProps(c.first, c.second)), c.expected) << c.what;
}

} // namespace
