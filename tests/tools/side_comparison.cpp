/*
 * Compares the sides in store slots 0 and 1 section by section and reports the counts as JSON.
 * CompareLoadedSides loads nothing itself, so the slots have to be filled first; for each section
 * it builds the rows of both sides, runs that section's comparison and counts the marks in the
 * rows it returns. SourceFolderOf finds the folder that holds the sources, and ReportJson accepts
 * counts from other comparisons too.
 */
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

// The item test of a repository section for two display lines: their loaded items in slots 0
// and 1, under the options given.
template<class Row>
auto itemTest(const foundation::CompareOptions &aOptions, const QString &aSection)
{
    // The options and the section name are captured by value, so the test keeps the options as
    // they stood when it was made and does not depend on the caller's strings.
    return [aOptions, aSection](const Row &aLeft, const Row &aRight) {
        // IndexToData leads from a display row back to its loaded item, so the left row must come
        // from slot 0 and the right row from slot 1. The section is passed twice because both rows
        // belong to the same one.
        return AreSectionItemsEqual(aOptions, { model::SideInSlot(0), model::SideInSlot(1) },
                                    records::otNone, records::otNone, aSection, aSection,
                                    kNoLogicLineColumns, kNoLogicLineColumns, aLeft.IndexToData,
                                    aRight.IndexToData, 0, 0);
    };
}

template<class Row>
SectionCounts countCompared(const QString &aName, const ComparedRows<Row> &aRows)
{
    return CountMarks(aName, aRows.left, aRows.right);
}

} // namespace

std::vector<SectionCounts> CompareLoadedSides(foundation::CompareOptions &aOptions)
{
    const model::SideRef left = model::SideInSlot(0);
    const model::SideRef right = model::SideInSlot(1);
    const ComparedSides sides { left, right };
    // The sections are gathered in a fixed order: nine lists first, then six folder lists.
    std::vector<SectionCounts> sections;

    sections.push_back(
        countCompared(QStringLiteral("Models"),
                      CompareModels(FillModels(left), FillModels(right), aOptions, sides)));
    sections.push_back(countCompared(
        QStringLiteral("DataSources"),
        CompareDataSources(FillDataSources(left), FillDataSources(right), aOptions, false, sides)));
    sections.push_back(
        countCompared(QStringLiteral("Helps"),
                      CompareHelps(FillHelps(left), FillHelps(right), aOptions,
                                   itemTest<TCompareHelp>(aOptions, kHelpsSection), sides)));
    // Rights and components are compared without being handed the sides, so the item test is what
    // gives them access to the loaded items. Its row type is written out because it cannot be
    // deduced from the arguments.
    sections.push_back(
        countCompared(QStringLiteral("Rights"),
                      CompareRights(FillRights(left), FillRights(right), aOptions,
                                    itemTest<TCompareRight>(aOptions, kRightsSection))));
    sections.push_back(
        countCompared(QStringLiteral("Components"),
                      CompareComponents(FillComponents(left), FillComponents(right), aOptions,
                                        itemTest<TCompareCRR>(aOptions, kComponentsSection))));
    sections.push_back(
        countCompared(QStringLiteral("Progs"),
                      ComparePrograms(FillPrograms(left), FillPrograms(right), aOptions)));
    sections.push_back(
        countCompared(QStringLiteral("ProjProps"),
                      CompareProjectProperties(FillProjectProperties(left),
                                               FillProjectProperties(right), aOptions)));
    sections.push_back(
        countCompared(QStringLiteral("Aliases"),
                      CompareAliases(FillAliases(left), FillAliases(right), aOptions)));
    // The menus are filled in statements of their own, so the left fill, then the right, is
    // complete before CompareMenus gets the same options. As nested arguments, the two fills would
    // run in an unspecified order.
    std::vector<TCompareMenu> leftMenus = FillMenus(left, aOptions);
    std::vector<TCompareMenu> rightMenus = FillMenus(right, aOptions);
    sections.push_back(
        countCompared(QStringLiteral("Menus"),
                      CompareMenus(std::move(leftMenus), std::move(rightMenus), aOptions, sides)));

    // The prefix keeps a folder list apart from the item list of the same repository, as with
    // "Folders_Models" and "Models", which would otherwise share a key in the report.
    const std::pair<TFolderKind, const char *> folderKinds[] = {
        { fkModels, "Folders_Models" }, { fkTables, "Folders_DataSources" },
        { fkHelps, "Folders_Helps" },   { fkRights, "Folders_Rights" },
        { fkCRRs, "Folders_CRR" },      { fkProgs, "Folders_Progs" },
    };
    for (const auto &[kind, name] : folderKinds) {
        sections.push_back(countCompared(
            QString::fromLatin1(name),
            CompareFolders(FillFolders(kind, left), FillFolders(kind, right), aOptions)));
    }
    return sections;
}

// Gives the folder itself when it holds an .xml file, else the source folder named by its project
// file, and an empty string when it has neither.
QString SourceFolderOf(const QString &aFolder)
{
    const QDir folder(aFolder);
    const QStringList sources = folder.entryList({ QStringLiteral("*.xml") }, QDir::Files);
    // Source files win over a project file lying beside them, which is then not read.
    if (!sources.isEmpty())
        return folder.absolutePath();
    const QStringList projects = folder.entryList({ QStringLiteral("*.edp") }, QDir::Files);
    if (projects.isEmpty())
        return {};
    // With several project files the first in QDir's default order by name is taken, so a.edp
    // comes before b.edp.
    return model::ReadProjectFile(folder.filePath(projects.first())).sourceFolder;
}

// The success flag and the failed files are written as the caller gives them; neither is worked
// out from the counts.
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
        // Inserting under a name already present replaces the earlier entry, so two sections of
        // the same name would leave only the later one. QJsonObject orders its keys itself, so the
        // order of aSections does not show in the output.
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
