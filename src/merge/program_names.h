#pragma once
// What the parsed program files of a merge do not hold by themselves: the program-name lookup
// of each side (number, ISN, name, task type and last update of every program of the
// project), the components that each side uses and their data, loaded from each component's
// own project into slots 310 + Component_ID, and two values derived from the loaded data (the
// table control of each form and the parameter text of each logic unit).
//
// The lookups, the usage collection and the logical-name expansion are the model's and the text
// layer's, shared with the compare program; the merge program's slots and program-wide state
// (ProgramNamesState below) are its own.

#include "model/component_projects.h"
#include "model/program_lists.h"
#include "records/merge_vocabulary.h"
#include "records/record_enums.h"
#include "text/component_usage.h"

#include <QChar>
#include <QString>
#include <QStringList>

#include <vector>

namespace merge {

class MergeScreens;

// The headers, the usage records, the usage collection and the logical-name expansion are
// shared with the compare program.
using model::ExpandLogicalNames;
using model::kMaxLogicalNamePasses;
using model::LoadProgramHeaders;
using model::TProgramHeaders;
using records::TComponentUsage;
using text::GetReferencedRepositoryOfProperty;
using text::GetReferencedRepositoryOfPropertyId;

struct ProgramNamesState
{
    // The project source folders of the two branches: folder texts to which "Progs.xml" is
    // appended. The shell sets them before a merge run.
    QString SourceBranchProjectSourcePath;
    QString TargetBranchProjectSourcePath;
    // Set once the lookups of slots 300, 301 and 302 are loaded; a reload keeps it, so the
    // files are read once per program run.
    bool ProgramNamesFilled = false;
    // The list LoadProgramHeaders fills last.
    std::vector<TProgramHeaders> ProgramHeadersList;
    // Entries accumulate over the whole run: a later run finds the earlier entries again.
    std::vector<TComponentUsage> ComponentUsage;

    void reset();
};

ProgramNamesState &programNamesState();

// ---- program names ------------------------------------------------------------------------

// Fills the slot's ProgramHeaders from Progs.xml and ProgramHeaders.xml of its project folder:
// slot 300 the source branch's, 301 and 302 the target branch's, any other slot its
// ProjectFile's folder joined with "Source". When ProgramHeaders.xml is missing or does not
// list as many programs as Progs.xml, the names of the programs the slot refers to are read
// from their own "Prg_<ISN>.xml" as well; only entries the headers left without a name, task
// type or stamp are filled from what that read gives.
void LoadProgramNames(int aSlot);

// ---- component usage ----------------------------------------------------------------------

// Registers every component reference of the slot's loaded data. The Magic_Components rows
// themselves count only when the merged input is the components repository.
void CollectComponentUsage(int aSlot, bool aComponentsInput = false);

// Finds or appends the entry of (slot, component) and sets the flag of the kind (1 models,
// 2 data sources, 3 programs, 4 helps, 5 rights; a program reference also appends aValue to
// the used programs). aByComponentID false: aID is the component's v10_ID.
void AddComponentUsage(int aSlot, int aID, int aValue, bool aByComponentID,
                       records::TRepository aKind);

// The index of the usage entry of the slot and component id; -1 when absent.
int FindComponentUsage(int aSlot, int aComponentID);

// Loads the repositories and main program of every used component from its own project into
// slot 310 + Component_ID; sets the store's component-data flag when anything loaded.
void LoadComponentsData();

// The folder (with a trailing separator) of the project file of the slot's component with that
// v10_ID; empty when the slot has no such component with a project file.
QString GetComponentSourceFolder(int aSlot, int aComponentV10ID);

// ---- derived values -----------------------------------------------------------------------

// For slots 300, 301 and 302: each form's TableISN (the v10_ID of its first table control). The
// logic units' ParametersInfo stays empty (see the definition).
void SetFormTableISNsAndHandlerParams();

// ---- the entry of a merge run -------------------------------------------------------------

struct ProgramLoadContext
{
    // The section of the loaded repository; a repository section when the input is a
    // repository file, any other value for a program file.
    records::TSection LoadedSection = records::sNA;
    // The merged input is the components repository.
    bool ComponentsInput = false;
    // The caption of the dock panel names the ancestor's program through them; may be null.
    MergeScreens *Screens = nullptr;
};

// Prepares the display texts of the current program for the four panes (once per task row of
// a program file, on every call for a repository file; a negative row fills nothing), then
// collects the component usage of slots 300 to 302 and loads the components' data unless they
// are loaded already.
void LoadProgramForMerge(int aRow, const ProgramLoadContext &aContext = {});

} // namespace merge
