// The lookups the compare program makes while it reads: programs by ISN, the program reference
// pass of older sources, a stored side's tasks by ISN, the load's program estimate, and the
// shared lookups searching the compare store's slot.

#include "compare_app/model/project_store.h"
#include "compare_app/readers/readers_state.h"
#include "compare_app/readers/reading_lookups.h"
#include "compare_app/readers/repository_readers.h"
#include "compare_app/readers/source_versions.h"
#include "foundation/interned_names.h"
#include "fresh_state.h"
#include "model/loaded_lookups.h"
#include "model/loading/workspace.h"
#include "model/project_store.h"
#include "text/side_addressing.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using namespace compare_app::readers;
using compare_app::model::compareStore;
using compare_app::model::TComp_Data;

// The compare store, the source version flags and the lookup state outlive a single test, so they
// are reset both before and after each one. Tests here switch flags such as CommandLineDiffMode
// and KeepISNKeys and leave some of them set; without the resets a later test would get keys back
// where it expects numbers.
class ReadingLookupsTest : public FreshStateTest
{
protected:
    void SetUp() override
    {
        FreshStateTest::SetUp();
        compareStore().reset();
        readersState().versions.reset();
        readersState().lookups.reset();
    }
    void TearDown() override
    {
        // The fixture's own state goes first and the base fixture's last, the reverse of SetUp.
        compareStore().reset();
        readersState().versions.reset();
        readersState().lookups.reset();
        FreshStateTest::TearDown();
    }

    // Returned by reference: the tests fill the lists of the current data through it, and the
    // lookups then read those same lists.
    static TComp_Data &loading() { return ::model::loadingWorkspace().current; }
    static ::model::LoadState &load() { return ::model::loadingWorkspace().load; }

    // Current programs 1..n with these ISNs; row 0 holds none.
    static void programs(std::initializer_list<int> aISNs)
    {
        // Drops the rows of an earlier call and leaves only the empty row 0, so that a program's
        // number equals its row.
        loading().Programs.assign(1, records::TProgram {});
        for (const int isn : aISNs) {
            records::TProgram p;
            // The size is taken before the row is appended and so names the row it will get: the
            // first ISN becomes program 1, the second program 2.
            p.Program_ID = int(loading().Programs.size());
            p.v10_ID = isn;
            loading().Programs.push_back(p);
        }
    }
};

TEST_F(ReadingLookupsTest, BinarySearchOverTheSortedIndex)
{
    std::vector<TProgramByISN> list;
    // Rows must be added in ascending ISN order, since the search halves a sorted list. The
    // program number stays 0 in each row, because the result is a position in the list and not a
    // program number.
    for (const int isn : { 2, 5, 9, 14, 30 })
        list.push_back({ isn, 0 });
    // The hits cover both ends and the middle. The misses lie below the first ISN (1), in the gap
    // between 9 and 14 (10) and above the last (31); each gives -1, as position 0 is a valid hit.
    const struct
    {
        int isn;
        int position;
    } rows[]
        = { { 2, 0 }, { 5, 1 }, { 9, 2 }, { 14, 3 }, { 30, 4 }, { 1, -1 }, { 10, -1 }, { 31, -1 } };
    for (const auto &row : rows)
        EXPECT_EQ(FindProgramByISN(list, row.isn), row.position) << row.isn;
    // An empty list has no middle element to look at and must also give -1.
    EXPECT_EQ(FindProgramByISN({}, 5), -1);
}

TEST_F(ReadingLookupsTest, ProgramNumberByISN)
{
    // Programs 1 to 4 get these ISNs in this order, not sorted by ISN, so a right answer needs the
    // index to carry the program number with each ISN: 7 gives 2 and 23 gives 4.
    programs({ 40, 7, 0, 23 });
    const struct
    {
        const char *name;
        int isn;
        int component;
        int expected;
    } rows[] = {
        { "a program", 7, 0, 2 },
        { "another", 23, 0, 4 },
        { "the first program", 40, 0, 1 },
        { "no such ISN", 8, 0, 0 },
        { "ISN 0, which the empty row 0 and program 3 hold", 0, 0, 0 },
    };
    for (const auto &row : rows)
        EXPECT_EQ(GetLoadedProgramIDByISN(row.isn, row.component), row.expected) << row.name;
    // Nothing here prepares the index explicitly; the first lookup does so and later ones reuse
    // it.
    EXPECT_TRUE(readersState().lookups.ProgramsByISNIndex.Prepared);
    // Five entries for four programs: the empty row 0 is indexed as well. ISN 0 therefore occurs
    // twice in the index, yet looking it up gives 0.
    EXPECT_EQ(readersState().lookups.ProgramsByISNIndex.ProgramsByISN.size(), 5u);

    // A program added after the index was built is not seen until the index is emptied.
    programs({ 40, 7, 0, 23, 99 });
    // The list now has a program 5 with ISN 99, but the prepared index still holds the five
    // earlier rows. Code that changes the programs must clear the index before the next lookup.
    EXPECT_EQ(GetLoadedProgramIDByISN(99, 0), 0);
    ClearProgramsByISNIndex();
    EXPECT_EQ(GetLoadedProgramIDByISN(99, 0), 5);

    // Keys are kept as they are while the references are ids, and in a command-line run until
    // its comparison is loaded.
    load().referencesAreIds = true;
    // The key itself comes back: 7, where the index would give program 2.
    EXPECT_EQ(GetLoadedProgramIDByISN(7, 0), 7);
    // This must be off again before the next cases, or it alone would keep the key and hide the
    // effect of the command-line flags.
    load().referencesAreIds = false;
    readersState().lookups.CommandLineDiffMode = true;
    EXPECT_EQ(GetLoadedProgramIDByISN(7, 0), 7);
    // CommandLineDiffMode is still on; the loaded comparison is what makes the same call give
    // program 2 instead of key 7.
    readersState().lookups.ComparisonLoaded = true;
    EXPECT_EQ(GetLoadedProgramIDByISN(7, 0), 2);
}

TEST_F(ReadingLookupsTest, ProgramOfAComponentAndOfAProgramReadOnDemand)
{
    // The side's own program 1 also has ISN 7, so a component lookup that fell back to the side's
    // own programs would show up as 1.
    programs({ 7 });
    loading().Magic_Components.resize(3);
    loading().Magic_Components[1] = {};
    loading().Magic_Components[1].Component_ID = 1;
    loading().Magic_Components[1].v10_ID = 5;
    loading().Magic_Components[2].Component_ID = 2;
    // The same key as component 1. The lookup is given this key, 5, and not the Component_ID, so
    // it has to choose between two components.
    loading().Magic_Components[2].v10_ID = 5;
    const auto item = [](int aComponent, const char *aLetter, int aV10, int aID) {
        records::TMagic_Component_Item i;
        i.Component_ID = aComponent;
        i.Item_Type_Letter = QString::fromLatin1(aLetter);
        i.v10_ID = aV10;
        i.Item_ID = aID;
        return i;
    };
    // Program key 7 occurs in both components, and twice in the second. Of 11, 21 and 22 only 21
    // is right: 11 would come from the earlier component and 22 from the later item.
    loading().Magic_Component_Items
        = { item(1, "P", 7, 11), item(1, "M", 8, 12), item(2, "P", 7, 21), item(2, "P", 7, 22) };
    // Two components share the id: the later one's first program item.
    EXPECT_EQ(GetLoadedProgramIDByISN(7, 5), 21);
    EXPECT_EQ(GetLoadedProgramIDByISN(8, 5), 0); // a model item
    // No component has key 6, so the result is 0 and not the side's own program 1.
    EXPECT_EQ(GetLoadedProgramIDByISN(7, 6), 0);

    // A program read on demand names the side's programs by the single-program list.
    compareStore().CompData.resize(2);
    // Both lists hold FlowISN 70 under different program numbers, so the answer shows which list
    // was used: slot 1 takes the right one (4), slot 0 the left one (3).
    readersState().lookups.RightSinglePrograms = { { .ProgramID = 4, .FlowISN = 70 } };
    readersState().lookups.LeftSinglePrograms = { { .ProgramID = 3, .FlowISN = 70 } };
    load().repositoryContext = true;
    load().loadSlot = 1;
    EXPECT_EQ(GetLoadedProgramIDByISN(70, 0), 4);
    load().loadSlot = 0;
    EXPECT_EQ(GetLoadedProgramIDByISN(70, 0), 3);
    // The current program 1 does have ISN 7, but in this context only the single-program list
    // counts, and it holds just 70.
    EXPECT_EQ(GetLoadedProgramIDByISN(7, 0), 0);
    load().loadSlot = 2; // outside the store
    EXPECT_EQ(GetLoadedProgramIDByISN(70, 0), 0);
}

TEST_F(ReadingLookupsTest, ProgramReferencesOfOlderSourcesBecomeNumbers)
{
    programs({ 0, 500 }); // program 2 has ISN 500
    // A control's property stores the number of its name and not the text, so the two names are
    // turned into their numbers before the rows can be filled.
    const int selectProgram = foundation::GetDisplayItemPropertyID(QStringLiteral("SelectProgram"));
    const int sourceTable = foundation::GetDisplayItemPropertyID(QStringLiteral("SourceTable"));
    TComp_Data &d = loading();
    d.Tables.resize(2);
    d.Tables[1].ID = 1;
    // The source table key 900 should become 1, this row's ID. It differs from the program key
    // 500, so the two kinds of reference cannot be confused in the results.
    d.Tables[1].v10_ID = 900;
    const QString value = QStringLiteral("500");
    // Four rows with the same value 500: the name and the component number alone decide what is
    // converted. The third names a component's program, which the side's own program list cannot
    // resolve, and so keeps its key.
    d.Model_Properties
        = { { .Name = QStringLiteral("SelectProgram"), .Value = value },
            { .Name = QStringLiteral("TaskNumber"), .Value = value },
            { .Name = QStringLiteral("SelectProgram"), .Value = value, .Magic_Component_ID = 1 },
            { .Name = QStringLiteral("Other"), .Value = value } };
    d.Table_Fields_Sub_Props = { { .Name = "SelectProgram", .Value = "500" } };
    // All three calls hold 500. Only the first, of mode P and without a component, refers to one
    // of the side's own programs.
    d.Operations_Call_Task.resize(3);
    d.Operations_Call_Task[0].Mode = QLatin1Char('P');
    d.Operations_Call_Task[0].Call_Object = 500;
    d.Operations_Call_Task[1].Mode = QLatin1Char('T');
    d.Operations_Call_Task[1].Call_Object = 500;
    d.Operations_Call_Task[2].Mode = QLatin1Char('P');
    d.Operations_Call_Task[2].Call_Object = 500;
    d.Operations_Call_Task[2].Magic_Component_ID = 3;
    d.Display_Items.resize(2);
    d.Display_Items[0].SubForm_Type = QLatin1Char('P');
    d.Display_Items[0].PrgTask_Num = 500;
    d.Display_Items[1].SubForm_Type = QLatin1Char('T');
    d.Display_Items[1].PrgTask_Num = 500;
    d.Display_Item_Properties.resize(2);
    d.Display_Item_Properties[0].PropertyNameID = selectProgram;
    d.Display_Item_Properties[0].Value = QStringLiteral("500");
    d.Display_Item_Properties[1].PropertyNameID = sourceTable;
    d.Display_Item_Properties[1].Value = QStringLiteral("900");

    // A source from 13.10 on already names programs by number.
    SetSourceVersionFlags(QStringLiteral("13100"));
    ResolveProgramISNReferences();
    // The pass must leave the rows untouched here, as the second pass below starts from the same
    // data.
    EXPECT_EQ(d.Model_Properties[0].Value, "500");
    EXPECT_EQ(d.Operations_Call_Task[0].Call_Object, 500);

    // Clears the version flag set above, so the second pass treats the source as an older one and
    // converts.
    readersState().versions.reset();
    ResolveProgramISNReferences();
    // The table copies the values, so it has to be built after the pass. Converted keys read 2
    // (program ISN 500) or 1 (table key 900); rows left alone still read 500.
    const struct
    {
        const char *row;
        QString value;
        const char *expected;
    } rows[] = {
        { "a model's program", d.Model_Properties[0].Value, "2" },
        { "a model's task number", d.Model_Properties[1].Value, "2" },
        { "a component's program", d.Model_Properties[2].Value, "500" },
        { "another property", d.Model_Properties[3].Value, "500" },
        { "a column sub-property", d.Table_Fields_Sub_Props[0].Value, "2" },
        { "a call of a program", QString::number(d.Operations_Call_Task[0].Call_Object), "2" },
        { "a call of a task", QString::number(d.Operations_Call_Task[1].Call_Object), "500" },
        { "a call into a component", QString::number(d.Operations_Call_Task[2].Call_Object),
          "500" },
        { "a subform of a program", QString::number(d.Display_Items[0].PrgTask_Num), "2" },
        { "a subform of a task", QString::number(d.Display_Items[1].PrgTask_Num), "500" },
        { "a control's program", d.Display_Item_Properties[0].Value, "2" },
        { "a control's source table", d.Display_Item_Properties[1].Value, "1" },
    };
    for (const auto &row : rows)
        EXPECT_EQ(row.value.toStdString(), row.expected) << row.row;
}

TEST_F(ReadingLookupsTest, TaskNumberByISNOfAStoredSide)
{
    TComp_Data &d = loading();
    d.Programs.resize(3);
    d.Programs[1].Program_ID = 1;
    d.Programs[2].Program_ID = 2;
    // Each entry is program, Task_ID, Task_No, ISN. ISN 1 occurs in both programs, so a task's ISN
    // identifies it only together with its program.
    for (const auto &[program, task, number, isn] : std::initializer_list<std::array<int, 4>> {
             { 1, 0, 0, 1 }, { 2, 0, 0, 1 }, { 2, 1, 1, 44 }, { 2, 2, 2, 45 } }) {
        records::TTask t;
        t.Program_ID = program;
        t.Task_ID = task;
        t.Task_No = number;
        t.v10_ID = isn;
        d.Tasks.push_back(t);
    }
    // The index is built before storing, once all tasks are in. The lookups below then find the
    // side in slot 0 of the store, which was empty until now.
    compare_app::model::BuildNewIndexes();
    compare_app::model::StoreLoadedProjectIntoCompData(QString(), QString(), -1);
    EXPECT_EQ(GetTaskNumberByISN(0, 2, 45), 2);
    EXPECT_EQ(GetTaskNumberByISN(0, 2, 44), 1);
    EXPECT_EQ(GetTaskNumberByISN(0, 1, 44), 0); // another program's task
    EXPECT_EQ(GetTaskNumberByISN(1, 2, 45), 0); // no such slot
    // Kept as keys while a command-line run compares its files, numbers again afterwards.
    readersState().lookups.KeepISNKeys = true;
    // With the flag on the key 44 comes back unchanged; with it off the same call gives task 1.
    EXPECT_EQ(GetTaskNumberByISN(0, 2, 44), 44);
    readersState().lookups.KeepISNKeys = false;
    EXPECT_EQ(GetTaskNumberByISN(0, 2, 44), 1);
    // KeepISNKeys is off by now, so this flag alone accounts for 45 coming back instead of 2.
    load().referencesAreIds = true;
    EXPECT_EQ(GetTaskNumberByISN(0, 2, 45), 45);
}

TEST_F(ReadingLookupsTest, ProgramEstimateFromTheOutline)
{
    QTemporaryDir dir;
    // Writes an outline with the given number of programs over the previous one. The file is
    // closed when the lambda returns, so the text is on disk before the estimate reads it.
    const auto outline = [&](int aPrograms) {
        QByteArray text = "<Application><Header/><ProgramsRepositoryOutLine><Programs>";
        for (int i = 0; i < aPrograms; ++i)
            text += "<Program id=\"" + QByteArray::number(i + 1) + "\"/>";
        text += "</Programs></ProgramsRepositoryOutLine></Application>";
        QFile file(dir.filePath(QStringLiteral("Progs.xml")));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(text);
    };
    // No outline has been written yet: a missing file counts as no estimate.
    EXPECT_EQ(EstimateProgramCountFromOutline(dir.path()), 0);
    // Small counts come back as they are, up to 89. From 90 on the estimate exceeds the count: 90
    // gives 100 and 180 gives 200, so 89 and 90 mark the edge.
    const struct
    {
        int programs;
        int estimate;
    } rows[] = { { 0, 0 }, { 1, 1 }, { 89, 89 }, { 90, 100 }, { 180, 200 } };
    for (const auto &row : rows) {
        outline(row.programs);
        EXPECT_EQ(EstimateProgramCountFromOutline(dir.path()), row.estimate) << row.programs;
    }
    QFile broken(dir.filePath(QStringLiteral("Progs.xml")));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // The text ends with three elements still open, and the estimate falls back to 0 instead of a
    // partial count.
    broken.write("<Application><ProgramsRepositoryOutLine><Programs><P/>");
    // Closed by hand because the object lives to the end of the test; otherwise the text could
    // still sit in its buffer during the read.
    broken.close();
    EXPECT_EQ(EstimateProgramCountFromOutline(dir.path()), 0);
}

// The merge program's lookups serve the compare program's reading: against a slot of its own
// store when its rules say so.
TEST_F(ReadingLookupsTest, TheSharedLookupsSearchTheCompareStoresSlot)
{
    loading().Models.resize(2);
    loading().Models[1].ID = 1;
    loading().Models[1].v10_ID = 31;
    loading().Tables.resize(2);
    loading().Tables[1].ID = 1;
    loading().Tables[1].v10_ID = 41;
    compare_app::model::StoreLoadedProjectIntoCompData(QString(), QString(), -1);
    load().repositoryContext = true;
    load().loadSlot = 0;
    // The merge program's store has no slot 0: nothing found there.
    EXPECT_EQ(::model::ResolveLoadedModelID(31, 0), 0);
    {
        // The compare rules hold only for this block, after which the earlier ones return. Key 31,
        // not found just above, now gives model 1 with the same slot number.
        const ::model::ScopedReadingRules rules(CompareReadingRules());
        EXPECT_EQ(::model::ResolveLoadedModelID(31, 0), 1);
        EXPECT_EQ(::model::ResolveLoadedTableID(41, 0), 1);
        EXPECT_EQ(::model::ResolveLoadedModelID(32, 0), 0);
        // The rules still hold, but the compare store has no slot 5, so a table key found a moment
        // ago gives 0.
        load().loadSlot = 5;
        EXPECT_EQ(::model::ResolveLoadedTableID(41, 0), 0);
    }
}

// Component projects of a compare slot lie in slot 10 + their id, as the shared side lookups
// find them.
TEST_F(ReadingLookupsTest, ComponentProjectsOfACompareSide)
{
    // Thirteen slots, 0 to 12, are just enough for component 2 of a side, whose project lies in
    // slot 10 + 2 = 12.
    compareStore().CompData.resize(13);
    TComp_Data *component = compareStore().CompData.writable(12);
    component->Models.resize(3);
    component->Models[2].ID = 2;
    component->Models[2].v10_ID = 77;
    const ::model::SideRef left = compare_app::model::CompareSide(0);
    ASSERT_TRUE(left);
    // Compares addresses: the side must lead to the very data in slot 12, not to equal data
    // elsewhere.
    EXPECT_EQ(left.component(2).data, component);
    EXPECT_EQ(text::FindModelIndexByV10ID(left.component(2), 77), 2);
    // Component 3 would lie in slot 13, one past the end, so the reference is empty.
    EXPECT_FALSE(left.component(3));
    // Component number 0 means no component and must not lead to slot 10, which does exist.
    EXPECT_FALSE(left.component(0));
    EXPECT_FALSE(compare_app::model::CompareSide(13));
    // Slot -1 stands for the current data and not for an invalid side, unlike 13 above.
    EXPECT_EQ(compare_app::model::CompareSide(-1).data, &loading());
}

} // namespace
