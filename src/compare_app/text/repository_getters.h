#pragma once
// Getters of the compare program over a side's data sources, models, helps, rights and
// components that the shared lookups (text/side_addressing.h, text/model_types.h) do not
// already give: numbers and names as the compare views show them, with component items named
// by their kind's letter and component projects found in their slots. A side is a slot of the
// compare store; the "Legacy" and "Loaded" getters read the current data.

#include "model/loaded_lookups.h"
#include "model/model_reader.h"
#include "text/form_texts.h"
#include "text/model_types.h"

#include <QString>

namespace compare_app::text {

// The getters whose answer is the merge program's own, as the compare program reaches them.
using ::model::GetDefaultPictureByAttribute;
using ::model::GetLegacyModelDefaultPicture;
using ::model::GetLoadedTableFieldISN;
using ::text::GetBlobTypeName;
using ::text::GetDisplayItemData;

// ---- Data sources and columns ---------------------------------------------------------------

// v10_ID of the side's data source row N; 0 for 0, a number outside the list or the store.
int GetTableV10ID(int aSide, int aTable);
// ID of the side's first data source with that v10_ID; 0 for key 0 or none.
int FindTableIndexByV10ID(int aSide, int aV10ID);
// The comment line of the side's first data source with that ID; empty for 0 or none.
QString GetTableCommentText(int aSide, int aTable);
// Field_ID of the table's column with that ISN; 0 when none.
int FindTableFieldIDByISN(int aSide, int aTable, int aColumnISN);
// The column's Attribute; empty when none.
QString GetTableFieldAttribute(int aSide, int aTable, int aField);
// A named property of the column, else its model's (never a component's model, which lives in
// the component project), else for "Picture" the default picture of its attribute.
QString GetTableFieldPropertyValue(int aSide, int aTable, int aField, const QString &aName);
// The blob sub-type of the column's "_FieldStyle" property; "Blob" without one.
QString GetTableFieldBlobTypeName(int aSide, int aTable, int aField);

// The column's Field_ID, one blank and its name, by the column's ISN; empty when none.
QString GetTableFieldNumberAndNameByISN(int aSide, int aTable, int aColumnISN);

// MClass of the first model with that v10_ID (of row 0 when none matches); "Unknown" for 0 or
// a side without models.
QString GetModelClassByV10ID(int aSide, int aV10ID);

// ID of the side's first model with that v10_ID; 0 when none or outside the store.
int FindModelIndexByV10ID(int aSide, int aV10ID);
// The default picture of model N's attribute; empty for 0 or a number outside the list.
QString GetModelDefaultPicture(int aSide, int aModel);
// The model's property of that name; a model without a "Picture" takes its attribute's.
QString GetModelPropertyValue(int aSide, int aModel, const QString &aName);
// The comment line of model (help) row N; empty for 0 or a number outside the list.
QString GetModelCommentText(int aSide, int aModel);
QString GetHelpCommentText(int aSide, int aHelp);
// The blob sub-type of the virtual field's "_FieldStyle" property; "Blob" without one.
QString GetVirtualFieldBlobTypeName(int aSide, int aProgram, int aTask, int aField);

// Desc of current help screen N; "Unknown" for 0, an empty list or a number beyond it.
QString GetLegacyHelpName(int aHelp);

// The name of the side's first right with that Right_ID; a component's right (component key
// above 0) by its component name and public name over the current data. "Unknown" when none.
QString GetRightNameByID(int aSide, int aRight, int aComponent);

// Right_ID of the side's first right with that v10_ID; 0 when none.
int FindRightIDByV10ID(int aSide, int aV10ID);
// The comment line of the side's first right with that Right_ID; empty for 0 or none.
QString GetRightCommentText(int aSide, int aRight);
// The current right's Name; a component's right (component key above 0) by its component
// name and public name. "Unknown" when none.
QString GetLegacyRightName(int aRight, int aComponent);

// The comments of the side's component with that Component_ID; empty when none.
QString GetComponentComments(int aSide, int aComponent);

// The current item of the component with that kind letter and Item_ID: its public name
// (aPublicOnly), else row aComponent's component name, "." and its public name. Empty when none.
QString GetLegacyComponentItemName(int aComponent, const QString &aItemType, int aItemID,
                                   bool aPublicOnly);

// The number under which the compare views list a side's component item: its position among
// the side's items of that kind letter (all components), the item matched by its component and
// v10_ID, after the side's own objects of that kind (models, data sources, programs, rights;
// nothing for others). An item that is not there counts every item of the kind.
int GetComponentItemNumber(int aSide, int aComponent, const QString &aItemType, int aKey);

} // namespace compare_app::text
