#include "model/index_builders.h"

#include "foundation/variable_letters.h"
#include "model/loading/workspace.h"
#include "model/store.h"

#include <algorithm>
#include <array>

namespace model {

namespace {

// Rows of an array of TComp_Data whose first two fields are Program_ID and Task_ID.
template<auto Array> std::size_t rowCountOf(const TComp_Data &data)
{
    return (data.*Array).size();
}

template<auto Array> RowOwner rowOwnerOf(const TComp_Data &data, std::size_t row)
{
    const auto &r = (data.*Array)[row];
    return RowOwner { r.Program_ID, r.Task_ID };
}

template<auto Array> void appendRowTo(TComp_Data &data, RowOwner owner)
{
    auto &rows = data.*Array;
    rows.emplace_back();
    rows.back().Program_ID = owner.Program_ID;
    rows.back().Task_ID = owner.Task_ID;
}

// clang-format off
#define CHILD_ARRAY(Name)                                                                  \
    ProgramChildArray { #Name,                                                             \
        &TNewIndex::Name##_Index_Start, &TNewIndex::Name##_Index_Stop,                     \
        &TNewTaskIndex::Name##_Index_Start, &TNewTaskIndex::Name##_Index_Stop,             \
        &rowCountOf<&TComp_Data::Name>, &rowOwnerOf<&TComp_Data::Name>,                    \
        &appendRowTo<&TComp_Data::Name> }
// clang-format on

const std::array<ProgramChildArray, 43> programChildArrays {
    CHILD_ARRAY(Operations_Select),
    CHILD_ARRAY(Displays),
    CHILD_ARRAY(Display_Items),
    CHILD_ARRAY(Display_Item_Properties),
    CHILD_ARRAY(Display_Item_Triggers),
    CHILD_ARRAY(Expressions),
    CHILD_ARRAY(Virtuals),
    CHILD_ARRAY(Virtual_Props),
    CHILD_ARRAY(Virtual_SubProps),
    CHILD_ARRAY(Virtual_Triggers),
    CHILD_ARRAY(Break_Levels),
    CHILD_ARRAY(DBTables),
    CHILD_ARRAY(IOFiles),
    CHILD_ARRAY(Sort_Variables),
    CHILD_ARRAY(Handler_Flows),
    CHILD_ARRAY(Operations_Update),
    CHILD_ARRAY(Operations_Call_Task),
    CHILD_ARRAY(Operations_Call_Task_Arguments),
    CHILD_ARRAY(Operations_Invoke),
    CHILD_ARRAY(Operations_Invoke_Arguments),
    CHILD_ARRAY(Operations_Link),
    CHILD_ARRAY(Operations_Raise_Event),
    CHILD_ARRAY(Operations_Raise_Event_Args),
    CHILD_ARRAY(Operations_Evaluate),
    CHILD_ARRAY(Operations_Exit),
    CHILD_ARRAY(Operations_Remark),
    CHILD_ARRAY(Operations_Input_Form),
    CHILD_ARRAY(Operations_Output_Form),
    CHILD_ARRAY(Operations_Browse),
    CHILD_ARRAY(Operations_Verify),
    CHILD_ARRAY(Operations_Block),
    CHILD_ARRAY(Operations_Declare),
    CHILD_ARRAY(Operations_Reference),
    CHILD_ARRAY(Tags_Table),
    ProgramChildArray { "Literals_VAR", &TNewIndex::Literals_VAR_Index_Start,
                        &TNewIndex::Literals_VAR_Index_Stop,
                        &TNewTaskIndex::Literals_VAR_Index_Start,
                        &TNewTaskIndex::Literals_VAR_Index_Stop, nullptr, nullptr, nullptr },
    CHILD_ARRAY(Display_Properties),
    CHILD_ARRAY(Event_Handlers),
    CHILD_ARRAY(Events),
    CHILD_ARRAY(SQL_Input_Arguments),
    CHILD_ARRAY(SQL_Output_Arguments),
    CHILD_ARRAY(DBSQLWhere_Variables),
    CHILD_ARRAY(Direct_SQLs),
    CHILD_ARRAY(Range_Fields),
};

// The arrays that only the compare program's readers fill, walked after the others; in the
// merge program they are empty and leave their pairs unassigned.
const std::array<ProgramChildArray, 2> supersetProgramChildArrays {
    ProgramChildArray {
        "Literals_var", &TNewIndex::Literals_VAR_Index_Start, &TNewIndex::Literals_VAR_Index_Stop,
        &TNewTaskIndex::Literals_VAR_Index_Start, &TNewTaskIndex::Literals_VAR_Index_Stop,
        &rowCountOf<&TComp_Data::Literals_var>, &rowOwnerOf<&TComp_Data::Literals_var>,
        &appendRowTo<&TComp_Data::Literals_var> },
    CHILD_ARRAY(Display_SubForms_Args),
};

#undef CHILD_ARRAY

// The owner of a row in a walk: a program and its task, a table and its column or key.
struct RunKey
{
    int owner = 0;
    int part = 0;
    bool operator==(const RunKey &) const = default;
};

enum class BlankOwnerRows {
    OpenRuns, // a row of owner 0 is walked like any other
    OpenNoRun // a row of an owner below 1 closes the run before it but opens none
};

// The run walk shared by the program and table builders. Walks rows 0 to count - 1; where
// the owner pair changes, the run before it gets its Stops and the new run its Starts. A
// trailing row of owner 0 (a blank row left by a reader) is not taken as the last row.
// Bounds receives ownerStart/ownerStop(owner, row) and partStart/partStop(key, row).
template<typename KeyAt, typename Bounds>
void walkRuns(std::size_t count, KeyAt keyAt, Bounds &bounds,
              BlankOwnerRows blankRows = BlankOwnerRows::OpenRuns)
{
    RunKey current; // the owner of row i - 1 once i > 0
    for (std::size_t i = 0; i < count; ++i) {
        const RunKey key = keyAt(i);
        if (key != current) {
            const int row = int(i);
            if (i > 0) {
                if (key.owner != current.owner)
                    bounds.ownerStop(current.owner, row - 1);
                bounds.partStop(current, row - 1);
            }
            if (blankRows == BlankOwnerRows::OpenRuns || key.owner >= 1) {
                if (key.owner != current.owner)
                    bounds.ownerStart(key.owner, row);
                bounds.partStart(key, row);
            }
            current = key;
        }
    }
    if (count == 0)
        return;
    const std::ptrdiff_t last
        = keyAt(count - 1).owner != 0 ? std::ptrdiff_t(count) - 1 : std::ptrdiff_t(count) - 2;
    if (last < 0)
        return;
    const RunKey lastKey = keyAt(std::size_t(last));
    if (blankRows == BlankOwnerRows::OpenNoRun && (lastKey.owner < 1 || lastKey.part < 1))
        return;
    bounds.ownerStop(lastKey.owner, int(last));
    bounds.partStop(lastKey, int(last));
}

template<typename T> T *entryAt(std::vector<T> &list, int id)
{
    if (id < 0 || std::size_t(id) >= list.size())
        return nullptr;
    return &list[std::size_t(id)];
}

// Grows an owner's list so that entry id exists: to id + 10 entries when id is not below its
// length, after giving an empty list firstSize entries.
template<typename T> void growForId(std::vector<T> &list, int id, std::size_t firstSize)
{
    if (id < 0)
        return;
    if (list.empty())
        list.resize(firstSize);
    if (std::size_t(id) >= list.size())
        list.resize(std::size_t(id) + 10);
}

// Bounds of one pair of the program and task records, for the run walk.
class ProgramPairBounds
{
public:
    ProgramPairBounds(std::vector<TNewIndex> &programs, const ProgramChildArray &pair,
                      const TComp_Data &data)
        : m_programs(programs)
        , m_pair(pair)
        , m_data(data)
        , m_selectLetters(pair.taskStart == &TNewTaskIndex::Operations_Select_Index_Start)
    { }

    void ownerStart(int program, int row)
    {
        if (TNewIndex *p = entryAt(m_programs, program))
            p->*m_pair.programStart = row;
    }
    void ownerStop(int program, int row)
    {
        if (TNewIndex *p = entryAt(m_programs, program))
            p->*m_pair.programStop = row;
    }
    void partStart(RunKey key, int row)
    {
        if (TNewTaskIndex *t = task(key)) {
            t->*m_pair.taskStart = row;
            if (m_selectLetters)
                t->Variable_AA_Start = letterName(row);
        }
    }
    void partStop(RunKey key, int row)
    {
        if (TNewTaskIndex *t = task(key)) {
            t->*m_pair.taskStop = row;
            if (m_selectLetters)
                t->Variable_AA_Stop = letterName(row);
        }
    }

private:
    TNewTaskIndex *task(RunKey key)
    {
        TNewIndex *p = entryAt(m_programs, key.owner);
        return p ? entryAt(p->Tasks_Details, key.part) : nullptr;
    }
    QString letterName(int row) const
    {
        return foundation::GetVariableLetters(
            m_data.Operations_Select[std::size_t(row)].Variable_AA_ID);
    }

    std::vector<TNewIndex> &m_programs;
    const ProgramChildArray &m_pair;
    const TComp_Data &m_data;
    const bool m_selectLetters;
};

// Bounds of the tasks themselves: each task's own row, and the program's first and last task.
class TaskRowBounds
{
public:
    explicit TaskRowBounds(std::vector<TNewIndex> &programs)
        : m_programs(programs)
    { }

    void ownerStart(int program, int row)
    {
        if (TNewIndex *p = entryAt(m_programs, program))
            p->Task_Index_Start = row;
    }
    void ownerStop(int, int) { }
    void partStart(RunKey key, int row)
    {
        TNewIndex *p = entryAt(m_programs, key.owner);
        if (!p)
            return;
        growForId(p->Tasks_Details, key.part, 10);
        if (TNewTaskIndex *t = entryAt(p->Tasks_Details, key.part))
            t->Task_Index = row;
        p->Task_Index_Stop = row;
    }
    void partStop(RunKey, int) { }

private:
    std::vector<TNewIndex> &m_programs;
};

// Bounds of one pair of the table records alone, for a walk whose rows are looked up within
// their table's bounds and need no bounds of their own.
class TableBounds
{
public:
    TableBounds(std::vector<TNewIndex_Tables> &tables, int TNewIndex_Tables::*tableStart,
                int TNewIndex_Tables::*tableStop, bool spansRuns)
        : m_tables(tables)
        , m_tableStart(tableStart)
        , m_tableStop(tableStop)
        , m_spansRuns(spansRuns)
    { }

    void ownerStart(int table, int row)
    {
        TNewIndex_Tables *t = entryAt(m_tables, table);
        if (t && !(m_spansRuns && t->*m_tableStop >= t->*m_tableStart))
            t->*m_tableStart = row;
    }
    void ownerStop(int table, int row)
    {
        if (TNewIndex_Tables *t = entryAt(m_tables, table))
            t->*m_tableStop = row;
    }
    void partStart(RunKey, int) { }
    void partStop(RunKey, int) { }

private:
    std::vector<TNewIndex_Tables> &m_tables;
    int TNewIndex_Tables::*m_tableStart;
    int TNewIndex_Tables::*m_tableStop;
    bool m_spansRuns;
};

// How a table's per-column list is grown in a walk.
struct PartGrowth
{
    bool grows = false;
    std::size_t firstSize = 1;
    // The part's bounds span from its first run to its last one, instead of its last run.
    bool spansRuns = false;
};

// Bounds of one pair of the table records and of the matching pair in its column entries, for
// the run walk.
template<typename Entry> class TablePairBounds
{
public:
    TablePairBounds(std::vector<TNewIndex_Tables> &tables, int TNewIndex_Tables::*tableStart,
                    int TNewIndex_Tables::*tableStop, std::vector<Entry> TNewIndex_Tables::*entries,
                    int Entry::*entryStart, int Entry::*entryStop, PartGrowth growth)
        : m_table(tables, tableStart, tableStop, false)
        , m_tables(tables)
        , m_entries(entries)
        , m_entryStart(entryStart)
        , m_entryStop(entryStop)
        , m_growth(growth)
    { }

    void ownerStart(int table, int row) { m_table.ownerStart(table, row); }
    void ownerStop(int table, int row) { m_table.ownerStop(table, row); }
    void partStart(RunKey key, int row)
    {
        Entry *e = entry(key);
        if (e && !(m_growth.spansRuns && e->*m_entryStop >= e->*m_entryStart))
            e->*m_entryStart = row;
    }
    void partStop(RunKey key, int row)
    {
        if (Entry *e = entry(key))
            e->*m_entryStop = row;
    }

private:
    Entry *entry(RunKey key)
    {
        TNewIndex_Tables *t = entryAt(m_tables, key.owner);
        if (!t)
            return nullptr;
        std::vector<Entry> &list = t->*m_entries;
        if (m_growth.grows)
            growForId(list, key.part, m_growth.firstSize);
        return entryAt(list, key.part);
    }

    TableBounds m_table;
    std::vector<TNewIndex_Tables> &m_tables;
    std::vector<Entry> TNewIndex_Tables::*m_entries;
    int Entry::*m_entryStart;
    int Entry::*m_entryStop;
    PartGrowth m_growth;
};

// Rows keyed by (Table_ID, second id) for the table walks.
template<typename Row> auto tableKeys(const std::vector<Row> &rows, int Row::*second)
{
    return [&rows, second](std::size_t i) { return RunKey { rows[i].Table_ID, rows[i].*second }; };
}

// The model walk: keyed by Model_ID alone and expecting ascending ids, a row whose id is not
// above the current model's is skipped.
template<typename Row>
void walkModelRows(const std::vector<Row> &rows, std::vector<TNewIndex_Model> &models,
                   int TNewIndex_Model::*start, int TNewIndex_Model::*stop)
{
    auto setBound = [&models](int model, int TNewIndex_Model::*member, int row) {
        if (TNewIndex_Model *m = entryAt(models, model))
            m->*member = row;
    };
    int currentModel = 0;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const int model = rows[i].Model_ID;
        if (model <= currentModel)
            continue;
        if (i > 0)
            setBound(rows[i - 1].Model_ID, stop, int(i) - 1);
        setBound(model, start, int(i));
        currentModel = model;
    }
    if (rows.empty())
        return;
    const std::ptrdiff_t last = rows.back().Model_ID != 0 ? std::ptrdiff_t(rows.size()) - 1
                                                          : std::ptrdiff_t(rows.size()) - 2;
    if (last >= 0)
        setBound(rows[std::size_t(last)].Model_ID, stop, int(last));
}

} // namespace

std::span<const ProgramChildArray> ProgramChildArrays()
{
    return programChildArrays;
}

void BuildNewIndexes()
{
    BuildNewIndexModels();
    BuildNewIndexTables();
    BuildNewIndexPrograms();
}

void BuildNewIndexPrograms()
{
    TComp_Data &data = loadingWorkspace().current;
    // A new list rather than the old one emptied in place: a slot may still hold the old one.
    data.NewIndexes.release();
    std::vector<TNewIndex> &programs = data.NewIndexes.rows();
    // Fresh records read (0, -1) for every pair and have Task_Index 0.
    programs.resize(data.Programs.size());
    for (TNewIndex &p : programs)
        p.Tasks_Details.resize(1);

    TaskRowBounds taskRows(programs);
    walkRuns(
        data.Tasks.size(),
        [&data](std::size_t i) {
            return RunKey { data.Tasks[i].Program_ID, data.Tasks[i].Task_ID };
        },
        taskRows);
    // The task walk has no final step: each task's row moves the program's last task along.

    std::vector<const ProgramChildArray *> walked;
    for (const ProgramChildArray &pair : programChildArrays)
        walked.push_back(&pair);
    for (const ProgramChildArray &pair : supersetProgramChildArrays)
        walked.push_back(&pair);
    for (const ProgramChildArray *walkedPair : walked) {
        const ProgramChildArray &pair = *walkedPair;
        if (!pair.rowCount)
            continue; // Literals_VAR bounds no array of its own name: Literals_var is walked after
        ProgramPairBounds bounds(programs, pair, data);
        walkRuns(
            pair.rowCount(data),
            [&data, &pair](std::size_t i) {
                const RowOwner o = pair.rowOwner(data, i);
                return RunKey { o.Program_ID, o.Task_ID };
            },
            bounds);
    }
}

void BuildNewIndexTables()
{
    TComp_Data &data = loadingWorkspace().current;
    data.NewIndexes_Tables.release();
    std::vector<TNewIndex_Tables> &tables = data.NewIndexes_Tables.rows();
    tables.resize(data.Tables.size());
    // Each data source's column list holds an entry up to its last column id and no further:
    // grown ten entries past each id it met, and doubled on the way, most of a data-sources
    // file's lists were entries no column has, kept for the whole merge. An id past the list
    // reads as an entry never set.
    std::vector<int> lastColumn(tables.size(), 0);
    for (const TTable_Field &column : data.Table_Fields)
        if (column.Table_ID >= 0 && std::size_t(column.Table_ID) < lastColumn.size())
            lastColumn[std::size_t(column.Table_ID)]
                = std::max(lastColumn[std::size_t(column.Table_ID)], column.Field_ID);
    for (std::size_t i = 0; i < tables.size(); ++i)
        tables[i].Table_Fields.resize(std::size_t(lastColumn[i]) + 1);

    using T = TNewIndex_Tables;
    using F = TNewTableFieldIndex;

    // A column's bounds cover every row of its id, so that looking a column up by id is a
    // search of its own rows, not of all the rows of its data source.
    TablePairBounds<F> columns(tables, &T::Table_Fields_Index_Start, &T::Table_Fields_Index_Stop,
                               &T::Table_Fields, &F::Table_Fields_Index_Start,
                               &F::Table_Fields_Index_Stop, PartGrowth { true, 1, true });
    walkRuns(data.Table_Fields.size(), tableKeys(data.Table_Fields, &TTable_Field::Field_ID),
             columns);

    // A table's key bounds cover every key row of the table, even rows apart from its others,
    // so that its keys are found within them without a walk of every key. A key and its
    // segments are looked up within their table's bounds: a list per key, sized for a hundred
    // keys per table, was a tenth of a loaded data-sources file's rows and never read.
    TableBounds keys(tables, &T::Table_Keys_Index_Start, &T::Table_Keys_Index_Stop, true);
    walkRuns(data.Table_Keys.size(), tableKeys(data.Table_Keys, &TTable_Key::Key_ID), keys);

    TableBounds segments(tables, &T::Table_Key_Segments_Index_Start,
                         &T::Table_Key_Segments_Index_Stop, false);
    walkRuns(data.Table_Key_Segments.size(),
             tableKeys(data.Table_Key_Segments, &TTable_Key_Segment::Key_ID), segments);

    // A table's foreign keys and their segments lie between its first and its last row there,
    // however the rows of other tables stand between them.
    const auto spanTableRows
        = [&tables](std::size_t aRows, const auto &aTableOf, int T::*aStart, int T::*aStop) {
              for (std::size_t i = 0; i < aRows; ++i) {
                  TNewIndex_Tables *t = entryAt(tables, aTableOf(i));
                  if (!t)
                      continue;
                  if (t->*aStop < t->*aStart)
                      t->*aStart = static_cast<int>(i);
                  t->*aStop = static_cast<int>(i);
              }
          };
    spanTableRows(
        data.Table_Foreign_Keys.size(),
        [&data](std::size_t i) { return data.Table_Foreign_Keys[i].Table_ID; },
        &T::Table_Foreign_Keys_Index_Start, &T::Table_Foreign_Keys_Index_Stop);
    spanTableRows(
        data.Table_Foreign_Key_Segments.size(),
        [&data](std::size_t i) { return data.Table_Foreign_Key_Segments[i].Table_ID; },
        &T::Table_Foreign_Key_Segments_Index_Start, &T::Table_Foreign_Key_Segments_Index_Stop);

    TablePairBounds<F> properties(tables, &T::Table_Fields_Props_Index_Start,
                                  &T::Table_Fields_Props_Index_Stop, &T::Table_Fields,
                                  &F::Table_Fields_Props_Index_Start,
                                  &F::Table_Fields_Props_Index_Stop, PartGrowth {});
    walkRuns(data.Table_Fields_Props.size(),
             tableKeys(data.Table_Fields_Props, &TTable_Field_Property::Field_ID), properties);

    // The triggers of the columns' sub-properties; the merge program never reads these bounds.
    TablePairBounds<F> subPropertyTriggers(
        tables, &T::Table_Field_Sub_Property_Triggers_Index_Start,
        &T::Table_Field_Sub_Property_Triggers_Index_Stop, &T::Table_Fields,
        &F::Table_Field_Sub_Property_Triggers_Index_Start,
        &F::Table_Field_Sub_Property_Triggers_Index_Stop, PartGrowth {});
    walkRuns(data.Table_Field_Sub_Property_Triggers.size(),
             tableKeys(data.Table_Field_Sub_Property_Triggers,
                       &TTable_Field_Sub_Property_Trigger::Field_ID),
             subPropertyTriggers);

    // Sub-properties are only indexed when the properties walk found a last row.
    const std::size_t propertyRows = data.Table_Fields_Props.size();
    const bool propertiesHaveLastRow
        = propertyRows > 1 || (propertyRows == 1 && data.Table_Fields_Props[0].Table_ID != 0);
    if (!propertiesHaveLastRow)
        return;
    TablePairBounds<F> subProperties(tables, &T::Table_Fields_Sub_Props_Index_Start,
                                     &T::Table_Fields_Sub_Props_Index_Stop, &T::Table_Fields,
                                     &F::Table_Fields_Sub_Props_Index_Start,
                                     &F::Table_Fields_Sub_Props_Index_Stop, PartGrowth {});
    walkRuns(data.Table_Fields_Sub_Props.size(),
             tableKeys(data.Table_Fields_Sub_Props, &TTable_Field_Sub_Property::Field_ID),
             subProperties, BlankOwnerRows::OpenNoRun);
}

void BuildNewIndexModels()
{
    TComp_Data &data = loadingWorkspace().current;
    data.NewIndexes_Models.release();
    std::vector<TNewIndex_Model> &models = data.NewIndexes_Models.rows();
    if (data.Models.empty()) {
        models.resize(1);
        return;
    }
    models.resize(data.Models.size());
    walkModelRows(data.Model_Properties, models, &TNewIndex_Model::Model_Properties_Start,
                  &TNewIndex_Model::Model_Properties_Stop);
    walkModelRows(data.SubModel_Properties, models, &TNewIndex_Model::Model_SubProperties_Start,
                  &TNewIndex_Model::Model_SubProperties_Stop);
    walkModelRows(data.Model_Triggers, models, &TNewIndex_Model::Model_Triggers_Start,
                  &TNewIndex_Model::Model_Triggers_Stop);
}

} // namespace model
