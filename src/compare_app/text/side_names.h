#pragma once
// Names of the objects of one side of the compare store: data sources, models, help screens,
// rights and programs of the repositories; columns, keys, forms, I/O files, expressions,
// virtual fields, user events and component items inside a program; and variables by their
// letter name or by a reference. The views and the comparison show every loaded object through
// these.
//
// A side is a slot of the compare store (0 left, 1 right, 10 + component id a component
// project). Where the merge program's lookup (src/text) answers the same, it is called on the
// slot's side; the routines here are those whose answer differs in the compare program: a model
// or object missing from a side is "Unknown" (never a neighbour's name), component items are
// matched by their kind's letter, program names come from the single-program lists while the
// programs are read on demand, and task references follow the compare program's version flags.
// A negative side reads the current data where a routine says so.

#include <QString>

namespace compare_app::text {

// The program whose top task holds the main program's objects on a side: program 1, or 0, a
// program never read, where a program file compared alone took program 1's place without being
// the main program, so that a reference to the main program finds nothing there rather than
// the compared program's own objects.
int MainProgramOf(int aSide);

// ---- Repository names ---------------------------------------------------------------------------

// Desc of the first data source whose v10_ID is the key: "Unknown" for key 0, a side outside
// the store or an empty list; the empty text when no data source has the key.
QString GetTableNameByV10ID(int aSide, int aV10ID);
// Desc of model (help) row N; "Unknown" for 0, a number past the list or a side outside the
// store. A negative side reads the current data.
QString GetModelName(int aSide, int aModel);
QString GetHelpName(int aSide, int aHelp);
// Desc (Name for rights) of the first model, help or right whose v10_ID is the key; "Unknown"
// when none. GetModelNameByV10ID sends a negative side to the current data.
QString GetModelNameByV10ID(int aSide, int aV10ID);
QString GetLegacyModelNameByV10ID(int aV10ID);
QString GetHelpNameByV10ID(int aSide, int aV10ID);
QString GetRightNameByV10ID(int aSide, int aV10ID);
// The name of the first object of a kind whose public name is the text: 2 models, 3 data
// sources, 4 programs, 5 help screens, 6 rights, 7 the main program's user
// events. "Unknown" when none matches or for another kind; a side outside the store (or a
// negative one) leaves aName as it was.
void GetObjectNameByPublicName(int aSide, int aKind, const QString &aPublicName, QString &aName);
// The program's name; "Unknown" when none. In on-demand and command-line runs from the side's
// single-program list (side 0 the left one, any other side the right one), then its program
// headers; otherwise from its Programs.
QString GetProgramName(int aSide, int aProgram);
// The same by the program's ISN; the program headers answer when neither the list nor the
// Programs (by v10_ID) has it.
QString GetProgramNameByISN(int aSide, int aISN);
// The program a Call names: by its number, or, where the side has no number for it (two files
// compared alone, with the called programs named from their files beside them), by its ISN.
QString GetCalledProgramName(int aSide, int aProgram, int aISN);

// ---- Items of a program -------------------------------------------------------------------------

int GetTableFieldIDByISN(int aSide, int aTable, int aColumnISN);
QString GetTableFieldName(int aSide, int aTable, int aFieldID);
QString GetTableFieldNameByISN(int aSide, int aTable, int aColumnISN);
QString GetTableFieldNameAndID(int aSide, int aTable, int aColumnISN, int *aFieldID = nullptr);
QString GetTableKeyName(int aSide, int aTable, int aKeyID);
QString GetTableKeyNameByISN(int aSide, int aTable, int aKeyISN);
// Task 32768 names the main program's top level; empty for a side outside the store.
QString GetFormName(int aSide, int aProgram, int aTask, int aFormID);
// DCLASS, NAME, AREA, MODEL, MODEL_ID, CHILD, COMMENT, FORM_UNITS, VERT_FACTOR, HOR_FACTOR of
// a form; the last matching form decides; any other code gives the empty text.
QString GetFormPropertyValue(int aSide, int aProgram, int aTask, int aFormID, const QString &aCode);
QString GetIOFileName(int aSide, int aProgram, int aTask, int aIOFileID);
// 0 for program 1 or task 32768; the side's main-program form count for task 0; else the
// task's own start.
int GetTaskFormCountStart(int aSide, int aProgram, int aTask);
QString GetExpressionText(int aSide, int aProgram, int aTask, int aExpressionID);
// With aTranslate the right literals are named; a negative side never translates.
QString GetExpressionTextByFlowISN(int aSide, int aProgram, int aTask, bool aTranslate,
                                   int aFlowISN);
// The key is the virtual's ISN when the program has unique ISNs or aByISN is set, else its
// Field_ID.
QString GetVirtualName(int aSide, int aProgram, int aTask, bool aByISN, int aKey);
QString GetVirtualFieldNameByV10ID(int aSide, int aProgram, int aTask, int aV10ID);
// The user event's Description by its v10_ID (the current data: by Event_ID).
QString GetEventName(int aSide, int aProgram, int aTask, int aKey);
// "Unknown" when none; a component project's slot (side 2 on) is searched whole.
QString GetEventNameByV10ID(int aSide, int aProgram, int aTask, int aV10ID);
// The first item of the component (by Component_ID) with that kind letter, matched by v10_ID
// (aByV10ID) or by Item_ID: its public name, or the component's name (row aComponent of the
// side's components), "." and its public name.
QString GetComponentItemName(int aSide, int aComponent, const QString &aItemType, int aV10ID,
                             bool aByV10ID, bool aPublicOnly, int aItemID);

// ---- Variables ---------------------------------------------------------------------------------

// The task reference as the sources of the loaded version write it: 32768 stays; a task's
// v10_ID from 13.20 on, else a count of parent levels.
int ResolveReferencedTaskID(int aSide, int aProgram, int aTask, int aReference);
// The task (the task itself, else one of its ancestors) whose letter range holds the letters;
// -1 when none. Task 32768 of program 1 is its top level.
int FindVariableOwnerTask(int aSide, int aProgram, int aTask, const QString &aLetters);
// True unless the letter name's number exceeds the side's main-program variables; any name of
// other than one to three letters counts as the main program's. A negative side reads the
// current data.
bool IsMainProgramVariableOfSide(int aSide, const QString &aLetters);
// The column's or virtual's name of the variable with that letter name seen from the task;
// a component column only once the component projects are loaded.
QString GetVariableNameByLetters(int aSide, int aProgram, int aTask, const QString &aLetters);
// The name of the variable a reference points to: a task reference and a field key, the
// v10_Field_ID (aByV10ID) or the Field_ISN. A changed name comes first.
QString GetVariableName(int aSide, int aProgram, int aTask, bool aByV10ID, int aKey,
                        int aTaskReference);

} // namespace compare_app::text
