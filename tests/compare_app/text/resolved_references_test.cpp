// Help screens, rights and main-program events named by references in either form a side's load
// leaves them in: the objects' numbers where the passes resolved them, their identifiers where
// not. The small side below gives every object an identifier that differs from its number.

#include "compare_app/model/project_store.h"
#include "compare_app/readers/readers_state.h"
#include "compare_app/readers/source_versions.h"
#include "compare_app/text/resolved_references.h"
#include "fresh_state.h"
#include "model/project_store.h"

#include <gtest/gtest.h>

namespace {

using compare_app::model::compareStore;
using compare_app::readers::readersState;
using compare_app::readers::TSideReferenceForms;
using namespace compare_app::text;

class ResolvedReferencesTest : public FreshStateTest
{
protected:
    void SetUp() override
    {
        FreshStateTest::SetUp();
        compareStore().reset();
        readersState().versions.reset();
        ::model::TComp_Data &d = *::model::sideData(-1);
        // Help screens 5 and 9 are numbers 1 and 2; rights 4 and 6 are 1 and 2; the main
        // program's events 7 and 3 are 1 and 2. Row 0 of the help screens is no help screen.
        d.Help.resize(3);
        const struct
        {
            int number, id;
            const char *name;
        } named[] = { { 1, 5, "Opening" }, { 2, 9, "Closing" } };
        for (const auto &n : named) {
            d.Help[std::size_t(n.number)].Help_ID = n.number;
            d.Help[std::size_t(n.number)].v10_ID = n.id;
            d.Help[std::size_t(n.number)].Desc = QLatin1String(n.name);
        }
        d.Rights.resize(2);
        d.Rights[0].Right_ID = 1;
        d.Rights[0].v10_ID = 4;
        d.Rights[0].Name = QStringLiteral("Reader");
        d.Rights[1].Right_ID = 2;
        d.Rights[1].v10_ID = 6;
        d.Rights[1].Name = QStringLiteral("Librarian");
        d.Events.resize(2);
        for (std::size_t i = 0; i < 2; ++i) {
            d.Events[i].Program_ID = 1;
            d.Events[i].Task_ID = 0;
            d.Events[i].Event_ID = int(i) + 1;
        }
        d.Events[0].v10_ID = 7;
        d.Events[0].Description = QStringLiteral("Opened");
        d.Events[1].v10_ID = 3;
        d.Events[1].Description = QStringLiteral("Closed");
        d.Programs.resize(2);
        d.Programs[1].Program_ID = 1;
        compare_app::model::BuildNewIndexes();
        compare_app::model::StoreLoadedProjectIntoCompData(QString(), QString(), -1);
    }

    void TearDown() override
    {
        compareStore().reset();
        readersState().versions.reset();
        FreshStateTest::TearDown();
    }

    static void formsOfLeft(bool aByNumber)
    {
        readersState().versions.SideReferenceForms[0] = { aByNumber, aByNumber, aByNumber };
    }
};

// Each reference looked up in the form recorded for the side; the same reference in the other
// form names another object, or none.
TEST_F(ResolvedReferencesTest, ReferencesAreLookedUpInTheFormTheSideHoldsThem)
{
    const struct
    {
        bool byNumber;
        int reference;
        const char *help, *right, *event;
    } cases[] = {
        { true, 2, "2  Closing", "2  Librarian", "Closed" },
        { true, 1, "1  Opening", "1  Reader", "Opened" },
        { true, 9, "0  Unknown", "0  ", "Unknown" },
        { false, 9, "2  Closing", "0  ", "Unknown" },
        { false, 6, "0  Unknown", "2  Librarian", "Unknown" },
        { false, 3, "0  Unknown", "0  ", "Closed" },
        { false, 2, "0  Unknown", "0  ", "Unknown" },
        { true, 0, "0  Unknown", "0  ", "Unknown" },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.byNumber << ' ' << c.reference);
        formsOfLeft(c.byNumber);
        EXPECT_EQ(GetHelpNumberAndNameOfSide(0, c.reference), QLatin1String(c.help));
        EXPECT_EQ(GetRightNumberAndNameOfSide(0, c.reference), QLatin1String(c.right));
        EXPECT_EQ(GetMainProgramEventNameOfSide(0, c.reference), QLatin1String(c.event));
    }
}

// Which forms a side's load leaves, by the version of the sources read until then; only the
// left and right sides keep a record.
TEST_F(ResolvedReferencesTest, TheVersionDecidesTheFormsRecordedForASide)
{
    const struct
    {
        const char *version;
        bool helps, rights, events;
    } cases[] = {
        { "1300", true, true, true },
        { "1310", true, false, true },
        { "1320", false, false, false },
        { "14050.00", false, false, false },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.version);
        readersState().versions.reset();
        compare_app::readers::SetSourceVersionFlags(QLatin1String(c.version));
        compare_app::readers::RecordSideReferenceForms(1);
        const TSideReferenceForms forms = compare_app::readers::SideReferenceFormsOf(1);
        EXPECT_EQ(forms.HelpsByNumber, c.helps);
        EXPECT_EQ(forms.RightsByNumber, c.rights);
        EXPECT_EQ(forms.EventsByNumber, c.events);
        EXPECT_FALSE(compare_app::readers::SideReferenceFormsOf(0).HelpsByNumber);
    }
    readersState().versions.reset();
    compare_app::readers::RecordSideReferenceForms(11);
    EXPECT_FALSE(compare_app::readers::SideReferenceFormsOf(11).HelpsByNumber);
    EXPECT_FALSE(compare_app::readers::SideReferenceFormsOf(-1).RightsByNumber);
}

// A program's execution right is named by number only where the side's rights take numbers,
// and never for a component's right.
TEST_F(ResolvedReferencesTest, AProgramsExecutionRightIsNamedByItsNumber)
{
    const auto shown = [](int aRight, int aComponent) {
        ::model::TComp_Data *left = compareStore().CompData.writable(0);
        left->Programs[1].Right_Execute = aRight;
        left->Programs[1].Right_Execute_Comp_ID = aComponent;
        std::vector<records::TCompareProperty> rows(2);
        rows[0].PropName = QStringLiteral("Comment");
        rows[0].PropValue_toShow = QStringLiteral("as built");
        rows[1].PropName = QStringLiteral("Execution right");
        rows[1].PropValue_toShow = QStringLiteral("as built");
        NameProgramExecutionRight(0, 1, rows);
        EXPECT_EQ(rows[0].PropValue_toShow, QStringLiteral("as built"));
        return rows[1].PropValue_toShow;
    };
    formsOfLeft(true);
    EXPECT_EQ(shown(1, 0), QStringLiteral("Reader"));
    EXPECT_EQ(shown(6, 0), QString());
    EXPECT_EQ(shown(1, 3), QStringLiteral("as built"));
    formsOfLeft(false);
    EXPECT_EQ(shown(1, 0), QStringLiteral("as built"));
}

} // namespace
