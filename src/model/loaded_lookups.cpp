/*
 * Resolves references met during reading (components, tables, models, columns, variables,
 * expressions) by searching rows that are already loaded. The load state decides where: the
 * current data, or in repository context the side in the load slot for certain lookups. With
 * referencesAreIds set, table, model and expression references come back unchanged. Rows must be
 * read before anything that refers to them is resolved. The variable lookup also keeps an index in
 * the reading state, which it extends as select rows are completed.
 */
#include "model/loaded_lookups.h"

#include "foundation/text_helpers.h"
#include "foundation/variable_letters.h"
#include "model/index_accessors.h"
#include "model/loading/workspace.h"
#include "model/model_reader.h"
#include "model/project_store.h"
#include "model/store.h"

#include <algorithm>

namespace model {

namespace {

// The stored side that a repository load searches: the load slot in the store of the program
// reading, null when there is no such slot.
const TComp_Data *storedLoadSide(const LoadingWorkspace &aState)
{
    const int slot = aState.load.loadSlot;
    // A loadSlotData rule answers for any slot number, negative ones included; the range test
    // below guards only the project store.
    if (aState.load.rules.loadSlotData)
        return aState.load.rules.loadSlotData(slot);
    if (slot < 0 || std::size_t(slot) >= projectStore().Comp_Data.size())
        return nullptr;
    return &projectStore().Comp_Data[std::size_t(slot)];
}

// The same where the merge program reads a negative load slot as the current data.
const TComp_Data *loadSide(const LoadingWorkspace &aState)
{
    if (aState.load.rules.loadSlotData)
        return aState.load.rules.loadSlotData(aState.load.loadSlot);
    return sideData(aState.load.loadSlot);
}

} // namespace

ReadingLookupContext CurrentReadingLookupContext()
{
    const LoadState &load = loadingWorkspace().load;
    return ReadingLookupContext { load.referencesAreIds, load.repositoryContext, load.loadSlot };
}

void SetReadingAgainstLoadSlot(int aSlot)
{
    LoadState &load = loadingWorkspace().load;
    // A negative slot ends the repository context but keeps the old loadSlot: after 3 and then -1,
    // the context is off and loadSlot is still 3.
    load.repositoryContext = aSlot >= 0;
    if (aSlot >= 0)
        load.loadSlot = aSlot;
}

// Gives 0 for a reference of zero or less and -1 for a positive one that is not resolved, which
// includes every positive one when references are ids. Passed on as a component, -1 makes the
// table and model lookups return 0 unless references are ids.
int ResolveLoadedComponentID(int aReference, int aMode)
{
    Q_UNUSED(aMode);
    if (aReference <= 0)
        return 0;
    const LoadingWorkspace &state = loadingWorkspace();
    if (state.load.referencesAreIds)
        return -1;
    for (const TMagic_Component &component : state.current.Magic_Components) {
        if (component.v10_ID == aReference)
            return component.Component_ID;
    }
    return -1;
}

int ResolveLoadedTableID(int aReference, int aComponent)
{
    const LoadingWorkspace &state = loadingWorkspace();
    if (state.load.referencesAreIds)
        return aReference;
    if (aReference == 0)
        return 0;
    // Only component 0 is searched in the load slot; items of other components come from the
    // current data even in repository context. A miss here ends with 0 and does not fall back to
    // the current tables.
    if (state.load.repositoryContext && aComponent == 0) {
        const TComp_Data *side = loadSide(state);
        if (side == nullptr)
            return 0;
        for (const TTable &table : side->Tables) {
            if (table.v10_ID == aReference)
                return table.ID;
        }
        return 0;
    }
    const TComp_Data &current = state.current;
    if (aComponent == 0) {
        for (const TTable &table : current.Tables) {
            if (table.v10_ID == aReference)
                return table.ID;
        }
    } else if (aComponent > 0) {
        // The item type is part of the match, so a model with the same v10_ID is not taken for a
        // table.
        for (const TMagic_Component_Item &item : current.Magic_Component_Items) {
            if (item.Component_ID == aComponent && item.Item_Type == ciDataSource
                && item.v10_ID == aReference)
                return item.Item_ID;
        }
    }
    return 0;
}

int GetLoadedTableFieldISN(int aTable, int aFieldID)
{
    const TComp_Data &current = loadingWorkspace().current;
    const std::vector<TTable_Field> &fields = current.Table_Fields;
    // The table's column range when the index ranges are built; otherwise every column.
    std::size_t start = 0;
    std::size_t stop = fields.size();
    const std::vector<TNewIndex_Tables> &ranges = current.NewIndexes_Tables.rows();
    if (aTable > 0 && std::size_t(aTable) < ranges.size()) {
        const TNewIndex_Tables &range = ranges[std::size_t(aTable)];
        // A range that is invalid or reaches past the column array is ignored, and the scan then
        // covers all columns.
        if (foundation::IsIndexRangeValid(range.Table_Fields_Index_Start,
                                          range.Table_Fields_Index_Stop)
            && std::size_t(range.Table_Fields_Index_Stop) < fields.size()) {
            // The stored stop is inclusive and the loop's is not: a range of 4 to 6 becomes start
            // 4 and stop 7.
            start = std::size_t(range.Table_Fields_Index_Start);
            stop = std::size_t(range.Table_Fields_Index_Stop) + 1;
        }
    }
    for (std::size_t i = start; i < stop; ++i) {
        if (fields[i].Table_ID == aTable && fields[i].Field_ID == aFieldID)
            return fields[i].ISN;
    }
    return 0;
}

int ResolveLoadedModelID(int aReference, int aComponent)
{
    if (aReference == 0)
        return 0;
    const LoadingWorkspace &state = loadingWorkspace();
    if (state.load.referencesAreIds)
        return aReference;
    if (state.load.repositoryContext && aComponent == 0) {
        const TComp_Data *side = loadSide(state);
        if (side == nullptr)
            return 0;
        // Row 0 of Models is never matched, here or in the current data, whereas the table search
        // starts at row 0.
        for (std::size_t i = 1; i < side->Models.size(); ++i) {
            if (side->Models[i].v10_ID == aReference)
                return side->Models[i].ID;
        }
        return 0;
    }
    const TComp_Data &current = state.current;
    if (aComponent == 0) {
        for (std::size_t i = 1; i < current.Models.size(); ++i) {
            if (current.Models[i].v10_ID == aReference)
                return current.Models[i].ID;
        }
    } else if (aComponent > 0) {
        for (const TMagic_Component_Item &item : current.Magic_Component_Items) {
            if (item.Component_ID == aComponent && item.Item_Type == ciModel
                && item.v10_ID == aReference)
                return item.Item_ID;
        }
    }
    return 0;
}

QString GetLoadedModelPropertyValue(int aModel, const QString &aName)
{
    QString value;
    // The first row with the name decides even when its value is empty; later duplicates are not
    // consulted.
    for (const TModel_Property &row : loadingWorkspace().current.Model_Properties) {
        if (row.Model_ID == aModel && row.Name == aName) {
            value = row.Value;
            break;
        }
    }
    // Applies both when Picture has no row and when its row is empty; other names simply return
    // the empty text.
    if (value.isEmpty() && aName == QLatin1String("Picture"))
        value = GetLegacyModelDefaultPicture(aModel);
    return value;
}

// Returns the letters of the first matching select row, or an empty text. Three stages cover the
// rows from the start row on: a direct scan below the indexed part, the index itself, then a
// direct scan of the rows not yet complete. Their order matters, because a hit in an earlier stage
// has the lower row number.
QString GetLoadedSelectVariableLetters(int aProgram, int aTask, int aFieldID)
{
    LoadingWorkspace &state = loadingWorkspace();
    const std::vector<records::TOperation_Select> *selects = nullptr;
    int first = 0;
    // Rows below this are complete and indexed; the few above it (a row being written, a
    // blank left by a cut) are searched directly.
    std::size_t complete = 0;
    // While program 1 itself is being read, its variables are searched in the current data
    // instead.
    if (state.load.repositoryContext && aProgram == 1
        && state.counters.programs.CurrentProgramID != 1) {
        const TComp_Data *side = storedLoadSide(state);
        if (side == nullptr)
            return {};
        selects = &side->Operations_Select;
        complete = selects->size();
    } else {
        selects = &state.current.Operations_Select;
        // Other programs are searched only from the recorded first select row, program 1 from row
        // 0.
        first = std::max(aProgram == 1 ? 0 : state.reading.program.ProgramFirstSelectRow, 0);
        // The counter is clamped to the array: a count of 12 with 10 rows gives 10, a negative one
        // gives 0.
        complete = std::min(std::size_t(std::max(state.counters.programs.Operations_Select, 0)),
                            selects->size());
    }

    // The first matching row from `first` on, as a scan in array order would find it.
    SelectLookup &lookup = selects == &state.current.Operations_Select
        ? state.reading.program.selectLookup
        : state.reading.program.sideSelectLookup;
    const std::size_t from = std::size_t(first);
    // The index is dropped when it was built for another array or covers rows that are no longer
    // complete, such as indexed up to 8 when only 5 are complete. Otherwise it is kept between
    // calls.
    if (lookup.rows != selects || lookup.indexed > complete || lookup.base > complete) {
        lookup.clear();
        lookup.rows = selects;
        lookup.base = lookup.indexed = std::min(from, complete);
    }
    // Covers a start row below the one the index was built from: with base 200 and a start of 0,
    // rows 0 to 199 are searched here.
    for (std::size_t i = from; i < lookup.base && i < selects->size(); ++i) {
        const records::TOperation_Select &row = (*selects)[i];
        if (row.Program_ID == aProgram && row.Task_ID == aTask && row.v10_Field_ID == aFieldID)
            return foundation::GetVariableLetters(row.Variable_AA_ID);
    }
    // Adds only the rows completed since the last call. Going upwards keeps each key's row list
    // ascending, which the lower_bound below depends on.
    for (; lookup.indexed < complete; ++lookup.indexed) {
        const records::TOperation_Select &row = (*selects)[lookup.indexed];
        lookup.byKey[SelectKey { row.Program_ID, row.Task_ID, row.v10_Field_ID }].push_back(
            int(lookup.indexed));
    }
    const auto found = lookup.byKey.find(SelectKey { aProgram, aTask, aFieldID });
    if (found != lookup.byKey.end()) {
        const std::vector<int> &rows = found->second;
        // The index can hold rows before the start row: with rows 3, 40 and 90 and a start of 50,
        // this picks 90.
        const auto at = std::lower_bound(rows.begin(), rows.end(), first);
        if (at != rows.end())
            return foundation::GetVariableLetters((*selects)[std::size_t(*at)].Variable_AA_ID);
    }
    // For the stored side every row counts as complete, so nothing is left to scan here.
    for (std::size_t i = std::max(complete, from); i < selects->size(); ++i) {
        const records::TOperation_Select &row = (*selects)[i];
        if (row.Program_ID == aProgram && row.Task_ID == aTask && row.v10_Field_ID == aFieldID)
            return foundation::GetVariableLetters(row.Variable_AA_ID);
    }
    return {};
}

int GetLoadedExpressionIDByFlowISN(int aProgram, int aTask, int aFlowISN)
{
    const LoadingWorkspace &state = loadingWorkspace();
    if (state.load.referencesAreIds)
        return aFlowISN;
    const auto matches = [&](const TExpression &e) {
        return e.Program_ID == aProgram && e.Task_ID == aTask && e.FlowISN == aFlowISN;
    };
    // While a project's repositories are read, the main program's expressions are searched
    // in the load slot (not while program 2 is read; the variable lookup makes its exception
    // for program 1 instead).
    if (state.load.repositoryContext && aProgram == 1
        && state.counters.programs.CurrentProgramID != 2) {
        const TComp_Data *side = storedLoadSide(state);
        if (side == nullptr)
            return 0;
        // The stored side is scanned whole, without index ranges, and a FlowISN of 0 is searched
        // for here, while the current data path answers 0 for it at once.
        for (const TExpression &e : side->Expressions) {
            if (matches(e))
                return e.Exp_ID;
        }
        return 0;
    }
    if (aFlowISN == 0)
        return 0;
    const IndexRange range = GetNewExpressionsIndexRange(aProgram, aTask);
    const std::vector<TExpression> &expressions = state.current.Expressions;
    // Stop is inclusive. A range of -1 to -1 starts at 0, already above Stop, so the loop does not
    // run and the result is 0.
    for (int i = std::max(range.Start, 0); i <= range.Stop && std::size_t(i) < expressions.size();
         ++i) {
        if (matches(expressions[std::size_t(i)]))
            return expressions[std::size_t(i)].Exp_ID;
    }
    return 0;
}

} // namespace model
