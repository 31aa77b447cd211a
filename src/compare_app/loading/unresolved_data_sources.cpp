#include "compare_app/loading/unresolved_data_sources.h"

#include "model/store.h"

#include <algorithm>

namespace compare_app::loading {

namespace {

// A reference to one of the project's own data sources that the readers could not resolve:
// written in the file, left at 0 in the row.
bool keepsWrittenNumber(int aResolved, int aWritten, int aComponent)
{
    return aResolved == 0 && aWritten > 0 && aComponent == 0;
}

template<typename Row> void keepMainSourceNumbers(std::vector<Row> &aRows)
{
    for (Row &row : aRows) {
        if (keepsWrittenNumber(row.Main_Table, row.Main_Table_v10_ID,
                               row.Main_Table_Magic_Component_ID))
            row.Main_Table = row.Main_Table_v10_ID;
    }
}

} // namespace

void KeepUnresolvedDataSourceNumbers()
{
    ::model::TComp_Data &d = *::model::sideData(-1);
    // With data sources read a reference left at 0 names none of them; only with none read is
    // the written number the one thing known about the data source. Nothing else can then be
    // found under that number, since there is no data source to find.
    if (std::any_of(d.Tables.begin(), d.Tables.end(), [](const records::TTable &aTable) {
            return aTable.v10_ID != 0 || aTable.ID != 0;
        }))
        return;
    keepMainSourceNumbers(d.Programs);
    keepMainSourceNumbers(d.Tasks);
    for (records::TOperation_Link &row : d.Operations_Link) {
        if (keepsWrittenNumber(row.Table_ID, row.Table_v10ID, row.Magic_Component_ID))
            row.Table_ID = row.Table_v10ID;
    }
    for (records::TOperation_Declare &row : d.Operations_Declare) {
        if (keepsWrittenNumber(row.Table_ID, row.Table_v10ID, row.Magic_Component_ID))
            row.Table_ID = row.Table_v10ID;
    }
    for (records::TDBTable &row : d.DBTables) {
        if (keepsWrittenNumber(row.DBTable_ID, row.DBTable_v10ID, row.Magic_Component_ID))
            row.DBTable_ID = row.DBTable_v10ID;
    }
}

} // namespace compare_app::loading
