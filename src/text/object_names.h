#pragma once
// Display names of the objects of a loaded side: programs, tasks (with their number path such
// as 12.1.3), data sources with their columns and keys, models, help screens, rights, menus,
// forms, user events, I/O files, folders, components and the items a project takes from its
// components. A negative slot reads the current data; where the current data answers
// differently (a missing model or right is "Unknown" there) the lookup says so.
//
// Names are shown as loaded. A missing object gives an empty name, or "Unknown" where noted.

#include <QString>

namespace text {

// The text of a component-qualified name while no component project is loaded.
inline const QString kInComponentText = QStringLiteral("in Comp");

QString GetTaskName(int slot, int program, int task);
// Task platform id 0 names the program itself. The current data ignores the id.
QString GetTaskNameByV10ID(int slot, int program, int task, int taskV10ID);
// The current data's program name; "Unknown" when there is none.
QString GetLegacyProgramName(int program);
QString GetProgramNameByISN(int slot, int programISN);
// Table 0: empty; a table beyond the list: "Unknown".
QString GetTableName(int slot, int table);
QString GetTableFieldName(int slot, int table, int fieldID);
QString GetTableFieldNameByISN(int slot, int table, int columnISN);
// The column's name and id, or empty and 0.
QString GetTableFieldNameAndIDByISN(int slot, int table, int columnISN, int *fieldID = nullptr);
QString GetTableKeyName(int slot, int table, int keyID);
QString GetTableKeyNameByISN(int slot, int table, int keyISN);
// Empty when missing; "Unknown" when missing from the current data.
QString GetModelName(int slot, int model);
// "Unknown" when missing.
QString GetHelpName(int slot, int help);
// Right number n is the n-th right of the side; a component above 0 names that component's
// right. Empty when missing; the current data answers "Unknown".
QString GetRightName(int slot, int rightNumber, int component);
QString GetLegacyRightName(int rightNumber, int component);
QString GetMainMenuName(int slot, int menuID);
// Task 32768 stands for the main program's top level.
QString GetFormName(int slot, int program, int task, int formID);
QString GetEventName(int slot, int program, int task, int eventID);
QString GetEventNameByV10ID(int slot, int program, int task, int eventV10ID);
QString GetIOFileName(int slot, int program, int task, int ioFileID);
// Object kinds: 1 models, 2 data sources, 3 programs, 4 helps, 5 rights, 7 CRRs, 8 programs
// outline; any other kind names no folder.
QString GetFolderName(int slot, int objectKind, int folderISN);
QString GetComponentName(int slot, int componentID);
QString GetComponentNameByV10ID(int slot, int componentV10ID);
// The item of the component and kind matched by platform id (key) or by item id: its public
// name, or the component's name, a full stop and the public name when not publicOnly.
QString GetComponentItemName(int slot, int component, int itemKind, int key, bool byV10ID,
                             bool publicOnly, int itemID);
QString GetLegacyComponentItemName(int component, int itemKind, int itemID, bool publicOnly);

// Number, two blanks, name.
QString GetProgramNumberAndName(int slot, int programISN);
QString GetTableNumberAndName(int slot, int tableV10ID);
QString GetTableFieldNumberAndName(int slot, int tableV10ID, int columnISN);
QString GetTableKeyNumberAndName(int slot, int tableV10ID, int keyISN);
QString GetModelNumberAndName(int slot, int modelV10ID);
QString GetHelpNumberAndName(int slot, int helpV10ID);
QString GetRightNumberAndName(int slot, int rightV10ID);
QString GetMainMenuNumberAndName(int slot, int toolNumber);

// Names of objects taken from a component: "in Comp" while no component project is loaded;
// else read in the component's slot. byComponentID false: the component reference is the
// component's platform id.
QString GetComponentTableName(int slot, int component, int item, bool byComponentID);
QString GetComponentTableFieldName(int slot, int component, int item, bool byComponentID,
                                   int columnISN);
QString GetComponentTableKeyName(int slot, int component, int item, bool byComponentID, int keyISN);
QString GetComponentModelName(int slot, int component, int item, bool byComponentID);
QString GetComponentHelpName(int slot, int component, int item, bool byComponentID);
QString GetComponentRightName(int slot, int component, int item, bool byComponentID);
QString GetComponentEventName(int slot, int component, int item, bool byComponentID);
QString GetComponentProgramName(int slot, int component, int item, bool byComponentID);

// Prepends the task's number and those of its parents (up to the program's top level) to path,
// dot-separated: task 3 under 2 under 1 gives "1.2.3".
void BuildTaskNumberPath(int slot, int program, int task, QString &path);
// The program number, then the task's path: "12.1.2.3"; the program number alone for task 0.
QString GetTaskNumberText(int slot, int program, int task);

} // namespace text
