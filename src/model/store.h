#pragma once
// The project store: every loaded project side in one array of slots, the current data that
// the source readers fill, and the load state they consult. One state object holds all of
// it; every test and every clear-all starts from ModelState::reset().
//
// Slots of the merge program: 300 source branch, 301 target branch, 302 common ancestor,
// 305 and 306 comparison rows against the ancestor, 310 + Component_ID a component project,
// 0 and 1 working copies for a repository comparison. A negative slot means the current data.

#include "model/capacities.h"
#include "model/comp_data.h"
#include "model/program_reading_state.h"

#include <array>
#include <functional>
#include <memory>
#include <vector>

#include <pugixml.hpp>
namespace foundation {
class TMagicINI;
}

namespace model {

struct ProjectStore
{
    std::vector<TComp_Data> Comp_Data;
    std::vector<TApp_File> App_Files; // component projects kept in the settings
};

// The three inputs of a merge, by side. Kept documents are held per side rather than by the
// order of loading, so an input that fails never moves another side's document into its place.
enum class SourceSide { Source = 0, Target = 1, Ancestor = 2 };

// A parsed input kept alive for the writing of the merged output, with its source version.
struct KeptDocument
{
    std::shared_ptr<pugi::xml_document> document;
    QString version;
};

// The source folder of one branch's project, set by the shell before loading.
struct TProjectInfo
{
    QString SourceFolder;
};

struct LoadState
{
    // The slot whose stored data references may use while the current data is filled;
    // negative means none. Keeps its last value between loads.
    int loadSlot = -1;
    // On while a project's repositories are read after its help screens.
    bool repositoryContext = false;
    // Set to 1 when a project or source file cannot be used; the component, alias, model and
    // rights readers stop before their next element while it is set. Cleared by the clear-all.
    int LoadAborted = 0;
    // The version text of the source file opened last.
    QString sourceVersionText;
    // The source folder of the project file read last (its folder + SourceDirectory).
    QString ProjectSourceFolder;
    // On once the ancestor's programs are loaded: references in the sources are then ids.
    bool referencesAreIds = false;
    // On while component projects' data are loaded into their slots.
    bool componentDataLoaded = false;
    // Matching component items by their platform ids rather than by position.
    bool matchComponentItemsByV10ID = false;
    // The source folders of the source and the target branch's projects.
    TProjectInfo SourceProjectInfo;
    TProjectInfo TargetProjectInfo;
    // The merge inputs kept for the writer, indexed by SourceSide.
    std::array<KeptDocument, 3> keptDocuments;
    // Every document read into the current data or a slot: rows hold node handles into them,
    // so they live until the clear-all.
    std::vector<std::shared_ptr<pugi::xml_document>> readDocuments;
    // The views' single-program lists, left and right. The merge program never adds rows to
    // them, so the file-number lookup of a program finds nothing there.
    std::array<std::vector<TSinglePrg>, 2> singleProgramLists;
    // The reader of the platform's Magic.ini, created on first use and kept for the run.
    std::shared_ptr<foundation::TMagicINI> MagicINI;
};

// Position of the data-source reader within the data source being read; the numbers start
// again at each DataObject element.
struct DataSourceReadingState
{
    int columnNumber = 1;
    int propertyNumber = 0;
    int subPropertyNumber = 0;
    int indexNumber = 1;
    int foreignKeyNumber = 1;
    int segmentNumber = 0;
    int indexISN = 0;
    bool indexIsUnique = false; // the index's Mode read so far is "S"
    int foreignKeyISN = 0;
    QString pictureSeen; // the column's non-empty "Picture" value
    QString physicalPicture; // "PIC_U" of the column's "_FieldPhysical"
};

// Values that one reader leaves for the next while a file is read.
struct ReadingState
{
    // The obj value and component number (0 when negative) of the SourceTable property read
    // last; stored into the _DisplayField, _LinkField and _Index property rows after it.
    int LastSourceTableObj = 0;
    int LastSourceTableComp = 0;
    // Number of the display-style element read last (Browser 1 ... RichClientTable 10).
    int CurrentStyleNumber = 0;
    // The property type found for the current style and model name.
    int CurrentPropertyType = 0;
    // The number of the next window property of the help screen being read.
    int helpPropertyNumber = 0;
    DataSourceReadingState dataSource;
    // The program and task being read from a program file.
    ProgramReadingState program;
};

struct ModelState
{
    ProjectStore store;
    // The current data: the arrays the readers append to, with the scalar values of the
    // project being read (ProjectName is the current project name).
    TComp_Data current;
    LoadState load;
    ReadingState reading;
    DataCapacities capacities;
    FillCounters counters;
    std::vector<TPropertyTypes> propertyTypes;

    void reset();
};

ModelState &modelState();

// The side of a slot: the current data for a negative slot, null beyond the store.
TComp_Data *sideData(int slot);

// Moves the current data into the slot (no row is copied) and leaves the current arrays
// empty; the current scalar values keep their values. Slot -1 appends a slot whose App_ID
// is its 1-based position. A slot beyond the end grows the store to slot + 10 slots.
void StoreParsedSourcesToSide(const QString &projectName, const QString &projectFile, int slot);

// Makes the target slot a copy of the source slot: rows are copied deeply, while the three
// index-range arrays are shared between the two slots. The copy is made aside and put in
// place only when complete, so the target is never left half-copied: on failure (memory
// exhaustion, or a slot outside the store) the target keeps its former contents and the
// result is false. The caller must report the failure and stop the run rather than compare
// the target. A store of one slot grows to two, the copy going to slot 1.
[[nodiscard]] bool CopySideData(int sourceSlot, int targetSlot);

// As CopySideData, calling afterEachArray after each array has been copied aside; tests use
// it to make the copy fail part-way.
[[nodiscard]] bool CopySideDataChecked(int sourceSlot, int targetSlot,
                                       const std::function<void()> &afterEachArray);

// Empties the arrays of the slot and zeroes its main-program counts and parent-task set;
// names, files, index ranges and comparison rows stay.
void ClearSideData(int slot);

// Stores the program just read into a slot that may already hold a project: the program row
// is appended to the slot's programs, its child rows replace the slot's (user events are
// appended), and the slot shares the current lookup lists. The current index ranges move to
// the slot only in a command-line run.
void StoreLoadedProgramToSide(int slot, bool commandLineRun);

} // namespace model
