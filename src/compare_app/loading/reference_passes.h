#pragma once
// The passes that run over one side's current data once all of it is read, before it moves into
// the side's slot. The readers keep many references as the file writes them (the identifier the
// referenced object keeps as its v10_ID, a column's number, an expression's number); the passes
// replace them with what the comparison and the views work with (the object's number in the
// project, a column's ISN, an expression's FlowISN, a parent control's number).
//
// The passes are not idempotent: a second run would look the numbers the first one wrote up
// again as identifiers. A reference whose target is not found becomes 0. Which passes run
// depends on the version of the sources: from 13.10 and from 13.20 on the files name most
// objects by number already, and those passes change nothing.

namespace model {
struct TComp_Data;
}

namespace compare_app::loading {

// Where the passes look besides the current data. While a program read alone is resolved, its
// side's slot stands in for the main program (references to the main program's variables,
// events and forms are looked up among the slot's rows of its top task) and the component items
// are the slot's. A whole load, and a program read with the main program itself, look in the
// current data alone.
struct ReferencePassSource
{
    const ::model::TComp_Data *MainProgram = nullptr;
    bool ComponentItemsFromSlot = false;
};

// The main sequence, in its order: help screens, called tasks, user-event triggers, I/O-file
// forms, variables, data sources, component items, rights, parent controls, expressions, column
// pictures, variables of SQL where clauses.
void RunPostLoadReferencePasses(const ReferencePassSource &aSource = {});

// Help-screen references of model, column, variable and form properties and of menu entries
// become help-screen numbers. Not for sources of 13.20 or later.
void ResolveHelpReferences();
// Task references of Call operations, their arguments and subform controls become task numbers.
// Not for sources of 13.20 or later.
void ResolveCallTaskReferences();
// User-event references of triggers and event handlers become event numbers. Not for sources
// of 13.20 or later.
void ResolveModelTriggerReferences();
// Page header and footer forms of I/O files and forms of form subform controls become form
// numbers. Not for sources of 13.10 or later.
void ResolveIOFileFormReferences();
// Variable references (an identifier, with the task that defines the variable) become the
// variables' letter names, written into the line's variable field. Sources before 13.10 name a
// variable of the line's own task by its position in the task instead; their Raise Event and
// Invoke arguments without a defining task also take the variable's identifier. A variable not
// found gives an empty name.
void ResolveVariableReferences();
// Data-source references of source tables and relationships become data-source numbers, and
// before 13.20 key segments name their columns by ISN.
void ResolveTableReferences();
// References into component projects become the component items' numbers. Not for sources of
// 13.20 or later.
void ResolveComponentReferences();
// Execute rights of programs and rights of menu entries become right numbers. Not for sources
// of 13.10 or later.
void ResolveProgramRightReferences();
// A control's parent, named by the parent's identifier, becomes the parent's number within the
// same form; 0 when the form has no such control.
void ResolveDisplayItemReferences();
// Expression numbers of arguments and declared tables become the expressions' FlowISNs. Not
// for sources of 13.10 or later.
void ResolveExpressionReferences();
// An empty column picture takes the default picture of the column's attribute.
void FillDefaultFieldPictures();
// The variables of SQL where clauses become letter names, looked up by identifier in the task
// that defines them.
void ResolveSQLWhereVariableReferences();

// The passes above that look beyond the current data, for a program read alone: they look
// where aSource says as well (the ones without it look in the current data alone).
void ResolveModelTriggerReferences(const ReferencePassSource &aSource);
void ResolveIOFileFormReferences(const ReferencePassSource &aSource);
void ResolveVariableReferences(const ReferencePassSource &aSource);
void ResolveTableReferences(const ReferencePassSource &aSource);
void ResolveComponentReferences(const ReferencePassSource &aSource);
void ResolveSQLWhereVariableReferences(const ReferencePassSource &aSource);

// The passes of the main sequence that rewrite repository rows, in its order, for a side loaded
// without its programs: help screens, data sources, component items and rights named by model,
// column and menu properties, and the default pictures of columns. User-event triggers keep
// their identifiers: the main program whose events they name is not read with the repositories.
void RunRepositoryReferencePasses();

// Whether the repository rows of side aSide's slot name user events of the main program: their
// texts name those events from the main program, whatever form the references are in.
bool SideNamesMainProgramEvents(int aSide);

// The user-event triggers of side aSide's models, column properties and menu entries take the
// numbers of the main program's events, looked up in the side's slot, which must hold the main
// program by now. For a side loaded without its programs, whose repository rows the passes over
// a program read alone keep out; run once per load. Only for a side whose load recorded user
// events as resolved to numbers (sources before 13.20, read while no later source set the
// version).
void ResolveRepositoryTriggersOfSide(int aSide);

// The main sequence over a program read alone into the current data, before it joins side
// aSide's slot: its references are looked up among that side's stored help screens, data
// sources, rights and component items, whatever the current data held of them for the reading.
// The side's repository rows, resolved when the side was loaded, are kept out of the passes so
// that none is resolved twice; the current data's own rows of those lists are back afterwards.
// A side without a slot runs nothing.
void RunProgramReferencePasses(int aSide);

// The component references of the current data as the comparison reads them: none negative,
// 0 for the project's own objects. With aShiftUserEvents the component of every reference to a
// user event is first counted one higher, for readers that number those components from 0.
void NormalizeComponentReferences(bool aShiftUserEvents = true);

// NormalizeComponentReferences as the program reader in use needs it. The merge program's
// readers already give a user event's component as the component's own number, so only the
// "not found" marks they leave (-1) become 0.
void NormalizeReaderComponentReferences();

} // namespace compare_app::loading
