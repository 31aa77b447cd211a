#pragma once
// The lookups the readers make while a source is read: a reference in the file (a component,
// data source, column, model, variable or expression, as the file numbers it) turned into the
// row it names among the rows loaded so far, or among the load slot's rows where a project's
// repositories are read against it.

#include <QString>

namespace model {

// Where the lookups made while reading stand, for the compare program's own lookups of that kind.
struct ReadingLookupContext
{
    bool referencesAreIds = false; // references are kept as the keys they are written with
    bool repositoryContext = false; // a side's part is read against its stored load slot
    int loadSlot = -1;
};
ReadingLookupContext CurrentReadingLookupContext();

// From now on the lookups made while reading search the stored rows of slot aSlot (the load
// slot) for references of the project itself (component 0), instead of the current data, as
// when one program of a stored side is read on its own; a negative slot ends that.
void SetReadingAgainstLoadSlot(int aSlot);

// The Component_ID of the current component whose v10_ID is the reference: 0 for a reference
// of 0 or less, -1 when none matches or while references are ids. The mode does not change
// the result.
int ResolveLoadedComponentID(int aReference, int aMode);

// The data source a reference names while a source is read: the reference itself while
// references are ids; 0 for reference 0; with the repository context on and component 0, the
// table of the load slot with that v10_ID; otherwise the current table (component 0) or the
// data-source item of the component with that v10_ID. 0 when none.
int ResolveLoadedTableID(int aReference, int aComponent);

// The ISN of the current column with that Table_ID and Field_ID; 0 when none.
int GetLoadedTableFieldISN(int aTable, int aFieldID);

// The model a reference names while a source is read: 0 for reference 0; the reference itself
// while references are ids; with the repository context on and component 0, the model of the
// load slot with that v10_ID; otherwise the current model (component 0) or the model item of
// the component with that v10_ID. 0 when none.
int ResolveLoadedModelID(int aReference, int aComponent);

// The value of the current model's first property of that name; for an empty "Picture", the
// model's default picture.
QString GetLoadedModelPropertyValue(int aModel, const QString &aName);

// The letter name of the Select of program aProgram, task aTask whose v10_Field_ID is
// aFieldID, while a source is read: searched in the load slot's Selects for the main program
// referenced from another program during a repository load, else in the current Selects of
// the program being read (all of them for the main program). Empty when none matches.
QString GetLoadedSelectVariableLetters(int aProgram, int aTask, int aFieldID);

// The Exp_ID of the expression with that FlowISN in a program and task while a source is
// read; 0 when none.
int GetLoadedExpressionIDByFlowISN(int aProgram, int aTask, int aFlowISN);

} // namespace model
