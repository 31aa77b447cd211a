#include "output/merged_source_writer.h"

#include "foundation/command_line.h"
#include "foundation/document_memory.h"
#include "foundation/messages.h"
#include "foundation/translation.h"
#include "foundation/user_messages.h"
#include "foundation/version_rules.h"
#include "merge/merge_store.h"
#include "model/project_store.h"
#include "output/atomic_write.h"
#include "output/kept_layout.h"
#include "output/merge_issues_check.h"
#include "output/merged_source_steps.h"
#include "output/output_preparation.h"
#include "output/output_state.h"
#include "output/property_elements.h"
#include "output/source_format.h"
#include "output/write_rollback.h"
#include "output/xml_access.h"

#include <QDateTime>

#include <array>
#include <condition_variable>
#include <exception>
#include <future>
#include <mutex>
#include <optional>
#include <system_error>
#include <utility>

namespace output {

namespace {

const QString CRLF = QStringLiteral("\r\n");

foundation::MessageService &messagesOf(const TMergedWriteRequest &aRequest)
{
    return aRequest.Messages ? *aRequest.Messages : foundation::messageService();
}

// The property-element tables that the section lines look their elements up in; each is built
// once and kept for the rest of the run.
void buildPropertyElementTables()
{
    OutputState &state = outputState();
    if (state.FormPropertyElements.isEmpty())
        InitFormPropertyElements();
    if (state.DataSourcePropertyElements.isEmpty())
        InitDataSourcePropertyElements();
    if (state.TaskPropertyElements.isEmpty())
        InitTaskPropertyElements();
    if (state.SQLElements.isEmpty())
        InitSQLElements();
    if (state.MenuEntryPropertyElements.isEmpty())
        InitMenuEntryPropertyElements();
    if (state.FolderPropertyElements.isEmpty())
        InitFolderPropertyElements();
}

// Copies the inputs for the maker's support when the switch asks for it; a failure is told
// and the write goes on.
void copySourcesWhenAsked(const TMergedWriteRequest &aRequest)
{
    if (!foundation::CommandLineHasSwitch(QStringLiteral("dbg_savesrc"))
        || !aRequest.Hooks.CopySourcesForReport)
        return;
    try {
        QString folder;
        if (!aRequest.Hooks.CopySourcesForReport(folder))
            messagesOf(aRequest).inform(
                QStringLiteral("Switch: /dbg_savesrc: \r\nFailed access to folder:\r\n") + folder);
    } catch (const std::exception &) {
        // A copy for support must never stop the merge.
    }
}

void appendMergeCommentOf(pugi::xml_document &aOutput, const QList<TTakenTask> &aTakenTasks)
{
    if (aTakenTasks.isEmpty())
        return;
    try {
        const QString text = BuildMergeCommentText(aTakenTasks);
        if (!text.isEmpty())
            outputState().WriteNote = AppendMergeComment(aOutput, text);
    } catch (const std::exception &) {
        // The comment only records what was taken; the merge stands without it.
    }
}

// Every logic unit of the program's tasks loses the marks the merge put on it.
void removeMergeMarksOfTasks(pugi::xml_node aTask)
{
    RemoveLogicUnitMergeMarks(aTask);
    for (pugi::xml_node sub = aTask.child("Task"); sub; sub = sub.next_sibling("Task"))
        removeMergeMarksOfTasks(sub);
}

QList<TRowFailure> writeKind(const TMergedWriteRequest &aRequest, pugi::xml_document &aOutput,
                             QList<TTakenTask> &aTakenTasks, TProgramFileOutcome &aOutcome)
{
    const bool folders = aRequest.FoldersFeature;
    switch (aRequest.Kind) {
    case TMergedFileKind::Models:
        return WriteMergedModels(aOutput, folders);
    case TMergedFileKind::DataSources:
        return WriteMergedDataSources(aOutput);
    case TMergedFileKind::Helps:
        return WriteMergedHelps(aOutput, folders);
    case TMergedFileKind::Rights:
        return WriteMergedRights(aOutput, folders);
    case TMergedFileKind::Menus:
        return WriteMergedMenus(aOutput);
    case TMergedFileKind::Components:
        return WriteMergedComponents(aOutput, folders);
    case TMergedFileKind::ProgramsList:
        return WriteMergedProgramsList(aOutput);
    case TMergedFileKind::ProjectProperties:
        return WriteMergedProjectProperties(aOutput);
    case TMergedFileKind::ProgramFile: {
        if (!aRequest.Hooks.WriteProgramFile)
            throw MergedWriteError("no writer of program files is available");
        QList<TRowFailure> failures;
        aOutcome = aRequest.Hooks.WriteProgramFile(aOutput, aTakenTasks, failures);
        return failures;
    }
    case TMergedFileKind::None:
        break;
    }
    return {};
}

// The empty-task marks of the three inputs before the writer edits the ancestor's document
// into the output; unset where an input is not kept.
InputEmptyTaskMarks inputEmptyTaskMarks()
{
    std::array<EmptyTaskMarks, 3> marks;
    const auto &kept = model::projectStore().keptDocuments;
    for (std::size_t side = 0; side < marks.size(); ++side) {
        if (!kept[side].document)
            return std::nullopt;
        marks[side] = EmptyTaskMarksOf(kept[side].document->document_element());
    }
    return marks;
}

// The kept input documents' roots by side, in the order of InputRoots; null where one is not
// kept.
InputRoots keptInputRoots()
{
    InputRoots roots;
    const auto &kept = model::projectStore().keptDocuments;
    for (std::size_t side = 0; side < roots.size(); ++side)
        if (kept[side].document)
            roots[side] = kept[side].document->document_element();
    return roots;
}

void closingSteps(const TMergedWriteRequest &aRequest, pugi::xml_document &aOutput,
                  const QList<TTakenTask> &aTakenTasks, const InputEmptyTaskMarks &aInputMarks,
                  const RootHeaderValues &aHeaderValues, const OneBranchValues &aTaskValues,
                  const std::optional<InputDerivedLists> &aDerivedLists)
{
    const bool program = aRequest.Kind == TMergedFileKind::ProgramFile;
    if (program)
        appendMergeCommentOf(aOutput, aTakenTasks);
    AdoptNewestVersionHeader();
    // The file's own header is no row of the merge: the values a branch changed in it are set
    // here, over the adopted header too, whose other branch's changes would be lost.
    SetRootHeaderValues(aOutput.document_element(), aHeaderValues, keptInputRoots());
    SetOneBranchValues(aTaskValues);
    if (aDerivedLists)
        KeepInputsDerivedLists(aOutput.document_element(), *aDerivedLists);
    SyncRepositoryLastIsns(program);
    if (program) {
        const pugi::xml_node root = aOutput.document_element();
        SetProgramIdInTaskHeaders(root, GetProgramIdFromTaskHeader(root));
        StampTaskHeadersLastModified(aOutput.document_element(), QDateTime::currentDateTime(),
                                     aInputMarks);
        removeMergeMarksOfTasks(GetFirstProgramTaskNode(root));
        if (aRequest.Hooks.ProgramFileClosingSteps)
            aRequest.Hooks.ProgramFileClosingSteps(aOutput);
    }
}

void reportFailedWrite(const TMergedWriteRequest &aRequest)
{
    foundation::MessageService &messages = messagesOf(aRequest);
    messages.ask(MergeFailureText(), { foundation::MessageButton::Ok },
                 foundation::TranslatePhrase(QStringLiteral("Error")),
                 { foundation::TranslatePhrase(QStringLiteral("OK")) },
                 foundation::MessageKind::Warning);
    if (aRequest.Hooks.ShowReportingIssues)
        aRequest.Hooks.ShowReportingIssues();
}

} // namespace

TMergedFileKind MergedFileKindOf(const TMergedFileKindFlags &aFlags)
{
    if (aFlags.Models)
        return TMergedFileKind::Models;
    if (aFlags.DataSources)
        return TMergedFileKind::DataSources;
    if (aFlags.Helps)
        return TMergedFileKind::Helps;
    if (aFlags.Rights)
        return TMergedFileKind::Rights;
    if (aFlags.Menus)
        return TMergedFileKind::Menus;
    if (aFlags.Components)
        return TMergedFileKind::Components;
    if (aFlags.ProgramsList)
        return TMergedFileKind::ProgramsList;
    if (aFlags.ProjectProperties)
        return TMergedFileKind::ProjectProperties;
    if (aFlags.ProgramFile)
        return TMergedFileKind::ProgramFile;
    return TMergedFileKind::None;
}

TMergedWriteRequest DefaultMergedWriteRequest(merge::MergeState &aResult)
{
    TMergedWriteRequest request;
    request.Result = &aResult;
    request.FoldersFeature = foundation::SourceVersionFlags().SourceIsV13Or14A;
    return request;
}

QString MergeFailureText()
{
    auto T = [](const char *aPhrase) {
        return foundation::TranslatePhrase(QString::fromLatin1(aPhrase));
    };
    return T("Unable to perform merge operation.") + CRLF + CRLF + T("Possible reasons include:")
        + CRLF + T("- Too complex changes to merge.") + CRLF
        + T("- Trying to merge corrupt XML Sources.") + CRLF + T("- Duplicate ISNs found.") + CRLF
        + T("- Unsupported XML Sources details.") + CRLF + CRLF
        + T("A new window will open and you can send the XML sources for review.") + CRLF;
}

namespace {

// aLayout is moved into the writer, which lets it go as soon as it has served.
bool saveInLayout(const TMergedWriteRequest &aRequest, const pugi::xml_document &aOutput,
                  LayoutText &aLayout, QString &aError)
{
    return SaveRestartingProducerAtomically(
        aRequest.OutputFile, &aError, [&](const ContentSink &aSink, const StartOver &aStartOver) {
            WriteSourceDocumentInLayout(aOutput, aRequest.OutputLineEnds, std::move(aLayout), aSink,
                                        aStartOver);
        });
}

// What the merge holds beyond the document is let go once the document is complete, for a run
// that ends with this save.
void releaseBeforeSave(const TMergedWriteRequest &aRequest)
{
    if (!aRequest.Hooks.ReleaseBeforeSave)
        return;
    aRequest.Hooks.ReleaseBeforeSave();
    // No source is loaded after the run's last write: the parser's spare blocks serve none.
    foundation::ReleaseSpareDocumentMemory();
}

// Below this size of the user's file the check and the save run one after the other: a thread
// that saves a small file while the check runs costs more processor time (its start, its stack)
// than the wait for the disk it overlaps.
constexpr qsizetype kWriteAlongsideFloorBytes = 64 * 1024;

// Set once the writer's text is made (or its save has ended without making it): a wait for it
// that cannot be missed, whichever thread comes first.
class TextMade
{
public:
    void set()
    {
        {
            std::lock_guard guard(m_lock);
            m_made = true;
        }
        m_changed.notify_all();
    }
    void wait()
    {
        std::unique_lock guard(m_lock);
        m_changed.wait(guard, [this] { return m_made; });
    }

private:
    std::mutex m_lock;
    std::condition_variable m_changed;
    bool m_made = false;
};

// The last check before a save and the save itself, side by side: the text is made and put on
// the disk (mostly a wait for it) while the check reads the document, and it replaces the target
// only when the check passes. Both only read the document. The check starts once the text is
// made: the text and the layout it is laid out by, and the trees the check builds of the four
// documents, are each a few times the file, and held together they were the whole of the
// write's memory above the merge's; the wait for the disk still runs beside the check. Null when
// the check stopped the save; otherwise whether the file was written, with the reason in aError
// when it was not.
std::optional<bool> saveWhileChecking(const TMergedWriteRequest &aRequest,
                                      const pugi::xml_document &aOutput, QString &aError)
{
    // The merge is let go, and only then the user's file read for its layout, before the text
    // is made: the merge's last moments are the run's peak, which neither may add to.
    releaseBeforeSave(aRequest);
    LayoutText layout = ReadLayoutFile(aRequest.LayoutFile);
    if (!layout.isEmpty() && layout.size() < kWriteAlongsideFloorBytes) {
        // A small file: checked first, then saved, on this thread.
        if (!aRequest.Hooks.CheckBeforeSave(aOutput))
            return std::nullopt;
        return saveInLayout(aRequest, aOutput, layout, aError);
    }
    std::promise<bool> verdict;
    std::future<bool> verdictReached = verdict.get_future();
    TextMade textMade;
    std::future<bool> saving;
    try {
        saving = std::async(std::launch::async, [&] {
            // A save that fails before or while the text is made lets the check go on too.
            struct MadeAtEnd
            {
                TextMade &made;
                ~MadeAtEnd() { made.set(); }
            } madeAtEnd { textMade };
            return SaveRestartingProducerAtomically(
                aRequest.OutputFile, &aError,
                [&](const ContentSink &aSink, const StartOver &aStartOver) {
                    WriteSourceDocumentInLayout(aOutput, aRequest.OutputLineEnds, std::move(layout),
                                                aSink, aStartOver);
                    textMade.set();
                },
                [&] { return verdictReached.get(); });
        });
    } catch (const std::system_error &) {
        // No thread to spare: the check first, then the save.
        if (!aRequest.Hooks.CheckBeforeSave(aOutput))
            return std::nullopt;
        return saveInLayout(aRequest, aOutput, layout, aError);
    }
    textMade.wait();
    bool passed = false;
    try {
        passed = aRequest.Hooks.CheckBeforeSave(aOutput);
    } catch (...) {
        verdict.set_value(false);
        saving.wait();
        throw;
    }
    verdict.set_value(passed);
    const bool saved = saving.get();
    if (!passed)
        return std::nullopt;
    return saved;
}

} // namespace

bool SaveMergedXMLToFile(const TMergedWriteRequest &aRequest)
{
    const TMergedWriteRequest &request = aRequest;
    foundation::MessageService &messages = messagesOf(request);
    if (!request.Result)
        return false;
    // The checks and the writer's steps read the merge they write from here.
    outputState().TaskList = request.Result->TaskList;
    outputState().ProgramIndex = request.Result->CurrentProgramIndex;
    outputState().WriteNote = MergeWriteNote();

    if (!foundation::CommandLineContains(QStringLiteral("dbg_ignore_mref"))
        && request.Hooks.ShowMissingReferences && request.Hooks.ShowMissingReferences())
        return false;

    // The platform's studio refuses a components repository above its limit: such a merge is
    // told and not written.
    if (request.Kind == TMergedFileKind::Components
        && CheckMergeIssues(records::obComponent, {}, messages))
        return false;

    buildPropertyElementTables();
    copySourcesWhenAsked(request);

    const std::shared_ptr<pugi::xml_document> output
        = model::projectStore().keptDocuments[std::size_t(model::SourceSide::Ancestor)].document;
    if (!output) {
        messages.inform(foundation::TranslatePhrase(QStringLiteral("Base XML file not found.")));
        return false;
    }
    if (request.OutputFile.isEmpty()) {
        messages.inform(foundation::TranslatePhrase(QStringLiteral("Output XML file not set.")));
        return false;
    }

    // A merge that stays open after this write (a refusal, a failure) is written again later
    // from what it holds now: what the write changes is put back when it ends. A run that lets
    // the merge go before the save has no later write.
    std::optional<WriteRollback> rollback;
    if (!request.Hooks.ReleaseBeforeSave) {
        std::vector<std::shared_ptr<pugi::xml_document>> documents;
        for (const model::KeptDocument &kept : model::projectStore().keptDocuments)
            documents.push_back(kept.document);
        rollback.emplace(documents, *request.Result);
    }
    struct RestoreAtEnd
    {
        std::optional<WriteRollback> &rollback;
        ~RestoreAtEnd()
        {
            if (rollback)
                rollback->restore();
        }
    } restoreAtEnd { rollback };

    QList<TRowFailure> failures;
    try {
        QList<TTakenTask> takenTasks;
        TProgramFileOutcome outcome;
        const InputEmptyTaskMarks inputMarks = request.Kind == TMergedFileKind::ProgramFile
            ? inputEmptyTaskMarks()
            : InputEmptyTaskMarks();
        const RootHeaderValues headerValues = MergedRootHeaderValues(keptInputRoots());
        const OneBranchValues taskValues = request.Kind == TMergedFileKind::ProgramFile
            ? OneBranchValueChanges(keptInputRoots())
            : OneBranchValues();
        const std::optional<InputDerivedLists> derivedLists
            = request.Kind == TMergedFileKind::ProgramFile ? DerivedListsOfInputs(keptInputRoots())
                                                           : std::nullopt;
        failures = writeKind(request, *output, takenTasks, outcome);
        if (outcome.EndWriter)
            return outcome.Result;
        closingSteps(request, *output, takenTasks, inputMarks, headerValues, taskValues,
                     derivedLists);
    } catch (...) {
        // Whatever broke, the output is not fit to save: nothing is written.
        reportFailedWrite(request);
        return false;
    }

    // Takes that could not be written leave the output incomplete: the user decides.
    if (!ConfirmSaveDespiteRowFailures(failures, messages))
        return false;
    QString error;
    bool saved = false;
    if (request.Hooks.CheckBeforeSave) {
        const std::optional<bool> checkedAndSaved = saveWhileChecking(request, *output, error);
        if (!checkedAndSaved)
            return false;
        saved = *checkedAndSaved;
    } else {
        releaseBeforeSave(request);
        LayoutText layout = ReadLayoutFile(request.LayoutFile);
        saved = saveInLayout(request, *output, layout, error);
    }
    if (!saved) {
        QString text = foundation::UserMessages().An_issue_occured_while_saving_merged_file;
        if (text.isEmpty())
            text = foundation::TranslatePhrase(
                QStringLiteral("An issue occured while saving merged file"));
        // The reason (a full disk, a folder that cannot be written) is what the user acts on.
        messages.error(text + QStringLiteral(": ") + request.OutputFile + QStringLiteral(" (")
                       + error + QStringLiteral(")"));
        return false;
    }
    return true;
}

} // namespace output
