// Texts of event handlers, forms and controls of one side: what a handler reacts to, which
// event a control raises, a control's property value, type and description, where a subform
// points, and the custom data of forms and controls.
//
// Handlers, controls, control properties, triggers and forms are searched in the range of the
// program and task (task 999999 stands for the whole program); the first match decides.
#pragma once

#include "model/sides.h"
#include "records/form_records.h"
#include "records/operation_records.h"

#include <QString>

#include <vector>

namespace text {

// ---- Event handlers --------------------------------------------------------------------------

// What the handler of the logic unit aBreakID reacts to: a user event's name, an internal or
// error event's name, a key combination, an expression, a timer's time or a variable with its
// event. The empty text for any other kind or no handler.
void GetHandlerEventText(model::SideRef aSide, int aProgram, int aTask, QString &aText,
                         int aBreakID);
// The handler's kind and event text, and the ids of its variable (when it has one) or else of
// its user event; aType is cleared first, the ids are left as they were when it has neither.
void GetHandlerEventInfo(model::SideRef aSide, int aProgram, int aTask, QString &aType, int &aID,
                         int &aParent, QString &aEventText, int aBreakID);
// A copy of the handler of the logic unit; false when none.
bool FindEventHandler(model::SideRef aSide, int aProgram, int aTask,
                      records::TEvent_Handler &aHandler, int aBreakID);
// The name of a user event referred to by its platform id, its parent reference (32768: the
// main program) and, for a component's event, the component's platform id.
void GetReferencedEventName(model::SideRef aSide, int aProgram, int aTask, QString &aName,
                            int aEventV10ID, int aParentReference, int aComponentV10ID);

// ---- Controls ----------------------------------------------------------------------------------

// The event that the control's trigger raises: a user event's name, an internal event's name
// or a key combination; empty for other triggers or none.
void GetDisplayItemTriggerEventName(model::SideRef aSide, int aProgram, int aTask, QString &aText,
                                    int aItemID, int aDisplayID);
// The value of the control's property of that name; empty when it has none. The name is
// interned (added to the property names when new).
void GetDisplayItemPropertyValue(model::SideRef aSide, int aProgram, int aTask, QString &aValue,
                                 const QString &aPropertyName, int aItemID, int aDisplayID);
// The control's style number; empty when there is no such control.
void GetDisplayItemStyle(model::SideRef aSide, int aProgram, int aTask, QString &aText, int aItemID,
                         int aDisplayID);
// The model class of the control with that platform id; a static control gives its kind
// ("TEXT", "RECTANGLE", "CIRCLE", "GROUP"; empty for another kind).
void GetDisplayItemControlType(model::SideRef aSide, int aProgram, int aTask, QString &aText,
                               int aItemV10ID, int aDisplayID);
// "NAME" the control's name, "MODEL" its model class name; any other request the empty text.
// Searched in the whole control array of the side; the current data (negative side) is
// searched in the program and task's control range.
void GetDisplayItemData_Comps(model::SideRef aSide, int aProgram, int aTask, QString &aText,
                              const QString &aWhat, int aItemID, int aDisplayID);
void GetDisplayItemData(int aProgram, int aTask, QString &aText, const QString &aWhat, int aItemID,
                        int aDisplayID);
// "Edit (Variable - A) (Control name - Name)": the kind of the control, its variable and its
// name; aText is written only when the control is found. The current data (negative side)
// leaves out the parts that are empty and names the variable.
void GetDisplayItemDescription(model::SideRef aSide, int aProgram, int aTask, QString &aText,
                               int aItemID, int aDisplayID);
// Where the subform control at that position of the side's controls points: "SubForm: Program
// #12;Name" or "SubForm: SubTask #3;Name"; empty when it points nowhere.
QString GetSubFormText(model::SideRef aSide, int aItemPosition);
// The same from the current data's names: "Form #n:Name", "Program #n:Name", "Subtask #n:Name".
QString GetLegacySubFormText(model::SideRef aSide, int aItemPosition);

// The platform id of the form's first table control; 0 when it has none.
int GetFormTableControlV10ID(model::SideRef aSide, int aProgram, int aTask, int aDisplayID);

// Custom data of a form or a control; the list is emptied first and stays empty when there is
// no such form or control.
void GetFormCustomProperties(model::SideRef aSide, int aProgram, int aTask,
                             std::vector<records::TCustomProperty> &aList, int aDisplayID);
void GetFormContextVariables(model::SideRef aSide, int aProgram, int aTask,
                             std::vector<records::TContextVariable> &aList, int aDisplayID);
void GetDisplayItemCustomProperties(model::SideRef aSide, int aProgram, int aTask,
                                    std::vector<records::TCustomProperty> &aList, int aItemID,
                                    int aDisplayID);
void GetDisplayItemCustomValidators(model::SideRef aSide, int aProgram, int aTask,
                                    std::vector<records::TCustomValidator> &aList, int aItemID,
                                    int aDisplayID);

} // namespace text
