#include "side_comparison.h"

#include "compare/catalog_comparison.h"
#include "compare/data_source_comparison.h"
#include "compare/help_menu_comparison.h"
#include "compare/item_equality.h"
#include "compare/menu_comparison.h"
#include "compare/model_comparison.h"
#include "model/project_file.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace side_comparison {

using namespace compare;

namespace {

template<class Row>
SectionCounts countMarks(const QString &aName, const std::vector<Row> &aLeft,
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

// The item test of a repository section for two display lines: their loaded items in slots 0
// and 1, under the options given.
template<class Row>
auto itemTest(const foundation::CompareOptions &aOptions, const QString &aSection)
{
    return [aOptions, aSection](const Row &aLeft, const Row &aRight) {
        return AreSectionItemsEqual(aOptions, records::otNone, records::otNone, aSection, aSection,
                                    ComparisonStore::EmptyLogicLineColumns,
                                    ComparisonStore::EmptyLogicLineColumns, aLeft.IndexToData,
                                    aRight.IndexToData, 0, 0);
    };
}

} // namespace

std::vector<SectionCounts> CompareLoadedSides(foundation::CompareOptions &aOptions)
{
    ComparisonStore &store = comparisonStore();
    std::vector<SectionCounts> sections;

    FillModels(0);
    FillModels(1);
    CompareModels(aOptions);
    sections.push_back(countMarks(QStringLiteral("Models"), store.Left_Models, store.Right_Models));

    FillDataSources(0);
    FillDataSources(1);
    CompareDataSources(aOptions, false);
    sections.push_back(
        countMarks(QStringLiteral("DataSources"), store.Left_DataSources, store.Right_DataSources));

    FillHelps(0);
    FillHelps(1);
    CompareHelps(aOptions, itemTest<TCompareHelp>(aOptions, kHelpsSection));
    sections.push_back(countMarks(QStringLiteral("Helps"), store.Left_Helps, store.Right_Helps));

    FillRights(0);
    FillRights(1);
    CompareRights(aOptions, itemTest<TCompareRight>(aOptions, kRightsSection));
    sections.push_back(countMarks(QStringLiteral("Rights"), store.Left_Rights, store.Right_Rights));

    FillComponents(0, store.Left_CRR);
    FillComponents(1, store.Right_CRR);
    CompareComponents(aOptions, itemTest<TCompareCRR>(aOptions, kComponentsSection));
    sections.push_back(countMarks(QStringLiteral("Components"), store.Left_CRR, store.Right_CRR));

    FillPrograms(0);
    FillPrograms(1);
    ComparePrograms(aOptions);
    sections.push_back(countMarks(QStringLiteral("Progs"), store.Left_Progs, store.Right_Progs));

    FillProjectProperties(0);
    FillProjectProperties(1);
    CompareProjectProperties(aOptions);
    sections.push_back(
        countMarks(QStringLiteral("ProjProps"), store.Left_ProjProps, store.Right_ProjProps));

    FillAliases(0, store.Left_Aliases);
    FillAliases(1, store.Right_Aliases);
    CompareAliases(aOptions);
    sections.push_back(
        countMarks(QStringLiteral("Aliases"), store.Left_Aliases, store.Right_Aliases));

    std::vector<TCompareMenu> leftMenus;
    std::vector<TCompareMenu> rightMenus;
    FillMenus(0, leftMenus, aOptions);
    FillMenus(1, rightMenus, aOptions);
    CompareMenus(0, 1, leftMenus, rightMenus, aOptions);
    sections.push_back(countMarks(QStringLiteral("Menus"), leftMenus, rightMenus));

    const std::pair<TFolderKind, const char *> folderKinds[] = {
        { fkModels, "Folders_Models" }, { fkTables, "Folders_DataSources" },
        { fkHelps, "Folders_Helps" },   { fkRights, "Folders_Rights" },
        { fkCRRs, "Folders_CRR" },      { fkProgs, "Folders_Progs" },
    };
    for (const auto &[kind, name] : folderKinds) {
        FillFolders(kind, 0, store.Left_Folders);
        FillFolders(kind, 1, store.Right_Folders);
        CompareFolders(aOptions);
        sections.push_back(
            countMarks(QString::fromLatin1(name), store.Left_Folders, store.Right_Folders));
    }
    return sections;
}

QString SourceFolderOf(const QString &aFolder)
{
    const QDir folder(aFolder);
    const QStringList sources = folder.entryList({ QStringLiteral("*.xml") }, QDir::Files);
    if (!sources.isEmpty())
        return folder.absolutePath();
    const QStringList projects = folder.entryList({ QStringLiteral("*.edp") }, QDir::Files);
    if (projects.isEmpty())
        return {};
    return model::ReadProjectFile(folder.filePath(projects.first())).sourceFolder;
}

QByteArray ReportJson(const QString &aLeft, const QString &aRight, bool aOk,
                      const QStringList &aFailedFiles, const std::vector<SectionCounts> &aSections)
{
    QJsonObject sections;
    for (const SectionCounts &counts : aSections) {
        QJsonObject section;
        section.insert(QStringLiteral("left_rows"), counts.leftRows);
        section.insert(QStringLiteral("right_rows"), counts.rightRows);
        section.insert(QStringLiteral("A"), counts.added);
        section.insert(QStringLiteral("D"), counts.deleted);
        section.insert(QStringLiteral("C"), counts.changed);
        sections.insert(counts.name, section);
    }
    QJsonObject root;
    root.insert(QStringLiteral("left"), aLeft);
    root.insert(QStringLiteral("right"), aRight);
    root.insert(QStringLiteral("ok"), aOk);
    root.insert(QStringLiteral("failed_files"), QJsonArray::fromStringList(aFailedFiles));
    root.insert(QStringLiteral("sections"), sections);
    return QJsonDocument(root).toJson(QJsonDocument::Indented);
}

} // namespace side_comparison
