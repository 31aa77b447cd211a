#pragma once
// The compare program's reading of program files (Prg_<n>.xml). It reads with the merge
// program's program reader, by the compare program's rules (::model::ReadingRules): parent
// references stay as the file writes them, each program file's own version decides how it
// numbers its variables and data-view tables and is kept on its program row, and a few
// properties are read otherwise. Two entries serve the loaders: ReadProgramFile reads one file
// into the current data (a whole side is read file by file through it), and LoadProgramOnDemand
// reads one program of a stored side and adds it to that side's slot. The program lists that
// on-demand loading shows (one line per program from the outline and the program headers, the
// task lines of the programs read) are built here too.

#include "model/reading_rules.h"
#include "records/compare_records.h"

#include <QChar>
#include <QString>

#include <pugixml.hpp>

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <vector>

namespace compare_app::readers {

// One program of ProgramHeaders.xml.
struct TProgramHeaders
{
    int ProgramID = 0;
    int ProgramISN = 0;
    QString ProgramName;
    QChar TaskType = QChar(u' ');
    QString LastUpdate; // date, a blank, time
    QString PublicName;
};

struct ProgramReadingState
{
    // What the program file read last declares of its version.
    QString ReadingProgramVersion;
    bool ReadingProgramUniqueISN = false;
    bool ReadingProgramXPA32 = false;
    // Each side's programs are read one at a time, when their lines are selected, while the
    // rest of the side stays stored in its slot.
    bool OnDemandMode = false;
    // The programs of the left (0) and right (1) side read on demand so far, by number.
    std::set<int> ReadOnDemand[2];
    // The source folders of the left (0) and right (1) project.
    QString SourceFolders[2];
    // A command-line run whose two program files lie in a source folder: each file is read
    // after the project's main program (Prg_1.xml of the left source folder), into a slot of
    // its own.
    bool CommandLineWithSourceFolder = false;
    // The parsed program files of each slot: the rows read from them point into them, so they
    // live as long as the slot's rows may.
    std::map<int, std::vector<std::shared_ptr<pugi::xml_document>>> documents;
    // On while program files are read by a load that keeps none of their documents
    // (ProgramDocumentsLetGo).
    bool LetDocumentsGo = false;
    // The program lines of each side's programs tree, and the task lines of the program of a
    // side read last.
    std::vector<records::TProgram_Array> LeftProgramLines;
    std::vector<records::TProgram_Array> RightProgramLines;
    std::vector<records::TProgram_Array> LeftLoadedProgramTasks;
    std::vector<records::TProgram_Array> RightLoadedProgramTasks;

    void reset() { *this = ProgramReadingState {}; }
};

// The compare program's rules for program files: its repository rules, with parents as
// written, the program file's own version flags and its header and I/O device properties.
::model::ReadingRules CompareProgramReadingRules();

// While it lives, each program file that ReadProgramFile reads is let go as soon as its rows are
// read: the rows keep everything the comparison and the windows show, and no handle into the
// file's elements, which nothing of the compare program reads once the file is read. A load of
// two whole projects then holds one program document at a time instead of every one of both
// sides, which were most of its memory. One scope at a time, opened after the readers' state is
// cleared; the documents of component main programs and of programs read on demand are kept as
// before.
class ProgramDocumentsLetGo
{
public:
    ProgramDocumentsLetGo();
    ~ProgramDocumentsLetGo();
    ProgramDocumentsLetGo(const ProgramDocumentsLetGo &) = delete;
    ProgramDocumentsLetGo &operator=(const ProgramDocumentsLetGo &) = delete;
};

struct ProgramFileRead
{
    // The file parsed and every program in it was read.
    bool loaded = false;
    // The file that was missing, did not parse or failed in its reader, and why.
    QString failedFile;
    QString reason;
};

// Reads one program file into the current data as program aProgram (its row in Programs; a
// file holding more programs numbers them on from there), searching slot aLoadSlot where the
// lookups search a stored side. The program rows take the file's version, whether it names
// objects by unique ISNs and whether it was written by 13.20 or later; the document is kept for
// the slot, or let go inside a ProgramDocumentsLetGo scope. A missing file reads nothing; a file
// that does not parse is named with its reason (its message shown), reads nothing, and leaves the
// rows read before it usable. The program references of older sources are left as ISNs: a loader
// resolves them once all its programs are read (ResolveProgramISNReferences), since resolving after
// each file would take numbers already resolved for ISNs again.
ProgramFileRead ReadProgramFile(int aLoadSlot, int aProgram, const QString &aFile);

// Reads a component project's main program file (Prg_1.xml of its source folder) into the
// current data as program 1, with the component id as the load slot, and keeps its document for
// slot aSlot, where the caller stores the component's data. The program row takes the file's
// version, as ReadProgramFile's rows do.
ProgramFileRead ReadComponentMainProgram(int aComponentID, int aSlot, const QString &aFile);

// Reads program aProgram of side aSide (0 left, 1 right), whose rows are stored in its slot,
// and adds the program to that slot: from aFile, or when it is blank, from the side's source
// folder's Prg_<n>.xml, n being the program's id in the side's single-program list. Lookups of
// the project's own objects search the stored slot, and program references of older sources are
// resolved through the side's single-program list. The side's single-program entry takes the
// program's name and task type.
// In a command-line run of two program files (the reading lookups' CommandLineDiffMode) aFile
// is read as program aProgram against no stored side: into slot aSide as its one program, or,
// with CommandLineWithSourceFolder, after the main program and into a slot appended for it.
// aFinishProgram, when given, runs over the program read (given the side and the program), with
// the current data's index built over it, before it joins the stored side (in a command-line
// run, before it is stored as its side's one program).
ProgramFileRead LoadProgramOnDemand(int aSide, int aProgram, const QString &aFile = {},
                                    const std::function<void(int, int)> &aFinishProgram = {});

// ---- Program lists ------------------------------------------------------------------------

// The side's single-program list from the folder's Progs.xml: one entry per outline program,
// numbered 1, 2, 3 ..., with its id as FlowISN.
void ReadProgsOutlineList(int aSide, const QString &aFolder);

// The program headers of a folder. Sources with unique ISNs: one entry per header of
// ProgramHeaders.xml in its order. Older sources: an entry per ISN up to the outline's LastIsn,
// the outline's programs numbered in order, named from ProgramHeaders.xml.
std::vector<TProgramHeaders> BuildProgramHeadersList(const QString &aFolder);

// Both sides' single-program lists from the outlines, named from the headers (or, for a program
// the headers do not list, from its own program file's header), and the program rows of slots 0
// and 1 (numbered in order over the programs so named).
void BuildProgramListsFromHeaders();

// The programs trees' program lines from the single-program lists.
void FillProgramArraysFromSingleLists();

// The task lines of a program of a stored side, with their nesting levels (1 for the program's
// own subtasks); also kept as the side's loaded program tasks.
std::vector<records::TProgram_Array> FillProgramTaskArray(int aSide, int aProgram);

} // namespace compare_app::readers
