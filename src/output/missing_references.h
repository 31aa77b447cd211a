// The missing-references check: before a merged program is written, the merged result is
// searched for expressions and data-view variables that a branch or the ancestor has at a row
// where the Result holds a filler, that the Result holds nowhere else, and that a line the
// Result keeps still uses. Each use becomes one row of the list; the list is then rebuilt as a
// tree (task, kind, missing item, places of use) for the missing-references window.
//
// The result lines of each task row are walked once per kind, looking every reference up in
// an index of the items found missing in that row, rather than walking the lines again for
// each missing item; the rows found, their order and the counts are the same.
#pragma once

#include "records/merge_vocabulary.h"
#include "records/record_enums.h"

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

namespace output {

struct TMergedWriteRequest;

enum TMrType { mrUndefined, mrExpression, mrVariable };

// One row of the list: a use of a missing item, or (after the tree is built) a heading row.
struct TMissingReference
{
    TMrType RefType = mrUndefined; // the check leaves it: ExprISN and VarISN tell the kind
    records::TSection Section = records::sNA; // section of the Result where the use is
    int Project = 0; // slot whose data holds the using line: 300, 301 or 302 (0 for headings)
    int ObjProperty = 0; // not filled by the check
    QString PropertyName; // the using property or field ("Locate Min", a form property ...)
    QString PropertyName_toShow; // left empty by the check
    records::TOperationType OperType = records::otNone;
    bool Arguments = false; // the use is in an argument of the operation
    int ArgId = 0; // argument id, or a data source's id
    int BreakId = 0; // logic unit of the using line
    int OperID = 0; // operation id of the using line
    int DataIdx = 0; // the using record's position in its loaded array
    records::TMrgSide Side = records::msNone; // merge side of Project
    int Level = 0; // tree level: 0 task, 1 kind, 2 missing item, 3 and 4 places of use
    int TaskID = 0; // in the Project data, the task of the row TaskIdx
    int TaskIdx = 0; // task row in which the use was found
    QString TaskName;
    int ExprID = 0; // not filled by the check
    int ExprISN = 0; // FlowISN of the missing expression; 0 for a variable
    QString Expression; // number and text of the missing expression, at most 100 characters
    int VarISN = 0; // field id of the missing variable; 0 for an expression
    int VarParentISN = 0; // ISN of the task defining the missing variable
    int VarTaskID = 0; // that task's id in the Project data (the scanned task's for expressions)
    QString VarAA; // not filled by the check
    QString VarName; // not filled by the check
    int FormID = 0; // form of a use in a form
    int ItemID = 0; // control of a use in a form control
    QString ReferencedTaskName; // the task holding the using line
    int ReferencedExprISN = 0; // the using expression, for a use inside an expression
    int ReferencedTaskId = 0;
    QString DisplayText; // the text of the row in the window
    records::TreeNodeRef NodePointer = nullptr; // the window's node of this row
    // The task row in which the missing item was found (the row whose filler lost it): the
    // tree gives each such row one "Task" heading. Equal to TaskIdx except for a variable
    // used in a subtask.
    int ScanTaskIdx = 0;
};

struct MissingReferencesState
{
    QList<TMissingReference> List;
    int MissingReferencedExpressions = 0;
    int MissingReferencedVariables = 0;
    // The uses listed since the last clear, for the duplicate test.
    QSet<QString> UseKeys;
};

// The list and the counts of the last scan; the window reads them.
MissingReferencesState &missingReferences();

// Empties the list and zeroes both counts.
void ClearMissingReferences();

// The window that shows the tree. The engine asks it through this interface; the window side
// implements it, and tests record the call.
class MissingReferencesScreen
{
public:
    virtual ~MissingReferencesScreen() = default;
    // Shows the rows (tree order, Level set) and the two counts modally; the window may store
    // its nodes in the rows' NodePointer.
    virtual void showMissingReferences(QList<TMissingReference> &aRows, int aMissingExpressions,
                                       int aMissingVariables)
        = 0;
};

class HeadlessMissingReferencesScreen : public MissingReferencesScreen
{
public:
    void showMissingReferences(QList<TMissingReference> &aRows, int aMissingExpressions,
                               int aMissingVariables) override;

    int shown = 0;
    QStringList lastTexts; // "<level>|<text>" per row of the last call
    int lastExpressions = 0;
    int lastVariables = 0;
};

// Runs the scan. Nothing found: "No missing references found." when asked (message box, or
// the console without a window), false. Otherwise the window shows the tree, true. A null
// screen shows nothing but still answers true when something is missing.
bool ShowMissingReferences(bool aShowNothingFoundMessage, MissingReferencesScreen *aScreen);

// Scans every task row of the task list; true when at least one missing item is used.
bool ScanMissingReferences();

// Logs the candidate, then appends it unless the same use is listed already (false).
bool AddMissingReference(const TMissingReference &aCandidate);
// The text of a use row of the list (captions translated).
QString BuildMissingReferenceText(const TMissingReference &aRow);
// Rebuilds the list, in scan order, as tree rows with headings.
void BuildMissingReferenceTree();

// Installs the check as the writer's missing-references hook, showing found references in
// aScreen (not owned; it must outlive the write).
void SetMissingReferencesCheck(TMergedWriteRequest &aRequest, MissingReferencesScreen *aScreen);

} // namespace output
