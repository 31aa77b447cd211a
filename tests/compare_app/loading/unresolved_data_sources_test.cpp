// A program read alone keeps the data-source numbers its file writes where nothing resolved
// them, and only then: with any data source read, a reference left at 0 stays 0.

#include "compare_app/loading/unresolved_data_sources.h"
#include "fresh_state.h"
#include "model/store.h"

#include <gtest/gtest.h>

namespace {

using namespace records;

::model::TComp_Data &dataRead()
{
    return *::model::sideData(-1);
}

// One reference as the readers leave it: the number it resolved to, the number the file writes,
// and the component it belongs to (0 for the project's own data sources).
struct DataSourceReference
{
    const char *what;
    int resolved;
    int written;
    int component;
    int expectedWithoutDataSources;
};

const DataSourceReference kReferences[] = {
    { "unresolved, the project's own", 0, 33554437, 0, 33554437 },
    { "resolved", 5, 33554437, 0, 5 },
    { "none written", 0, 0, 0, 0 },
    { "a component's", 0, 12, 3, 0 },
    { "a component not among those read", 0, 12, -1, 0 },
};

// Every kind of row that names a data source, each with the reference.
void fillRows(::model::TComp_Data &d, const DataSourceReference &r)
{
    d.Programs.resize(2);
    d.Programs[1].Main_Table = r.resolved;
    d.Programs[1].Main_Table_v10_ID = r.written;
    d.Programs[1].Main_Table_Magic_Component_ID = r.component;
    d.Tasks.resize(1);
    d.Tasks[0].Main_Table = r.resolved;
    d.Tasks[0].Main_Table_v10_ID = r.written;
    d.Tasks[0].Main_Table_Magic_Component_ID = r.component;
    d.Operations_Link.resize(1);
    d.Operations_Link[0].Table_ID = r.resolved;
    d.Operations_Link[0].Table_v10ID = r.written;
    d.Operations_Link[0].Magic_Component_ID = r.component;
    d.Operations_Declare.resize(1);
    d.Operations_Declare[0].Table_ID = r.resolved;
    d.Operations_Declare[0].Table_v10ID = r.written;
    d.Operations_Declare[0].Magic_Component_ID = r.component;
    d.DBTables.resize(1);
    d.DBTables[0].DBTable_ID = r.resolved;
    d.DBTables[0].DBTable_v10ID = r.written;
    d.DBTables[0].Magic_Component_ID = r.component;
}

void expectRows(const ::model::TComp_Data &d, int aExpected)
{
    EXPECT_EQ(d.Programs[1].Main_Table, aExpected) << "program's main source";
    EXPECT_EQ(d.Tasks[0].Main_Table, aExpected) << "task's main source";
    EXPECT_EQ(d.Operations_Link[0].Table_ID, aExpected) << "Link";
    EXPECT_EQ(d.Operations_Declare[0].Table_ID, aExpected) << "Declare";
    EXPECT_EQ(d.DBTables[0].DBTable_ID, aExpected) << "task's data sources";
}

class UnresolvedDataSourcesTest : public FreshStateTest
{
};

TEST_F(UnresolvedDataSourcesTest, WithoutDataSourcesAnUnresolvedReferenceKeepsItsWrittenNumber)
{
    for (const DataSourceReference &r : kReferences) {
        SCOPED_TRACE(r.what);
        ::model::TComp_Data &d = dataRead();
        d.Tables.clear();
        fillRows(d, r);
        compare_app::loading::KeepUnresolvedDataSourceNumbers();
        expectRows(d, r.expectedWithoutDataSources);
    }
}

// With the project's data sources read, a reference that named none of them is left as the
// load leaves it; the written number could be another data source's number.
TEST_F(UnresolvedDataSourcesTest, WithDataSourcesReadNothingChanges)
{
    for (const DataSourceReference &r : kReferences) {
        SCOPED_TRACE(r.what);
        ::model::TComp_Data &d = dataRead();
        d.Tables.assign(2, TTable {});
        d.Tables[1].ID = 1;
        d.Tables[1].v10_ID = 33554438;
        fillRows(d, r);
        compare_app::loading::KeepUnresolvedDataSourceNumbers();
        expectRows(d, r.resolved);
    }
}

} // namespace
