#pragma once
// State of the merged-source writer kept for the whole run: the property-element tables that
// map a displayed property to the element or attribute that carries it, and what the issues
// check and the issues report hand the program-file writer. Emptied only by
// OutputState::reset() (program end, and every test's start).

#include "foundation/data_unit.h"
#include "output/merge_write_check.h"
#include "records/merge_records.h"

#include <QList>
#include <QString>

#include <vector>

namespace output {

using foundation::TXMLElement;

// One task that the merge issues check found too complex to merge, as the issues report shows
// it; the fields the check does not fill stay zero.
struct TIssuesByTask
{
    int Program_ID = 0;
    int TaskID = 0;
    int TaskIdx = 0; // task row: index into the task list and into TaskTakes
    QString TaskMagicID;
    QString TaskName;
    int NoOfIssues = 0;
    QString DisplayText;
    bool Resolved = false;
    // The task lies below another issue's task and follows that task's choice.
    bool DisableCustomMerge = false;
    records::TreeNodeRef NodePointer = nullptr;
    QString Str1; // detail texts of a duplicate-variable issue
    QString Str2;
};

struct OutputState
{
    QList<TXMLElement> TaskPropertyElements;
    QList<TXMLElement> ProjectPropertyElements;
    QList<TXMLElement> DataSourcePropertyElements;
    QList<TXMLElement> FormPropertyElements;
    QList<TXMLElement> MenuEntryPropertyElements;
    QList<TXMLElement> FolderPropertyElements;
    QList<TXMLElement> TaskInformationElements;
    QList<TXMLElement> SQLElements;

    // The issues of the last merge issues check, for the issues report.
    QList<TIssuesByTask> IssuesByTask;
    // One line per task row while a program file is written: the version the user chose in the
    // issues report (TakeLine, tlNone for none) and the issue text (Display_Text).
    std::vector<records::TMrgCommon> TaskTakes;
    // 2 when the issues report was left with its continue button, else 0.
    quint8 IssuesReportOutcome = 0;
    // The merge being written, as its request handed it to the writer: its task list (shared
    // with the merge, whose rows the writer marks as merged) and its program. The issues report
    // and the missing-references search read them between the writer's steps.
    records::MrgLines TaskList;
    int ProgramIndex = 0;
    // What the write being made added to its document on purpose (the merge comment), for the
    // check before its save; empty when it added nothing.
    MergeWriteNote WriteNote;

    void reset();
};

OutputState &outputState();

} // namespace output
