// Writing the merged output file: the ancestor's parsed document is edited in place with the
// lines the merge result takes from the branches, tidied (newest version header, ISN counters,
// folders, task headers) and saved under the output path in the sources' format.
//
// The save is the last step and goes through a temporary file: when anything before it fails,
// or the user declines to save despite takes that could not be written, no output file is
// written and the result is false. A failed save is reported and also gives false.
//
// The missing-references check, the program-file steps and the windows of the shell are reached
// through hooks set by the caller; a hook left unset is described at its field.
#pragma once

#include "output/section_line_applier.h"
#include "output/source_format.h"
#include "output/xml_edits.h"

#include <QList>
#include <QString>

#include <pugixml.hpp>

#include <functional>
#include <stdexcept>

namespace foundation {
class MessageService;
}

namespace merge {
struct MergeState;
}

namespace output {

// The kind of source file a run merges; the writer runs the steps of that kind.
enum class TMergedFileKind {
    None, // another kind: the ancestor's document is saved as it is
    Models,
    DataSources,
    Helps,
    Rights,
    Menus,
    Components,
    ProgramsList,
    ProjectProperties,
    ProgramFile,
};

// The input-kind flags of a run, as start-up sets them.
struct TMergedFileKindFlags
{
    bool Models = false;
    bool DataSources = false;
    bool Helps = false;
    bool Rights = false;
    bool Menus = false;
    bool Components = false;
    bool ProgramsList = false;
    bool ProjectProperties = false;
    bool ProgramFile = false;
};

// The first kind whose flag is set, in the order models, data sources, helps, rights, menus,
// components, programs list, project properties, program file; None when no flag is set.
TMergedFileKind MergedFileKindOf(const TMergedFileKindFlags &aFlags);

// Raised inside the writer for a failure that leaves the output unfit to save (an output
// without root element, a missing program-file writer): the write ends without saving.
class MergedWriteError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// What the program-file steps decide: either the writer goes on with its closing steps and the
// save, or it ends at once with the given result (the user chose to take a branch's file whole,
// or to stop).
struct TProgramFileOutcome
{
    bool EndWriter = false;
    bool Result = false;
};

struct TMergedWriterHooks
{
    // The missing-references check: true when the merge would leave references missing, which
    // the check has shown the user; the writer then writes nothing. Unset: nothing is checked.
    std::function<bool()> ShowMissingReferences;
    // The tasks of a program file: issues, whole-task takes, section lines, removals and
    // insertions. Whole-task takes go into aTakenTasks (for the merge comment), takes that
    // could not be written into aFailures. Unset: a program file cannot be written (failure).
    std::function<TProgramFileOutcome(pugi::xml_document &aOutput, QList<TTakenTask> &aTakenTasks,
                                      QList<TRowFailure> &aFailures)>
        WriteProgramFile;
    // The program file's last tidy-ups before the save (empty SQL arguments removed, SQL
    // elements ordered). Unset: none.
    std::function<void(pugi::xml_document &aOutput)> ProgramFileClosingSteps;
    // Copies the three inputs for the maker's support (switch "dbg_savesrc"); false on failure
    // with the folder tried in aFolder. Unset: no copy.
    std::function<bool(QString &aFolder)> CopySourcesForReport;
    // The modal window through which the user can send the inputs after a failed write.
    // Unset: none is shown.
    std::function<void()> ShowReportingIssues;
    // The last look at the document about to be saved: false stops the save (the hook has
    // told why) and the output file is not touched. Unset: saved without it.
    std::function<bool(const pugi::xml_document &aOutput)> CheckBeforeSave;
    // Called once the document is complete, for a run that ends with this save: what the merge
    // holds beyond the document may be let go, so that the check takes its place in memory
    // instead of adding to it. With a check it runs while the text is written out (which only
    // reads the document), before the check; without one, before the text is written.
    std::function<void()> ReleaseBeforeSave;
};

struct TMergedWriteRequest
{
    // The merge that is written: its store's lines, task list and program. Required.
    merge::MergeState *Result = nullptr;
    TMergedFileKind Kind = TMergedFileKind::None;
    QString OutputFile;
    // The output is written with the line ends of the file it replaces in the user's checkout.
    LineEnds OutputLineEnds = LineEnds::CrLf;
    // The file the output replaces in the user's checkout (the target branch's): its bytes are
    // kept wherever the merge changed nothing (WriteSourceDocumentInLayout). Empty: the writer's
    // format throughout.
    QString LayoutFile;
    // Repository files keep their folders in "Header"/"Folders" (sources of the 13 and 14
    // lines); otherwise a models file has its folder list rebuilt from its models.
    bool FoldersFeature = false;
    // Null: the program's message service.
    foundation::MessageService *Messages = nullptr;
    TMergedWriterHooks Hooks;
};

// The request to write aResult: FoldersFeature from the version flags of the loaded inputs; the
// caller sets the kind, the output path and the hooks.
TMergedWriteRequest DefaultMergedWriteRequest(merge::MergeState &aResult);

// Writes the merged output from the merge store and the kept input documents (the ancestor's
// is edited in place and saved). True when the output file was written, or when the
// program-file steps ended the writer with success; false when nothing was written.
[[nodiscard]] bool SaveMergedXMLToFile(const TMergedWriteRequest &aRequest);

// The text of the failure message.
QString MergeFailureText();

// ---- the repository kinds -------------------------------------------------------------------
// Each applies the merge store's lines of its kind to the output document and hands back the
// takes that could not be written. A missing repository element is created; an output without
// a root element raises MergedWriteError.

QList<TRowFailure> WriteMergedModels(pugi::xml_document &aOutput, bool aFoldersFeature);
QList<TRowFailure> WriteMergedDataSources(pugi::xml_document &aOutput);
QList<TRowFailure> WriteMergedHelps(pugi::xml_document &aOutput, bool aFoldersFeature);
QList<TRowFailure> WriteMergedRights(pugi::xml_document &aOutput, bool aFoldersFeature);
QList<TRowFailure> WriteMergedMenus(pugi::xml_document &aOutput);
QList<TRowFailure> WriteMergedComponents(pugi::xml_document &aOutput, bool aFoldersFeature);
QList<TRowFailure> WriteMergedProgramsList(pugi::xml_document &aOutput);
QList<TRowFailure> WriteMergedProjectProperties(pugi::xml_document &aOutput);

} // namespace output
