// Repairs of the output document that a merge of two branches can leave inconsistent: the
// next-free ISN counters of a repository file, the next-free item ISN of every task, the
// program id and last-modified stamp of every task header, and the folder list of a
// repository; with the lookups of a repository's elements that they use.
//
// The three inputs are the source branch's, the target branch's and the ancestor's documents;
// the output is the ancestor's, edited in place. Missing elements and attributes read as 0 or
// empty and are not created, except where a routine says so.
#pragma once

#include "records/merge_records.h"
#include "records/record_enums.h"

#include <QDateTime>
#include <QString>

#include <pugixml.hpp>

#include <array>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace output {

// One folder of the models repository.
struct TFolderInfo
{
    QString Folder;
    int StartsAt = 0; // place (from 0) of the first model of the folder among all models
    int NumberOfEntries = 0;
    int ISN = 0;
};

// ---- repository elements --------------------------------------------------------------------

// The root element's first child of that name; appended when missing and aCreate is set;
// null when the document has no root element.
pugi::xml_node GetRepositoryRootNode(const pugi::xml_document &aDocument, const QString &aName,
                                     bool aCreate);
// The repository's list element ("DataSourceRepository"/"DataObjects" and the like), found
// only; null when either is missing.
pugi::xml_node GetRepositoryItemsNode(const pugi::xml_document &aDocument,
                                      records::TRepository aRepository);
// "Header"/"Folders" of the root; "Folders" appended when missing and aCreate is set; null
// without a root element or "Header".
pugi::xml_node GetHeaderFoldersNode(const pugi::xml_document &aDocument, bool aCreate);

// ---- ISN counters ---------------------------------------------------------------------------

// The input roots of a merge by side: source branch, target branch, ancestor.
using InputRoots = std::array<pugi::xml_node, 3>;

// Repository file: the largest "Header"/"LastIsn", "Header"/"LastIsnFolder" and
// "DataRepositoryProperties"/"Relationships" "relationshipLastIsn" over the inputs read in
// order (stopping at the first missing root), each plus 1, written where the element exists in
// every input, the relationship counter only when above 0. Nothing is written unless all
// three roots exist.
void SyncRepositoryLastIsns(const InputRoots &aRoots);
// Every task node of the task list that has an "ItemIsn" gets the largest "ItemIsn" of them
// plus 1; a row whose source-branch node is missing neither counts nor receives (nor do its
// nodes after the first missing one).
void SyncTaskItemIsns(const std::vector<records::TMrgCommon> &aTaskList);
// The writer's step: a program file syncs its tasks' item ISNs (the merge's task list), any
// other file its repository counters (the kept input documents).
void SyncRepositoryLastIsns(bool aProgramFile);

// ---- task headers ---------------------------------------------------------------------------

// "id" of "ProgramsRepository"/"Programs"/"Task"/"Header" as an integer; 0 when missing.
int GetProgramIdFromTaskHeader(pugi::xml_node aRoot);
// Sets "id" of every task header, from the first program task down through the subtasks; a
// task without "Header" is skipped with its subtasks.
void SetProgramIdInTaskHeaders(pugi::xml_node aRoot, int aId);

// The empty-task mark ("ISEMPTY_TSK") of every task of a program document, by the task's key
// (its header's "ISN_2", else its place in the task tree): the mark's value, or none where the
// task is there without it.
using EmptyTaskMarks = std::map<QString, std::optional<QByteArray>>;
EmptyTaskMarks EmptyTaskMarksOf(pugi::xml_node aRoot);

// The marks of the three inputs as they were read (the ancestor's before the writer edited it
// into the output), in the order of InputRoots; unset: not known.
using InputEmptyTaskMarks = std::optional<std::array<EmptyTaskMarks, 3>>;

// In every task header (the first program task and its subtasks): "LastModified" (appended when
// missing) stamped with aMoment: its day number, second of the day, date text and time text.
// The empty-task mark is the inputs' merged three-way (a task no branch changed keeps it, a
// branch that filled the task took it away); where the inputs are not known, where no input
// has the task, or where the branches set it differently, it is removed.
void StampTaskHeadersLastModified(pugi::xml_node aRoot,
                                  const QDateTime &aMoment = QDateTime::currentDateTime(),
                                  const InputEmptyTaskMarks &aInputMarks = std::nullopt);

// ---- root header ----------------------------------------------------------------------------
// One value of the file's own header ("Header" of the root: a repository file's "Exe" "comp", a
// program file's "IsRoot"): the element's name, the attribute's, and the merged value; none
// where the merge takes the attribute away.
struct RootHeaderValue
{
    std::string Element;
    std::string Attribute;
    std::optional<std::string> Value;
    bool ElementGone = false; // the branch the value comes from has no such element
};
using RootHeaderValues = std::vector<RootHeaderValue>;
// The values of the root header's leaf elements that a branch changed, merged three-way from the
// inputs (source, target, ancestor, as InputRoots): one branch's change, or the change both made
// alike. Values the branches set two ways are left out, as are the version (the newer header is
// adopted whole), the ISN counters (raised apart) and elements holding elements (the folders).
RootHeaderValues MergedRootHeaderValues(const InputRoots &aRoots);
// Sets the merged values in the output's root header; an element only a branch has is made
// where that branch keeps it (aRoots gives the branches' headers); an element the branch removed
// goes once it holds nothing more.
void SetRootHeaderValues(pugi::xml_node aOutputRoot, const RootHeaderValues &aValues,
                         const InputRoots &aRoots);

// ---- values one branch changed -------------------------------------------------------------
// One attribute of an ancestor's element that one branch changed (or both alike) where the
// other left it: the element of the ancestor's document (the output), the attribute, its value
// in the ancestor and the merged one (none: the attribute goes).
struct OneBranchValue
{
    pugi::xml_node Element;
    std::string Attribute;
    std::optional<std::string> Ancestor;
    std::optional<std::string> Merged;
};
using OneBranchValues = std::vector<OneBranchValue>;
// The attribute values of a program file's tasks that one branch changed, read from the inputs
// (source, target, ancestor, as InputRoots) before the writer edits the ancestor's document.
// Elements are matched through their keys (a task by its header's ISN_2, a logic line by its
// operation's FlowIsn, others by an id-like attribute or a tag unique among their siblings);
// an element any input has twice under one key is left out with what it holds, as are the
// elements the writer keeps itself (stamps, item counters, toolkit indexes) and the empty-task
// mark, which has a merge of its own.
OneBranchValues OneBranchValueChanges(const InputRoots &aRoots);
// Sets each value whose element the writer left in place with the ancestor's value: there the
// rows of the merge carried no change of it (a value that no line's text shows, a task the
// merge has no lines for), while a row that replaced the element or set the value decided.
void SetOneBranchValues(const OneBranchValues &aValues);

// ---- lists derived from a task's logic ------------------------------------------------------
// The writer rebuilds a task's variable ranges ("VarRangeInfo") and its parameter list
// ("TSK_PARAMS", "ParametersAttributes") from the task's logic. An input may hold them otherwise
// than a rebuild makes them (an older export, a value set by hand); such a value is the file's,
// and a merge that leaves the logic they come from as that input has it keeps it. The inputs'
// lists are read before the writer edits the ancestor's document.
struct TaskDerivedLists
{
    std::string RangeBasis; // VarRangeBasisOf the input's task
    std::string ParameterBasis; // ParameterBasisOf it
    // A copy of the task's "VarRangeInfo" elements and of its header's "ReturnValue" (which
    // holds "TSK_PARAMS" and "ParametersAttributes"), in the snapshot's own document.
    pugi::xml_node Lists;
};
struct InputDerivedLists
{
    std::shared_ptr<pugi::xml_document> Copies;
    // By side, in the order of InputRoots; each by the task's key (as the empty-task marks).
    std::array<std::map<QString, TaskDerivedLists>, 3> Tasks;
};
// Unset where an input is missing.
std::optional<InputDerivedLists> DerivedListsOfInputs(const InputRoots &aRoots);
// In every task of the output: where the inputs' lists of a kind, merged three-way, are the
// lists of an input whose basis the output's task now has, those lists are written in place of
// the rebuilt ones. Elsewhere (the logic was merged from both branches, the branches changed the
// lists two ways) the rebuilt lists stand.
void KeepInputsDerivedLists(pugi::xml_node aOutputRoot, const InputDerivedLists &aInputs);

// ---- folders --------------------------------------------------------------------------------

// Rebuilds "Header"/"Folders" of a models file from the "Folder" attributes of its models:
// one "Folder" per name in order of first use, with its first place and its count. Nothing
// changes when no model names a folder or there is no "Header". The repository argument is
// not read: only the models repository has folders rebuilt this way.
void ReStructureFolders(records::TRepository aRepository, pugi::xml_node aRoot);
// Orders the folders of "Header"/"Folders" by the first use of their id in the items'
// "FolderIsn"; folders that no item uses follow in their order.
void ReorderFoldersByFolderIsn(records::TRepository aRepository,
                               const pugi::xml_document &aDocument);

// ---- task list ------------------------------------------------------------------------------

// Marks merged the rows after aRow while they are deeper than it (its subtasks).
void MarkSubtasksMerged(std::vector<records::TMrgCommon> &aTaskList, int aRow);
// The same on the merge's task list.
void MarkSubtasksMerged(int aRow);

} // namespace output
