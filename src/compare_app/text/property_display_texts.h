#pragma once
// What the compare program shows for a property row of a model, form, control, task or other
// item: its caption, its value as a word, a date, a time, a folder or the number and name of
// the object it refers to, and the number of its expression. Objects of component projects are
// named by their component ("Lib.Customers"), or by the placeholder "in Comp" while the
// component projects are not loaded. Also here: the names of component objects themselves and
// the program number-and-name text, which read the compare store's slots.
//
// A side is a slot of the compare store.

#include "records/compare_records.h"

#include <QString>

#include <vector>

namespace compare_app::text {

// The placeholder for a component object while the component projects are not loaded: the
// run's wording, translated at the start-up.
QString ComponentPlaceholderText();

// ---- Names of component objects -----------------------------------------------------------------

// aComponent is the component's Component_ID when aByComponentID is set, else its v10_ID; aItem
// is the item's v10_ID in the referring project. Each gives the component's name, "." and the
// object's name in the component's slot (10 + component id); the key name alone for keys.
QString GetComponentTableName(int aSide, int aComponent, int aItem, bool aByComponentID);
QString GetComponentTableFieldName(int aSide, int aComponent, int aItem, bool aByComponentID,
                                   int aColumnISN);
QString GetComponentTableKeyName(int aSide, int aComponent, int aItem, bool aByComponentID,
                                 int aKeyISN);
QString GetComponentHelpName(int aSide, int aComponent, int aItem, bool aByComponentID);
QString GetComponentModelName(int aSide, int aComponent, int aItem, bool aByComponentID);
QString GetComponentRightName(int aSide, int aComponent, int aItem, bool aByComponentID);
QString GetComponentEventName(int aSide, int aComponent, int aItem, bool aByComponentID);
QString GetComponentProgramName(int aSide, int aComponent, int aItem, bool aByComponentID);

// The program's number by its ISN: from the program headers in on-demand and command-line
// runs, else from the programs' v10_ID; 0 when none.
int GetProgramIDByISN(int aSide, int aISN);
// The program's number, two blanks and its name.
QString GetProgramNumberAndName(int aSide, int aISN);

// ---- Property rows ----------------------------------------------------------------------------

// The repositories a property row can belong to, as far as their rows are shown differently.
enum PropertyRepository : int {
    prOther = 0,
    prModels = 1,
    prMenus = 6,
    prComponents = 7,
};

// "Thin", "Thick", "No Border" of a check box's BorderStyle 1-3; "2-D", "3-D Sunken", "No
// Border" of a radio button's or rich edit's; otherwise aText as it came. With aTranslate the
// result passes through the phrase translation once more.
void DecodeBorderStyleText(const QString &aName, const QString &aValue, int aControlTypeID,
                           QString &aText, bool aTranslate);

// Where a reference property sits, as its row tells.
struct ReferenceRow
{
    int TaskV10ID = 0; // 0: the task's own, looked up when needed
    int Task = 0;
    int Program = 0;
    QString EventSource; // "I", "S" or "U" for a raised event
    int TableComponent = 0; // columns and keys: the component of their data source
    int TableID = 0; // columns and keys: their data source
    int Component = 0; // the referenced object's component (0 or less: the project's own)
    QString CurrentText; // the row's display text so far
};

// The text shown for the value of a reference property; empty for a property it does not know
// when the row already has a text.
QString GetReferencedObjectName(int aSide, const QString &aName, const QString &aValue,
                                int aRepository, bool aTranslate, const ReferenceRow &aRow);
// The value text of a row: an option word, or the referenced object's name for a reference
// whose value is a number above 0.
QString FormatPropertyValueText(int aSide, const QString &aName, const QString &aValue,
                                int aRepository, bool aTranslate,
                                const records::TCompareProperty &aRow);
// The number of the expression with that FlowISN; empty for 0 or less.
QString GetExpressionNumberTextByFlowISN(int aSide, int aProgram, int aTask, int aFlowISN);
// Whether a model of the side with that v10_ID holds times.
bool IsTimeModel(int aSide, int aV10ID);
// The model's "FormUnits" property: 1 when blank, else its number (0 when not a number).
int GetModelFormUnits(int aSide, int aModel);
// Kind 1 a date, kind 2 a time (with the picture), any other kind the value.
QString FormatValueByKind(int aKind, const QString &aValue, const QString &aPicture);
// By the attribute: FIELD_DATE a date, FIELD_TIME a time.
QString FormatValueByAttribute(const QString &aAttribute, const QString &aValue,
                               const QString &aPicture);
// The same, an empty picture replaced by the attribute's default one.
QString FormatValueByAttributeAndPicture(const QString &aAttribute, const QString &aPicture,
                                         const QString &aValue);

// Writes the caption, value text and expression number of every row (a row that keeps its
// value text gets its caption only). aModelV10ID names the model whose rows these are, for
// its default value's date or time.
void FillPropertyDisplayTexts(int aSide, std::vector<records::TCompareProperty> &aRows,
                              bool aTranslate, int aRepository, int aModelV10ID);

} // namespace compare_app::text
