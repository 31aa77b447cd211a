// Writing a merged program file ("Prg_N.xml"): the ancestor's program document is edited in
// place through the task list of the merge, whose row 0 is the program's main task and whose
// other rows are the subtasks in tree order. In this order:
//
// 1. when the merge issues check finds tasks too complex to merge, the issues report lets the
//    user choose, per task, a version to take whole; those tasks are copied whole;
// 2. every changed task not taken whole is updated in place, section by section and form by
//    form, and tidied;
// 3. tasks the result removes are deleted;
// 4. tasks the result takes whole from a branch are inserted.
//
// The writer's closing steps follow (merge comment, task headers), then the program file's own
// last tidy-ups (empty SQL arguments removed, SQL elements ordered) and the save.
#pragma once

#include "output/merge_issues_check.h"
#include "output/merged_source_writer.h"

#include <QList>
#include <QString>

#include <pugixml.hpp>

#include <functional>

namespace foundation {
class MessageService;
}

namespace output {

struct TProgramFileServices
{
    // Shows the issues report modally. It fills outputState().TaskTakes and sets
    // IssuesReportOutcome to 2 when left with its continue button; its branch-file buttons copy
    // a branch's file over the output and set the success exit code. Unset: no one can answer,
    // which counts as "Cancel merge".
    std::function<void()> ShowIssuesReport;
    // The forms merge and the task-type lookup, for the issues check and the re-merge of the
    // forms of a task updated in place. Unset MergeTaskForms: the form lines stay as the task
    // merge left them.
    TMergeCheckServices Checks;
    // The tables-section switch: the data-source lines of a task are applied (program files).
    bool ApplyDBTables = true;
};

// The program-file steps of the writer. Whole-task takes go into aTakenTasks, takes and forms
// that could not be written into aFailures. Throws (WriteError, MergedWriteError) for a failure
// that leaves the output unfit to save; the writer then saves nothing.
TProgramFileOutcome WriteProgramFile(pugi::xml_document &aOutput, QList<TTakenTask> &aTakenTasks,
                                     QList<TRowFailure> &aFailures,
                                     const TProgramFileServices &aServices,
                                     foundation::MessageService &aMessages);

// The program file's last steps before the save: RemoveEmptySQLArguments, then
// ReorderTaskSQLElements.
void ProgramFileClosingSteps(pugi::xml_document &aOutput);

// Fills the request's program-file hooks with this writer.
void SetProgramFileWriter(TMergedWriteRequest &aRequest, TProgramFileServices aServices);

// In every task of the program: "SQL_FORM"/"INARG"/"Arguments" without children is deleted,
// then "INARG" when it has no children left; the same for "OUTARG".
void RemoveEmptySQLArguments(pugi::xml_document &aOutput);
// In every task of the program: "MAGIC_SQL" goes right before the first "ItemIsn", and
// "RL_POS" right before "SQL_WHERE_U" (else before "TaskLogic"), where the platform puts them.
void ReorderTaskSQLElements(pugi::xml_document &aOutput);

// ---- task types -----------------------------------------------------------------------------

// Whether a subtask of type aSub can stand below a top task of type aTop: "O" and "B" take "O"
// and "B"; "R", "C" and "W" take their own type and "B"; any other top type takes nothing.
bool AreTaskTypesCompatible(const QString &aTop, const QString &aSub);
// The task-type letter of a task-list row on one side; empty outside the list.
QString GetTaskTypeOfSide(int aRow, records::TMrgSide aSide);
QString GetTaskNameOfRow(int aRow);
// Whether the task versions chosen (the issues report's takes, else the task list's own) can
// be merged together: the first taken task sets the top type, every later taken task must be
// compatible with it. False with the two types and the task's name in aMessage.
bool CheckTakenTaskTypes(QString &aMessage);

} // namespace output
