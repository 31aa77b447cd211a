/*
 * Translates the ISNs that source files use as references into the numbers the compare program
 * works with, for programs, tasks and display items. Most lookups depend on the reading context
 * and the readers' state: a reference may already be a number, or may have to be searched for in
 * the current data, in a side's single-program list or in a stored side. Program lookups in the
 * current data go through a sorted index built on first use and kept until cleared. A separate
 * pass rewrites the program references once their programs are read. The last function estimates a
 * folder's program count from its outline.
 */
#include "compare_app/readers/reading_lookups.h"
#include "compare_app/readers/readers_state.h"

#include "compare_app/model/project_store.h"
#include "compare_app/model/side_index_ranges.h"
#include "compare_app/readers/source_versions.h"
#include "foundation/interned_names.h"
#include "foundation/messages.h"
#include "model/index_accessors.h"
#include "model/loaded_lookups.h"
#include "model/program_loader.h"
#include "model/project_store.h"
#include "model/source_document.h"
#include "text/side_addressing.h"

#include <QDir>
#include <QFile>

#include <algorithm>

namespace compare_app::readers {

namespace {

::model::TComp_Data &current()
{
    // The current data is held under side -1 and must exist before any lookup here runs, since the
    // pointer is dereferenced directly.
    return *::model::sideData(-1);
}

// Blank, non-numeric or overflowing text gives 0, so the "greater than 0" tests below leave such
// values as they are.
int numberOrZero(const QString &aText)
{
    bool ok = false;
    const int value = aText.toInt(&ok);
    return ok ? value : 0;
}

// These rows hold their property name as an id, so the id is turned back into its name before
// comparing.
bool namedProperty(int aPropertyNameID, const char *aName)
{
    return foundation::GetDisplayItemPropertyName(aPropertyNameID) == QLatin1String(aName);
}

// Rewrites the text value of every row that names a program in it.
template<typename Row, typename Names>
void resolveTextValues(std::vector<Row> &aRows, Names aNamesProgram)
{
    for (Row &row : aRows) {
        if (!aNamesProgram(row))
            continue;
        // A reference that matches no program becomes the text "0"; the old ISN is not kept.
        row.Value = QString::number(GetLoadedProgramIDByISN(numberOrZero(row.Value), 0));
    }
}

} // namespace

// Needed whenever the current programs change after a lookup, because a prepared index is reused
// without comparing it with the rows.
void ClearProgramsByISNIndex()
{
    readersState().lookups.ProgramsByISNIndex = TProgramsByISNArray {};
}

// Sorts pairs of ISN and row position, leaving the program rows in place. Rows 0, 1, 2 with ISNs
// 0, 40, 12 become (0, row 0), (12, row 2), (40, row 1).
void PrepareProgramsByISNArray()
{
    const std::vector<records::TProgram> &programs = current().Programs;
    TProgramsByISNArray &index = readersState().lookups.ProgramsByISNIndex;
    index.ProgramsByISN.resize(programs.size());
    for (std::size_t i = 0; i < programs.size(); ++i)
        index.ProgramsByISN[i] = TProgramByISN { programs[i].v10_ID, int(i) };
    std::sort(index.ProgramsByISN.begin(), index.ProgramsByISN.end(),
              [](const TProgramByISN &a, const TProgramByISN &b) { return a.ISN < b.ISN; });
    // With no programs the index stays unprepared, so the next lookup builds it again.
    index.Prepared = !index.ProgramsByISN.empty();
}

// Binary search, so the list must be sorted by ISN. The result is a position in that list, not a
// program row, or -1 when the ISN is absent.
int FindProgramByISN(const std::vector<TProgramByISN> &aList, int aISN)
{
    const auto found = std::ranges::lower_bound(aList, aISN, {}, &TProgramByISN::ISN);
    return found != aList.end() && found->ISN == aISN ? int(found - aList.begin()) : -1;
}

// Tries the cases in order: references that are already numbers come back unchanged, then the
// project's own programs are searched, then a component's items. Apart from the unchanged cases, 0
// means no program was found.
int GetLoadedProgramIDByISN(int aISN, int aComponent)
{
    if (readersState().lookups.CommandLineDiffMode && !readersState().lookups.ComparisonLoaded)
        return aISN;
    if (aISN == 0)
        return 0;
    const ::model::ReadingLookupContext load = ::model::CurrentReadingLookupContext();
    if (load.referencesAreIds)
        return aISN;
    // In this context the numbers come from the side's single-program list rather than the current
    // data. Slot 0 takes the left list and any other slot the right one, and a slot with no stored
    // data gives 0.
    if (load.repositoryContext && aComponent == 0) {
        if (!compare_app::model::compareStore().CompData.find(load.loadSlot))
            return 0;
        const std::vector<records::TSinglePrg> &programs = load.loadSlot == 0
            ? readersState().lookups.LeftSinglePrograms
            : readersState().lookups.RightSinglePrograms;
        for (const records::TSinglePrg &program : programs) {
            if (program.FlowISN == aISN)
                return program.ProgramID;
        }
        return 0;
    }
    const ::model::TComp_Data &data = current();
    if (aComponent == 0) {
        if (!readersState().lookups.ProgramsByISNIndex.Prepared)
            PrepareProgramsByISNArray();
        const std::vector<TProgramByISN> &index
            = readersState().lookups.ProgramsByISNIndex.ProgramsByISN;
        const int at = FindProgramByISN(index, aISN);
        // Position 0 of the sorted index is the lowest ISN, the empty row 0's among them: never
        // a program.
        if (at <= 0)
            return 0;
        // The position found leads back to the unsorted row. With ISNs 0, 40, 12 in rows 0 to 2,
        // looking up 40 finds position 2, which points to row 1.
        const int row = index[std::size_t(at)].IndexToData;
        return std::size_t(row) < data.Programs.size() ? data.Programs[std::size_t(row)].Program_ID
                                                       : 0;
    }
    // Two steps: the component's own ISN gives its Component_ID, and that id with the item letter
    // P and the program's ISN gives the item number.
    int result = 0;
    for (const records::TMagic_Component &component : data.Magic_Components) {
        if (component.v10_ID != aComponent)
            continue;
        for (const records::TMagic_Component_Item &item : data.Magic_Component_Items) {
            if (item.Component_ID == component.Component_ID
                && item.Item_Type_Letter == QLatin1String("P") && item.v10_ID == aISN) {
                result = item.Item_ID;
                // Leaves only the item loop; the search goes on with the remaining components.
                break;
            }
        }
    }
    return result;
}

// Needs all programs of the current data in place, since an ISN not found is replaced by 0. Where
// a row's component id is tested, only 0 qualifies, because the lookup searches the project's own
// programs.
void ResolveProgramISNReferences()
{
    if (readersState().versions.flags.IsSource1310OrLater)
        return;
    ::model::TComp_Data &d = current();
    const auto program = [](int aISN) { return GetLoadedProgramIDByISN(aISN, 0); };

    resolveTextValues(d.Model_Properties, [](const records::TModel_Property &r) {
        return (r.Name == QLatin1String("SelectProgram") || r.Name == QLatin1String("TaskNumber"))
            && numberOrZero(r.Value) >= 1 && r.Magic_Component_ID == 0;
    });
    resolveTextValues(d.SubModel_Properties, [](const records::TSubModel_Property &r) {
        return r.Name == QLatin1String("SelectProgram") && numberOrZero(r.Value) > 0
            && r.Magic_Component_ID == 0;
    });
    resolveTextValues(d.Table_Fields_Props, [](const records::TTable_Field_Property &r) {
        return r.Name == QLatin1String("SelectProgram") && numberOrZero(r.Value) > 0;
    });
    resolveTextValues(d.Table_Fields_Sub_Props, [](const records::TTable_Field_Sub_Property &r) {
        return r.Name == QLatin1String("SelectProgram") && numberOrZero(r.Value) > 0
            && r.Magic_Component_ID == 0;
    });
    // Call targets are numeric fields, so they are replaced directly; only mode P rows refer to
    // programs.
    for (records::TOperation_Call_Task &row : d.Operations_Call_Task) {
        if (row.Mode == QLatin1Char('P') && row.Call_Object > 0 && row.Magic_Component_ID == 0)
            row.Call_Object = program(row.Call_Object);
    }
    for (records::TOperation_Call_Task_Argument &row : d.Operations_Call_Task_Arguments) {
        if (row.Mode == QLatin1Char('P') && row.Program_No > 0)
            row.Program_No = program(row.Program_No);
    }
    resolveTextValues(d.Virtual_Props, [](const records::TVirtual_Field_Property &r) {
        return namedProperty(r.PropertyNameID, "SelectProgram") && numberOrZero(r.Value) > 0
            && r.Magic_Component_ID_For_Property == 0;
    });
    resolveTextValues(d.Virtual_SubProps, [](const records::TVirtual_Field_Sub_Property &r) {
        return namedProperty(r.PropertyNameID, "SelectProgram") && numberOrZero(r.Value) > 0
            && r.Magic_Component_ID == 0;
    });
    for (records::TDisplay_Item &row : d.Display_Items) {
        if (row.SubForm_Type == QLatin1Char('P') && row.PrgTask_Num_Magic_Component_ID == 0
            && row.PrgTask_Num > 0)
            row.PrgTask_Num = program(row.PrgTask_Num);
    }
    resolveTextValues(d.Display_Item_Properties, [](const records::TDisplay_Item_Property &r) {
        return namedProperty(r.PropertyNameID, "SelectProgram") && numberOrZero(r.Value) > 0
            && r.Magic_Component_ID == 0;
    });
    // A second pass over the same rows, for table references. It selects another property name, so
    // it never touches a value the program pass has just rewritten.
    for (records::TDisplay_Item_Property &row : d.Display_Item_Properties) {
        if (namedProperty(row.PropertyNameID, "SourceTable") && numberOrZero(row.Value) > 0
            && row.Magic_Component_ID == 0)
            row.Value = QString::number(::model::ResolveLoadedTableID(numberOrZero(row.Value), 0));
    }
}

// Returns the ISN itself while references are ids or ISN keys are to be kept. Otherwise the task
// is looked up within the given side, and a negative side gives 0.
int GetTaskNumberByISN(int aSide, int aProgram, int aISN)
{
    if (::model::CurrentReadingLookupContext().referencesAreIds
        || readersState().lookups.KeepISNKeys)
        return aISN;
    if (aSide < 0)
        return 0;
    return ::text::GetTaskNumberByV10ID(compare_app::model::CompareSide(aSide), aProgram, aISN);
}

namespace {

// The rows of a range of the current data; a range whose Stop is below its Start is empty.
template<typename Row, typename Match, typename Result>
int firstInRange(const std::vector<Row> &aRows, ::model::IndexRange aRange, Match aMatch,
                 Result aResult)
{
    // Stop is inclusive. A negative Start is raised to 0, and a Stop beyond the rows ends the
    // search at the last row.
    for (int i = std::max(aRange.Start, 0); i <= aRange.Stop; ++i) {
        if (std::size_t(i) >= aRows.size())
            break;
        if (aMatch(aRows[std::size_t(i)]))
            return aResult(aRows[std::size_t(i)]);
    }
    return 0;
}

} // namespace

// Searches the data stored for the side, not the current data, so the side must already be in its
// slot. A zero id, an empty slot or no match gives 0.
int GetDisplayItemIDByV10ID(int aSide, int aProgram, int aTask, int aForm, int aID)
{
    if (aID == 0)
        return 0;
    const ::model::TComp_Data *side = compare_app::model::compareStore().CompData.find(aSide);
    if (!side)
        return 0;
    const ::model::IndexRange range
        = compare_app::model::GetDisplayItemsIndexRange_Comps(aSide, aProgram, aTask);
    // The range is asked for by program and task only, so the form and the item's ISN are matched
    // row by row.
    return firstInRange(
        side->Display_Items, range,
        [&](const records::TDisplay_Item &d) {
            return d.Program_ID == aProgram && d.Task_ID == aTask && d.Display_ID == aForm
                && d.v10_ID == aID;
        },
        [](const records::TDisplay_Item &d) { return d.Item_ID; });
}

// A file that is missing or does not parse gives 0.
int EstimateProgramCountFromOutline(const QString &aSourceFolder)
{
    const QString file = QDir(aSourceFolder).filePath(QStringLiteral("Progs.xml"));
    int count = 0;
    pugi::xml_document document;
    if (::model::ParseXMLFile(file, document, pugi::parse_default, pugi::encoding_auto)) {
        for (pugi::xml_node outline :
             document.document_element().children("ProgramsRepositoryOutLine")) {
            pugi::xml_node programs = outline.first_child();
            // Text nodes may come before the first element, and only that first element is
            // considered as the program list.
            while (programs && programs.type() != pugi::node_element)
                programs = programs.next_sibling();
            if (!programs || std::string_view(programs.name()) != "Programs")
                continue;
            const auto elements
                = std::count_if(programs.begin(), programs.end(), [](const pugi::xml_node &n) {
                      return n.type() == pugi::node_element;
                  });
            // An outline without program elements does not reset the count; among several filled
            // ones the last counts.
            if (elements > 0)
                count = int(elements);
        }
    }
    // Integer division adds 10 for each full 90 programs: 89 stays 89, 90 becomes 100 and 200
    // becomes 220.
    return count + 10 * (count / 90);
}

} // namespace compare_app::readers
