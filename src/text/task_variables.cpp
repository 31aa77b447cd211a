/*
 * Answers questions about a task's variables by finding one row of a side's Operations_Select
 * array and reading letters, names, sources or properties from it. The row is reached by a scan of
 * the whole array or of the index range for a program and task, and a predicate passed in by the
 * lookup decides the match. Lookups by letters may first move to the main program and then settle
 * which task owns the letters, in that order. A row whose Select_MOD is V takes its name from the
 * Virtuals array, while other rows go through the table columns. No state is kept here between
 * calls.
 */
#include "text/task_variables.h"

#include "foundation/variable_letters.h"
#include "model/store.h"
#include "text/object_names.h"
#include "text/side_addressing.h"

namespace text {

using namespace model;

namespace {

// The row's number is turned into letters and compared as text, so the match is case-sensitive and
// the given letters are not trimmed.
bool lettersMatch(const TOperation_Select &s, const QString &letters)
{
    return foundation::GetVariableLetters(s.Variable_AA_ID) == letters;
}

// The result points into the side's own array and is not a copy, so it must not be kept across a
// change of that array. Some callers pass a predicate that counts as it goes, so rows have to be
// tested in array order and the search has to stop at the first match.
const TOperation_Select *selectInRange(model::SideRef aSide, int program, int task, auto match)
{
    const TComp_Data *side = sideOf(aSide);
    if (!side)
        return nullptr;
    const int row = findInRange(side->Operations_Select,
                                GetOperationsSelectIndexRange_Comps(aSide, program, task), match);
    return row < 0 ? nullptr : &side->Operations_Select[std::size_t(row)];
}

// No index range narrows this search, so the predicate itself has to test the program and task;
// otherwise a row of another program could answer.
const TOperation_Select *selectInWholeArray(model::SideRef aSide, auto match)
{
    const TComp_Data *side = sideOf(aSide);
    if (!side)
        return nullptr;
    const int row = findFirst(side->Operations_Select, match);
    return row < 0 ? nullptr : &side->Operations_Select[std::size_t(row)];
}

// Accepts the null of a failed search, which lets callers pass a search result straight in and get
// an empty text.
QString lettersOf(const TOperation_Select *s)
{
    return s ? foundation::GetVariableLetters(s->Variable_AA_ID) : QString();
}

// A main-program variable seen from another program is looked up in program 1, task 0.
bool redirectToMainProgram(model::SideRef aSide, const QString &letters, int &program, int &task)
{
    // Program and task are changed in place, and only when all three conditions hold: the letters
    // belong to the main program, the caller is not already in it, and the side has one. Otherwise
    // both keep their values and the caller goes on with its own task.
    if (!IsMainProgramVariable(aSide, letters) || isMainProgram(aSide, program)
        || !sideHasMainProgram(aSide))
        return false;
    program = MainProgramOf(aSide);
    task = 0;
    return true;
}

// The name of a Select's column: in the side's own data source, or, for a component's data
// source, in the component project (empty while no component project is loaded).
QString columnName(model::SideRef aSide, const TOperation_Select &s, bool tableFromComponentItem)
{
    // A component id above 0 means the column belongs to a component's table. Otherwise the side's
    // own table is used, and a Table_ID of 0 is filled in by looking the table up through
    // Table_ISN.
    if (s.Magic_Component_v10_ID <= 0) {
        const int table = s.Table_ID != 0 ? s.Table_ID : FindTableIndexByV10ID(aSide, s.Table_ISN);
        return GetTableFieldNameAndIDByISN(aSide, table, s.Field_ISN);
    }
    if (!componentDataLoaded())
        return {};
    const int component = FindComponentIndexByV10ID(aSide, s.Magic_Component_v10_ID);
    const model::SideRef componentSide = aSide.component(component);
    // With tableFromComponentItem, Table_ISN is taken as the component's item number and
    // translated in two steps: item to platform id on this side, then platform id to table index
    // on the component's side. Without it, Table_ID is used directly as the table on the
    // component's side. GetVariableName takes the first way, GetVariableNameByLetters the second.
    const int table = tableFromComponentItem
        ? FindTableIndexByV10ID(componentSide,
                                GetComponentItemID(aSide, component, ciDataSource, s.Table_ISN))
        : s.Table_ID;
    return GetTableFieldNameAndIDByISN(componentSide, table, s.Field_ISN);
}

} // namespace

QString GetSelectVariableLetters(model::SideRef aSide, int program, int task, int v10FieldID)
{
    return lettersOf(selectInWholeArray(aSide, [&](const TOperation_Select &s) {
        return s.Program_ID == program && s.Task_ID == task && s.v10_Field_ID == v10FieldID;
    }));
}

// Program and task are tested again inside the range, so a row of another task that falls within
// it cannot answer.
QString GetSelectVariableLettersInRange(model::SideRef aSide, int program, int task, int v10FieldID)
{
    return lettersOf(selectInRange(aSide, program, task, [&](const TOperation_Select &s) {
        return s.Program_ID == program && s.Task_ID == task && s.v10_Field_ID == v10FieldID;
    }));
}

QString GetFieldLetters(model::SideRef aSide, int program, int task, int v10FieldID,
                        int taskReference)
{
    // The given program and task play no part for this reference: the search goes to task 0 of the
    // side's main program.
    if (taskReference == kMainProgramTaskRef)
        return GetSelectVariableLettersInRange(aSide, MainProgramOf(aSide), 0, v10FieldID);
    // The reference has to become a task number of this program first, because the Select rows are
    // matched on Task_ID.
    const int t = ResolveReferencedTaskID(aSide, program, task, taskReference);
    return GetSelectVariableLetters(aSide, program, t, v10FieldID);
}

QString GetVariableName(model::SideRef aSide, int program, int task, int v10FieldID,
                        int taskReference)
{
    // The reference is resolved before the main-program case is looked at, so a side without a
    // main program goes on with this task.
    int t = GetTaskIDFromV10ID(aSide, program, task, taskReference);
    if (taskReference == kMainProgramTaskRef) {
        // Starts over in program 1, task 0. The reference passed on is 0, so the second call
        // cannot enter this branch again and the recursion ends after one step.
        if (!isMainProgram(aSide, program) && sideHasMainProgram(aSide))
            return GetVariableName(aSide, 1, 0, v10FieldID, 0);
        // The main program naming its own variable through the main-program reference.
        if (isMainProgram(aSide, program))
            t = 0;
    }
    // Only the field id is tested here; program and task come from the index range alone.
    const TOperation_Select *s
        = selectInRange(aSide, program, t, [&](const TOperation_Select &row) {
              return row.v10_Field_ID == v10FieldID;
          });
    if (!s)
        return {};
    // A changed name wins over the name of the virtual field or column behind it.
    if (!s->Changed_Name.isEmpty())
        return s->Changed_Name;
    // For a virtual, Field_ISN is the ISN of its row in Virtuals; for other rows it names a column
    // of a table.
    if (s->Select_MOD == QLatin1Char('V'))
        return GetVirtualName(aSide, program, t, s->Field_ISN);
    return columnName(aSide, *s, true);
}

namespace {

QString virtualNameWhere(model::SideRef aSide, int program, int task, auto match)
{
    const TComp_Data *side = sideOf(aSide);
    if (!side)
        return {};
    // For a side other than the current one, the index range alone limits the search to the task.
    const int row = findInRange(side->Virtuals, GetVirtualsIndexRange_Comps(aSide, program, task),
                                [&](const TVirtual_Field &v) {
                                    // The current data also matches the owner of the row.
                                    return (!model::IsCurrentSide(aSide)
                                            || (v.Program_ID == program && v.Task_ID == task))
                                        && match(v);
                                });
    return row < 0 ? QString() : side->Virtuals[std::size_t(row)].Field_Name;
}

} // namespace

QString GetVirtualName(model::SideRef aSide, int program, int task, int isn)
{
    return virtualNameWhere(aSide, program, task,
                            [&](const TVirtual_Field &v) { return v.ISN == isn; });
}

// The key here is v10_eDevID, not the ISN that GetVirtualName matches, so a Select's Field_ISN
// belongs in the other lookup.
QString GetVirtualFieldNameByV10ID(model::SideRef aSide, int program, int task, int v10ID)
{
    return virtualNameWhere(aSide, program, task,
                            [&](const TVirtual_Field &v) { return v.v10_eDevID == v10ID; });
}

QString GetVariableNameByLetters(model::SideRef aSide, int program, int task,
                                 const QString &letters)
{
    // The current side searches the task and its ancestors in one pass, while the other sides
    // first settle the owning task and then search only that one.
    if (model::IsCurrentSide(aSide))
        return GetLegacyVariableNameByLetters(program, task, letters);
    // Has to come before the task is settled, since that step starts from the program and task
    // this call may replace.
    redirectToMainProgram(aSide, letters, program, task);
    const int t = FindTaskOfVariableLetters(aSide, program, task, letters);
    if (t < 0)
        return {};
    // The letters are converted once and each row is then compared by number, with no text built
    // per row.
    const int number = foundation::VariableLettersToNumber(letters);
    const TOperation_Select *s
        = selectInRange(aSide, program, t,
                        [&](const TOperation_Select &row) { return row.Variable_AA_ID == number; });
    if (!s)
        return {};
    if (s->Select_MOD == QLatin1Char('V'))
        return GetVirtualName(aSide, program, s->Task_ID, s->Field_ISN);
    return columnName(aSide, *s, false);
}

// Works on the current side only. A single search over the whole program accepts rows of the task
// or of its ancestors, so if several of them carry the letters, the first in array order is taken
// and not the one nearest to the task.
QString GetLegacyVariableNameByLetters(int program, int task, const QString &letters)
{
    redirectToMainProgram(model::CurrentSide(), letters, program, task);
    const TaskSet set = TaskAndAncestors(model::CurrentSide(), program, task);
    const TOperation_Select *s = selectInRange(
        model::CurrentSide(), program, AllTasksOfProgram, [&](const TOperation_Select &row) {
            return row.Program_ID == program && set.contains(row.Task_ID)
                && lettersMatch(row, letters);
        });
    if (!s)
        return {};
    // The virtual is looked up under the row's own task, which may be an ancestor of the task
    // asked for.
    if (s->Select_MOD == QLatin1Char('V'))
        return GetVirtualName(model::CurrentSide(), program, s->Task_ID, s->Field_ISN);
    return GetTableFieldNameAndIDByISN(model::CurrentSide(), s->Table_ID, s->Field_ISN);
}

QString GetVariableChangedName(model::SideRef aSide, int program, int task, const QString &letters)
{
    redirectToMainProgram(aSide, letters, program, task);
    const int t = FindTaskOfVariableLetters(aSide, program, task, letters);
    if (t < 0)
        return {};
    const TOperation_Select *s
        = selectInRange(aSide, program, t,
                        [&](const TOperation_Select &row) { return lettersMatch(row, letters); });
    // A variable without a changed name also gives an empty text, so the result does not tell it
    // apart from a variable that was not found.
    return s ? s->Changed_Name.text() : QString();
}

namespace {

// Without a row the result keeps its default values, among them a null kind, which the callers
// test to see that nothing was found. The program comes from the caller; the task comes from the
// row, so it can be an ancestor.
VariableColumnSource sourceOf(const TOperation_Select *s, int program)
{
    VariableColumnSource out;
    if (!s)
        return out;
    out.kind = s->Select_MOD;
    out.tableID = s->Table_ID;
    out.columnISN = s->Field_ISN;
    out.componentID = s->Magic_Component_ID;
    out.program = program;
    out.task = s->Task_ID;
    return out;
}

// Task 0 is required as well as the main program, so variables of the main program's subtasks do
// not match.
bool ofMainProgramTopLevel(model::SideRef aSide, const TOperation_Select &s, const QString &letters)
{
    return isMainProgram(aSide, s.Program_ID) && s.Task_ID == 0 && lettersMatch(s, letters);
}

} // namespace

VariableColumnSource GetVariableColumnSource(model::SideRef aSide, int program, int task,
                                             const QString &letters)
{
    // Blank letters name no variable, so they are answered before any search.
    if (letters.trimmed().isEmpty())
        return {};
    if (IsMainProgramVariable(aSide, letters)) {
        VariableColumnSource out
            = sourceOf(selectInRange(aSide, 1, 0,
                                     [&](const TOperation_Select &s) {
                                         return ofMainProgramTopLevel(aSide, s, letters);
                                     }),
                       1);
        // A null kind means that no row was found, so the default result goes back unchanged.
        if (out.kind.isNull())
            return {};
        out.task = 0;
        return out;
    }
    // Exactly one task is searched from here on, the one that owns the letters as seen from the
    // given task.
    const int t = FindTaskOfVariableLetters(aSide, program, task, letters);
    if (t < 0)
        return {};
    return sourceOf(
        selectInRange(aSide, program, t,
                      [&](const TOperation_Select &s) { return lettersMatch(s, letters); }),
        program);
}

VariableColumnSource GetAncestorVariableColumnSource(model::SideRef aSide, int program, int task,
                                                     const QString &letters)
{
    if (letters.trimmed().isEmpty())
        return {};
    if (IsMainProgramVariable(aSide, letters)) {
        // Unlike GetVariableColumnSource, this scans the whole array instead of the index range of
        // program 1, so the predicate alone picks out the main program's rows.
        VariableColumnSource out
            = sourceOf(selectInWholeArray(aSide,
                                          [&](const TOperation_Select &s) {
                                              return ofMainProgramTopLevel(aSide, s, letters);
                                          }),
                       1);
        if (out.kind.isNull())
            return {};
        out.task = 0;
        return out;
    }
    const TaskSet set = TaskAndAncestors(aSide, program, task);
    // The range covers all tasks of the program and the set filters them down to the task and its
    // ancestors. The first match in array order is returned.
    return sourceOf(selectInRange(aSide, program, AllTasksOfProgram,
                                  [&](const TOperation_Select &s) {
                                      return s.Program_ID == program && set.contains(s.Task_ID)
                                          && lettersMatch(s, letters);
                                  }),
                    program);
}

QString mainTableName(model::SideRef aSide, int program, int task)
{
    // The same accessor reads the field from the program's row or from a task's row, which is why
    // the lambda takes either type. An empty changed name falls through to the name of the table
    // itself.
    const QString changed = programOrTaskField<QString>(
        aSide, program, task, [](const auto &row) { return row.MainTable_ChangedName; });
    if (!changed.isEmpty())
        return changed;
    const int table = programOrTaskField<int>(aSide, program, task,
                                              [](const auto &row) { return row.Main_Table; });
    return GetTableName(aSide, table);
}

QString GetVariableTableName(model::SideRef aSide, int program, int task, const QString &letters)
{
    // The ancestor set below is built from program and task, so the redirect has to be done first.
    redirectToMainProgram(aSide, letters, program, task);
    const TaskSet set = TaskAndAncestors(aSide, program, task);
    const TOperation_Select *s
        = selectInRange(aSide, program, AllTasksOfProgram, [&](const TOperation_Select &row) {
              return row.Program_ID == program && set.contains(row.Task_ID)
                  && lettersMatch(row, letters);
          });
    if (!s)
        return {};
    // A Link_Type that is neither null nor blank marks a column read through a link, whose table
    // can differ from the task's main source. The side needs no null test here, because the row
    // was found in it.
    if (!s->Link_Type.isNull() && !s->Link_Type.isSpace()) {
        const TComp_Data *side = sideOf(aSide);
        const TOperation_Link *link = rowAt(side->Operations_Link, s->OperationLink_index);
        const QString changed = link ? link->Table_Changed_Name.trimmed() : QString();
        // The link's changed name counts only if something is left after trimming; a missing link
        // row also leads to the plain table name.
        return changed.isEmpty() ? GetTableName(aSide, s->Table_ID) : changed;
    }
    // A column without a link belongs to the main source of the task that declares it. The row's
    // own task is passed on, since that may be an ancestor with a different main source.
    if (s->Table_ID > 0)
        return mainTableName(aSide, s->Program_ID, s->Task_ID);
    return {};
}

RangeExpressions GetVariableRangeExpressions(model::SideRef aSide, int program, int task,
                                             const QString &letters)
{
    // Only the given task is searched: there is no move to an ancestor or to the main program. The
    // values are assigned by position, so their order has to follow the fields of
    // RangeExpressions, maximum first.
    const TOperation_Select *s
        = selectInRange(aSide, program, task, [&](const TOperation_Select &row) {
              return row.Task_ID == task && lettersMatch(row, letters);
          });
    return s ? RangeExpressions { s->Range_Max, s->Range_Min } : RangeExpressions {};
}

// Reads the Virtuals array and not the Selects, so letters that belong to a real column give
// false, just as unknown letters do.
bool IsVariableParameter(model::SideRef aSide, int program, int task, const QString &letters)
{
    const TComp_Data *side = sideOf(aSide);
    if (!side)
        return false;
    const int number = foundation::VariableLettersToNumber(letters);
    const int row = findInRange(side->Virtuals, GetVirtualsIndexRange_Comps(aSide, program, task),
                                [&](const TVirtual_Field &v) {
                                    return v.Program_ID == program && v.Task_ID == task
                                        && v.Field_AA_ID == number;
                                });
    return row >= 0 && side->Virtuals[std::size_t(row)].IS_Prm;
}

// The counter stands last in the condition, so it moves only on rows of this program and task.
// With n = 2 the first such row makes it 1 and is passed over, and the second makes it 2 and is
// returned. An n below 1 or above the number of rows gives 0.
int GetSelectV10FieldIDByPosition(model::SideRef aSide, int program, int task, int n)
{
    int seen = 0;
    const TOperation_Select *s
        = selectInRange(aSide, program, task, [&](const TOperation_Select &row) {
              return row.Program_ID == program && row.Task_ID == task && ++seen == n;
          });
    return s ? s->v10_Field_ID : 0;
}

// Counts along the range, one counter per kind, until the wanted row is reached. For rows R, V, V
// with IS_Prm Y, R, the last row gives 2 as the second column and the third row gives 1 as the
// first parameter.
int GetSelectKindOrdinal(model::SideRef aSide, int program, int task, int operationID, int breakID)
{
    int columns = 0, parameters = 0, virtuals = 0;
    int result = 0;
    // The search serves as a loop: the answer leaves through result, and the row found is not
    // needed.
    selectInRange(aSide, program, task, [&](const TOperation_Select &s) {
        const bool isVirtual = s.Select_MOD == QLatin1Char('V');
        const bool isParameter = isVirtual && s.IS_Prm == QLatin1Char('Y');
        if (s.Select_MOD == QLatin1Char('R'))
            ++columns;
        else if (isParameter)
            ++parameters;
        else if (isVirtual)
            ++virtuals;
        // The row has already been counted when it is compared, so positions start at 1.
        if (s.Break_ID != breakID || s.Operation_ID != operationID)
            return false;
        // A row of some other kind gives 0, the same as a row that was not found.
        result = s.Select_MOD == QLatin1Char('R') ? columns
            : isParameter                         ? parameters
            : isVirtual                           ? virtuals
                                                  : 0;
        return true;
    });
    return result;
}

SQLWhereTexts GetSQLWhereTexts(model::SideRef aSide, int program, int task, bool useLetters)
{
    SQLWhereTexts out;
    // Takes a program row or a task row, whichever the accessor finds. The true it returns only
    // satisfies the accessor's return type; the values travel through out.
    const auto read = [&](const auto &row) {
        out.positionUsage = row.Position_Usage;
        out.rangeDirection = row.Range_Dir;
        out.locateDirection = row.Locate_Dir;
        out.positionExpression = row.Position_Expr;
        out.rangeExpression = row.Range_Expr;
        out.locateExpression = row.Locate_Expr;
        out.sqlWhereExpression = row.SqlWhereExpr;
        return true;
    };
    programOrTaskField<bool>(aSide, program, task, read);
    const TComp_Data *side = sideOf(aSide);
    if (!side)
        return out;
    // The predicate returns false for each row on purpose, so the search runs through the whole
    // range and the pieces are joined in array order.
    findInRange(side->DBSQLWhere_Variables,
                GetDBSQLWhereVariablesIndexRange_Comps(aSide, program, task),
                [&](const TDBSQLWhere_Variables &w) {
                    if (w.Program_ID != program || w.Task_ID != task)
                        return false;
                    // An id below 1 marks a piece of plain SQL text, which is copied as it stands;
                    // other rows stand for a variable.
                    if (w.v10_VariableID < 1) {
                        out.whereText += w.Str;
                        return false;
                    }
                    if (w.Flags == 1)
                        out.whereText += QLatin1Char('@');
                    out.whereText += QLatin1Char(':');
                    // The parent id serves as the task reference when letters are wanted. Without
                    // letters, parent 0 and variable 7 give ":0.7", or "@:0.7" when Flags is 1.
                    out.whereText += useLetters
                        ? GetFieldLetters(aSide, program, task, w.v10_VariableID, w.v10_ParentID)
                        : QString::number(w.v10_ParentID) + QLatin1Char('.')
                            + QString::number(w.v10_VariableID);
                    return false;
                });
    return out;
}

} // namespace text
