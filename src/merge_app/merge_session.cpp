#include "merge_app/merge_session.h"

#include "merge_app/shell_state.h"

#include "compare/comparison_store.h"
#include "merge/forms_merge.h"
#include "merge/merge_counts.h"
#include "merge/merge_store.h"
#include "merge/program_names.h"
#include "merge/repository_merge.h"
#include "merge/state_reset.h"
#include "model/capacities.h"
#include "model/component_projects.h"
#include "model/program_loader.h"
#include "model/project_store.h"
#include "model/repository_loader.h"
#include "model/source_document.h"
#include "model/store.h"
#include "output/merge_write_check.h"
#include "output/merged_source_steps.h"
#include "output/merged_source_writer.h"
#include "output/missing_references.h"
#include "output/output_state.h"
#include "output/program_file_writer.h"
#include "output/property_elements.h"

#include "foundation/app_control.h"
#include "foundation/command_line.h"
#include "foundation/data_unit.h"
#include "foundation/exit_controller.h"
#include "foundation/file_utils.h"
#include "foundation/messages.h"
#include "foundation/registry.h"
#include "foundation/settings_table.h"
#include "foundation/translation.h"
#include "foundation/user_messages.h"
#include "foundation/vocabulary_state.h"

#include <QFileInfo>

#include <cstring>
#include <memory>

namespace merge_app {

using foundation::exitController;
namespace MergeExit = foundation::MergeExit;
using foundation::TerminateWithExitCode;
using foundation::TranslatePhrase;
using foundation::UserMessages;

namespace {

MergeSession session;
MergeWriterWindows writerWindows;

// The source folder of a branch's project file named in the settings: its folder, and its
// "Source" subfolder when the setting names an existing file.
QString projectSourcePath(const QString &aSettingName)
{
    const QString projectFile = foundation::ReadRegistryString(aSettingName);
    if (projectFile.isEmpty())
        return QString();
    QString folder = QFileInfo(projectFile).path() + QLatin1Char('/');
    if (foundation::GetPathKind(projectFile) == 1)
        folder += QStringLiteral("Source/");
    return folder;
}

// A file that failed to load, and why when the loader said.
QString failedFileLine(const QString &aFile, const QString &aReason)
{
    return aReason.isEmpty() ? aFile : aFile + QStringLiteral(" - ") + aReason;
}

// A failed load leaves a side empty or half-read; merging it would write that over the user's
// output, so the run ends without merging (the loaders have said what failed).
void endAfterFailedLoad(MainWindowScreens &aScreens, const QStringList &aFiles)
{
    aScreens.setBusyCursor(false);
    aScreens.closeSplash();
    if (!aFiles.isEmpty()) {
        foundation::ShowMessageOrConsole(
            TranslatePhrase(QStringLiteral("These files could not be loaded:")) + QLatin1Char('\n')
                + aFiles.join(QLatin1Char('\n')) + QLatin1String("\n\n")
                + TranslatePhrase(QStringLiteral("No merged output was written.")),
            !foundation::CommandLineHasSwitch(QStringLiteral("no_msg")));
    }
    TerminateWithExitCode(MergeExit::NotMerged);
}

// One line per input that holds an id twice among elements of one tag: the merge pairs the
// elements of the three inputs by their ids, so it cannot tell such elements apart, nor can the
// check before the write; whatever it wrote could be wrong without a word.
QStringList inputsWithDuplicateIds(const MergeRequest &aRequest)
{
    const struct
    {
        model::SourceSide side;
        const QString &file;
        const char *name;
    } inputs[] = {
        { model::SourceSide::Source, aRequest.SourceBranchFile, "source branch" },
        { model::SourceSide::Target, aRequest.TargetBranchFile, "target branch" },
        { model::SourceSide::Ancestor, aRequest.BaseFile, "ancestor" },
    };
    QStringList lines;
    for (const auto &input : inputs) {
        const auto &kept = model::projectStore().keptDocuments[std::size_t(input.side)].document;
        if (!kept)
            continue;
        if (const auto duplicate = model::FindDuplicateSiblingId(kept->document_element())) {
            lines.append(QStringLiteral("%1 (%2): two %3 elements with %4=\"%5\" in %6")
                             .arg(input.file.trimmed(), TranslatePhrase(QLatin1String(input.name)),
                                  duplicate->tag, duplicate->attribute, duplicate->value,
                                  duplicate->parentPath));
        }
    }
    return lines;
}

// Inputs holding an id twice are not merged: the run ends as after a failed load, saying which
// ids, with the text the issues report uses for duplicate ISNs.
void endAfterDuplicateIds(MainWindowScreens &aScreens, const QStringList &aLines)
{
    aScreens.setBusyCursor(false);
    aScreens.closeSplash();
    foundation::ShowMessageOrConsole(
        UserMessages().Merge_issue_Duplicate_ISNs + QLatin1Char('\n')
            + aLines.join(QLatin1Char('\n')) + QLatin1String("\n\n")
            + TranslatePhrase(
                QStringLiteral("The merge cannot tell elements of one id apart. No merged "
                               "output was written.")),
        !foundation::CommandLineHasSwitch(QStringLiteral("no_msg")));
    TerminateWithExitCode(MergeExit::NotMerged);
}

// Loads the three inputs of a program file (and the projects' supporting files when asked).
bool loadProgramSides(const MergeRequest &aRequest, QStringList &aFailedFiles)
{
    model::MergeSidesRequest request;
    request.SourceBranchFile = aRequest.SourceBranchFile;
    request.TargetBranchFile = aRequest.TargetBranchFile;
    request.BaseFile = aRequest.BaseFile;
    request.SourceBranchProjectSourcePath = aRequest.SourceBranchProjectSourcePath;
    request.TargetBranchProjectSourcePath = aRequest.TargetBranchProjectSourcePath;
    request.LoadSupportingFiles = aRequest.UseSupportingFiles;
    request.options.ProjectFolderKnown = aRequest.UseSupportingFiles;
    request.options.CommandLineRun = true;
    const model::MergeSidesResult loaded = model::LoadMergeSides(request);
    // What the three programs derive once all are in: each form's table control, which the
    // forms merge and the form details follow.
    if (loaded.ok)
        merge::SetFormTableISNsAndHandlerParams();
    aFailedFiles.clear();
    for (qsizetype i = 0; i < loaded.failedFiles.size(); ++i)
        aFailedFiles.append(
            failedFileLine(loaded.failedFiles.at(i), loaded.failureReasons.value(i)));
    return loaded.ok;
}

// Loads the three inputs of a repository file into slots 300 to 302.
bool loadRepositorySides(const MergeRequest &aRequest, QStringList &aFailedFiles)
{
    model::ProjectStore &store = model::projectStore();
    store.Comp_Data.clear();
    store.Comp_Data.resize(std::size_t(model::kMergeStoreSlots));
    model::InitGlobalTables();
    model::StoreParsedSourcesToSide(QStringLiteral("Project1"), QString(),
                                    model::kSourceBranchSlot);
    model::StoreParsedSourcesToSide(QStringLiteral("Project2"), QString(),
                                    model::kTargetBranchSlot);
    store.SourceProjectInfo.SourceFolder = aRequest.SourceBranchProjectSourcePath;
    store.TargetProjectInfo.SourceFolder = aRequest.TargetBranchProjectSourcePath;
    // The event tables are built by their first lookup: a repository file may need none.

    struct Input
    {
        int slot;
        model::SourceSide side;
        QString file;
    };
    const Input inputs[] = {
        { model::kSourceBranchSlot, model::SourceSide::Source, aRequest.SourceBranchFile },
        { model::kTargetBranchSlot, model::SourceSide::Target, aRequest.TargetBranchFile },
        { model::kAncestorSlot, model::SourceSide::Ancestor, aRequest.BaseFile },
    };
    // Each input is parsed ahead on a worker thread while the one before it is read.
    model::SourcePrefetch ahead(
        { inputs[0].file.trimmed(), inputs[1].file.trimmed(), inputs[2].file.trimmed() });
    bool ok = true;
    aFailedFiles.clear();
    for (const Input &input : inputs) {
        const model::RepositoryLoadResult loaded
            = model::LoadRepository(aRequest.Repository, input.slot, input.file, input.side);
        if (!loaded.loaded()) {
            ok = false;
            aFailedFiles.append(
                failedFileLine(loaded.failedFile.isEmpty() ? input.file : loaded.failedFile,
                               loaded.failureReason));
            continue;
        }
        model::StoreParsedSourcesToSide(QStringLiteral("project1"), QString(), input.slot);
    }
    return ok;
}

// The three inputs of the request in their slots; false (with the files that failed) when one
// could not be loaded or the request names no kind to merge.
bool loadSides(const MergeRequest &aRequest, QStringList &aFailedFiles)
{
    if (aRequest.Repository == records::rpPrograms)
        return loadProgramSides(aRequest, aFailedFiles);
    aFailedFiles.clear();
    return aRequest.Repository != records::rpNone && loadRepositorySides(aRequest, aFailedFiles);
}

} // namespace

// ---- headless screens -----------------------------------------------------------------------

void HeadlessMainWindowScreens::setBusyCursor(bool aBusy)
{
    calls.append(aBusy ? QStringLiteral("busy") : QStringLiteral("default cursor"));
}

void HeadlessMainWindowScreens::closeSplash()
{
    calls.append(QStringLiteral("close splash"));
}

int HeadlessMainWindowScreens::showMergeSummary(const MergeSummaryRequest &aRequest)
{
    calls.append(QStringLiteral("summary %1 %2 %3")
                     .arg(int(aRequest.Repository))
                     .arg(aRequest.Changes)
                     .arg(aRequest.Conflicts));
    summaries.append(aRequest);
    if (summaryAnswer == SummaryResult::None) {
        TerminateWithExitCode(MergeExit::NotMerged);
        return SummaryResult::None;
    }
    return summaryAnswer;
}

void HeadlessMainWindowScreens::showMergeScreens(TRepository aLoaded, int aSummaryResult)
{
    calls.append(QStringLiteral("screens %1 %2").arg(int(aLoaded)).arg(aSummaryResult));
}

void HeadlessMainWindowScreens::clearAllTrees()
{
    calls.append(QStringLiteral("clear trees"));
}

void HeadlessMainWindowScreens::closeMainWindow()
{
    mainWindowClosed = true;
    calls.append(QStringLiteral("close"));
}

// ---- the session ----------------------------------------------------------------------------

void MergeSession::reset()
{
    *this = MergeSession();
}

MergeSession &mergeSession()
{
    return session;
}

TRepository PrimaryRepositoryOfRun()
{
    const ShellState &s = Shell();
    if (s.MergeModels)
        return records::rpModels;
    if (s.MergeDataSources)
        return records::rpDataSources;
    if (s.MergeHelps)
        return records::rpHelps;
    if (s.MergeRights)
        return records::rpRights;
    if (s.MergeMenus)
        return records::rpMenus;
    if (s.MergeComponents)
        return records::rpCRR;
    if (s.MergeProgs)
        return records::rpProgs;
    if (s.MergeProjProps)
        return records::rpProjProps;
    return records::rpNone;
}

void SetOnStartup()
{
    // The defaults of the options are the start values of the view (legend, vertical lines,
    // colour scheme 1, the five line colours, compare by ISN, supporting files on); stored
    // settings override them wherever the table binds them.
    session.Options = foundation::MergeOptions();
    foundation::BuildRegistrySettingsList(session.Options);
    model::BindComponentProjectsToSettings();
    (void)foundation::LoadRegistrySettings();
    session.SupportingFilesOption = session.Options.cbLoadSupportingFiles;
}

MergeRequest MergeRequestOfRun(bool aSupportingFilesOption)
{
    const ShellState &s = Shell();
    MergeRequest request;
    request.SourceBranchFile = s.SourceBranchFile;
    request.TargetBranchFile = s.TargetBranchFile;
    request.BaseFile = s.BaseFile;
    request.OutputFile = s.MergedOutputFile;
    request.SourceBranchVersion = s.SourceBranchVersion;
    request.Repository = s.MergePrograms ? records::rpPrograms : PrimaryRepositoryOfRun();
    output::TMergedFileKindFlags &kinds = request.Kinds;
    kinds.Models = s.MergeModels;
    kinds.DataSources = s.MergeDataSources;
    kinds.Helps = s.MergeHelps;
    kinds.Rights = s.MergeRights;
    kinds.Menus = s.MergeMenus;
    kinds.Components = s.MergeComponents;
    kinds.ProgramsList = s.MergeProgs;
    kinds.ProjectProperties = s.MergeProjProps;
    kinds.ProgramFile = s.MergePrograms;
    request.SourceBranchProjectSourcePath
        = projectSourcePath(QStringLiteral("SourceBranchProjectFile"));
    request.TargetBranchProjectSourcePath
        = projectSourcePath(QStringLiteral("TargetBranchProjectFile"));
    request.UseSupportingFiles = aSupportingFilesOption
        && !request.SourceBranchProjectSourcePath.isEmpty()
        && QFileInfo(request.TargetBranchProjectSourcePath).isDir();
    request.Unattended = foundation::AppCtrl().CLI.Switches.MergeChangesWithoutUI;
    return request;
}

// The road of one merge request: load the three inputs, merge them, then either write and end,
// end, or show the merge for the user to go on with.
void StartDiffTool(MainWindowScreens &aScreens, MergeRunner &aRunner)
{
    if (session.Started)
        return;
    session.Started = true;
    aScreens.setBusyCursor(true);

    session.Request = MergeRequestOfRun(session.SupportingFilesOption);
    if (!loadSides(session.Request, session.FailedFiles)) {
        endAfterFailedLoad(aScreens, session.FailedFiles);
        return;
    }
    if (const QStringList duplicates = inputsWithDuplicateIds(session.Request);
        !duplicates.isEmpty()) {
        endAfterDuplicateIds(aScreens, duplicates);
        return;
    }
    foundation::AddLoadingLog(QStringLiteral("Compare"));
    const merge::MergeOutcome outcome = aRunner.runOnStart(session.Request);
    foundation::AddLoadingLog(QStringLiteral("END Compare"));
    if (EndRunIfAsked(outcome))
        return;

    // An unattended run that leaves something to resolve shows every detail after all.
    merge::MergePendingDetails();
    session.MergeScreensReady = true;
    aScreens.showMergeScreens(session.Request.Repository,
                              merge::mergeState().Run.MergeResultsChoice);
    aScreens.setBusyCursor(false);
    aScreens.closeSplash();
}

bool EndRunIfAsked(const merge::MergeOutcome &aOutcome)
{
    session.Outcome = aOutcome;
    // The summary's "Cancel Merge" has ended the run itself.
    if (exitController().terminated())
        return true;
    switch (aOutcome.next) {
    case merge::MergeOutcome::Next::ShowScreens:
        return false;
    case merge::MergeOutcome::Next::Write: {
        // Written without a window only when nothing is left to resolve.
        const bool unattended = session.Request.Unattended && aOutcome.conflicts == 0;
        const bool written = WriteMergedOutput(unattended);
        // The write's last check has ended the run with the code that says why.
        if (exitController().terminated())
            return true;
        // A person's write that the check stopped: the merge is shown, for the person to see
        // what the message named and to decide.
        if (!written && !unattended && session.WriteStoppedByCheck)
            return false;
        TerminateWithExitCode(merge::ExitCodeOfRun(aOutcome, written));
        return true;
    }
    case merge::MergeOutcome::Next::End:
        // A too-complex window may have taken a branch file whole.
        TerminateWithExitCode(merge::ExitCodeOfRun(aOutcome, exitController().outputWritten()));
        return true;
    }
    return false;
}

void SetMergeWriterWindows(MergeWriterWindows aWindows)
{
    writerWindows = std::move(aWindows);
}

const MergeWriterWindows &CurrentMergeWriterWindows()
{
    return writerWindows;
}

namespace {

// The path of a side line's element in the input file it was loaded from; empty when the
// element is not of that input's document (a supporting file's) or names nothing.
QString inputPathOf(const pugi::xml_node &aNode, model::SourceSide aSide)
{
    const auto &kept = model::projectStore().keptDocuments[std::size_t(aSide)].document;
    if (!aNode || !kept || aNode.root() != *kept)
        return QString();
    return output::ElementPathOf(aNode);
}

// The variable a Select line of the data view defines: the column of its task that its Column
// names. The line shows the variable as well, and its take takes the variable's definition.
pugi::xml_node selectedColumn(const pugi::xml_node &aLine)
{
    const pugi::xml_node select = aLine.child("Select");
    if (!select)
        return {};
    pugi::xml_node task = aLine.parent();
    while (task && std::strcmp(task.name(), "Task") != 0)
        task = task.parent();
    return task.child("Resource")
        .child("Columns")
        .find_child_by_attribute("Column", "id", select.child("Column").attribute("val").value());
}

// The element of one input that holds a taken task or form property, found from the task's or
// the form's element; aAttribute tells that the property is an attribute of it.
pugi::xml_node propertyElementOf(const merge::UserTake &aTake, const pugi::xml_node &aOwner,
                                 bool &aAttribute)
{
    aAttribute = false;
    if (!aOwner)
        return {};
    // The takes are named before the writer has built its tables of property elements.
    output::OutputState &tables = output::outputState();
    if (tables.MenuEntryPropertyElements.isEmpty())
        output::InitMenuEntryPropertyElements();
    if (tables.TaskPropertyElements.isEmpty())
        output::InitTaskPropertyElements();
    if (tables.FormPropertyElements.isEmpty())
        output::InitFormPropertyElements();
    const pugi::xml_node found
        = output::FindPropertyNode(aTake.Section, aTake.Property, aOwner, false, aAttribute);
    // A form's attribute properties sit on its list of properties.
    if (aAttribute && !found && aTake.Section == records::sFormProperties)
        return aOwner.child("PropertyList");
    return found;
}

// A taken task or form property as the check reads it: the element that holds it, or, when the
// property is an attribute, that element's attributes alone (its children are merged, or taken,
// apart).
output::MergeWriteChoice propertyChoice(const merge::UserTake &aTake,
                                        output::MergeWriteBranch aTaken)
{
    output::MergeWriteChoice choice;
    choice.Taken = aTaken;
    const pugi::xml_node owners[3] = { aTake.Base, aTake.Left, aTake.Right };
    const model::SourceSide sides[3]
        = { model::SourceSide::Ancestor, model::SourceSide::Source, model::SourceSide::Target };
    bool anyAttribute = false;
    QStringList children;
    for (int v = 0; v < 3; ++v) {
        bool attribute = false;
        const pugi::xml_node element = propertyElementOf(aTake, owners[v], attribute);
        anyAttribute = anyAttribute || attribute;
        choice.Paths[v] = inputPathOf(element, sides[v]);
        if (attribute)
            for (const pugi::xml_node child : element.children())
                if (child.type() == pugi::node_element
                    && !children.contains(QString::fromUtf8(child.name())))
                    children << QString::fromUtf8(child.name());
    }
    if (anyAttribute)
        choice.OwnOnlyExcept = children;
    return choice;
}

// The user's takes as the write check reads them, each element named by its path in the three
// inputs. Made from the inputs' documents as loaded: the ancestor's is the output the writer
// edits, so the takes are named before the first write starts and kept for a write again.
const QList<output::MergeWriteChoice> &choicesOfTakes()
{
    const std::vector<merge::UserTake> &takes = merge::mergeState().UserTakes;
    // A merge run again starts its takes anew.
    if (std::size_t(session.NamedTakes) > takes.size()) {
        session.Choices.clear();
        session.NamedTakes = 0;
    }
    for (std::size_t i = std::size_t(session.NamedTakes); i < takes.size(); ++i) {
        const merge::UserTake &take = takes[i];
        output::MergeWriteChoice choice;
        choice.Taken = take.Take == records::tlLeft ? output::MergeWriteBranch::Source
            : take.Take == records::tlRight         ? output::MergeWriteBranch::Target
                                                    : output::MergeWriteBranch::None;
        if (!take.Property.isEmpty()) {
            session.Choices.append(propertyChoice(take, choice.Taken));
            continue;
        }
        choice.Paths[0] = inputPathOf(take.Base, model::SourceSide::Ancestor);
        choice.Paths[1] = inputPathOf(take.Left, model::SourceSide::Source);
        choice.Paths[2] = inputPathOf(take.Right, model::SourceSide::Target);
        // A logic unit's header line stands for the unit's own content: its lines are merged,
        // and taken, one by one.
        const pugi::xml_node any = take.Left ? take.Left : take.Right ? take.Right : take.Base;
        if (std::strcmp(any.name(), "LogicUnit") == 0)
            choice.OwnOnlyExcept = { QStringLiteral("LogicLines") };
        session.Choices.append(choice);
        if (selectedColumn(any)) {
            output::MergeWriteChoice column = choice;
            column.OwnOnlyExcept.clear();
            column.Paths[0] = inputPathOf(selectedColumn(take.Base), model::SourceSide::Ancestor);
            column.Paths[1] = inputPathOf(selectedColumn(take.Left), model::SourceSide::Source);
            column.Paths[2] = inputPathOf(selectedColumn(take.Right), model::SourceSide::Target);
            session.Choices.append(column);
        }
    }
    session.NamedTakes = int(takes.size());
    return session.Choices;
}

// The tasks the issues report had the writer take whole from one branch, named by their
// elements in the branches (the report is answered while the writer runs, after the ancestor's
// document was edited).
void appendTasksTakenWhole(QList<output::MergeWriteChoice> &aChoices)
{
    const output::OutputState &state = output::outputState();
    for (std::size_t i = 0; i < state.TaskTakes.size() && i < state.TaskList.size(); ++i) {
        const records::TMrgTakeLine take = state.TaskTakes[i].TakeLine;
        if (take != records::tlLeft && take != records::tlRight)
            continue;
        const auto task = state.TaskList[i].TaskSides();
        output::MergeWriteChoice choice;
        choice.Taken = take == records::tlLeft ? output::MergeWriteBranch::Source
                                               : output::MergeWriteBranch::Target;
        choice.Paths[1] = inputPathOf(task->TaskXMLNode_Left, model::SourceSide::Source);
        choice.Paths[2] = inputPathOf(task->TaskXMLNode_Right, model::SourceSide::Target);
        aChoices.append(choice);
    }
}

// The last check of every write: the document against the three input files as they stand
// (the ancestor's kept document is the output being edited) and the user's takes, the tasks
// taken whole among them. A finding stops the save; the message names the output, the element,
// the branch and what to do.
bool checkWrite(const pugi::xml_document &aOutput, const QList<output::MergeWriteChoice> &aChoices,
                bool aUnattended)
{
    const MergeRequest &r = session.Request;
    const QList<output::MergeWriteFinding> findings
        = output::CheckMergedWriteAgainstFiles(r.BaseFile, r.SourceBranchFile, r.TargetBranchFile,
                                               aOutput, aChoices, output::outputState().WriteNote);
    if (findings.isEmpty())
        return true;
    session.WriteStoppedByCheck = true;
    QString text = output::MergeWriteStoppedText(r.OutputFile, findings);
    if (!aUnattended)
        text += QLatin1String("\n\n")
            + TranslatePhrase(QStringLiteral(
                "Nothing was written. Look up each element named above in the merge screens "
                "(the task, the page of its section, the line), take the side you want where a "
                "conflict or a change is not as it should be, and press \"Merge\" again; or "
                "cancel the merge."));
    if (foundation::CommandLineHasSwitch(QStringLiteral("no_msg")))
        foundation::messageService().writeConsoleError(text);
    else
        foundation::messageService().error(text);
    return false;
}

// The rows read from the three inputs of a repository file: once merged, nothing that writes
// such a file reads them (it works from the merge's lines and the parsed documents), and they
// are the largest thing the run holds beside the documents. A run that ends with its write lets
// them go before the writer's edits, whose memory then takes their place instead of adding to
// the run's peak. A program's writer reads its rows (the issues and missing-reference checks,
// the rebuilt tasks), and a window shows them after a write it stopped, so both keep them.
void letInputRowsGo()
{
    for (int slot : { model::kSourceBranchSlot, model::kTargetBranchSlot, model::kAncestorSlot })
        model::ClearSideData(slot);
}

} // namespace

bool WriteMergedOutput(bool aUnattended)
{
    if (session.Outcome.result == merge::MergeOutcome::Result::Incomplete) {
        foundation::messageService().error(
            TranslatePhrase(QStringLiteral("Some tasks could not be merged completely."))
            + QLatin1Char('\n') + TranslatePhrase(QStringLiteral("No merged output was written.")));
        return false;
    }
    output::TMergedWriteRequest request = output::DefaultMergedWriteRequest(merge::mergeState());
    request.Kind = output::MergedFileKindOf(session.Request.Kinds);
    request.OutputFile = session.Request.OutputFile;
    // The target branch's file is the one in the user's working tree.
    request.OutputLineEnds = output::LineEndsOfFile(session.Request.TargetBranchFile);
    // What the merge did not change stays as that file has it, byte for byte.
    request.LayoutFile = session.Request.TargetBranchFile;
    // The writer skips the check with "dbg_ignore_mref".
    output::SetMissingReferencesCheck(request,
                                      writerWindows.MissingReferences
                                          ? writerWindows.MissingReferences
                                          : &session.HeadlessMissingReferences);
    request.Hooks.ShowReportingIssues = writerWindows.ShowReportingIssues;
    if (request.Kind == output::TMergedFileKind::ProgramFile) {
        output::TProgramFileServices services;
        // The issues check looks at each changed form as merged again: a form that only one
        // branch gave a table control is too complex to merge without a person.
        merge::FormsMergeContext forms;
        forms.Config = foundation::AppCtrl().MergeConfig;
        forms.Options = session.Options;
        services.Checks.MergeTaskForms = [forms](const output::TFormMergeArgs &aForm) {
            merge::MergeStoredFormOfRow(forms, aForm.TaskRow, aForm.FormRow, aForm.Silent);
        };
        if (writerWindows.InstallIssuesReport)
            writerWindows.InstallIssuesReport(services);
        output::SetProgramFileWriter(request, services);
    }
    // Every write is checked, whoever starts it; a person's takes are what the check expects
    // where they were made.
    // The tasks the writer took whole are known once it has run, and are named by where they
    // stand in the loaded inputs: a run that lets those go before the check names them first.
    struct Choices
    {
        QList<output::MergeWriteChoice> List;
        bool TasksNamed = false;
    };
    auto choices = std::make_shared<Choices>(Choices { choicesOfTakes() });
    const auto nameTasksTakenWhole = [choices] {
        if (!choices->TasksNamed)
            appendTasksTakenWhole(choices->List);
        choices->TasksNamed = true;
    };
    request.Hooks.CheckBeforeSave
        = [choices, nameTasksTakenWhole, aUnattended](const pugi::xml_document &aOutput) {
              nameTasksTakenWhole();
              return checkWrite(aOutput, choices->List, aUnattended);
          };
    if (aUnattended) {
        // The run ends after this write whatever the check finds, and the output document is
        // the writer's own: the merge's lines and the loaded sides are let go before the text
        // is made and checked.
        request.Hooks.ReleaseBeforeSave = [nameTasksTakenWhole] {
            nameTasksTakenWhole();
            merge::ResetMerge();
            model::ResetModel();
        };
        if (request.Kind != output::TMergedFileKind::ProgramFile)
            letInputRowsGo();
    }
    session.WriteStoppedByCheck = false;
    const bool written = output::SaveMergedXMLToFile(request);
    if (written) {
        exitController().setOutputWritten(true);
    } else if (session.WriteStoppedByCheck) {
        // Nothing was written: the run, whenever it ends, says so.
        exitController().setExitCode(MergeExit::NotMerged);
        if (aUnattended)
            TerminateWithExitCode(MergeExit::NotMerged);
    }
    return written;
}

// ---- the merge commands ---------------------------------------------------------------------

void MergeSourcesBtnClick(MainWindowScreens &aScreens)
{
    if (!merge::AllConflictsResolved()) {
        foundation::messageService().inform(
            UserMessages()
                .Not_all_conflicts_are_resolved_merge_canceled_Resolve_all_conflicts_first);
        return;
    }
    // A failed write leaves the window open with the code set before; the writer has said why.
    if (!WriteMergedOutput())
        return;
    exitController().setExitCode(MergeExit::Merged);
    aScreens.closeMainWindow();
}

namespace {

void copyBranchFile(MainWindowScreens &aScreens, int aSide)
{
    const MergeRequest &r = session.Request;
    if (!output::CopyBranchFileToOutput(aSide, r.SourceBranchFile, r.TargetBranchFile,
                                        r.OutputFile))
        return;
    exitController().setOutputWritten(true);
    exitController().setExitCode(MergeExit::Merged);
    aScreens.closeMainWindow();
}

} // namespace

void TakeSourceBranchBtnClick(MainWindowScreens &aScreens)
{
    copyBranchFile(aScreens, 1);
}

void KeepTargetBranchBtnClick(MainWindowScreens &aScreens)
{
    copyBranchFile(aScreens, 2);
}

void CancelMergeBtnClick(MainWindowScreens &aScreens)
{
    using foundation::MessageButton;
    const QString text = UserMessages().Merge_will_be_canceled + QLatin1String("\r\r")
        + UserMessages().Are_you_sure_you_want_to_continue;
    const MessageButton answer = foundation::messageService().ask(
        text, { MessageButton::Yes, MessageButton::No },
        TranslatePhrase(QStringLiteral("Confirmation")),
        { TranslatePhrase(QStringLiteral("Yes")), TranslatePhrase(QStringLiteral("No")) });
    if (answer != MessageButton::Yes)
        return;
    exitController().setExitCode(MergeExit::NotMerged);
    aScreens.closeMainWindow();
}

void ReloadMenuBtnClick(MainWindowScreens &aScreens, MergeRunner &aRunner)
{
    aScreens.setBusyCursor(true);
    TRepository repository = aScreens.activeMergeRepository();
    if (repository == records::rpNone)
        repository = session.Request.Repository;
    const merge::MergeOutcome outcome = aRunner.runMerge(repository, true);
    aScreens.setBusyCursor(false);
    (void)EndRunIfAsked(outcome);
}

void ExitBtnClick(MainWindowScreens &aScreens)
{
    try {
        ClearAllMergeData(&aScreens);
    } catch (...) {
        // Leaving the program must not fail on what it leaves behind.
    }
    aScreens.closeMainWindow();
}

void FormClose(MainWindowScreens &aScreens)
{
    aScreens.setBusyCursor(true);
    bool saved = false;
    try {
        // A settings row that cannot be written is skipped by the save itself; only an error
        // that stops the save skips the clear-all.
        (void)foundation::SaveRegistrySettings();
        saved = true;
    } catch (...) {
        saved = false;
    }
    if (saved) {
        try {
            ClearAllMergeData(&aScreens);
        } catch (...) {
            // Errors while ending never stop the program from ending.
        }
    }
    aScreens.setBusyCursor(false);
}

void ClearAllMergeData(MainWindowScreens *aScreens)
{
    if (aScreens)
        aScreens->clearAllTrees();
    model::ResetModel();
    compare::comparisonStore().ClearAllOnClose();
    merge::mergeState().reset();
    output::outputState().reset();
    foundation::Vocabulary().ProperNames.clear();
    session.Request.UseSupportingFiles = false;
}

merge::TaskComparisonDisplay ComparisonStoreDisplay()
{
    merge::TaskComparisonDisplay display;
    display.ShowComparison
        = [](const compare::TaskSectionLists &aLeft, const compare::TaskSectionLists &aRight,
             const std::vector<records::TProgram_Array> &aLeftProgramLine,
             const std::vector<records::TProgram_Array> &aRightProgramLine, bool aWithTaskLists) {
              compare::ComparisonStore &store = compare::comparisonStore();
              store.Left_ProgramLine = aLeftProgramLine;
              store.Right_ProgramLine = aRightProgramLine;
              compare::ShowTaskSectionLists(aLeft, aRight, aWithTaskLists);
          };
    display.ShowDataViews = [](const std::vector<records::TCodeView_Logic> &aLeft,
                               const std::vector<records::TCodeView_Logic> &aRight) {
        compare::ComparisonStore &store = compare::comparisonStore();
        store.Left_DataView = aLeft;
        store.Right_DataView = aRight;
    };
    return display;
}

} // namespace merge_app
