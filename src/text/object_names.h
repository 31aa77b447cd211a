#pragma once
// Display names of the objects of a loaded side: programs, tasks (with their number path such
// as 12.1.3), data sources with their columns and keys, models, help screens, rights, menus,
// forms, user events, I/O files, folders, components and the items a project takes from its
// components. model::CurrentSide() reads the current data; where the current data answers
// differently (a missing model or right is "Unknown" there) the lookup says so.
//
// Names are shown as loaded. A missing object gives an empty name, or "Unknown" where noted.

#include "model/sides.h"

#include <QString>

namespace text {

// The text of a component-qualified name while no component project is loaded, as the program
// starts with it.
inline const QString kInComponentText = QStringLiteral("in Comp");

// The text every line, name and column shows for an item of a component that cannot be named.
// A program that shows its interface in another language sets its wording once at its start
// (the compare program translates it); the merge program keeps kInComponentText. Everything that
// gives or recognises the text reads it here, so that one run never mixes two wordings.
const QString &InComponentText();
void SetInComponentText(const QString &aText);
// Back to kInComponentText.
void ResetInComponentText();

QString GetTaskName(model::SideRef aSide, int program, int task);
// Task platform id 0 names the program itself. The current data ignores the id.
QString GetTaskNameByV10ID(model::SideRef aSide, int program, int task, int taskV10ID);
// The current data's program name; "Unknown" when there is none.
QString GetLegacyProgramName(int program);
QString GetProgramNameByISN(model::SideRef aSide, int programISN);
// Table 0: empty; a table beyond the list: "Unknown".
QString GetTableName(model::SideRef aSide, int table);
QString GetTableFieldName(model::SideRef aSide, int table, int fieldID);
QString GetTableFieldNameByISN(model::SideRef aSide, int table, int columnISN);
// The column's name and id, or empty and 0.
QString GetTableFieldNameAndIDByISN(model::SideRef aSide, int table, int columnISN,
                                    int *fieldID = nullptr);
QString GetTableKeyName(model::SideRef aSide, int table, int keyID);
QString GetTableKeyNameByISN(model::SideRef aSide, int table, int keyISN);
// Empty when missing; "Unknown" when missing from the current data.
QString GetModelName(model::SideRef aSide, int model);
// "Unknown" when missing.
QString GetHelpName(model::SideRef aSide, int help);
// Right number n is the n-th right of the side; a component above 0 names that component's
// right. Empty when missing; the current data answers "Unknown".
QString GetRightName(model::SideRef aSide, int rightNumber, int component);
QString GetLegacyRightName(int rightNumber, int component);
QString GetMainMenuName(model::SideRef aSide, int menuID);
// Task 32768 stands for the main program's top level.
QString GetFormName(model::SideRef aSide, int program, int task, int formID);
QString GetEventName(model::SideRef aSide, int program, int task, int eventID);
QString GetEventNameByV10ID(model::SideRef aSide, int program, int task, int eventV10ID);
QString GetIOFileName(model::SideRef aSide, int program, int task, int ioFileID);
// Object kinds: 1 models, 2 data sources, 3 programs, 4 helps, 5 rights, 7 CRRs, 8 programs
// outline; any other kind names no folder.
QString GetFolderName(model::SideRef aSide, int objectKind, int folderISN);
QString GetComponentName(model::SideRef aSide, int componentID);
QString GetComponentNameByV10ID(model::SideRef aSide, int componentV10ID);
// The item of the component and kind matched by platform id (key) or by item id: its public
// name, or the component's name, a full stop and the public name when not publicOnly.
QString GetComponentItemName(model::SideRef aSide, int component, int itemKind, int key,
                             bool byV10ID, bool publicOnly, int itemID);
QString GetLegacyComponentItemName(int component, int itemKind, int itemID, bool publicOnly);

// Number, two blanks, name.
QString GetProgramNumberAndName(model::SideRef aSide, int programISN);
QString GetTableNumberAndName(model::SideRef aSide, int tableV10ID);
QString GetTableFieldNumberAndName(model::SideRef aSide, int tableV10ID, int columnISN);
QString GetTableKeyNumberAndName(model::SideRef aSide, int tableV10ID, int keyISN);
QString GetModelNumberAndName(model::SideRef aSide, int modelV10ID);
QString GetHelpNumberAndName(model::SideRef aSide, int helpV10ID);
QString GetRightNumberAndName(model::SideRef aSide, int rightV10ID);
QString GetMainMenuNumberAndName(model::SideRef aSide, int toolNumber);

// Names of objects taken from a component: InComponentText() while no component project is loaded;
// else read in the component project. byComponentID false: the component reference is the
// component's platform id.
QString GetComponentTableName(model::SideRef aSide, int component, int item, bool byComponentID);
QString GetComponentTableFieldName(model::SideRef aSide, int component, int item,
                                   bool byComponentID, int columnISN);
QString GetComponentTableKeyName(model::SideRef aSide, int component, int item, bool byComponentID,
                                 int keyISN);
QString GetComponentModelName(model::SideRef aSide, int component, int item, bool byComponentID);
QString GetComponentHelpName(model::SideRef aSide, int component, int item, bool byComponentID);
QString GetComponentRightName(model::SideRef aSide, int component, int item, bool byComponentID);
QString GetComponentEventName(model::SideRef aSide, int component, int item, bool byComponentID);
QString GetComponentProgramName(model::SideRef aSide, int component, int item, bool byComponentID);

// Prepends the task's number and those of its parents (up to the program's top level) to path,
// dot-separated: task 3 under 2 under 1 gives "1.2.3".
void BuildTaskNumberPath(model::SideRef aSide, int program, int task, QString &path);
// The program number, then the task's path: "12.1.2.3"; the program number alone for task 0.
QString GetTaskNumberText(model::SideRef aSide, int program, int task);

} // namespace text
