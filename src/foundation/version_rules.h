// Which platform versions of a source file the merge program accepts, and the flags that
// switch version-dependent reading and comparison rules.
//
// A version text is read as a major version in its first two characters (13 is Magic xpa 3,
// 14 is Magic xpa 4) and a minor version in the next three at most; a part that is not a
// decimal number counts as 0.
#pragma once

#include <QString>

namespace foundation {

struct TSourceVersionFlags
{
    bool UniPaaS2 = false; // major 13 (also set by the project-file reader)
    bool SourceIsV13Or14A = false; // major 13 or 14: read by the source readers and the writer
    bool SourceIsV13Or14B = false; // major 13 or 14: read by the merge screens
    bool SourceIsV1310OrLater = false; // 13 with minor 10 or more, or 14
};

// The version flags of the running program; SetSourceVersionFlags only ever sets them, and
// ResetSourceVersionFlags clears them all.
TSourceVersionFlags &SourceVersionFlags();
void ResetSourceVersionFlags();

int SourceMajorVersion(const QString &aVersion);
int SourceMinorVersion(const QString &aVersion);

// "Magic xpa 3.1 - 4.8.1"
QString GetSupportedMagicVersions();

// The platform version a source's version text stands for, as its users name it: "14100.00" is
// "4.10", "14081.00" is "4.8.1", "13100.00" is "3.10"; empty for a text that is not a version.
QString MagicVersionOfSource(const QString &aVersion);

// False for a blank text; else true for major 13 with minor 10 or more, and major 14 with
// minor 81 or less.
bool IsSourceVersionSupported(const QString &aVersion);

void SetSourceVersionFlags(const QString &aVersion);

// False for a blank text; else true when the major version is above 13.
bool IsSourceVersion14OrLater(const QString &aVersion);

// The closing sentence of the refusal, naming the addresses that are not empty; empty when
// both are.
QString DownloadLatestVersionSentence(const QString &aWebAddress, const QString &aSupportAddress);

// The refusal text for one input file described by aFileText, with the product's addresses.
QString SourceNotCompatibleText(const QString &aFileText);

// Shows SourceNotCompatibleText in a plain message box.
void ShowSourceNotCompatibleMessage(const QString &aFileText);

} // namespace foundation
