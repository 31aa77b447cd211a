#pragma once
// Getters of the compare program over a side's data sources, models, helps, rights and
// components that the shared lookups (text/side_addressing.h, text/model_types.h) do not
// already give: numbers and names as the compare views show them, with component items named
// by their kind's letter and component projects found in their slots. A side is a slot of the
// compare store; the "Legacy" and "Loaded" getters read the current data.

#include <QString>

namespace compare_app::text {

// Desc of current data source N: empty for 0, "Unknown" for an empty list or a number beyond it.
QString GetLegacyTableName(int aTable);

// The column's Field_ID, one blank and its name, by the column's ISN; empty when none.
QString GetTableFieldNumberAndNameByISN(int aSide, int aTable, int aColumnISN);

// The model number of a column: its Model; for a model of component C, the model's number in
// component project C (slot C + 10) after the side's own models. 0 when the column is not
// there.
int GetTableFieldModelNumber(int aSide, int aTable, int aField);

// MClass of the first model with that v10_ID (of row 0 when none matches); "Unknown" for 0 or
// a side without models.
QString GetModelClassByV10ID(int aSide, int aV10ID);

// Desc of current help screen N; "Unknown" for 0, an empty list or a number beyond it.
QString GetLegacyHelpName(int aHelp);

// The name of the side's first right with that Right_ID; a component's right (component key
// above 0) by its component name and public name over the current data. "Unknown" when none.
QString GetRightNameByID(int aSide, int aRight, int aComponent);

// The comments of the side's component with that Component_ID; empty when none.
QString GetComponentComments(int aSide, int aComponent);

// The number under which the compare views list a current component item: its position among
// the current items of its kind (letter), matched by Item_ID, after the current own objects
// of that kind (models, data sources, programs; nothing for others).
int GetLoadedComponentItemNumber(int aComponent, const QString &aItemType, int aItemID);

} // namespace compare_app::text
