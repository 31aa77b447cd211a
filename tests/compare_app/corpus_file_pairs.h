#pragma once
// The pairs of corpus files that the compare program's tests compare: two files and a name to
// report them by. Header-only and Qt alone, so that any of the compare program's test
// executables can use it whatever it links.

#include <QDir>
#include <QFileInfo>
#include <QString>

#include <vector>

namespace compare_test {

struct FilePair
{
    QString name;
    QString left;
    QString right;
};

// Base against ours and against theirs for each corpus case whose name aTakes takes.
template<class Takes> void AddCorpusCasePairs(std::vector<FilePair> &aPairs, Takes aTakes)
{
    const QDir cases(QDir(QStringLiteral(VELTRANE_CORPUS_DIR)).filePath(QStringLiteral("cases")));
    for (const QString &name : cases.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        if (!aTakes(name))
            continue;
        const QDir dir(cases.filePath(name));
        for (const char *branch : { "ours", "theirs" })
            aPairs.push_back({ name + QLatin1Char('/') + QLatin1String(branch),
                               dir.filePath(QStringLiteral("base.xml")),
                               dir.filePath(QLatin1String(branch) + QLatin1String(".xml")) });
    }
}

// The program files compared: each program case's base against both branches, and each program
// file that both sides of a compare pair hold.
inline std::vector<FilePair> CorpusProgramPairs()
{
    std::vector<FilePair> pairs;
    AddCorpusCasePairs(
        pairs, [](const QString &aCase) { return aCase.contains(QStringLiteral("-Prg_")); });
    const QDir corpus(QStringLiteral(VELTRANE_CORPUS_DIR));
    const QDir compare(corpus.filePath(QStringLiteral("compare")));
    for (const QString &name : compare.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        const QDir left(compare.filePath(name + QStringLiteral("/left/Source")));
        for (const QString &file : left.entryList({ QStringLiteral("Prg_*.xml") }, QDir::Files)) {
            const QString right = compare.filePath(name + QStringLiteral("/right/Source/") + file);
            if (QFileInfo::exists(right))
                pairs.push_back({ name + QLatin1Char('/') + file, left.filePath(file), right });
        }
    }
    return pairs;
}

} // namespace compare_test
