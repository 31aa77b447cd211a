// Steps of writing the merged source that need no merge result: the marks the writer puts on
// elements it creates and removes before saving, the adoption of the newest version header,
// the merge comment, and the copies of one branch's file over the output.
#pragma once

#include "output/merge_write_check.h"

#include <QString>

#include <pugixml.hpp>

namespace output {

// ---- merge marks ----------------------------------------------------------------------------
// "CreatedBy" "MergeTool" on an element the merge inserted, "ConnectedConflict" "1" when it
// belongs to a connected conflict, "FullCopy" "1" on a logic unit copied whole.
void MarkCreatedByMergeTool(pugi::xml_node aNode, bool aConnected);
void MarkFullCopy(pugi::xml_node aNode);
bool IsCreatedByMergeTool(pugi::xml_node aNode);
bool IsConnectedConflictNode(pugi::xml_node aNode);
bool IsFullCopyNode(pugi::xml_node aNode);
// Deletes the three mark attributes, keeping every other attribute.
void RemoveMergeMarks(pugi::xml_node aNode);
// RemoveMergeMarks on every "LogicUnit" of the task's first "TaskLogic".
void RemoveLogicUnitMergeMarks(pugi::xml_node aTask);

// ---- version header -------------------------------------------------------------------------

// The version text without its "." and "," read as a decimal integer; 0 when that fails
// ("3.10" is 310, "3.2" and "3,2" are 32).
int VersionTextToNumber(const QString &aText);
// Replaces the to-document's root "Header" by a copy of the from-document's, at its place;
// nothing unless both roots have a "Header". The to-document's "Folders" (the merged folder
// list) stays, in place of the from-document's.
void CopyRootHeader(const pugi::xml_document &aFrom, pugi::xml_document &aTo);
// The output (the ancestor's document) takes the root "Header" of the input with the highest
// version number: the ancestor keeps its own on a tie, and between the branches the source
// branch wins.
void AdoptNewestVersionHeader(const pugi::xml_document &aSource, const QString &aSourceVersion,
                              const pugi::xml_document &aTarget, const QString &aTargetVersion,
                              pugi::xml_document &aOutput, const QString &aOutputVersion);
// The same over the kept input documents of the merge; nothing without an ancestor document.
void AdoptNewestVersionHeader();

// ---- merge comment --------------------------------------------------------------------------

// Appends the text to "Header"/"Comment" "val" of the first program task (the element made
// when missing), after an empty line when the comment already has text. Returns what was added,
// for the check of the write; an empty note when nothing was.
MergeWriteNote AppendMergeComment(pugi::xml_document &aDocument, const QString &aText);

// ---- whole-file copies ----------------------------------------------------------------------

// Copies a branch's input file over the output file; the output is replaced only once the
// copy is complete, so a failure leaves no half-written file. False when the copy failed.
[[nodiscard]] bool TakeSourceBranchFile(const QString &aSourceBranchFile,
                                        const QString &aOutputFile);
[[nodiscard]] bool KeepTargetBranchFile(const QString &aTargetBranchFile,
                                        const QString &aOutputFile);
// Side 1 takes the source branch's file, side 2 keeps the target branch's; any other side is
// refused (false, nothing copied).
[[nodiscard]] bool CopyBranchFileToOutput(int aSide, const QString &aSourceBranchFile,
                                          const QString &aTargetBranchFile,
                                          const QString &aOutputFile);

} // namespace output
