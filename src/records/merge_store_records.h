#pragma once
// The merge store's records: the four line arrays and the take pointers of one merged section,
// the section lists of a task row, a form or a repository object, and the records of the take
// pointers that the user's takes changed.

#include "records/merge_records.h"

#include <vector>

namespace records {

// The argument lines of one owning line (a logic operation, an event, a menu entry, ...).
struct TMrgArgumentLine
{
    int OperationID = 0; // not filled: argument lines are addressed by the owning line's row
    MrgLines DataLeft;
    MrgLines DataRight;
    MrgLines DataBase;
    MrgLines DataResult;
    MrgPointers DataResultPointers;
};

// Kept for the layout of the store; nothing fills it (menu-entry properties live in Menus).
struct TMrgMenuEntryProperty
{
    int Menu_Entry_ID = 0;
    MrgLines DataLeft;
    MrgLines DataRight;
    MrgLines DataBase;
    MrgLines DataResult;
    MrgPointers DataResultPointers;
};

// One section of one task row, form or repository object.
struct TSectionData
{
    TSection Section = sNA; // not filled: entries are addressed by their index
    MrgLines DataLeft;
    MrgLines DataRight;
    MrgLines DataBase;
    MrgLines DataResult;
    MrgPointers DataResultPointers;
    // In a section whose lines own argument lists: the argument lines of its line k at k.
    std::vector<TMrgArgumentLine> Arguments;
    std::vector<TMrgMenuEntryProperty> MenuEntryProperties;

    // The side's lines (shared); an empty array of its own for any side but 1 to 4.
    MrgLines GetData(TMrgSide side) const
    {
        switch (side) {
        case msLeft:
            return DataLeft.share();
        case msRight:
            return DataRight.share();
        case msBase:
            return DataBase.share();
        case msResult:
            return DataResult.share();
        default:
            return {};
        }
    }
    MrgPointers GetResultPointers() const { return DataResultPointers.share(); }
};

// The section list of one form or one repository object, indexed by TSection.
struct TSectionArr
{
    std::vector<TSectionData> Sections;
};

// One entry of the merge store: task row r at index r; entry 0 also holds the repository
// sections and the details of data sources, menu entries and components.
struct TMrgFullData
{
    int TaskID = 0; // the entry's own index, written when a task row is saved
    std::vector<TSectionData> Sections; // indexed by TSection
    std::vector<TSectionArr> DS; // entry 0: by the data source's row in the sDataSources lines
    std::vector<TSectionArr> Form; // by form column, from 1; entry 0 is never filled
    std::vector<TSectionArr> Menus; // entry 0: by the menu entry's row in the sMenus lines
    std::vector<TSectionArr> Comps; // entry 0: by the component's row in the sCRR lines
};

struct TMrgFormsDetailsPointer
{
    MrgPointers FormPropertiesResultPointers;
    MrgPointers FormItemsResultPointers;
    MrgPointers FormTagsResultPointers;
};

// The take pointers that the user's takes changed, for one task row.
struct TMrgChangedResultPointer
{
    int TaskID = 0; // not filled
    MrgPointers ExpressionsResultPointers;
    MrgPointers EventsResultPointers;
    MrgPointers IODevicesResultPointers;
    MrgPointers DataViewResultPointers;
    MrgPointers LogicResultPointers;
    MrgPointers RangeResultPointers;
    MrgPointers SQLResultPointers;
    MrgPointers DBTablesResultPointers;
    MrgPointers SortResultPointers;
    MrgPointers TaskPropsResultPointers;
    MrgPointers TasksResultPointers;
    MrgPointers ArgumentsResultPointers;
    MrgPointers ModelsResultPointers;
    std::vector<TMrgFormsDetailsPointer> Forms; // by form column
    MrgPointers HelpsResultPointers;
    MrgPointers RightsResultPointers;
    MrgPointers MenusResultPointers;
    MrgPointers CRRResultPointers;
    MrgPointers ProgsResultPointers;
    MrgPointers ProjPropsResultPointers;
    MrgPointers FoldersResultPointers;
    MrgPointers AliasesResultPointers;
    MrgPointers RelationshipsResultPointers;
};

// The take pointers that the user's takes changed, for one data source.
struct TMrgDataSourcesDetailsPointer
{
    MrgPointers DataSourcesResultPointers;
    MrgPointers PropertiesPointers;
    MrgPointers ColumnsPointers;
    MrgPointers IndexesPointers;
    MrgPointers ForeignKeysPointer;
};

} // namespace records
