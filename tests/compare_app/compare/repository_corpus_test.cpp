// The compare program's comparison of real projects and of real repository files: the corpus
// compare pairs side against side, and every repository case of the corpus base against each
// branch. Each repository's added, deleted and changed items are counted here straight from
// the XML by item id and must equal what the comparison marks; the few items whose XML differs
// only where the comparison does not look are listed with the reason. A side compared with
// itself marks nothing, and swapping the sides swaps the added and the deleted items.

#include "compare/source_kind.h"
#include "compare_app/compare/change_counts.h"
#include "compare_app/loading/project_loading.h"
#include "compare_app/model/project_store.h"
#include "compare_app/readable_project.h"
#include "compare_app/readers/readers_state.h"
#include "compare_app/readers/source_versions.h"
#include "compare_program_sides.h"
#include "foundation/messages.h"
#include "fresh_state.h"
#include "side_loading.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <map>
#include <pugixml.hpp>
#include <set>
#include <sstream>

namespace {

using compare_app::model::compareStore;
using side_comparison::SectionCounts;
using CountsBySection = std::map<QString, SectionCounts>;

// ---- the independent count -------------------------------------------------------------------

// Where a repository's items stand in its file and what their id is. An item is taken without
// the items nested in it, which are items of their own.
struct RepositoryItems
{
    const char *section; // the compared list
    const char *file;
    const char *xpath;
    const char *id; // an expression from the item
    const char *nested = ""; // from the item: the items nested in it
};

const RepositoryItems kRepositories[] = {
    { "Models", "Models.xml", "/Application/ModelsRepository/Models/*", "string(@id)" },
    { "DataSources", "DataSources.xml", "/Application/DataSourceRepository/DataObjects/DataObject",
      "string(@id)" },
    { "Helps", "Helps.xml", "/Application/HelpRepository/HelpScreens/*", "string(@id)" },
    { "Rights", "Rights.xml", "/Application/RightsRepository/Rights/*", "string(@id)" },
    { "Components", "Comps.xml", "/Application/ComponentsRepository/Components/*", "string(@id)" },
    { "Progs", "Progs.xml", "/Application/ProgramsRepositoryOutLine/Programs/Program",
      "string(@id)" },
    { "ProjProps", "ProjProps.xml", "/Application/ProjectProperties/*/*", "name()" },
    // A menu by its tool number, followed by its entries at every depth, each by its id.
    { "Menus", "Menus.xml",
      "/Application/MenusRepository/Menus/Menu | "
      "/Application/MenusRepository/Menus/Menu//MenuEntry",
      "concat(@id, ToolNumber/@val)", "MenuEntry | Menu" },
};

// What an item's XML holds that the comparison does not look at: taken out of both sides' XML
// before the count, so that an item differing only there counts as unchanged.
struct IgnoredXml
{
    const char *section;
    const char *xpath; // from the item: the elements or attributes taken out
    const char *why;
};

const IgnoredXml kIgnored[] = {
    { "DataSources", "PositionIndex",
      "the data source's place in the index file is no field or property of a data source" },
    { "Models", "@ToBeMigratedFrom1x", "a migration mark of the studio, no field of a model" },
    { "Menus", "LastIsn", "the last ISN the studio gave out in a menu, no field of a menu" },
    { "Models", "PropertyList/*[not(@val) and not(@valUnicode) and not(@attr_obj) and not(*)]",
      "a model property without a value is not listed among the model's properties" },
};

void dropIgnored(pugi::xml_node aItem, const char *aSection)
{
    for (const IgnoredXml &row : kIgnored) {
        if (qstrcmp(row.section, aSection) != 0)
            continue;
        for (const pugi::xpath_node &hit : aItem.select_nodes(row.xpath)) {
            if (hit.attribute())
                hit.parent().remove_attribute(hit.attribute());
            else
                hit.node().parent().remove_child(hit.node());
        }
    }
}

// Each item of the file in file order: its id, with its whole XML written without layout.
using Items = std::vector<std::pair<QString, std::string>>;

Items itemsOf(const QString &aFile, const RepositoryItems &aWhere)
{
    Items items;
    pugi::xml_document document;
    if (aFile.isEmpty() || !document.load_file(QFile::encodeName(aFile).constData()))
        return items;
    for (const pugi::xpath_node &item : document.select_nodes(aWhere.xpath)) {
        const QString id
            = QString::fromStdString(pugi::xpath_query(aWhere.id).evaluate_string(item.node()));
        // The item is trimmed in a copy: the items nested in it are still to be read.
        pugi::xml_document copy;
        pugi::xml_node node = copy.append_copy(item.node());
        if (*aWhere.nested) {
            for (const pugi::xpath_node &nested : node.select_nodes(aWhere.nested))
                node.remove_child(nested.node());
        }
        dropIgnored(node, aWhere.section);
        std::ostringstream text;
        node.print(text, "", pugi::format_raw);
        items.emplace_back(id, text.str());
    }
    return items;
}

struct XmlChanges
{
    int added = 0, deleted = 0;
    std::set<QString> changed;
};

// The items of both files paired by id in file order, as the longest common run of ids pairs
// them: an item that moved among the others is deleted at its old place and added at its new
// one. A paired item whose XML differs is changed.
XmlChanges changesBetween(const Items &aLeft, const Items &aRight)
{
    const std::size_t n = aLeft.size();
    const std::size_t m = aRight.size();
    std::vector<std::vector<int>> common(n + 1, std::vector<int>(m + 1, 0));
    for (std::size_t i = n; i-- > 0;) {
        for (std::size_t j = m; j-- > 0;)
            common[i][j] = aLeft[i].first == aRight[j].first
                ? common[i + 1][j + 1] + 1
                : std::max(common[i + 1][j], common[i][j + 1]);
    }
    XmlChanges changes;
    std::size_t i = 0, j = 0;
    while (i < n && j < m) {
        if (aLeft[i].first == aRight[j].first) {
            if (aLeft[i].second != aRight[j].second)
                changes.changed.insert(aLeft[i].first);
            ++i;
            ++j;
        } else if (common[i + 1][j] >= common[i][j + 1]) {
            ++i;
        } else {
            ++j;
        }
    }
    changes.deleted = int(n) - common[0][0];
    changes.added = int(m) - common[0][0];
    return changes;
}

QString sourceFile(const QString &aFolder, const QString &aName)
{
    for (const QString &entry : QDir(aFolder).entryList(QDir::Files)) {
        if (entry.compare(aName, Qt::CaseInsensitive) == 0)
            return QDir(aFolder).filePath(entry);
    }
    return QString();
}

// The marks the comparison set for one list equal the changes counted from the two files.
void expectCountsFromXml(const CountsBySection &aCounts, const RepositoryItems &aRepository,
                         const QString &aLeftFile, const QString &aRightFile)
{
    SCOPED_TRACE(aRepository.section);
    const XmlChanges xml
        = changesBetween(itemsOf(aLeftFile, aRepository), itemsOf(aRightFile, aRepository));
    const SectionCounts &counts = aCounts.at(QLatin1String(aRepository.section));
    EXPECT_EQ(counts.added, xml.added);
    EXPECT_EQ(counts.deleted, xml.deleted);
    EXPECT_EQ(counts.changed, int(xml.changed.size()));
}

// ---- loading -----------------------------------------------------------------------------------

class CompareProgramCorpusTest : public FreshStateTest
{
protected:
    void SetUp() override
    {
        FreshStateTest::SetUp();
        resetCompare();
    }
    void TearDown() override
    {
        resetCompare();
        FreshStateTest::TearDown();
    }
    static void resetCompare()
    {
        compareStore().reset();
        compare_app::readers::readersState().versions.reset();
        compare_app::model::compareStore().Arrays.reset();
        compare_app::loading::projectLoadingState().reset();
    }

    // Loads the two projects into the compare program's sides and compares them.
    CountsBySection compareProjects(const QString &aLeftProject, const QString &aRightProject)
    {
        resetCompare();
        for (int side = 0; side < 2; ++side) {
            const QString project = compare_test::ReadableProjectFile(
                side == 0 ? aLeftProject : aRightProject, scratch.path());
            const compare_app::loading::SideLoadResult loaded
                = compare_app::loading::LoadProjectIntoSide(project, side);
            EXPECT_TRUE(loaded.loaded())
                << project.toStdString() << ": " << loaded.failedFile.toStdString() << " "
                << loaded.failureReason.toStdString();
        }
        return compareStoreSides();
    }

    // Loads two repository files of one kind into the compare program's sides and compares
    // them.
    CountsBySection compareFiles(const QString &aLeft, const QString &aRight,
                                 records::TObjectType aKind)
    {
        resetCompare();
        const side_loading::SideStore intoCompareStore = [](const QString &aName, int) {
            compare_app::model::StoreLoadedProjectIntoCompData(aName, QString(), -1);
        };
        EXPECT_TRUE(side_loading::LoadSourceFileIntoSlot(aLeft, aKind, 0, intoCompareStore).ok);
        EXPECT_TRUE(side_loading::LoadSourceFileIntoSlot(aRight, aKind, 1, intoCompareStore).ok);
        return compareStoreSides();
    }

    CountsBySection compareStoreSides()
    {
        foundation::CompareOptions options;
        CountsBySection counts;
        for (const SectionCounts &section : compare_program_sides::CompareStoreSides(options))
            counts[section.name] = section;
        return counts;
    }

    foundation::RecordingMessageService messages;
    foundation::ScopedMessageService scoped { messages };
    QTemporaryDir scratch;
};

void expectNothingMarked(const CountsBySection &aCounts)
{
    for (const auto &[name, counts] : aCounts) {
        SCOPED_TRACE(name.toStdString());
        EXPECT_EQ(counts.added, 0);
        EXPECT_EQ(counts.deleted, 0);
        EXPECT_EQ(counts.changed, 0);
        EXPECT_EQ(counts.leftRows, counts.rightRows);
    }
}

void expectSwapped(const CountsBySection &aForward, const CountsBySection &aBackward)
{
    for (const auto &[name, forward] : aForward) {
        SCOPED_TRACE(name.toStdString());
        const SectionCounts &backward = aBackward.at(name);
        EXPECT_EQ(backward.added, forward.deleted);
        EXPECT_EQ(backward.deleted, forward.added);
        EXPECT_EQ(backward.changed, forward.changed);
        EXPECT_EQ(backward.leftRows, forward.rightRows);
    }
}

QString corpus(const QString &aRelative)
{
    return QStringLiteral(VELTRANE_CORPUS_DIR "/") + aRelative;
}

QString projectFileIn(const QString &aFolder)
{
    const QStringList edps = QDir(aFolder).entryList({ QStringLiteral("*.edp") }, QDir::Files);
    return edps.isEmpty() ? QString() : QDir(aFolder).filePath(edps.first());
}

} // namespace

TEST_F(CompareProgramCorpusTest, EveryComparePairCountsWhatItsXmlChanged)
{
    const QDir pairs(corpus(QStringLiteral("compare")));
    if (!pairs.exists())
        GTEST_SKIP() << "corpus not found at " VELTRANE_CORPUS_DIR;
    int compared = 0;
    for (const QString &name : pairs.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        SCOPED_TRACE(name.toStdString());
        const QString left = projectFileIn(pairs.filePath(name + QStringLiteral("/left")));
        const QString right = projectFileIn(pairs.filePath(name + QStringLiteral("/right")));
        // Pairs of one program file each hold no repository.
        if (left.isEmpty() || right.isEmpty())
            continue;
        const CountsBySection forward = compareProjects(left, right);
        const QString leftSources = QFileInfo(left).absolutePath() + QStringLiteral("/Source");
        const QString rightSources = QFileInfo(right).absolutePath() + QStringLiteral("/Source");
        for (const RepositoryItems &repository : kRepositories) {
            // A project load reads no project properties: they are compared file against file.
            if (qstrcmp(repository.section, "ProjProps") == 0) {
                EXPECT_EQ(forward.at(QStringLiteral("ProjProps")).leftRows
                              + forward.at(QStringLiteral("ProjProps")).rightRows,
                          0);
                continue;
            }
            expectCountsFromXml(forward, repository,
                                sourceFile(leftSources, QLatin1String(repository.file)),
                                sourceFile(rightSources, QLatin1String(repository.file)));
        }
        expectSwapped(forward, compareProjects(right, left));
        expectNothingMarked(compareProjects(left, left));
        ++compared;
    }
    EXPECT_GT(compared, 0);
}

TEST_F(CompareProgramCorpusTest, EveryRepositoryCaseCountsWhatEachBranchChanged)
{
    const QDir cases(corpus(QStringLiteral("cases")));
    if (!cases.exists())
        GTEST_SKIP() << "corpus not found at " VELTRANE_CORPUS_DIR;
    int compared = 0;
    for (const QString &name : cases.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        const QString base = cases.filePath(name + QStringLiteral("/base.xml"));
        QString version;
        const records::TObjectType kind = compare::XMLSourceContentTypeAndVersion(base, version);
        const RepositoryItems *repository = nullptr;
        for (const RepositoryItems &candidate : kRepositories) {
            if (name.endsWith(QLatin1String("-") + QLatin1String(candidate.file).chopped(4)))
                repository = &candidate;
        }
        // Program files are compared with the programs; index files and program headers are
        // never loaded; a broken export is refused by its load.
        if (repository == nullptr || kind == records::obProgram || !side_loading::CanLoadKind(kind)
            || !side_loading::ParsesAsXml(base))
            continue;
        for (const char *branch : { "ours.xml", "theirs.xml" }) {
            const QString other = cases.filePath(name + QLatin1Char('/') + QLatin1String(branch));
            SCOPED_TRACE((name + QLatin1Char('/') + QLatin1String(branch)).toStdString());
            if (!side_loading::ParsesAsXml(other))
                continue;
            const CountsBySection forward = compareFiles(base, other, kind);
            expectCountsFromXml(forward, *repository, base, other);
            expectSwapped(forward, compareFiles(other, base, kind));
            ++compared;
        }
        expectNothingMarked(compareFiles(base, base, kind));
    }
    EXPECT_GT(compared, 0);
}
