#pragma once
// Corpus repository files loaded into the slots of the compare store as the compare program
// reads them (a file of a version it does not read through a copy with one it reads), and
// the pairs of files that the comparison tests compare: each corpus case's base against each
// branch, and both sides of each corpus compare pair.

#include "../corpus_file_pairs.h"
#include "compare_app/model/project_store.h"
#include "compare_app/readers/repository_readers.h"
#include "compare_app/readers/source_versions.h"
#include "model/program_loader.h"
#include "model/reading_rules.h"
#include "side_loading.h"

#include <QDir>
#include <QFileInfo>
#include <QString>

#include <vector>

namespace compare_test {

// Reads the file into the current data and stores it into the slot; false when it was refused.
inline bool LoadRepositoryIntoSlot(records::TRepository aKind, const QString &aFile, int aSlot,
                                   const QString &aScratch)
{
    QString input = aFile;
    if (!compare_app::readers::IsSourceVersionSupported(
            compare_app::readers::GetVersionFromXMLSource(aFile))) {
        const QString folder = QDir(aScratch).filePath(QString::number(aSlot));
        QDir().mkpath(folder);
        input = side_loading::CopyWithSupportedVersion(aFile, folder);
    }
    compare_app::model::ClearRepositoryArrays();
    ::model::InitDataCapacities();
    const ::model::ScopedReadingRules rules(compare_app::readers::CompareReadingRules());
    if (!compare_app::readers::LoadRepository(aKind, -1, input).loaded())
        return false;
    compare_app::model::BuildNewIndexes();
    // The whole current data, project properties included, which a store of the repository
    // lists alone leaves out.
    compare_app::model::StoreLoadedProjectIntoCompData(QString(), QString(), aSlot);
    return true;
}

// Base against ours and against theirs for the cases whose name ends with aCaseSuffix, and
// left against right for the compare pairs that hold aSourceFile.
inline std::vector<FilePair> CorpusFilePairs(const QString &aCaseSuffix, const QString &aSourceFile)
{
    std::vector<FilePair> pairs;
    AddCorpusCasePairs(pairs, [&](const QString &aCase) { return aCase.endsWith(aCaseSuffix); });
    const QDir corpus(QStringLiteral(VELTRANE_CORPUS_DIR));
    const QDir compare(corpus.filePath(QStringLiteral("compare")));
    for (const QString &name : compare.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        const QString left = compare.filePath(name + QStringLiteral("/left/Source/") + aSourceFile);
        const QString right
            = compare.filePath(name + QStringLiteral("/right/Source/") + aSourceFile);
        if (QFileInfo::exists(left) && QFileInfo::exists(right))
            pairs.push_back({ name, left, right });
    }
    return pairs;
}

// The rows of one mark on one side of a compared list, blank fillers left out.
template<typename Row> int MarkedRows(const std::vector<Row> &aRows, const char *aMark)
{
    int count = 0;
    for (const Row &row : aRows) {
        if (!row.BlankLine && row.vMode == QLatin1String(aMark))
            ++count;
    }
    return count;
}

struct Counts
{
    int added = 0;
    int deleted = 0;
    int changed = 0;
    bool operator==(const Counts &) const = default;
};

inline std::ostream &operator<<(std::ostream &aOut, const Counts &aCounts)
{
    return aOut << "A " << aCounts.added << " D " << aCounts.deleted << " C " << aCounts.changed;
}

// The counts of two compared lists: "A" on the right, "D" on the left, "C" pairs on the left.
template<typename Row>
Counts CountsOf(const std::vector<Row> &aLeft, const std::vector<Row> &aRight)
{
    return { MarkedRows(aRight, "A"), MarkedRows(aLeft, "D"), MarkedRows(aLeft, "C") };
}

} // namespace compare_test
