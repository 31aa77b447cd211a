// Two repository files compared from the command line while the current project is known and
// the supporting-files option is on: each side reads the project's main program, its components
// and the repositories the compared rows name, so that what the details of a model or a data
// source gain from them names the project's objects as a load of the whole project names them.
// Without the option the two files are read alone, as before.

#include "compare_app/app/file_comparison.h"
#include "compare_app/app/on_demand_load.h"
#include "compare_app/app/project_comparison.h"
#include "compare_app/compare/repositories_loaded.h"
#include "compare_app/compare/repository_details.h"
#include "compare_app/compare/repository_lists.h"
#include "compare_app/loading/project_loading.h"
#include "compare_app/model/project_store.h"
#include "compare_app/side_handles.h"
#include "foundation/messages.h"
#include "fresh_state.h"
#include "reference_project_test.h"
#include "side_loading.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QTemporaryDir>

#include <array>
#include <pugixml.hpp>
#include <vector>

#include <gtest/gtest.h>

namespace {

using namespace compare_app::compare;

const char kRepoFilesChizai[] = VELTRANE_CORPUS_DIR "/projects/Kowa-magic_CHIZAI_411-b10e18e6";
const char kRepoFilesXpa[] = VELTRANE_CORPUS_DIR "/projects/g64z5qthvz-beep_MagicXPA-08b38618";

// The left side's detail texts of every item of the repository, by item: its properties, a
// menu entry's arguments and a data source's columns, as the panes show them.
QMap<QString, QStringList> leftDetailTexts(compare_app::compare::ComparedProjects &projects,
                                           records::TRepository aRepository)
{
    const RepositoryLists &l = projects.lists;
    std::vector<DetailItemKey> keys;
    switch (aRepository) {
    case records::rpModels:
        for (const auto &row : l.LeftModels)
            keys.push_back({ row.ID, 0 });
        break;
    case records::rpDataSources:
        for (const auto &row : l.LeftDataSources) {
            if (!row.HeaderLine)
                keys.push_back({ row.DataSourceID, 0 });
        }
        break;
    case records::rpMenus:
        for (const auto &row : l.LeftMenus)
            keys.push_back({ row.Main_Menu_ID, row.Menu_Entry_ID });
        break;
    default:
        break;
    }
    QMap<QString, QStringList> texts;
    const foundation::CompareOptions options = compare_app::app::WithRepositoriesLoaded();
    for (const DetailItemKey &key : keys) {
        if (key.id <= 0)
            continue;
        RepositoryItemDetails &d = *projects.details.of(aRepository);
        d.clear();
        FillItemDetails(projects.details, aRepository, side_handles::side(0), key, options);
        FillDetailDisplayTexts(projects.details, aRepository, side_handles::sides());
        QStringList lines;
        for (const records::TCompareProperty &p : d.Properties[0])
            lines << p.PropName_toShow + QLatin1Char('=') + p.PropValue_toShow;
        for (const records::TMenu_Argument &a : d.Arguments[0])
            lines << a.Arg_Var + QLatin1Char('|') + a.Arg_Skip + QLatin1Char('|')
                    + a.Arg_Description;
        for (const records::TColumn &c : d.Columns[0])
            lines << c.Name + QLatin1Char('|') + c.Model_Name_toShow;
        texts.insert(QStringLiteral("%1.%2").arg(key.id).arg(key.entry), lines);
    }
    return texts;
}

class RepositoryFilesInProjectTest : public ReferenceProjectTest
{
protected:
    // The project file in the corpus project's folder; empty when it has none.
    static QString projectFileIn(const QString &aFolder)
    {
        const QStringList projects = QDir(aFolder).entryList({ QStringLiteral("*.edp") });
        return projects.isEmpty() ? QString() : QDir(aFolder).filePath(projects.first());
    }
    // The file compared with itself, each side a readable copy.
    QMap<QString, QStringList> commandLineTexts(records::TRepository aRepository,
                                                const QString &aFile)
    {
        compare_app::app::CompareKindFlags flags;
        flags.FilesHoldModels = aRepository == records::rpModels;
        flags.FilesHoldDataSources = aRepository == records::rpDataSources;
        flags.FilesHoldMenus = aRepository == records::rpMenus;
        flags.FilesHoldProgs = aRepository == records::rpProgs;
        const compare_app::app::FileComparisonResult result = kept(
            compare_app::app::CompareTwoFiles(readableCopy(aFile), readableCopy(aFile), flags));
        EXPECT_TRUE(result.compared);
        EXPECT_EQ(result.changes, 0);
        QMap<QString, QStringList> texts = leftDetailTexts(projects, aRepository);
        lastCounts = supportingCounts();
        compare_app::app::ClearAllCompareData();
        return texts;
    }
    // Per side: the rows of the repositories a compared file's rows may name, and the programs.
    static std::vector<std::array<std::size_t, 6>> supportingCounts()
    {
        std::vector<std::array<std::size_t, 6>> counts;
        for (int side = 0; side < 2; ++side) {
            const ::model::TComp_Data *d = compare_app::model::compareStore().CompData.find(side);
            counts.push_back(d ? std::array<std::size_t, 6> { d->Models.size(), d->Tables.size(),
                                                              d->Help.size(),
                                                              d->Menu_Entries.size(),
                                                              d->Rights.size(), d->Programs.size() }
                               : std::array<std::size_t, 6> {});
        }
        return counts;
    }
    QMap<QString, QStringList> wholeProjectTexts(records::TRepository aRepository,
                                                 const QString &aFolder)
    {
        const QString project = readableProject(projectFileIn(aFolder));
        EXPECT_EQ(kept(compare_app::app::LoadAndCompareProjects(project, project)).outcome,
                  compare_app::app::ProjectComparisonOutcome::Compared);
        QMap<QString, QStringList> texts = leftDetailTexts(projects, aRepository);
        wholeCounts = supportingCounts();
        compare_app::app::ClearAllCompareData();
        return texts;
    }

    std::vector<std::array<std::size_t, 6>> lastCounts;
    std::vector<std::array<std::size_t, 6>> wholeCounts;
};

struct RepositoryFileCase
{
    const char *folder;
    records::TRepository repository;
    const char *file;
    // Which of supportingCounts() the reference project adds beside the compared file.
    std::array<bool, 6> added;
    // Whether some detail text of the file names what only the project's other files hold.
    bool namesFromProject;
};

// Models gain helps, data sources and menus; data sources gain models, helps and menus; both
// gain the main program, and no other program.
const RepositoryFileCase kRepositoryFileCases[] = {
    { kRepoFilesXpa,
      records::rpModels,
      "Models.xml",
      { false, true, true, true, false, true },
      false },
    { kRepoFilesXpa,
      records::rpDataSources,
      "DataSources.xml",
      { true, false, true, true, false, true },
      false },
    // CHIZAI's columns take their models' settings.
    { kRepoFilesChizai,
      records::rpDataSources,
      "DataSources.xml",
      { true, false, true, true, false, true },
      true },
};

TEST_F(RepositoryFilesInProjectTest, DetailsNameWhatAWholeProjectLoadNames)
{
    for (const RepositoryFileCase &c : kRepositoryFileCases) {
        const QString folder = QString::fromLatin1(c.folder);
        const QString file = folder + QStringLiteral("/Source/") + QString::fromLatin1(c.file);
        SCOPED_TRACE(file.toStdString());
        if (!QFileInfo::exists(file))
            GTEST_SKIP() << "corpus project not found: " << c.folder;
        const QMap<QString, QStringList> expected = wholeProjectTexts(c.repository, folder);
        ASSERT_FALSE(expected.isEmpty());
        const QMap<QString, QStringList> alone = commandLineTexts(c.repository, file);
        const auto aloneCounts = lastCounts;
        ASSERT_EQ(alone.keys(), expected.keys());

        // The option off: the reference folder is not read, and the texts are those of the
        // files read alone.
        setReference(projectFileIn(folder), false);
        EXPECT_FALSE(compare_app::app::ReferenceRepositoriesLoaded());
        EXPECT_EQ(commandLineTexts(c.repository, file), alone);
        EXPECT_EQ(lastCounts, aloneCounts);
        EXPECT_FALSE(compare_app::app::startupState().RepositoriesLoaded.RepositoryFilesLoaded);

        setReference(projectFileIn(folder), true);
        ASSERT_TRUE(compare_app::app::ReferenceRepositoriesLoaded());
        const QMap<QString, QStringList> named = commandLineTexts(c.repository, file);
        EXPECT_TRUE(compare_app::app::startupState().RepositoriesLoaded.RepositoryFilesLoaded);
        ASSERT_EQ(named.keys(), expected.keys());
        constexpr std::size_t kPrograms = 5;
        for (int side = 0; side < 2; ++side) {
            EXPECT_EQ(aloneCounts[side][kPrograms], 0u);
            EXPECT_EQ(lastCounts[side][kPrograms], 2u) << "row 0 and the main program";
            for (std::size_t i = 0; i < kPrograms; ++i) {
                // What is added is the whole project's repository, nothing more.
                const std::size_t want = c.added[i] ? wholeCounts[0][i] : aloneCounts[side][i];
                EXPECT_EQ(lastCounts[side][i], want) << side << ' ' << i;
            }
        }
        // Every text the project's files changed is the whole project's text.
        int resolved = 0;
        for (const QString &key : expected.keys()) {
            const QStringList &n = named[key];
            const QStringList &a = alone[key];
            const QStringList &e = expected[key];
            ASSERT_EQ(n.size(), a.size()) << key.toStdString();
            ASSERT_EQ(n.size(), e.size()) << key.toStdString();
            for (qsizetype i = 0; i < n.size(); ++i) {
                if (n[i] == a[i])
                    continue;
                ++resolved;
                EXPECT_EQ(n[i], e[i]) << key.toStdString();
            }
        }
        if (c.namesFromProject)
            EXPECT_GT(resolved, 0);
        compare_app::app::startupState().reset();
        compare_app::app::startupState().RepositoriesLoaded.reset();
        compare_app::app::startupState().RepositoriesLoaded.CommandLineMode = true;
    }
}

// A menu entry keeps the program it runs as the program's identifier; the current project's
// program files name it, with the supporting-files option off as well. Its help screens and
// rights need the option: they come from the project's other repositories.
TEST_F(RepositoryFilesInProjectTest, MenuEntriesNameTheirProgramsFromTheCurrentProject)
{
    const QString folder = QString::fromLatin1(kRepoFilesXpa);
    const QString file = folder + QStringLiteral("/Source/Menus.xml");
    QFile menus(file);
    if (!menus.open(QIODevice::ReadOnly))
        GTEST_SKIP() << "corpus project not found: " << kRepoFilesXpa;
    // The entries that run a program of the project.
    const int programEntries = int(menus.readAll().count("<Program ObjIsn="));
    ASSERT_GT(programEntries, 0);

    const QMap<QString, QStringList> expected = wholeProjectTexts(records::rpMenus, folder);
    ASSERT_FALSE(expected.isEmpty());
    const QMap<QString, QStringList> alone = commandLineTexts(records::rpMenus, file);
    setReference(projectFileIn(folder), false);
    const QMap<QString, QStringList> optionOff = commandLineTexts(records::rpMenus, file);
    setReference(projectFileIn(folder), true);
    const QMap<QString, QStringList> optionOn = commandLineTexts(records::rpMenus, file);
    ASSERT_EQ(alone.keys(), expected.keys());
    ASSERT_EQ(optionOff.keys(), expected.keys());
    ASSERT_EQ(optionOn.keys(), expected.keys());

    int namedWithoutOption = 0;
    int namedWithOption = 0;
    for (const QString &key : expected.keys()) {
        SCOPED_TRACE(key.toStdString());
        ASSERT_EQ(alone[key].size(), expected[key].size());
        ASSERT_EQ(optionOff[key].size(), expected[key].size());
        ASSERT_EQ(optionOn[key].size(), expected[key].size());
        for (qsizetype i = 0; i < expected[key].size(); ++i) {
            if (optionOff[key][i] != alone[key][i]) {
                ++namedWithoutOption;
                EXPECT_EQ(optionOff[key][i], expected[key][i]);
                EXPECT_TRUE(optionOff[key][i].startsWith(QStringLiteral("Menu Params=")))
                    << optionOff[key][i].toStdString();
            }
            if (optionOn[key][i] != alone[key][i]) {
                ++namedWithOption;
                EXPECT_EQ(optionOn[key][i], expected[key][i]);
            }
        }
    }
    // Alone, the programs are "0  Unknown"; with the project's folder, each entry's program is
    // its number and name, as in a load of the whole project.
    EXPECT_EQ(namedWithoutOption, programEntries);
    EXPECT_GT(namedWithOption, namedWithoutOption);
}

// A programs outline names its programs from the program files of the current project, as the
// outline of a loaded project names them; alone, a copy outside any project names none.
TEST_F(RepositoryFilesInProjectTest, AProgramsOutlineNamesItsProgramsFromTheCurrentProject)
{
    const QString folder = QString::fromLatin1(kRepoFilesXpa);
    const QString file = folder + QStringLiteral("/Source/Progs.xml");
    if (!QFileInfo::exists(file))
        GTEST_SKIP() << "corpus project not found: " << kRepoFilesXpa;
    // The names a load of the whole project gives the programs, by ISN.
    const QString project = readableProject(projectFileIn(folder));
    ASSERT_EQ(kept(compare_app::app::LoadAndCompareProjects(project, project)).outcome,
              compare_app::app::ProjectComparisonOutcome::Compared);
    QMap<int, QString> loaded;
    for (const records::TProgram &p :
         compare_app::model::compareStore().CompData.find(0)->Programs) {
        if (p.v10_ID > 0)
            loaded.insert(p.v10_ID, p.Name);
    }
    ASSERT_FALSE(loaded.isEmpty());
    compare_app::app::ClearAllCompareData();

    const auto outlineNames = [&] {
        compare_app::app::CompareKindFlags flags;
        flags.FilesHoldProgs = true;
        const compare_app::app::FileComparisonResult result = kept(
            compare_app::app::CompareTwoFiles(readableCopy(file), readableCopy(file), flags));
        EXPECT_TRUE(result.compared);
        EXPECT_EQ(result.changes, 0);
        QMap<int, QString> names;
        for (const records::TCompareProg &row : projects.lists.LeftProgs) {
            if (row.ISN > 0)
                names.insert(row.ISN, row.Name);
        }
        compare_app::app::ClearAllCompareData();
        return names;
    };
    const QMap<int, QString> alone = outlineNames();
    ASSERT_EQ(alone.keys(), loaded.keys());
    for (const QString &name : alone)
        EXPECT_TRUE(name.isEmpty()) << name.toStdString();

    setReference(projectFileIn(folder), false);
    EXPECT_EQ(outlineNames(), loaded);
}

// The texts of a model's class and attribute and of a data source's folder in the details, as
// the files themselves give them: the class constant of each model as Models.xml stores it, and
// the folder of each data object by the folder list in the header of DataSources.xml. Keyed as
// leftDetailTexts(projects, ) keys the items.
QMap<QString, QStringList> expectedTextsFromFiles(const QString &aSources)
{
    // The readable words of the class constants the corpus project's models use.
    struct ClassTexts
    {
        const char *constant, *classText, *attributeText;
    };
    static const ClassTexts kClassTexts[] = {
        { "CTRL_GUI0_EDIT", "GUI Display", "Edit" },
        { "CTRL_GUI0_PUSH_BUTTON", "GUI Display", "Push Button" },
        { "FORM_GUI0", "GUI Display", "Form" },
        { "CTRL_GUI0_DOTNET", ".NET", ".NET" },
    };
    QMap<QString, QStringList> texts;
    pugi::xml_document models;
    if (models.load_file(
            QDir(aSources).filePath(QStringLiteral("Models.xml")).toUtf8().constData())) {
        for (pugi::xml_node model : models.child("Application")
                                        .child("ModelsRepository")
                                        .child("Models")
                                        .children("Model")) {
            const QString constant
                = QString::fromUtf8(model.child("PropertyList").attribute("model").value());
            for (const ClassTexts &c : kClassTexts) {
                if (constant == QLatin1String(c.constant))
                    texts[QStringLiteral("models %1.0").arg(model.attribute("id").as_int())]
                        << QStringLiteral("Class=") + QLatin1String(c.classText)
                        << QStringLiteral("Attribute=") + QLatin1String(c.attributeText);
            }
        }
    }
    pugi::xml_document dataSources;
    if (dataSources.load_file(
            QDir(aSources).filePath(QStringLiteral("DataSources.xml")).toUtf8().constData())) {
        const pugi::xml_node application = dataSources.child("Application");
        QMap<int, QString> folders;
        for (pugi::xml_node folder :
             application.child("Header").child("Folders").children("Folder"))
            folders.insert(folder.attribute("id").as_int(),
                           QString::fromUtf8(folder.child("Name").attribute("val").value()));
        for (pugi::xml_node object : application.child("DataSourceRepository")
                                         .child("DataObjects")
                                         .children("DataObject")) {
            const int folder = object.attribute("FolderIsn").as_int();
            if (folder > 0 && folders.contains(folder))
                texts[QStringLiteral("data sources %1.0").arg(object.attribute("id").as_int())]
                    << QStringLiteral("Folder=") + folders.value(folder);
        }
    }
    return texts;
}

// A complete load of the project, a load of its repositories alone and a command-line run of one
// of its files read alone show a model's class and attribute and a data source's folder alike.
// The rows concerned: the project's control and form models (edit, push-button, form and .NET
// classes), whose details once showed "Class=" and "Attribute=" empty after a complete load, as
// it turned their class constants into words that the details no longer find in the platform's
// name table; and every data source filed in a folder, whose "Folder=" was empty after a complete
// load, which read no folder list of the data sources, and after a load of the repositories alone
// as soon as it read the main program, which emptied the side's folder lists.
TEST_F(RepositoryFilesInProjectTest, ClassesAndFoldersAreShownAlikeByEveryLoad)
{
    const QString folder = QString::fromLatin1(kRepoFilesXpa);
    const QString sources = folder + QStringLiteral("/Source");
    if (!QFileInfo::exists(sources + QStringLiteral("/Models.xml")))
        GTEST_SKIP() << "corpus project not found: " << kRepoFilesXpa;
    const QMap<QString, QStringList> fromFiles = expectedTextsFromFiles(sources);
    ASSERT_FALSE(fromFiles.isEmpty());
    const struct
    {
        records::TRepository repository;
        const char *words, *file;
    } repositories[] = { { records::rpModels, "models", "Models.xml" },
                         { records::rpDataSources, "data sources", "DataSources.xml" } };

    // The project is read through a copy whose version is lowered (most of the corpus is
    // exported after 4.8.1, which the compare program does not read); its sources as they are.
    const QString project = readableProject(projectFileIn(folder));
    ASSERT_FALSE(project.isEmpty());
    std::vector<QMap<QString, QStringList>> whole, repositoriesOnly;
    ASSERT_EQ(kept(compare_app::app::LoadAndCompareProjects(project, project)).outcome,
              compare_app::app::ProjectComparisonOutcome::Compared);
    for (const auto &r : repositories)
        whole.push_back(leftDetailTexts(projects, r.repository));
    compare_app::app::ClearAllCompareData();
    ASSERT_EQ(kept(compare_app::app::LoadRepositoriesForOnDemand(project, project)).outcome,
              compare_app::app::ProjectComparisonOutcome::Compared);
    for (const auto &r : repositories)
        repositoriesOnly.push_back(leftDetailTexts(projects, r.repository));
    compare_app::app::ClearAllCompareData();

    int found = 0;
    for (std::size_t i = 0; i < std::size(repositories); ++i) {
        SCOPED_TRACE(repositories[i].words);
        // Each file compared with itself, read alone.
        const QMap<QString, QStringList> alone
            = commandLineTexts(repositories[i].repository,
                               sources + QLatin1Char('/') + QLatin1String(repositories[i].file));
        ASSERT_FALSE(whole[i].isEmpty());
        EXPECT_EQ(whole[i], alone);
        EXPECT_EQ(repositoriesOnly[i], whole[i]);
        // And what the three show is what the files say.
        for (auto item = whole[i].cbegin(); item != whole[i].cend(); ++item) {
            const QString key
                = QLatin1String(repositories[i].words) + QLatin1Char(' ') + item.key();
            for (const QString &line : fromFiles.value(key)) {
                EXPECT_TRUE(item.value().contains(line))
                    << key.toStdString() << " lacks " << line.toStdString() << " in "
                    << item.value().join(QLatin1String(", ")).toStdString();
                ++found;
            }
        }
    }
    // Every expectation taken from the files met an item of its id.
    int expected = 0;
    for (const QStringList &lines : fromFiles)
        expected += int(lines.size());
    EXPECT_EQ(found, expected);
}

} // namespace
