#pragma once
// Comparing the two sides loaded in project slots 0 (left) and 1 (right) repository by
// repository, and the JSON report of the compare_sides command: per compared list, the rows of
// each side and the number of lines marked added, deleted and changed.

#include "foundation/compare_options.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <vector>

namespace side_comparison {

struct SectionCounts
{
    QString name;
    int leftRows = 0; // real rows, blank fillers not counted
    int rightRows = 0;
    int added = 0; // right rows marked "A"
    int deleted = 0; // left rows marked "D"
    int changed = 0; // left rows marked "C": one per changed pair
};

// The counts of two compared lists: real rows per side, "D" rows on the left, "A" rows on the
// right, "C" rows on the left (one per changed pair).
template<class Row>
SectionCounts CountMarks(const QString &aName, const std::vector<Row> &aLeft,
                         const std::vector<Row> &aRight)
{
    SectionCounts counts;
    counts.name = aName;
    for (const Row &row : aLeft) {
        if (row.BlankLine)
            continue;
        ++counts.leftRows;
        counts.deleted += row.vMode == QLatin1String("D");
        counts.changed += row.vMode == QLatin1String("C");
    }
    for (const Row &row : aRight) {
        if (row.BlankLine)
            continue;
        ++counts.rightRows;
        counts.added += row.vMode == QLatin1String("A");
    }
    return counts;
}

// Runs the comparison of every repository of the loaded sides: models, data sources, helps, rights,
// components, programs, project properties, aliases, menus and the folders of each repository.
// The options become those of the item tests. The menu fill
// switches the detailed menu view of the options on.
std::vector<SectionCounts> CompareLoadedSides(foundation::CompareOptions &aOptions);

// The sources of a project folder: the folder itself when it holds sources, else the source
// folder that its project file names; empty when there is none.
QString SourceFolderOf(const QString &aFolder);

QByteArray ReportJson(const QString &aLeft, const QString &aRight, bool aOk,
                      const QStringList &aFailedFiles, const std::vector<SectionCounts> &aSections);

} // namespace side_comparison
