// Loading one side's program sources: a program file (Prg_<n>.xml) read into the current data
// and stored into a slot, optionally with the project's main program and repositories, and
// the sequence that loads the three inputs of a program merge into slots 300 (source branch),
// 301 (target branch) and 302 (common ancestor).
//
// An input whose file is missing or does not parse, or whose reading failed part-way, is a
// failed load: its message is shown, the result names the file, and the caller must not merge
// that side, since an empty or half-read side would be written over the user's output.
#pragma once

#include "model/load_progress.h"
#include "model/repository_loader.h"
#include "model/store.h"
#include "records/project_slots.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>

#include <pugixml.hpp>

namespace model {

// The slots of a merge's three inputs (named once, with the other slots, in the records).
using records::kAncestorSlot;
using records::kSourceBranchSlot;
using records::kTargetBranchSlot;
// The number of slots the store is given at the start of a merge run.
inline constexpr int kMergeStoreSlots = 310;

// The input side a slot holds: 300 source, 301 target, 302 ancestor; none for other slots.
std::optional<Side> SideOfSlot(int aSlot);

struct ProgramLoadResult
{
    LoadOutcome outcome = LoadOutcome::Missing;
    // The file that was missing, did not parse or failed in its reader.
    QString failedFile;
    // Why, as the message shown said it after the file's name; empty when it loaded.
    QString failureReason;
    // True when the programs reader failed part-way (its message was shown); the rows read
    // before the failure stay in the current data.
    bool readerFailed = false;
    // The project's main program, read only to resolve references, when it could not be
    // read (its message was shown); the input was read without it.
    QStringList failedSupportingFiles;
    // Integers of the input that did not fit in 32 bits and were read as 0 (also logged).
    QStringList numbersOutOfRange;
    // The user cancelled the load (the outcome is Aborted where the file had been read).
    bool aborted = false;
    // The parsed document the rows read point into, where the reading rules hand it back;
    // null otherwise or when nothing was read.
    std::shared_ptr<pugi::xml_document> document;
    bool loaded() const { return outcome == LoadOutcome::Loaded && !readerFailed; }
};

// Options that the merge shell decides before loading.
struct ProgramLoadOptions
{
    // The project's folder is known: its main program (Prg_1.xml) is read before the input
    // and the whole current data, repositories included, is stored into the slot.
    bool ProjectFolderKnown = false;
    // The program was started with file arguments: storing a program alone also moves the
    // index ranges into the slot.
    bool CommandLineRun = true;
    // Called where the window may process pending events; false asks to stop.
    LoadProgress progress;
};

// Sets the capacities of single-program and repository-only loads, every one of them, over
// the whole-project values of InitGlobalTables. The start-up tables (control-type names,
// property types) are built once per run by InitGlobalTables and not rebuilt here; only when
// they are missing (a load first after the store was cleared) are they built here.
void InitDataCapacities();

// Builds the internal, system and error event tables, in that order.
void InitMagicEventTables();

// Makes the current lookup lists (tree controls, variable attribute and field-type names,
// comments, changed names, logic-unit levels) the very lists of an existing slot, so texts
// interned from now on land in that slot's lists; nothing happens for a slot outside the store.
void UseSideLookupLists(int aSlot);

// The number the next program read takes, its row in Programs; after a read, one past the
// last program the file held.
int ReadingProgram();
void SetReadingProgram(int aProgramID);

// Reads one program file into the current data with aLoadSlot as the load slot. A blank file
// reads folder + "Prg_" + the program's file number + ".xml" from the source folder of the
// branch (the target's for a load slot other than 0). With aKeepAs the parsed document is kept
// for the writer as that side's input; a supporting file (the main program) passes none.
// A missing file reads nothing and says nothing; a file that does not parse shows
// "Error: <file> - XML structure invalid!" and reads nothing, and so does a file that cannot be
// a program source (not a platform source, nested too deep, holding no program), each with its
// own reason.
ProgramLoadResult LoadSingleProgram(int aLoadSlot, int aProgramID, const QString &aFile,
                                    std::optional<Side> aKeepAs);

// Reads the program file (after the project's main program, when the project folder is
// known) and stores the result into the slot; the slot's input side keeps the document.
// aProgramNumber is the number the input program takes: 2 after the main program, else 1.
// The start-up tables must have been built (InitGlobalTables), as a run does before its loads.
ProgramLoadResult LoadProgramOnDemand(int aSlot, int aProgramNumber, const QString &aSourceFolder,
                                      const QString &aFile, const ProgramLoadOptions &aOptions);

// Reads a component project's main program file into the current data, numbered program 1,
// with the component id as the load slot, after preparing the capacities and the program
// arrays; the index ranges are rebuilt afterwards. The caller stores the current data into the
// component's slot. Like LoadProgramOnDemand, it reads with the run's start-up tables.
ProgramLoadResult LoadComponentMainProgram(int aComponentID, const QString &aFile);

// What the merge shell hands to the load of a program merge.
struct MergeSidesRequest
{
    QString SourceBranchFile;
    QString TargetBranchFile;
    QString BaseFile;
    // The project source folders of the two branches (the shell's settings).
    QString SourceBranchProjectSourcePath;
    QString TargetBranchProjectSourcePath;
    // The option "Load supporting XML files ...": read each branch's repositories first.
    bool LoadSupportingFiles = false;
    ProgramLoadOptions options;
    // Called after each side has been stored, with its slot (the shell's per-side passes).
    std::function<void(int aSlot)> afterSide;
};

struct MergeSidesResult
{
    // False when an input failed or the load was cancelled: nothing may be merged.
    bool ok = true;
    bool aborted = false;
    // The inputs that failed, with their sides, in loading order.
    QList<Side> failedSides;
    QStringList failedFiles;
    // Why each of failedFiles failed, in the same order.
    QStringList failureReasons;
    // Supporting files (main program, repositories) that could not be read; their messages
    // were shown, and the sides were loaded without them.
    QStringList failedSupportingFiles;
};

// The load of a program merge: sizes the store to 310 empty slots, builds the start-up tables
// (InitGlobalTables, InitMagicEventTables) once for the run, prepares the program arrays, and
// loads the source branch into slot 300, the target branch into 301 and the ancestor into 302,
// each after its project's repositories when asked; the kept documents are held by side.
// Afterwards the branches' source folders are those of their input files and each slot's
// ProgsXMLFile is its project's Progs.xml.
MergeSidesResult LoadMergeSides(const MergeSidesRequest &aRequest);

} // namespace model
