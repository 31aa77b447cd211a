// File and folder helpers shared by both programs: a quick look at the start of a file, the
// kinds of paths, the program's version, a time stamp and the user's folders. The file dialogs
// and the shell's file manager live with the windows.
#pragma once

#include <QString>

namespace foundation {

// One look at an input file, for the start-up's checks: whether it opens as a regular file
// (and why not), its size, and whether its first bytes are those of a platform source.
struct TInputFileLook
{
    bool Opened = false;
    QString Why;
    qint64 Size = 0;
    bool MagicSource = false;
};

struct TFileUtils
{
    // Up to aNoOfChars bytes from the start of the file, decoded as 8-bit text. A file shorter
    // than that gives what it holds. aOk is false (and the text empty) when it cannot be read.
    static QString ReadFirstCharsFromFile(const QString &aFileName, int aNoOfChars,
                                          bool *aOk = nullptr);
    // The first 100 bytes contain "<?xml".
    static bool IsFileXML(const QString &aFileName);
    // The first 100 bytes contain "<Application>".
    static bool IsFileMagicSourceXML(const QString &aFileName);
    // What the start-up asks of an input: readability and size from one opening, and, for a
    // file that is not empty, IsFileMagicSourceXML.
    static TInputFileLook LookAtInputFile(const QString &aFileName);
};

struct TFileUtilsState
{
    // Set once the documents folder has been offered as a save dialog's starting folder.
    bool InitialExportFolderUsed = false;
};

TFileUtilsState &FileUtilsState();
void ResetFileUtilsState();

// The documents folder on the first call of a run (unless aSkip), an empty text afterwards, so
// that later dialogs open where the previous one ended.
QString GetInitialExportFolder(bool aSkip = false);
QString GetDocumentsFolder();

// "%d.%d.%d.%d" when the build number is not 0 or aAlwaysFourParts, otherwise "%d.%d.%d".
QString FormatFileVersion(int aMajor, int aMinor, int aRelease, int aBuild, bool aAlwaysFourParts);
// The running program's version (the application version, up to four numbers) in that form;
// empty when the program has none.
QString GetOwnFileVersion(bool aAlwaysFourParts);

// The current local date and time as "yyyyMMdd _hhmmss".
QString GetTimestampString();

// The file of that name in the folder, found whatever the letter case of its name: exports
// made on Windows do not keep one spelling. The exact path when no file matches, and the name
// alone for an empty folder (the current folder is never searched).
QString FileInFolderAnyCase(const QString &aFolder, const QString &aName);

// The folder with a separator at its end, so that a file name can be appended to it.
QString WithTrailingSeparator(const QString &aFolder);

// 1 for an existing file, 2 for an existing folder, 0 otherwise.
int GetPathKind(const QString &aPath);
bool PathExists(const QString &aPath);

} // namespace foundation
