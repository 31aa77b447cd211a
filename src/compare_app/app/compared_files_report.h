// Packing the two files of a command-line comparison for the maker's support, when the user
// reports a wrong comparison: one ZIP archive of both, or a copy of both into a folder together
// with "cmd.txt", the record of how the program was called. After a comparison of two projects
// the two projects are packed instead: each project file with the files of its source folder.
#pragma once

#include <QString>
#include <QStringList>

#include <array>

namespace compare_app::app {

// One project of a project comparison: its project file and the source folder its load read.
struct ComparedProject
{
    QString ProjectFile;
    QString SourceFolder;
};

// The two projects that the last load and comparison read, left first; both empty during a
// command-line comparison, or when no pair of projects is loaded.
std::array<ComparedProject, 2> ComparedProjects();

// The files a report packs of one compared project and the names they get: the project file
// and every file of its source folder, under aPrefix + the project's name, the source folder
// keeping its place beside the project file ("Source" when it lies elsewhere).
struct ReportFiles
{
    QStringList files;
    QStringList names;
};
ReportFiles ProjectReportFiles(const ComparedProject &aProject, const QString &aPrefix);

// Writes the archive (an existing one is replaced) with the two compared files of the start-up
// under their own file names. False, with the reason in aError, when there are no compared files,
// one of them does not exist, or the archive could not be written. After a project comparison
// the archive holds both projects, the left one under "server_" and the right one under "local_".
bool SaveComparedFilesAsZip(const QString &aArchive, QString *aError = nullptr);

// The run details: the command line as received, the command line that compares the copies
// (program, left copy, right copy, each quoted) and the program's version, under translated
// headings underlined by dashes; lines joined by CR LF. The copies are those of the last
// CopyComparedFilesToFolder.
QString BuildCmdDetailsText();

// Writes the run details to a text file; false when it cannot be written.
bool SaveRunDetailsToFile(const QString &aFileName);

// Copies the two compared files into aFolder (when blank: a new time-stamped folder
// "Compare/ddMM_hhmmss" under the documents folder), with a non-blank aSubfolder appended, as
// "server_" + the left file's name and "local_" + the right file's name, replacing earlier
// copies, and writes "cmd.txt" beside them. aCopyFolder receives the folder used (with a trailing
// separator). False, naming what failed in aError, when a file could not be copied or written;
// the others are still copied. After a project comparison both projects are copied instead, as
// the archive holds them; the run details then name the two copied project files.
bool CopyComparedFilesToFolder(const QString &aFolder, const QString &aSubfolder,
                               QString &aCopyFolder, QString *aError = nullptr);

// The copies made last, for the run details (the start-up state keeps them).
struct ComparedFilesCopyState
{
    QString TargetFolder;
    QString LeftCopy;
    QString RightCopy;
    // The copies are of two projects: LeftCopy and RightCopy are their project files.
    bool Projects = false;

    void reset() { *this = ComparedFilesCopyState {}; }
};

} // namespace compare_app::app
