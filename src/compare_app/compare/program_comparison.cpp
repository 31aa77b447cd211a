/*
 * Compares the programs of two projects and the tasks inside them, leaving the result as marks on
 * two lists that face each other row by row. CompareProgramsAndTasks drives the work:
 * CompareProgramList aligns the program rows, then the tasks of each row pair are built into the
 * shared LeftTaskRows and RightTaskRows, aligned by CompareTaskLists and set aside, and nestTasks
 * finally puts them behind their programs. The program rows must be in the state before this
 * starts; afterwards the same two lists hold programs and tasks together. IsTaskPairChanged
 * decides whether a matched pair differs.
 */
#include "compare_app/compare/program_comparison.h"

#include "compare/comparison_frame.h"
#include "compare_app/compare/task_pair_comparison.h"
#include "compare_app/readers/readers_state.h"
#include "compare_app/readers/reading_lookups.h"
#include "foundation/translation.h"
#include "model/program_lists.h"

#include <utility>

namespace compare_app::compare {

namespace program_rows_detail {

bool commandLineMode()
{
    return compare_app::readers::readersState().lookups.CommandLineDiffMode;
}

// The display text of a program includes its number, so without "Compare by ISN" a program moved
// from 12 to 13 changes its key from "#12  Orders" to "#13  Orders" and no longer matches itself.
// By ISN the match survives both a move and a new name.
QString rowKey(const TProgram_Array &aRow, const foundation::CompareOptions &aOptions)
{
    return aOptions.cbCompareWithISN ? QString::number(aRow.FlowISN) : aRow.Display_Text;
}

// The label is repainted for every program; events are processed only every 19th step
// (aStep, which the callers count from their own start).
void showProgress(const ProgramComparisonHooks &aHooks, int aNumber, int aStep)
{
    // In command line mode neither hook is called, even when both are set.
    if (commandLineMode())
        return;
    if (aHooks.status)
        aHooks.status(foundation::TranslateUIText(QStringLiteral("Comparing Programs:"))
                      + QStringLiteral(" #") + QString::number(aNumber));
    // CompareProgramList passes the program number as the step, so there the numbers of the
    // matched programs decide when events run. CompareProgramsAndTasks passes an index from 0, so
    // its first row already lets them run.
    if (aStep % 19 == 0 && aHooks.processEvents)
        aHooks.processEvents();
}

// The rows of the programs of a side, in the order of its program array (whose entry 0 holds
// no program), each followed by its task rows when aWithTasks.
std::vector<TProgram_Array> programRows(::model::SideRef aSide, bool aWithTasks)
{
    std::vector<TProgram_Array> rows;
    const ::model::TComp_Data *data = aSide.data;
    // A size of 1 means that there is only the unused entry 0. With a size of 3, entries 1 and 2
    // give two rows.
    if (data == nullptr || data->Programs.size() < 2)
        return rows;
    rows.reserve(aWithTasks ? data->Programs.size() + data->Tasks.size() : data->Programs.size());
    for (std::size_t i = 1; i < data->Programs.size(); ++i) {
        const records::TProgram &program = data->Programs[i];
        TProgram_Array row;
        row.Program_ID = program.Program_ID;
        row.Display_Text = QStringLiteral("#") + QString::number(program.Program_ID)
            + QStringLiteral("  ") + program.Name;
        // A null type becomes an empty string, so later tests of the type see plain empty text.
        row.TaskType = program.Task_Type.isNull() ? QString() : QString(program.Task_Type);
        row.FlowISN = program.v10_ID;
        row.FlowISN_Program = program.v10_ID;
        row.LastUpdate = program.Update_Date + QLatin1Char(' ') + program.Update_Time;
        rows.push_back(row);
        if (!aWithTasks)
            continue;
        for (TProgram_Array task : BuildTaskRows(aSide, program.Program_ID)) {
            task.FlowISN_Program = program.v10_ID;
            rows.push_back(std::move(task));
        }
    }
    return rows;
}

::compare::KeyedComparison<TProgram_Array> rowComparison(const foundation::CompareOptions &aOptions)
{
    ::compare::KeyedComparison<TProgram_Array> how;
    // The options are captured by reference, so the returned comparison must not outlive them.
    // Both callers use it up before they return, while their own aOptions parameter is still
    // valid.
    how.key = [&aOptions](const TProgram_Array &aRow) { return rowKey(aRow, aOptions); };
    // A program or task deleted on one side and added on the other stays two rows: only rows
    // the diff matched are compared in detail.
    how.pairDeletedWithAdded = false;
    return how;
}

// Rebuilds both lists as program row, its task rows, next program row ...
std::vector<TProgram_Array> nestTasks(std::vector<TProgram_Array> &aPrograms,
                                      std::vector<std::vector<TProgram_Array>> &aTasks)
{
    // Counting first lets the result grow without reallocation: two programs with 3 tasks and no
    // task need 2 + 3 = 5 rows.
    std::size_t total = aPrograms.size();
    for (const std::vector<TProgram_Array> &tasks : aTasks)
        total += tasks.size();
    std::vector<TProgram_Array> nested;
    nested.reserve(total);
    // aTasks needs an entry for each program row, even if it is empty, because both are read by
    // the same index. The rows are moved out, so neither input is usable afterwards; the caller
    // overwrites its program list with the result.
    for (std::size_t i = 0; i < aPrograms.size(); ++i) {
        nested.push_back(std::move(aPrograms[i]));
        for (TProgram_Array &task : aTasks[i])
            nested.push_back(std::move(task));
    }
    return nested;
}

} // namespace program_rows_detail

std::vector<TProgram_Array> BuildProgramRows(::model::SideRef aSide)
{
    return program_rows_detail::programRows(aSide, false);
}

std::vector<TProgram_Array> BuildTaskRows(::model::SideRef aSide, int aProgram)
{
    // Number 0 stands for no program, so it gives no task rows.
    if (aProgram == 0)
        return {};
    std::vector<TProgram_Array> rows = ::model::CollectSubtaskLevels(aSide, aProgram);
    // A compared task row is nothing but its place, names and ISN: what the program loader
    // notes on its own rows does not belong to a comparison.
    for (TProgram_Array &row : rows) {
        row.SingleCompare_AlreadyCompared = false;
        // A pugi node is only a handle into its document and does not keep it alive. Clearing it
        // means that a compared row cannot point into a document that has since been released.
        row.XMLNode = pugi::xml_node();
    }
    return rows;
}

bool CompareProgramList(ProgramComparisonState &aPrograms,
                        const foundation::CompareOptions &aOptions,
                        const ::compare::ComparedSides &aSides,
                        const ProgramComparisonHooks &aHooks)
{
    ProgramComparisonState &s = aPrograms;
    ::compare::KeyedComparison<TProgram_Array> how = program_rows_detail::rowComparison(aOptions);
    // Runs only for rows the diff has matched, so the progress label skips programs that stand on
    // one side alone. Task 0 on both sides asks about the programs themselves; their subtasks get
    // their own rows later.
    how.itemsEqual = [&](const TProgram_Array &aLeft, const TProgram_Array &aRight) {
        program_rows_detail::showProgress(aHooks, aLeft.Program_ID, aLeft.Program_ID);
        return !IsTaskPairChanged(aSides, aLeft.Program_ID, 0, aRight.Program_ID, 0, aOptions);
    };
    // A blank program row carries the colour and the shown mark of the program opposite it.
    how.blankRowsTakeMark = true;
    // The last argument turns off check-only mode, so the comparison does not stop at the first
    // difference and both lists end up aligned and marked for display.
    return ::compare::CompareKeyedLists(s.LeftProgramRows, s.RightProgramRows, how, aOptions,
                                        false);
}

bool CompareTaskLists(ProgramComparisonState &aPrograms, const foundation::CompareOptions &aOptions,
                      const ::compare::ComparedSides &aSides)
{
    ProgramComparisonState &s = aPrograms;
    ::compare::KeyedComparison<TProgram_Array> how = program_rows_detail::rowComparison(aOptions);
    // The two rows may have different task numbers, since they were matched by ISN or by text, so
    // each side passes its own program and task.
    how.itemsEqual
        = [&aOptions, &aSides](const TProgram_Array &aLeft, const TProgram_Array &aRight) {
              return !IsTaskPairChanged(aSides, aLeft.Program_ID, aLeft.Task_ID, aRight.Program_ID,
                                        aRight.Task_ID, aOptions);
          };
    // A blank task row stands at the depth of the row above it, so the tree keeps its shape.
    how.afterRealign = [](std::vector<TProgram_Array> &aRows) {
        // Level 0 is what tells a blank row here. Going from top to bottom lets a run of blanks
        // inherit in turn: levels 1, 2, 0, 0, 1 become 1, 2, 2, 2, 1. A blank first row has
        // nothing above it and gets 1.
        for (std::size_t i = 0; i < aRows.size(); ++i) {
            if (aRows[i].Level == 0)
                aRows[i].Level = i == 0 ? 1 : aRows[i - 1].Level;
        }
    };
    // A blank task row takes only the colour of the task opposite it, not its mark (the
    // frame's default).
    return ::compare::CompareKeyedLists(s.LeftTaskRows, s.RightTaskRows, how, aOptions, false);
}

void CompareProgramsAndTasks(ProgramComparisonState &aPrograms, bool aCompare,
                             const foundation::CompareOptions &aOptions,
                             const ::compare::ComparedSides &aSides,
                             const ProgramComparisonHooks &aHooks)
{
    ProgramComparisonState &s = aPrograms;
    // The returned flag is not needed, because the marks set on the rows carry the result. This
    // step has to come first: it inserts the blank rows that make both lists equally long, and the
    // loop below relies on that.
    if (aCompare)
        CompareProgramList(s, aOptions, aSides, aHooks);
    // Without a comparison the lists must already face each other row by row.
    if (s.LeftProgramRows.size() != s.RightProgramRows.size())
        return;
    const std::size_t count = s.LeftProgramRows.size();
    std::vector<std::vector<TProgram_Array>> leftTasks(count);
    std::vector<std::vector<TProgram_Array>> rightTasks(count);
    for (std::size_t n = 0; n < count; ++n) {
        program_rows_detail::showProgress(aHooks, int(n) + 1, int(n));
        // These references stay valid through the loop because nothing in it adds or removes
        // program rows; CompareTaskLists realigns the task lists only. Code that resizes the
        // program lists in here would leave them dangling.
        TProgram_Array &left = s.LeftProgramRows[n];
        TProgram_Array &right = s.RightProgramRows[n];
        s.LeftTaskRows = BuildTaskRows(aSides.left, left.Program_ID);
        s.RightTaskRows = BuildTaskRows(aSides.right, right.Program_ID);
        // The order of the tests matters: CompareTaskLists changes the task rows, so it must run
        // only when a comparison is wanted, and it is skipped when neither program has tasks.
        if (aCompare && (!s.LeftTaskRows.empty() || !s.RightTaskRows.empty())
            && CompareTaskLists(s, aOptions, aSides)) {
            for (TProgram_Array *row : { &left, &right }) {
                // A row that already has a mode keeps it, so a program marked as deleted or added
                // is not turned into a changed one because of its tasks.
                if (!row->vMode.isEmpty())
                    continue;
                row->vMode = QStringLiteral("C");
                row->vMode_toShow = QStringLiteral("C");
                // Tells a program that is "C" merely because of its tasks from one that differs
                // itself, as the mode alone is the same for both.
                row->HeaderMarkedForChangedSubs = true;
            }
        }
        // Copied, not just referred to, because the next round refills the shared task lists.
        // After the loop they still hold the tasks of the last row pair.
        leftTasks[n] = s.LeftTaskRows;
        rightTasks[n] = s.RightTaskRows;
    }
    // Both sides are nested in the same way. They stay row by row opposite each other only if the
    // task lists of each pair are equally long, which is the work of the alignment in
    // CompareTaskLists. From here on the lists no longer hold programs alone, so they must be
    // rebuilt before another run.
    s.LeftProgramRows = program_rows_detail::nestTasks(s.LeftProgramRows, leftTasks);
    s.RightProgramRows = program_rows_detail::nestTasks(s.RightProgramRows, rightTasks);
}

// The lists name the properties that do not apply, so a property unknown to them counts as
// applicable. "Headers" is refused for type "O" but accepted for "B", whose list lacks it.
bool IsPropertyApplicableToTask(const QString &aPropName, const QString &aTaskType, int aTaskID)
{
    static const QStringList online { QStringLiteral("Interactive"), QStringLiteral("Offline"),
                                      QStringLiteral("Headers"),
                                      QStringLiteral("Chunk size expression"),
                                      QStringLiteral("Exit URL") };
    static const QStringList batch { QStringLiteral("Interactive"), QStringLiteral("Offline"),
                                     QStringLiteral("Chunk size expression"),
                                     QStringLiteral("Exit URL") };
    static const QStringList browser { QStringLiteral("Resident task"),
                                       QStringLiteral("Single instance"), QStringLiteral("Headers"),
                                       QStringLiteral("Keep created context"),
                                       QStringLiteral("Exit URL") };
    static const QStringList richClient { QStringLiteral("Interactive"),
                                          QStringLiteral("Offline"),
                                          QStringLiteral("Parallel execution"),
                                          QStringLiteral("Initiate main program"),
                                          QStringLiteral("Copy global parameters"),
                                          QStringLiteral("Single instance"),
                                          QStringLiteral("Headers"),
                                          QStringLiteral("Keep created context") };
    static const QStringList otherTask { QStringLiteral("Folder"), QStringLiteral("Public name"),
                                         QStringLiteral("Execution right"),
                                         QStringLiteral("Offline"), QStringLiteral("Last update") };
    const QStringList *notApplicable = nullptr;
    // The type is tested before the task number: task 3 of type "B" uses the batch list and never
    // reaches otherTask. That list serves numbers above 0 with some other type; with number 0 and
    // such a type no list is chosen and every property applies.
    if (aTaskType == QLatin1String("O"))
        notApplicable = &online;
    else if (aTaskType == QLatin1String("B"))
        notApplicable = &batch;
    else if (aTaskType == QLatin1String("C"))
        notApplicable = &browser;
    else if (aTaskType == QLatin1String("R"))
        notApplicable = &richClient;
    else if (aTaskID > 0)
        notApplicable = &otherTask;
    // The spelling must match exactly, including case: "exit url" is found in no list and so
    // counts as applicable.
    return notApplicable == nullptr || !notApplicable->contains(aPropName, Qt::CaseSensitive);
}

int CountProgramRowChanges(const ProgramComparisonState &aPrograms, ProjectSide aSide)
{
    const std::vector<TProgram_Array> &rows
        = pick(aSide, aPrograms.LeftProgramRows, aPrograms.RightProgramRows);
    int count = 0;
    // The conditional takes the whole "or" as its test, so a row adds at most 1 even if it is both
    // blank and marked. Modes "", "C" and "" followed by a blank row give 2. Once tasks are nested
    // their rows count too, next to the program row that was marked because of them.
    for (const TProgram_Array &row : rows)
        count += !row.vMode.isEmpty() || row.BlankLine ? 1 : 0;
    return count;
}

} // namespace compare_app::compare
