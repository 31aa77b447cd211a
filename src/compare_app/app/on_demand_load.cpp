#include "compare_app/app/on_demand_load.h"

#include "compare_app/compare/change_counts.h"
#include "compare_app/compare/display_columns.h"
#include "compare_app/compare/logic_line_details.h"
#include "compare_app/compare/program_comparison.h"
#include "compare_app/compare/repository_comparison.h"
#include "compare_app/loading/project_loading.h"
#include "compare_app/loading/reference_passes.h"
#include "compare_app/model/project_store.h"
#include "compare_app/readers/program_readers.h"
#include "compare_app/readers/readers_state.h"
#include "compare_app/readers/reading_lookups.h"
#include "compare_app/readers/source_versions.h"

#include "model/program_lists.h"
#include "model/program_loader.h"

#include <algorithm>
#include <set>

namespace compare_app::app {

namespace {

using records::TProgram_Array;

constexpr int kMainProgram = 1;

template<class State> auto *onDemandRowsOf(State &aPrograms, int aSide)
{
    decltype(&aPrograms.LeftProgramRows) rows = nullptr;
    if (aSide == 0)
        rows = &aPrograms.LeftProgramRows;
    else if (aSide == 1)
        rows = &aPrograms.RightProgramRows;
    return rows;
}

ProjectComparisonResult onDemandFailure(ProjectComparisonOutcome aOutcome, int aSide,
                                        const QString &aFile, const QString &aReason)
{
    // Nothing half-loaded stays behind: the side that loaded goes too.
    ClearAllCompareData();
    ProjectComparisonResult result;
    result.outcome = aOutcome;
    result.side = aSide;
    result.failedFile = aFile;
    result.failureReason = aReason;
    return result;
}

// Whether the side's slot holds the program's body already.
bool programInSlot(int aSide, int aProgram)
{
    return compare_app::readers::readersState().programs.ReadOnDemand[aSide].count(aProgram) > 0;
}

void readProgramIntoSlot(int aSide, int aProgram)
{
    // The program is finished as a whole load finishes it, its references resolved against its
    // own side's repositories.
    compare_app::readers::LoadProgramOnDemand(aSide, aProgram, QString(),
                                              compare_app::loading::FinishProgramReadAlone);
}

void markRowChanged(std::vector<TProgram_Array> &aRows, int aRow)
{
    if (aRow < 0 || aRow >= int(aRows.size()))
        return;
    TProgram_Array &row = aRows[std::size_t(aRow)];
    row.vMode = QStringLiteral("C");
    row.vMode_toShow = QStringLiteral("C");
}

} // namespace

ProjectComparisonResult LoadRepositoriesForOnDemand(const QString &aLeftProjectFile,
                                                    const QString &aRightProjectFile,
                                                    const ProjectComparisonHooks &aHooks,
                                                    bool aCompare,
                                                    const foundation::CompareOptions &aOptions)
{
    using namespace compare_app::compare;
    ClearAllCompareData();
    const QString projects[2] = { aLeftProjectFile.trimmed(), aRightProjectFile.trimmed() };
    // A project of a version that is not read is refused before anything of it is read, as the
    // whole load refuses it.
    for (int side = 0; side < 2; ++side) {
        if (!compare_app::readers::IsSourceVersionSupported(
                compare_app::readers::GetVersionFromXMLSource(projects[side]))) {
            compare_app::readers::ShowIncompatibleVersionWarning(projects[side]);
            return onDemandFailure(ProjectComparisonOutcome::Failed, side, projects[side],
                                   QStringLiteral("version not supported"));
        }
    }
    compare_app::loading::SetSourceFolders(projects[0], projects[1]);
    compare_app::readers::ProgramReadingState &reading
        = compare_app::readers::readersState().programs;
    for (int side = 0; side < 2; ++side)
        reading.SourceFolders[side]
            = compare_app::loading::projectLoadingState().ProjectInfo[side].SourceFolder;
    ::model::InitDataCapacities();
    compare_app::model::CompDataSlots &sideSlots = compare_app::model::compareStore().CompData;
    sideSlots.resize(2);

    bool namesMainProgramEvents[2] = { false, false };
    for (int side = 0; side < 2; ++side) {
        if (aHooks.loadStarted)
            aHooks.loadStarted(side);
        const compare_app::loading::SideLoadResult loaded
            = compare_app::loading::LoadProjectWithoutProgramsIntoSide(side, aHooks.progress);
        if (loaded.loaded()) {
            namesMainProgramEvents[side] = compare_app::loading::SideNamesMainProgramEvents(side);
            continue;
        }
        return onDemandFailure(loaded.outcome == compare_app::loading::SideLoadOutcome::Cancelled
                                   ? ProjectComparisonOutcome::Cancelled
                                   : ProjectComparisonOutcome::Failed,
                               side,
                               loaded.failedFile.isEmpty() ? projects[side] : loaded.failedFile,
                               loaded.failureReason);
    }

    // From here on a program is read alone, its lookups answered from its side's slot.
    reading.OnDemandMode = true;
    ::model::InitMagicEventTables();
    // The program lists come after the repositories: storing a side's repositories starts its
    // slot afresh.
    compare_app::readers::BuildProgramListsFromHeaders();
    compare_app::readers::FillProgramArraysFromSingleLists();
    // Models, columns and menus that raise the main program's user events are named from its
    // events, and older sources name those events by identifiers, which a whole load turns into
    // the events' numbers before the repositories are compared. Such a side has its main
    // program read now, its rows left unread until it is chosen, and those triggers resolved
    // against it where the side's references take numbers.
    for (int side = 0; side < 2; ++side) {
        if (!namesMainProgramEvents[side])
            continue;
        if (!programInSlot(side, kMainProgram))
            readProgramIntoSlot(side, kMainProgram);
        compare_app::loading::ResolveRepositoryTriggersOfSide(side);
    }
    foundation::CompareOptions options = aOptions;
    ProjectComparisonResult result;
    const ::compare::ComparedSides sides = CompareStoreSides();
    CompareRepositories(result.projects, aCompare, options, sides, aHooks.comparison);
    ProgramComparisonState &programs = result.projects.programs;
    programs.LeftProgramRows = reading.LeftProgramLines;
    programs.RightProgramRows = reading.RightProgramLines;
    for (std::vector<TProgram_Array> *rows :
         { &programs.LeftProgramRows, &programs.RightProgramRows }) {
        for (TProgram_Array &row : *rows)
            row.FlowISN_Program = row.FlowISN;
    }
    // Only the programs read are known: a logic unit's scope is not shown as a whole load's.
    compare_app::readers::readersState().lookups.WholeProjectsRead = false;
    result.projects.counts = CountChangesPerRepository(result.projects);
    FillRepositoryDisplayColumns(result.projects.lists, sides);
    result.outcome = ProjectComparisonOutcome::Compared;
    result.totalChanges = result.projects.counts.NoOfChangesTotal;
    return result;
}

bool LoadProgramOfRowOnDemand(compare_app::compare::ProgramComparisonState &aPrograms, int aSide,
                              int aRow)
{
    std::vector<TProgram_Array> *rows = onDemandRowsOf(aPrograms, aSide);
    if (!rows || aRow < 0 || aRow >= int(rows->size()))
        return false;
    const TProgram_Array &chosen = (*rows)[std::size_t(aRow)];
    if (chosen.AlreadyLoaded || chosen.BlankLine || chosen.Program_ID <= 0)
        return false;
    const int program = chosen.Program_ID;
    // The main program's body goes into the slot first: its variables come before every other
    // program's in their letter names, so a program read before it would name its own from A.
    // Its rows stay as they are (the rows' indexes with them) until it is chosen itself.
    if (program != kMainProgram) {
        const auto main = std::find_if(rows->begin(), rows->end(), [](const TProgram_Array &r) {
            return r.Task_ID == 0 && r.Program_ID == kMainProgram && !r.BlankLine;
        });
        if (main != rows->end() && !main->AlreadyLoaded && !programInSlot(aSide, kMainProgram))
            readProgramIntoSlot(aSide, kMainProgram);
    }
    if (!programInSlot(aSide, program))
        readProgramIntoSlot(aSide, program);
    // Every row of the program is loaded now, a task row as well as its program row.
    if (aSide == 0) {
        std::vector<TProgram_Array> none;
        ::model::MarkProgramsAlreadyLoaded(*rows, program, none, 0);
    } else {
        std::vector<TProgram_Array> none;
        ::model::MarkProgramsAlreadyLoaded(none, 0, *rows, program);
    }
    // A program listed from its own file's header showed no task type until it was read.
    if (const ::model::TComp_Data *slot = compare_app::model::compareStore().CompData.find(aSide)) {
        for (const records::TProgram &read : slot->Programs) {
            if (read.Program_ID != program || read.Task_Type.isSpace() || read.Task_Type.isNull())
                continue;
            for (TProgram_Array &row : *rows) {
                if (row.Task_ID == 0 && row.Program_ID == program
                    && row.TaskType.trimmed().isEmpty())
                    row.TaskType = QString(read.Task_Type);
            }
            break;
        }
    }
    // The task rows go below the program's row, after any rows of the program already there.
    const auto programRow = std::find_if(rows->begin(), rows->end(), [&](const TProgram_Array &r) {
        return r.Task_ID == 0 && r.Program_ID == program && !r.BlankLine;
    });
    if (programRow == rows->end())
        return true;
    auto at = programRow + 1;
    while (at != rows->end() && at->Task_ID > 0 && at->Program_ID == program)
        ++at;
    std::vector<TProgram_Array> tasks = compare_app::readers::FillProgramTaskArray(aSide, program);
    for (TProgram_Array &task : tasks) {
        task.Program_ID = program;
        task.XMLNode = pugi::xml_node();
        task.AlreadyLoaded = true;
    }
    rows->insert(at, tasks.begin(), tasks.end());
    return true;
}

bool RowsHoldTheSameProgram(const compare_app::compare::ProgramComparisonState &aPrograms,
                            int aLeftRow, int aRightRow)
{
    const std::vector<TProgram_Array> &left = aPrograms.LeftProgramRows;
    const std::vector<TProgram_Array> &right = aPrograms.RightProgramRows;
    if (aLeftRow < 0 || aLeftRow >= int(left.size()) || aRightRow < 0
        || aRightRow >= int(right.size()))
        return false;
    const TProgram_Array &l = left[std::size_t(aLeftRow)];
    const TProgram_Array &r = right[std::size_t(aRightRow)];
    if (l.BlankLine || r.BlankLine || l.FlowISN == 0 || l.FlowISN != r.FlowISN
        || (l.Task_ID == 0) != (r.Task_ID == 0))
        return false;
    if (l.Task_ID == 0)
        return true;
    // Task ISNs are the program's own: the two programs must be one as well.
    const auto programISN = [](const std::vector<TProgram_Array> &aRows, int aProgram) {
        for (const TProgram_Array &row : aRows) {
            if (row.Task_ID == 0 && row.Program_ID == aProgram && !row.BlankLine)
                return row.FlowISN;
        }
        return 0;
    };
    const int program = programISN(left, l.Program_ID);
    return program != 0 && program == programISN(right, r.Program_ID);
}

int PartnerRowOnDemand(const compare_app::compare::ProgramComparisonState &aPrograms, int aSide,
                       int aRow)
{
    if (aSide != 0 && aSide != 1)
        return -1;
    const std::vector<TProgram_Array> *other = onDemandRowsOf(aPrograms, 1 - aSide);
    for (int row = 0; row < int(other->size()); ++row) {
        const bool same = aSide == 0 ? RowsHoldTheSameProgram(aPrograms, aRow, row)
                                     : RowsHoldTheSameProgram(aPrograms, row, aRow);
        if (same)
            return row;
    }
    return -1;
}

int PartnerProgramRowOnDemand(const compare_app::compare::ProgramComparisonState &aPrograms,
                              int aSide, int aRow)
{
    if (aSide != 0 && aSide != 1)
        return -1;
    const std::vector<TProgram_Array> &own = *onDemandRowsOf(aPrograms, aSide);
    if (aRow < 0 || aRow >= int(own.size()) || own[std::size_t(aRow)].BlankLine)
        return -1;
    // The program row of the row's own program, then its partner.
    const int program = own[std::size_t(aRow)].Program_ID;
    for (int row = 0; row < int(own.size()); ++row) {
        const TProgram_Array &r = own[std::size_t(row)];
        if (r.Task_ID == 0 && r.Program_ID == program && !r.BlankLine)
            return PartnerRowOnDemand(aPrograms, aSide, row);
    }
    return -1;
}

void MarkOnDemandPairChanged(compare_app::compare::ProgramComparisonState &aPrograms, int aLeftRow,
                             int aRightRow)
{
    markRowChanged(aPrograms.LeftProgramRows, aLeftRow);
    markRowChanged(aPrograms.RightProgramRows, aRightRow);
}

int CountOnDemandChangedPrograms(const compare_app::compare::ProgramComparisonState &aPrograms)
{
    // A changed task shows its program changed in the trees, so the count takes every program
    // with a marked row of its own or of one of its tasks, each program once.
    std::set<int> changed;
    for (const TProgram_Array &row : aPrograms.LeftProgramRows) {
        if (!row.BlankLine && (!row.vMode.isEmpty() || !row.vMode_toShow.isEmpty()))
            changed.insert(row.Program_ID);
    }
    return int(changed.size());
}

} // namespace compare_app::app
