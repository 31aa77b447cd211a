// A side's program list (Progs of the current data) from the programs outline (Progs.xml),
// the program names from ProgramHeaders.xml or each program file, and small lookups over the
// program lists of the views.
#pragma once

#include "records/compare_records.h"
#include "records/component_records.h"

#include <QString>
#include <vector>

#include <pugixml.hpp>

namespace model {

struct SideRef;

using records::TProgram_Array;
using records::TProgsDetail;
using records::TSinglePrg;

// One child of ProgramsRepositoryHeaders in ProgramHeaders.xml.
struct TProgramHeaders
{
    int ProgramID = 0; // position among the children, from 1
    int ProgramISN = 0;
    QString ProgramName;
    QChar TaskType; // a blank when the file gives none
    QString LastUpdate; // date, one blank, time
    QString PublicName;
};

// Reads ProgramHeaders.xml of the folder into the list (emptied first); aCount is the number
// of headers, 0 when the file is missing. A file that is not well-formed is reported.
void LoadProgramHeaders(std::vector<TProgramHeaders> &aList, const QString &aFolder, int &aCount);

// One program header of ProgramHeaders.xml.
struct TProgRec
{
    int ProgramISN = 0;
    QString ProgramName;
};

// Builds the current Progs from the Programs element of the outline: one row per child with
// an "id" above 0, numbered from 1. The list keeps the length of the child count, so skipped
// children leave empty rows (ProgISN 0) at its end.
void BuildProgramList(const pugi::xml_node &aPrograms);

// Names the programs of a list: from ProgramHeaders.xml of the outline's folder (or of the
// project source folder when the outline lies outside a project folder), and, for programs
// not named there, from the header of their own program file.
void ResolveProgramNames(const QString &aProgsXMLFile, const QString &aProjectSourceFolder,
                         std::vector<TProgsDetail> &aPrograms);

// The (id, Description) pairs of the Header of every Program in ProgramHeaders.xml of the
// folder, streamed; empty when the file is missing.
std::vector<TProgRec> GetProgramsDetailsFromProgramHeadersXML(const QString &aFolder,
                                                              int aExpectedCount);

// Description and id of the first Header inside ProgramsRepository of a program file; the
// read stops there. Name empty and ISN 0 when the file is missing or has no such header.
void ReadProgramsDetailsFromXMLFile(const QString &aFile, QString &aName, int &aISN);
// The same, with the val of that header's Public element as the public name.
void ReadProgramsDetailsFromXMLFile(const QString &aFile, QString &aName, QString &aPublicName,
                                    int &aISN);

// Binary search of a list sorted by ProgramISN; -1 when absent.
int FindProgRecByISN(const std::vector<TProgRec> &aList, int aISN);

// True when the parent of the folder holds a project file (*.edp).
bool FolderHasProjectFile(const QString &aFolder);

// The FlowISN of the last row of the list with that ProgramID; 0 when none.
int FindProgramListIndex(const std::vector<TSinglePrg> &aList, int aProgramID);

// Copies the name and task type of the last current program into its row of the list.
void UpdateProgramListEntry(std::vector<TSinglePrg> &aList);

// Marks the rows of each tree whose Program_ID is the given id (ids of 0 or less mark none).
void MarkProgramsAlreadyLoaded(std::vector<TProgram_Array> &aLeftTree, int aLeftID,
                               std::vector<TProgram_Array> &aRightTree, int aRightID);

// The tasks of one program of the slot, in the order of its Tasks, with their nesting levels
// (the program's first task at level 1).
std::vector<TProgram_Array> CollectSubtaskLevels(SideRef aSide, int aProgramID);
std::vector<TProgram_Array> CollectSubtaskLevels(int aSlot, int aProgramID);

} // namespace model
