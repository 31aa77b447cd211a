// Supporting XML files (none of the repositories the comparison reads) compared as indented
// text: each file is written out in a readable layout, one element per line, and line i of the
// left file is compared with line i of the right one.
#pragma once

#include "records/compare_records.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace compare_app::files {

using records::TXMLTextLine;

// The lines of two compared files: a command-line comparison returns them, the supporting-files
// view keeps the ones it shows.
struct SupportingFilesState
{
    std::vector<TXMLTextLine> LeftSupportingLines;
    std::vector<TXMLTextLine> RightSupportingLines;

    void reset() { *this = SupportingFilesState {}; }
};

// The kept lines of a readable layout: each line's level follows the column of its first "<"
// (one step deeper when it stands further right than the line before, one step up when further
// left), tabs are removed, and closing-tag lines are left out though they still count for the
// levels.
std::vector<TXMLTextLine> SupportingXmlLinesOf(const QStringList &aLayoutLines);

// Fills the side's list of aFiles (aSide false: left, true: right) from the file. A file that
// cannot be read or is not XML leaves the list empty and gives false, with the reason in aError.
bool LoadSupportingXmlLines(SupportingFilesState &aFiles, bool aSide, const QString &aFileName,
                            QString *aError = nullptr);

// Marks the lines that differ, and the lines of either list beyond the end of the other, with
// "C" and the changed-line colour; true when any was marked.
bool CompareSupportingXmlLines(SupportingFilesState &aFiles, records::RgbColor aChangedColor);

// The larger of the two numbers of marked lines.
int CountSupportingXmlLines(const SupportingFilesState &aFiles);

} // namespace compare_app::files
