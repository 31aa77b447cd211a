#pragma once
// Which platform versions the compare program reads, and the version-dependent layout flags
// that its readers, reference passes and texts consult. The compare program reads older
// projects than the merge program (every version from 10 on, and the old 9.x exports), so
// these rules are its own; a version text is read as the merge program reads it: a major
// version in its first two characters and a minor version in the next three at most.

#include <QString>
#include <QStringList>

#include <pugixml.hpp>

namespace compare_app::readers {

// The layout flags of the sources read since the last clear. A load only ever switches them on.
struct TCompareVersionFlags
{
    bool UniPaaS2 = false; // 12, 13 or later
    bool IsSource1310 = false; // 13 with minor 10 exactly
    bool IsSource1320OrLater = false;
    bool IsSource1321OrLater = false;
    bool IsSource1310OrLater = false; // 13.10, or 13.20 and later
    // The project's own IsSource1310OrLater, kept while its program files change the flag.
    bool SavedIsSource1310OrLater = false;
};

// How a project side names help screens, rights and the main program's user events once its
// load has resolved its references: older sources name them by identifier, and the passes
// after the load turn those into the objects' numbers; where no pass ran the identifiers stay.
struct TSideReferenceForms
{
    bool HelpsByNumber = false;
    bool RightsByNumber = false;
    bool EventsByNumber = false;
};

struct CompareVersionState
{
    TCompareVersionFlags flags;
    // Every version text that decided a program's unique ISNs, sorted, without duplicates.
    QStringList SeenSourceVersions;
    // Left and right side, recorded when each side's references were resolved.
    TSideReferenceForms SideReferenceForms[2];

    void reset() { *this = CompareVersionState {}; }
};

// "Magic xpa 2.x - 4.8.1" and "uniPaaS 1.x/2.x", joined by CR LF.
QString GetSupportedVersionsText();

// True for a blank text, for a text starting with "9", for majors 10 to 13 and for 14 with
// minor 81 or less.
bool IsSourceVersionSupported(const QString &aVersion);

// False for a blank text; else true when the major version is 14 or more.
bool IsSourceVersion14OrLater(const QString &aVersion);

// Switches on the flags of the version; flags already on stay on.
void SetSourceVersionFlags(const QString &aVersion);

// True once sources were loaded whose folder fields hold folder numbers (13.21 on): the
// property lists then show the folders' names.
bool FoldersByNumber();

// Records, for side aSide (0 or 1), the forms that the passes run under the flags now set
// leave its references in: help screens and user events by number before 13.20, rights by
// number before 13.10. Call it when the side's references were resolved; other sides are
// ignored.
void RecordSideReferenceForms(int aSide);
// The forms recorded for a side; identifiers everywhere for any other slot (component
// projects) and for a side not resolved since the last reset.
TSideReferenceForms SideReferenceFormsOf(int aSide);

// The version text of a source node: below the node itself when it is an Application element
// that holds one, else below its Header; SourceVersion before Version; "val", else "min", else
// the element's text. Empty for a null node or when none is found.
QString ReadSourceVersionText(const pugi::xml_node &aNode);

// Sets the flags from the version of the node; a null node changes nothing.
void ApplySourceVersionOfNode(const pugi::xml_node &aNode);
inline void ApplySourceVersion(const pugi::xml_node &aNode)
{
    ApplySourceVersionOfNode(aNode);
}

// Whether a program file of that version names objects by unique ISNs: 13 with minor 10 or
// more, or a major text above "13" (compared as text, so "9" counts). Keeps the text in
// SeenSourceVersions.
bool SourceVersionHasUniqueISN(const QString &aVersion);

// Whether a program file of that version was written by 13.20 or later.
bool SourceVersionIsXPA32OrHigher(const QString &aVersion);

// The flags the program reader stores for a program of a store slot; false for a program or
// slot outside the store.
bool ProgramIsXPA32OrHigherVersion(int aSide, int aProgram);
bool ProgramHasUniqueISN(int aSide, int aProgram);

// The version a source file declares, read from its head: the last SourceVersion met inside
// the Application's project or header, else the last Version. The reading ends with the
// header of a program file. Empty for a missing file or when none is found.
QString GetVersionFromXMLSource(const QString &aFileName);

// The warning for a project whose version the compare program cannot read, naming the file.
QString IncompatibleVersionText(const QString &aFileName);
// Shows it as an error with one OK button.
void ShowIncompatibleVersionWarning(const QString &aFileName);

} // namespace compare_app::readers
