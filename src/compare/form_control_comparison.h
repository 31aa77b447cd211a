#pragma once
// Form controls compared three ways, one for each caller:
// - control lines with their property rows in Left_FormItems / Right_FormItems, which the form
//   comparison checks for a matched pair of forms;
// - the whole control lists of two forms, a further test of a matched pair of forms;
// - one control against one control, the columns of a table included, for the merge engine.
// Each way builds its own rows from its own table: the rows and the values they compare
// differ between them on purpose (a colour is compared by number in one, by its empty value
// in another), so the tables are kept apart.
//
// Controls, property rows and event entries are paired through an index by their key (ISN,
// property name, property id) rather than by searching the other side for each one, so a
// form of many controls costs no more than its size; the pairs found are the ones a search in
// order would find.
//
// Nothing here writes to the project store.

#include "compare/compared_sides.h"
#include "compare/comparison_store.h"
#include "foundation/app_control.h"
#include "model/sides.h"
#include "records/form_records.h"
#include "records/merge_vocabulary.h"

#include <QString>
#include <pugixml.hpp>

#include <functional>
#include <vector>

namespace compare {

// One property row as built for a comparison. A builder sets only the fields it names.
struct TProp
{
    QString PropName;
    QString PropValue;
    int Magic_Component_ID = 0;
    int Expr = 0; // expression number, or id where the row says so
    int Parent = 0;
    int IndexToData = 0;
    QString PropValueForCompare;
    bool ComparePropValueForCompare = false; // compare PropValueForCompare, not PropValue
    int SourceTable = 0;
    int SourceTable_MagicComponent = 0;
    pugi::xml_node XMLNode;
    int PropertyNameID = 0;
};

// A child control of a table: its ISN (platform id) and its record in the loaded data.
struct TControlInfo
{
    int ISN = 0;
    const records::TDisplay_Item *RecPointer = nullptr;
};

// Whether two rows agree: the deciding row's rule picks the texts compared (exactly).
bool PropRowsAgree(const QString &aDecidingValue, const QString &aDecidingCompareValue,
                   bool aDecidingByCompareValue, const QString &aOtherValue,
                   const QString &aOtherCompareValue);

// ---- Control lines with property rows --------------------------------------------------------

// List side 0 fills Left_FormItems, side 1 Right_FormItems, from the form of aSide: one line per
// control of the form, in array order. Table parts (tables, columns, lines), group boxes,
// labels, subforms and text statics that show a text are left out.
void FillFormControlsFromSide(int aListSide, const model::SideRef &aSide, int aProgram, int aTask,
                              int aDisplay);

// Rows a caller appends to a control's fixed rows, ahead of its stored properties: a view that
// shows more of a control than the comparison of two forms needs lists them there, so that
// they are compared and marked with the others.
using ControlRowsAddition
    = std::function<void(const model::SideRef &aSide, const records::TDisplay_Item &aControl,
                         std::vector<TProp> &aRows)>;

// The property rows of a control for the control lines, read from the side.
std::vector<TProp> GetFormControlPropertyRows(const model::SideRef &aSide,
                                              const records::TDisplay_Item &aControl,
                                              const ControlRowsAddition &aAddition = {});

// Rebuilds both control arrays with each control line followed by its property rows (level 1),
// read from the left and the right side.
void AddFormControlPropertyRows(ComparedSides aSides, const ControlRowsAddition &aAddition = {});

// Marks "C" the property rows that differ between a left control line and the right control
// line of its ISN, with both control lines. With aCheckOnly true it returns true at the first
// difference, or at once when the two arrays differ in length; otherwise it marks every
// difference and returns false. A right control without a left control of its ISN is not
// examined.
bool CompareFormItemProperties(bool aCheckOnly);

// ---- Whole control lists of two forms ----------------------------------------------------------

// The property rows of a control for the comparison of two control lists, read from the side.
std::vector<TProp> GetFormControlListRows(const model::SideRef &aSide,
                                          const records::TDisplay_Item &aControl);

// True when the controls of the two forms differ: in number, in a control of one form without
// the control of its ISN in the other, or in a property row. Controls are paired by position,
// or by ISN where the ISNs at a position differ.
bool CompareFormControlLists(const model::SideRef &aLeftSide, int aLeftProgram, int aLeftTask,
                             int aLeftDisplay, const model::SideRef &aRightSide, int aRightProgram,
                             int aRightTask, int aRightDisplay);

// ---- One control against another ---------------------------------------------------------------

// True when the two controls differ, or when exactly one of them exists. With the table taken
// as a single control, a table's columns are compared too.
bool CompareFormControls(const model::SideRef &aLeftSide, int aLeftProgram, int aLeftTask,
                         int aLeftDisplay, int aLeftControlISN, const model::SideRef &aRightSide,
                         int aRightProgram, int aRightTask, int aRightDisplay, int aRightControlISN,
                         const records::TMergeConfig &aConfig = foundation::AppCtrl().MergeConfig);

// True when the two control records differ: their fields, custom lists and arguments, their
// property entries (value and expression) and their event entries.
bool CompareFormControlRecords(const model::SideRef &aLeftSide, const model::SideRef &aRightSide,
                               const records::TDisplay_Item &aLeft,
                               const records::TDisplay_Item &aRight);

// The controls whose parent is the control (a table's columns), in array order.
std::vector<TControlInfo> GetChildControlISNs(const model::SideRef &aSide,
                                              const records::TDisplay_Item &aControl);
// True when the two controls have different numbers of children, a left child has no right
// child of its ISN, or a pair of children differs as records. Grandchildren are not examined.
bool CompareChildControls(const model::SideRef &aLeftSide, const model::SideRef &aRightSide,
                          const records::TDisplay_Item &aLeft,
                          const records::TDisplay_Item &aRight);

// List comparers: two empty lists are equal; lists of different lengths differ; otherwise the
// entries are compared position by position.
bool AreCustomPropertiesDifferent(const std::vector<records::TCustomProperty> &aLeft,
                                  const std::vector<records::TCustomProperty> &aRight);
bool AreCustomValidatorsDifferent(const std::vector<records::TCustomValidator> &aLeft,
                                  const std::vector<records::TCustomValidator> &aRight);
bool AreArgumentListsDifferent(const std::vector<records::TArgument> &aLeft,
                               const std::vector<records::TArgument> &aRight);

} // namespace compare
