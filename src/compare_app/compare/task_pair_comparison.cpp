/*
 * Takes a pair of tasks through a fixed chain of section comparisons and returns at the first one
 * that reports a difference. For most sections, temporary rows are built for both sides, handed to
 * that section's comparer and dropped once its verdict is read. Each side is used in two forms:
 * the model reference feeds the line builders, while the ProjectSideRef serves the name lookup and
 * the SQL commands. Nothing is stored between calls, so each call works from the project data
 * again.
 */
#include "compare_app/compare/task_pair_comparison.h"

#include "compare/compared_sides.h"
#include "compare/form_comparison.h"
#include "compare/io_device_comparison.h"
#include "compare/task_logic_text.h"
#include "compare/task_properties.h"
#include "compare/task_section_comparison.h"
#include "compare/task_section_lines.h"
#include "compare_app/compare/sql_command_comparison.h"
#include "compare_app/compare/task_logic_comparison.h"
#include "compare_app/text/resolved_references.h"
#include "text/property_texts.h"
#include "text/side_addressing.h"

#include <utility>

namespace compare_app::compare {

namespace task_pair_detail {

// The program's source version, which decides which task properties its list holds.
QString programVersion(const ::model::SideRef &aSide, int aProgram)
{
    // A program that cannot be found yields an empty version instead of an error, and the property
    // rows are then built with that.
    const records::TProgram *program = ::text::programRecord(aSide, aProgram);
    return program ? program->SourceVersion : QString();
}

QChar sortType(const ::model::SideRef &aSide, int aProgram, int aTask)
{
    // The generic lambda lets one body read the field from either a program record or a task
    // record, whichever the helper picks.
    return ::text::programOrTaskField<QChar>(aSide, aProgram, aTask,
                                             [](const auto &aRecord) { return aRecord.Sort_Type; });
}

} // namespace task_pair_detail

// The order of the tests is part of the result. A pair that differs in both its events and its
// forms returns Events, and its form lines are never built. Moving a section changes the answer
// for such pairs.
TaskPairSection FirstDifferingSection(const ::compare::ComparedSides &aSides, int aLeftProgram,
                                      int aLeftTask, int aRightProgram, int aRightTask,
                                      const foundation::CompareOptions &aOptions)
{
    using namespace ::compare;
    const ComparedSides &sides = aSides;
    const ProjectSideRef leftSide = sideOf(aSides, ProjectSide::Left);
    const ProjectSideRef rightSide = sideOf(aSides, ProjectSide::Right);
    const ::model::SideRef &l = sides.left;
    const ::model::SideRef &r = sides.right;
    const int lp = aLeftProgram;
    const int lt = aLeftTask;
    const int rp = aRightProgram;
    const int rt = aRightTask;

    std::vector<records::TCompareProperty> leftProperties
        = TaskPropertyRows(l, lp, lt, task_pair_detail::programVersion(l, lp));
    std::vector<records::TCompareProperty> rightProperties
        = TaskPropertyRows(r, rp, rt, task_pair_detail::programVersion(r, rp));
    // Each side is tested on its own task number, as one may be a program level and the other not.
    // The naming has to come before the rows are moved into the comparison below.
    if (lt == 0)
        compare_app::text::NameProgramExecutionRight(leftSide.lookupSlot(), lp, leftProperties);
    if (rt == 0)
        compare_app::text::NameProgramExecutionRight(rightSide.lookupSlot(), rp, rightProperties);
    // The rows are moved from here, so neither list may be read afterwards.
    if (CompareTaskPropertyRows(std::move(leftProperties), std::move(rightProperties), aOptions,
                                sides)
            .marked)
        return TaskPairSection::Properties;
    if (CompareExpressionRows(TaskExpressionLines(l, lp, lt), TaskExpressionLines(r, rp, rt),
                              aOptions)
            .marked)
        return TaskPairSection::Expressions;
    // Both sides are filled with the same paper-size setting; different settings could make equal
    // devices read differently.
    if (CompareIODeviceRows(TaskIODeviceLines(l, lp, lt, ::text::PaperSizeNames::All),
                            TaskIODeviceLines(r, rp, rt, ::text::PaperSizeNames::All), aOptions,
                            IODeviceItemTestIn(aOptions, sides))
            .marked)
        return TaskPairSection::IODevices;
    if (CompareDBTableRows(TaskDBTableLines(l, 0, lp, lt, aOptions),
                           TaskDBTableLines(r, 1, rp, rt, aOptions), aOptions, sides)
            .marked)
        return TaskPairSection::DataSources;
    if (CompareEventRows(TaskEventLines(l, lp, lt), TaskEventLines(r, rp, rt), aOptions, sides)
            .marked)
        return TaskPairSection::Events;
    // Two sort types that differ are a change of the sorts whatever the segments say.
    if (task_pair_detail::sortType(l, lp, lt) != task_pair_detail::sortType(r, rp, rt)
        || CompareSortRows(TaskSortLines(l, lp, lt), TaskSortLines(r, rp, rt), aOptions, sides)
               .marked)
        return TaskPairSection::Sorts;
    if (CompareRangeVariableRows(TaskRangeVariableLines(l, lp, lt),
                                 TaskRangeVariableLines(r, rp, rt), aOptions, sides)
            .marked)
        return TaskPairSection::RangeVariables;
    if (CompareRangeRows(TaskRangeLines(l, lp, lt), TaskRangeLines(r, rp, rt), aOptions).marked)
        return TaskPairSection::Ranges;
    SQLCommandLines leftSQL = FillTaskSQLCommands(leftSide, lp, lt);
    SQLCommandLines rightSQL = FillTaskSQLCommands(rightSide, rp, rt);
    // This comparison returns its verdict directly, not a result with a marked flag.
    if (CompareTaskSQLCommands(leftSQL, rightSQL, aOptions))
        return TaskPairSection::SQLCommands;
    // White space at either end is ignored, but case and inner spacing count: "Total " equals
    // "Total", while "total" does not.
    if (::text::GetTaskCommentText(l, lp, lt).trimmed()
        != ::text::GetTaskCommentText(r, rp, rt).trimmed())
        return TaskPairSection::Comment;
    // These three settings shape the line texts and are shared by both calls below; giving the
    // sides different ones could show differences that are not in the projects.
    const auto callNumber = ::compare::ComponentCallNumber::ShownWhileNamed;
    const auto linkColumns = ::compare::DataViewLinkColumns::IndexWithItsNumber;
    const auto mainSource = ::compare::ComponentMainSource::NamedByComponent;
    // One collection per side supplies both the data view and the logic, so the lines are gathered
    // once for the two tests that follow.
    TaskLogicLines left
        = CollectTaskLogicLines(l, lp, lt, aOptions, callNumber, linkColumns, mainSource);
    TaskLogicLines right
        = CollectTaskLogicLines(r, rp, rt, aOptions, callNumber, linkColumns, mainSource);
    // Check-only is enough, since just the verdict is used and the lists are discarded. The data
    // view and the logic are separate lists, so this call leaves the logic lines as collected.
    if (CompareTaskDataView(left.DataView, right.DataView, aOptions, true, sides))
        return TaskPairSection::DataView;
    if (CompareTaskLogic(left.Logic, right.Logic, aOptions, true, sides))
        return TaskPairSection::Logic;
    if (CompareFormRows(TaskFormLines(l, lp, lt), TaskFormLines(r, rp, rt), aOptions, sides).marked)
        return TaskPairSection::Forms;
    return TaskPairSection::None;
}

bool IsTaskPairChanged(const ::compare::ComparedSides &aSides, int aLeftProgram, int aLeftTask,
                       int aRightProgram, int aRightTask,
                       const foundation::CompareOptions &aOptions)
{
    // An equal pair costs the most, because every section has to be built and compared before None
    // is returned.
    return FirstDifferingSection(aSides, aLeftProgram, aLeftTask, aRightProgram, aRightTask,
                                 aOptions)
        != TaskPairSection::None;
}

} // namespace compare_app::compare
