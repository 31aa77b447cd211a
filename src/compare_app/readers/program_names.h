#pragma once
// What completes a loaded side of the compare program: the names of its programs (the
// ProgramHeaders lookup of each slot) and the component projects it refers to, whose
// repositories and main program are read into slot 10 + component id, where the names of
// component objects are looked up.

#include "model/program_lists.h"
#include "records/component_records.h"

#include <QString>

#include <vector>

namespace compare_app::readers {

struct ComponentProjectsState
{
    // Every side's references to components, by repository; emptied by the clear-all.
    std::vector<records::TComponentUsage> ComponentUsageList;
    // The source folder given on the command line, for program names in a command-line run.
    QString CommandLineSourceFolder;

    void reset() { *this = ComponentProjectsState {}; }
};

// Gives slot aSlot its ProgramHeaders (one entry per outline program, with its header position,
// name, task type, last update and public name), once: a slot whose list is filled is left as
// it is. The folder is the command line's source folder in a command-line run, else the left
// (slot 0) or right project's source folder, and for a component project (slot 2 and above) the
// "Source" folder beside its project file. Programs the headers do not name are named from
// their own files when the headers are missing or out of step with the outline.
void LoadProgramNames(int aSlot);

// Names the outline's programs from ProgramHeaders.xml of the outline's folder (or of aFolder
// when the outline lies outside a project folder), and the others from their own files.
void ResolveProgramNames(const QString &aFileName, const QString &aFolder,
                         std::vector<records::TProgsDetail> &aPrograms);

// Records the component references of side aSide (0 left, 1 right) under that side: each
// component of its Magic_Components with all five kinds, and every reference of its rows.
void CollectComponentUsage(int aSide);

// The folder (with a trailing separator) of the first registered component project whose name
// equals aName, case ignored; empty when none.
QString GetRegisteredComponentFolder(const QString &aName);

// The folder of side aSide's component with that v10_ID: from its project file, else from the
// registered component project of its name. Empty outside the store.
QString GetComponentSourceFolder(int aSide, int aComponentV10ID);

// Reads the referred repositories and the main program of every component a side refers to,
// from the component's own project, into slot 10 + its Component_ID, and names its programs.
// A component whose folder is not found is passed over; one of which nothing was read leaves no
// slot behind.
void LoadComponentsData();

} // namespace compare_app::readers
