// Element-level edits of the merged output: where a new line's element goes, the repairs of a
// merged form's controls and the tidy-up of a merged task's logic units.
//
// The output is the ancestor's document edited in place; the branch documents are only read
// (clones of their elements are made for the output). Elements are deleted with DeleteXmlNode
// so that merge lines holding them see them removed. Searches that find nothing give a null
// node and the caller appends at the end of the parent.
#pragma once

#include "records/merge_records.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <pugixml.hpp>

#include <set>
#include <unordered_map>
#include <vector>

namespace output {

using Lines = std::vector<records::TMrgCommon>;
using Pointers = std::vector<records::TMrgPointer>;

// ---- insertion lookups ----------------------------------------------------------------------

// The rows of one line array that hold a node, for reaching the nearest such row before or
// after a row without walking the rows between. It reads the rows once: a row whose node is
// set or cleared afterwards must be passed to changed().
class LineNodeIndex
{
public:
    explicit LineNodeIndex(const Lines &aLines);
    const Lines &lines() const { return *mLines; }
    // The first row at or after aIndex with a node; -1 when there is none.
    int next(int aIndex) const;
    // The last row at or before aIndex with a node; -1 when there is none.
    int previous(int aIndex) const;
    void changed(int aIndex);

private:
    const Lines *mLines;
    std::set<int> mRows;
};

// The parent element for a new line of the section: the neighbouring lines' parent, else the
// section's container below aBase (appended when missing), else aBase itself. aItemType
// matters for component items, aPropertyElement for task properties only.
pugi::xml_node FindSectionParentNode(records::TSection aSection, const Lines &aLines, int aIndex,
                                     records::TCompItem aItemType, const QString &aPropertyElement,
                                     pugi::xml_node aBase);
// The same over the index's lines, stepping over the rows without a node.
pugi::xml_node FindSectionParentNode(records::TSection aSection, const LineNodeIndex &aRows,
                                     int aIndex, records::TCompItem aItemType,
                                     const QString &aPropertyElement, pugi::xml_node aBase);
// The XMLNode of the first line at or after the index whose node is a child of aParent (any
// line with a node when aParent is null).
pugi::xml_node FindNextLineNodeUnder(const Lines &aLines, int aIndex, pugi::xml_node aParent);
pugi::xml_node FindNextLineNodeUnder(const LineNodeIndex &aRows, int aIndex,
                                     pugi::xml_node aParent);
// Puts a copy of aBranchElement (with its children when aDeep, else an empty element of its
// name) under aOutputParent where the branch keeps it: right after the output's child named
// like the nearest preceding sibling the output also has, else as the first child. Null when
// either node is null.
// Moves aOutputElement among its siblings to where the branch keeps aBranchElement: right after
// the sibling named like the nearest preceding sibling of the branch's element, else first.
void MoveIntoBranchOrder(pugi::xml_node aOutputElement, pugi::xml_node aBranchElement);
pugi::xml_node InsertCopyInBranchOrder(pugi::xml_node aOutputParent, pugi::xml_node aBranchElement,
                                       bool aDeep = true);
// A "LogicLine" near the index in a unit of the same "Level" and "Type" as aUnit: forward
// first (aPosition 2: the new line goes before it), else backward (aPosition 1: after it).
pugi::xml_node FindNeighbourLogicLine(const Lines &aLines, int aIndex, pugi::xml_node aUnit,
                                      int &aPosition);
pugi::xml_node FindNeighbourLogicLine(const LineNodeIndex &aRows, int aIndex, pugi::xml_node aUnit,
                                      int &aPosition);
pugi::xml_node FindPrecedingBreakLevelUnitNode(const Lines &aLines, int aIndex);
pugi::xml_node FindPrecedingTopLevelNode(const Lines &aLines, const Lines &aSecond, int aIndex);
pugi::xml_node FindLogicUnitById(const QString &aId, pugi::xml_node aTaskLogic);
pugi::xml_node GetEnclosingLogicUnit(pugi::xml_node aNode);
// The unit's "LogicLines", else the unit itself.
pugi::xml_node GetLogicLinesNode(pugi::xml_node aUnit);
pugi::xml_node FindOrAddChildElement(pugi::xml_node aNode, const QString &aName);
pugi::xml_node FindTaskChild(pugi::xml_node aNode);
pugi::xml_node FindLastTaskChild(pugi::xml_node aNode);
QString GetChildValAttribute(pugi::xml_node aNode, const char *aChildName);
// A "LogicLine" whose "DATAVIEW_SRC" (or that "DATAVIEW_SRC" itself) has "Type" "M".
bool IsMainDataViewSource(pugi::xml_node aNode);
pugi::xml_node FindResourceOrEventAnchor(records::TSection aSection, pugi::xml_node aParent,
                                         pugi::xml_node aNewNode);
// The output form's control matching the first control that follows aBranchControl in its
// own form and also exists in the output form.
pugi::xml_node FindDestinationControlAfter(pugi::xml_node aBranchControl, pugi::xml_node aForm);
// The "Control" of the form's "FormEntry" with that id; false for an empty, non-numeric or
// zero id.
bool FindControlById(const QString &aId, pugi::xml_node aForm, pugi::xml_node &aControl);

// The controls of one output form by id, for the many lookups made while controls are added
// to it: the same answers as FindControlById without a walk over the form per lookup. It stays
// right only when told of every control added to the form and of every element removed from
// the document while it is in use (removed before the removal, added after the insertion).
class FormControlIndex
{
public:
    explicit FormControlIndex(pugi::xml_node aForm);
    // The "FormEntry" whose controls are indexed.
    pugi::xml_node entry() const { return mEntry; }
    // As FindControlById.
    pugi::xml_node find(const QString &aId);
    void added(pugi::xml_node aNode);
    // False when aNode is the indexed "FormEntry" or one of its ancestors: the index is then of
    // no further use.
    bool removing(pugi::xml_node aNode);
    // As FindDestinationControlAfter: the output control of the first control after
    // aBranchControl in its own form that the output form has.
    pugi::xml_node destinationAfter(pugi::xml_node aBranchControl);

private:
    // A branch's form, whose controls are asked for their next one that the output form has:
    // walking the following controls for every control added made adding many controls to one
    // form grow with the square of their number. The branches' forms are not changed while the
    // output is written.
    struct BranchForm
    {
        pugi::xml_node Entry;
        std::vector<pugi::xml_node> Controls; // in the form's order
        std::vector<QString> Ids; // of each control
        std::unordered_map<const void *, int> PositionOf; // by the control's node
        QHash<QString, std::vector<int>> PositionsOfId;
        std::set<int> Present; // positions of the controls whose id the output form has
        bool PresentKnown = false;
    };

    void rebuild();
    BranchForm &branchForm(pugi::xml_node aEntry);
    void markPresent(const QString &aId, bool aPresent);
    void forgetPresence();

    pugi::xml_node mEntry;
    QHash<QString, pugi::xml_node> mById; // the first control of each id
    bool mStale = true;
    bool mDuplicates = false;
    std::vector<BranchForm> mBranchForms;
};
// FindDestinationControlAfter with the output form's controls looked up in the index.
pugi::xml_node FindDestinationControlAfter(pugi::xml_node aBranchControl,
                                           FormControlIndex &aControls);
// The "FormEntry" of a form line's node: the node itself or its "FormEntry" child.
pugi::xml_node GetFormEntryNode(pugi::xml_node aNode);
// Sets the attribute at the path below the node, creating the missing path elements.
void SetXMLAttributeByPath(pugi::xml_node aNode, const QStringList &aPath, const QString &aName,
                           const QString &aValue);

// ---- form repairs ---------------------------------------------------------------------------

bool IsTableControlModel(const QString &aModel);
// Column count, re-pointed table children and column layers 1..n of the form's first table.
void RepairMergedTableControl(pugi::xml_node aForm, pugi::xml_node aSourceForm,
                              pugi::xml_node aTargetForm);
void RepairTableControlLayers(pugi::xml_node aForm, int aTableId);
void AssignAZToControlLayers(pugi::xml_node aForm, int aTableId);
// Deletes every control whose "ISN_FATHER" names no control of the form; an absent or "0"
// "ISN_FATHER" is a top-level control.
void RemoveOrphanControls(pugi::xml_node aForm);
// Puts the children of the branch form's table in place of the children of the ancestor's table
// (aBaseTableIsn; when 0, the output form's table as it stands).
void CopyTableChildrenFromSide(pugi::xml_node aForm, pugi::xml_node aBranchForm, int aBaseTableIsn);
// The first pointer that takes a branch's table control decides: aSide 1 (source) or 2
// (target), and the ancestor's table ISN from the ancestor's form line.
bool FindTakenTableControlSide(const Pointers &aPointers, const Lines &aLeft, const Lines &aRight,
                               int &aBaseTableIsn, const records::TMrgCommon &aFormLine,
                               int &aSide);
// A take that leaves the form without the table control the other branch has.
bool IsTableControlDroppedByTake(const Pointers &aPointers, const Lines &aLeft,
                                 const Lines &aRight);
bool IsFirstTaskFormsNode(pugi::xml_node aFormNode);
void SetDitIndexForToolkit(pugi::xml_node aFormNode);
void SetMaxAttributeOfSides(pugi::xml_node aSource, pugi::xml_node aTarget,
                            const QString &aAttribute, const QStringList &aPath,
                            pugi::xml_node aOutput);

// ---- task logic tidy-up ---------------------------------------------------------------------

pugi::xml_node FindRecordMainLogicUnit(pugi::xml_node aTask);
void MarkSQLTaskHeader(pugi::xml_node aTask);
void RemoveDuplicateLogicUnits(pugi::xml_node aTask);
pugi::xml_node FindDuplicateLogicUnit(pugi::xml_node aTaskLogic, pugi::xml_node aUnit);
// Puts the units in the order of the Result's unit headers (record-main units stay).
void ReorderLogicUnits(const Lines &aLeft, const Lines &aRight, const Lines &aBase,
                       const Pointers &aPointers, pugi::xml_node aTask);
void ReorderLogicUnits(int aRow, pugi::xml_node aTask);
// Units with an id above 2 are numbered 3, 4, ... in document order. False with the reason
// in aError for a task without "TaskLogic" or a unit id that is not a number.
[[nodiscard]] bool RenumberLogicUnitIds(pugi::xml_node aTask, QString *aError = nullptr);
void PropagateDisabledLogicUnits(pugi::xml_node aTask);
void SetAttributeOnLogicLines(pugi::xml_node aLines, const QStringList &aPath, const QString &aName,
                              const QStringList &aExceptions, const QString &aValue);
void ReorderTaskEvents(const Lines &aLeft, const Lines &aRight, const Lines &aBase,
                       const Pointers &aPointers, pugi::xml_node aTask);
void ReorderTaskEvents(int aRow, pugi::xml_node aTask);
// The link and block attributes that the platform derives from the logic lines (a link's first
// view and count, a block's end and segment ends), set again from the lines. A logic unit whose
// lines stand exactly as one of aInputTasks (the task in the ancestor and the branches) has them
// is left as that input wrote it: the merge changed nothing there, and a value derived anew
// would be found in no input. aTask itself among aInputTasks (an ancestor's task updated in
// place) is no input.
void SetLinkViewAttributes(pugi::xml_node aTask,
                           const std::vector<pugi::xml_node> &aInputTasks = {});
void SetEndBlockAttributes(pugi::xml_node aTask,
                           const std::vector<pugi::xml_node> &aInputTasks = {});

// ---- merge comment --------------------------------------------------------------------------

// A task of a program file taken whole from one branch.
struct TTakenTask
{
    QString TaskName;
    QString Reason;
    QString BranchInfo;
};

void AddTakenTask(QList<TTakenTask> &aTasks, const QString &aTaskName, const QString &aReason,
                  const QString &aBranchInfo);
// The translated branch text of a task line's take.
QString TakenTaskBranchInfo(records::TMrgTakeLine aTake);
// The date line, then one line per taken task: "reason: name - branch", each ended by CR LF.
QString BuildMergeCommentText(const QList<TTakenTask> &aTasks,
                              const QDate &aDate = QDate::currentDate());

} // namespace output
