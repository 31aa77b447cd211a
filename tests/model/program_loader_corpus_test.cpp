// Loads the real projects and three-way cases of the corpus through the program loaders: every
// project whole into one slot, its programs as the three sides of a merge, and every case whose
// kind the merge program loads as base, ours and theirs into slots 302, 300 and 301.

#include "foundation/messages.h"
#include "foundation/version_rules.h"
#include "model/capacities.h"
#include "model/loading/workspace.h"
#include "model/program_loader.h"
#include "model/repository_loader.h"
#include "model/store.h"
#include "model_fixture.h"
#include "side_loading.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <algorithm>
#include <cstdio>
#include <map>
#include <set>

using namespace model;

namespace model_test {
namespace {

QStringList corpusProjects()
{
    const QDir projects(QStringLiteral(VELTRANE_CORPUS_DIR "/projects"));
    QStringList folders;
    for (const QString &p : projects.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name))
        folders.append(projects.filePath(p + QStringLiteral("/Source")));
    return folders;
}

std::size_t xpathCount(const QString &aFile, const char *aQuery)
{
    pugi::xml_document doc;
    if (!doc.load_file(aFile.toUtf8().constData()))
        return 0;
    return doc.select_nodes(aQuery).size();
}

// The row counts of a slot's own arrays. The lookup lists are left out: a side shares them
// with the sides loaded after it until the working slot 0 is cleared, so their lengths depend
// on the order of loading.
std::map<std::string, std::size_t> countsOf(const TComp_Data &aSide)
{
    const std::set<std::string> shared = { "Display_Items_Tree_Controls", "gVirtualAttributesList",
                                           "gVirtualFieldTypeList",       "gCommentsList",
                                           "gChangedNamesList",           "gBreakLevelList" };
    std::map<std::string, std::size_t> counts;
    for (const side_loading::ArrayCount &c : side_loading::SlotArrayCounts(aSide)) {
        if (!shared.count(c.name))
            counts[c.name] = c.rows;
    }
    return counts;
}

const char *const kSubtasks = "/Application/ProgramsRepository/Programs/Task//Task";

// The arrays whose counts differ, with both counts; empty when none does.
std::string differingArrays(const std::map<std::string, std::size_t> &aSide,
                            const std::map<std::string, std::size_t> &aSource)
{
    std::string text;
    for (const auto &[name, rows] : aSource) {
        const auto other = aSide.find(name);
        const std::size_t otherRows = other == aSide.end() ? 0 : other->second;
        if (otherRows != rows)
            text += name + " " + std::to_string(otherRows) + " vs " + std::to_string(rows) + "; ";
    }
    return text;
}

class ProgramLoaderCorpusTest : public ModelFixture
{
protected:
    void startRun()
    {
        ResetModel();
        foundation::ResetSourceVersionFlags();
        messages.shown.clear();
    }
    foundation::RecordingMessageService messages;
    foundation::ScopedMessageService scoped { messages };
};

// Each project's repositories and all its programs into one slot, as load_side does it.
TEST_F(ProgramLoaderCorpusTest, EveryProjectLoadsWholeIntoASlot)
{
    const QStringList projects = corpusProjects();
    if (projects.isEmpty())
        GTEST_SKIP() << "corpus not found at " VELTRANE_CORPUS_DIR;
    for (const QString &folder : projects) {
        SCOPED_TRACE(folder.toStdString());
        startRun();
        const side_loading::SideLoadReport report
            = side_loading::LoadProjectFolderIntoSlot(folder, 300);
        EXPECT_TRUE(report.ok) << report.failedFiles.join(", ").toStdString();
        EXPECT_TRUE(messages.shown.isEmpty());

        std::size_t programs = 0, tasks = 0;
        const QStringList files = side_loading::ProgramFilesOf(folder);
        for (const QString &file : files) {
            programs += xpathCount(file, "/Application/ProgramsRepository/Programs/Task");
            tasks += xpathCount(file, "/Application/ProgramsRepository/Programs/Task//Task");
        }
        EXPECT_EQ(qsizetype(report.programFiles), files.size());
        const TComp_Data &side = projectStore().Comp_Data.at(300);
        EXPECT_EQ(side.Programs.size(), programs + 1);
        EXPECT_EQ(side.Tasks.size(), tasks);
        EXPECT_EQ(side.SubTasks.size(), tasks);
        EXPECT_EQ(side.NewIndexes.size(), side.Programs.size());
        const std::size_t tables
            = xpathCount(QDir(folder).filePath("DataSources.xml"),
                         "/Application/DataSourceRepository/DataObjects/DataObject");
        EXPECT_EQ(side.Tables.size(), tables + 1);
        // The current data was moved into the slot.
        EXPECT_TRUE(loadingWorkspace().current.Programs.empty());
        EXPECT_TRUE(loadingWorkspace().current.Tables.empty());
    }
}

// Programs of every project as the three sides of a merge. The three loads of one file must
// give three slots of equal counts and three kept documents. Every program file is loaded once
// by the whole-project test above; here a project of up to kAllProgramsUpTo files has every
// program loaded as three sides, a larger one every n-th program (by number) and its largest
// files, to keep the sanitizer run short. Each project's largest program is also loaded with
// the project's repositories and main program.
constexpr int kAllProgramsUpTo = 40;
constexpr int kLargestAlways = 5;

QStringList programsToMerge(const QStringList &aFiles)
{
    if (aFiles.size() <= kAllProgramsUpTo)
        return aFiles;
    QStringList bySize = aFiles;
    std::stable_sort(bySize.begin(), bySize.end(), [](const QString &a, const QString &b) {
        return QFileInfo(a).size() > QFileInfo(b).size();
    });
    QStringList chosen = bySize.mid(0, kLargestAlways);
    const qsizetype step = aFiles.size() / (kAllProgramsUpTo - kLargestAlways) + 1;
    for (qsizetype i = 0; i < aFiles.size(); i += step) {
        if (!chosen.contains(aFiles[i]))
            chosen.append(aFiles[i]);
    }
    return chosen;
}

TEST_F(ProgramLoaderCorpusTest, ProgramsLoadAsAllThreeSides)
{
    const QStringList projects = corpusProjects();
    if (projects.isEmpty())
        GTEST_SKIP() << "corpus not found at " VELTRANE_CORPUS_DIR;
    QElapsedTimer timer;
    timer.start();
    int loads = 0;
    for (const QString &folder : projects) {
        SCOPED_TRACE(folder.toStdString());
        const QStringList files = programsToMerge(side_loading::ProgramFilesOf(folder));
        QString largest;
        for (const QString &file : files) {
            if (largest.isEmpty() || QFileInfo(file).size() > QFileInfo(largest).size())
                largest = file;
        }
        for (const QString &file : files) {
            SCOPED_TRACE(file.toStdString());
            for (const bool withProject : { false, true }) {
                if (withProject && file != largest)
                    continue;
                startRun();
                MergeSidesRequest request;
                request.SourceBranchFile = request.TargetBranchFile = request.BaseFile = file;
                request.SourceBranchProjectSourcePath = folder;
                request.TargetBranchProjectSourcePath = folder;
                request.LoadSupportingFiles = withProject;
                request.options.ProjectFolderKnown = withProject;
                const MergeSidesResult result = LoadMergeSides(request);
                ++loads;
                ASSERT_TRUE(result.ok) << result.failedFiles.join(", ").toStdString();
                EXPECT_TRUE(result.failedSupportingFiles.isEmpty());
                EXPECT_TRUE(messages.shown.isEmpty());

                const auto source = countsOf(projectStore().Comp_Data.at(300));
                for (int other : { 301, 302 })
                    EXPECT_EQ(differingArrays(countsOf(projectStore().Comp_Data.at(other)), source),
                              std::string())
                        << other;
                EXPECT_EQ(source.at("Programs"), withProject ? 3u : 2u);
                if (!withProject)
                    EXPECT_EQ(source.at("Tasks"), xpathCount(file, kSubtasks));
                for (const KeptDocument &kept : projectStore().keptDocuments)
                    EXPECT_TRUE(kept.document);
            }
        }
    }
    std::printf("program merges loaded: %d in %lld ms\n", loads,
                static_cast<long long>(timer.elapsed()));
}

// The repository kind of a case's file, by its name; none for the kinds the merge program
// refuses at start-up or does not load.
std::optional<TRepository> repositoryKindOf(const QString &aStem)
{
    const std::map<QString, TRepository> kinds = {
        { QStringLiteral("Models"), rpModels }, { QStringLiteral("DataSources"), rpDataSources },
        { QStringLiteral("Helps"), rpHelps },   { QStringLiteral("Rights"), rpRights },
        { QStringLiteral("Menus"), rpMenus },   { QStringLiteral("Comps"), rpCRR },
        { QStringLiteral("Progs"), rpProgs },   { QStringLiteral("ProjProps"), rpProjProps },
    };
    const auto found = kinds.find(aStem);
    if (found == kinds.end())
        return std::nullopt;
    return found->second;
}

// The input of a case that was committed as XML that is not well-formed ("base.xml" ...), as
// its case.json note names it; empty for a well-formed case.
QString malformedInputOf(const QDir &aCase)
{
    QFile file(aCase.filePath(QStringLiteral("case.json")));
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    const QString note
        = QJsonDocument::fromJson(file.readAll()).object().value(QStringLiteral("note")).toString();
    if (!note.contains(QLatin1String("not well-formed")))
        return QString();
    return note.section(QLatin1Char(' '), 0, 0);
}

TEST_F(ProgramLoaderCorpusTest, EveryThreeWayCaseLoadsIntoTheThreeSlots)
{
    const QStringList folders = side_loading::CorpusCaseFolders(VELTRANE_CORPUS_DIR);
    if (folders.isEmpty())
        GTEST_SKIP() << "no corpus cases under " VELTRANE_CORPUS_DIR;
    int programCases = 0, repositoryCases = 0, skipped = 0, refusedCases = 0;
    for (const QString &folder : folders) {
        const QString name = QFileInfo(folder).fileName();
        SCOPED_TRACE(name.toStdString());
        const QDir dir(folder);
        const QString stem = name.section(QLatin1Char('-'), -1);
        const QString base = dir.filePath("base.xml");
        const QString ours = dir.filePath("ours.xml");
        const QString theirs = dir.filePath("theirs.xml");
        const QString malformed = malformedInputOf(dir);
        startRun();
        if (stem.startsWith(QLatin1String("Prg_"))) {
            MergeSidesRequest request;
            request.SourceBranchFile = ours;
            request.TargetBranchFile = theirs;
            request.BaseFile = base;
            const MergeSidesResult result = LoadMergeSides(request);
            EXPECT_TRUE(result.ok) << result.failedFiles.join(", ").toStdString();
            EXPECT_TRUE(messages.shown.isEmpty());
            for (const auto &[slotNumber, file] :
                 { std::pair { 300, ours }, std::pair { 301, theirs }, std::pair { 302, base } }) {
                const TComp_Data &side = projectStore().Comp_Data.at(std::size_t(slotNumber));
                EXPECT_EQ(side.Programs.size(), 2u) << slotNumber;
                EXPECT_EQ(side.Tasks.size(),
                          xpathCount(file, "/Application/ProgramsRepository/Programs/Task//Task"))
                    << slotNumber;
            }
            ++programCases;
        } else if (const std::optional<TRepository> kind = repositoryKindOf(stem)) {
            projectStore().Comp_Data.resize(std::size_t(kMergeStoreSlots));
            InitGlobalTables();
            bool refused = false;
            for (const auto &[slotNumber, file] :
                 { std::pair { 302, base }, std::pair { 300, ours }, std::pair { 301, theirs } }) {
                const RepositoryLoadResult loaded
                    = LoadRepository(*kind, slotNumber, file, SideOfSlot(slotNumber));
                if (!malformed.isEmpty() && file.endsWith(malformed)) {
                    // A broken export is refused, and the message names the file.
                    EXPECT_NE(loaded.outcome, LoadOutcome::Loaded) << slotNumber;
                    ASSERT_FALSE(messages.shown.isEmpty());
                    EXPECT_TRUE(messages.shown.constLast().text.contains(malformed))
                        << messages.shown.constLast().text.toStdString();
                    refused = true;
                    break;
                }
                EXPECT_EQ(loaded.outcome, LoadOutcome::Loaded) << slotNumber;
                StoreParsedSourcesToSide(QString(), file, slotNumber);
            }
            if (refused) {
                ++refusedCases;
                continue;
            }
            EXPECT_TRUE(messages.shown.isEmpty());
            if (*kind == rpDataSources) {
                const char *query = "/Application/DataSourceRepository/DataObjects/DataObject";
                EXPECT_EQ(projectStore().Comp_Data[300].Tables.size(), xpathCount(ours, query) + 1);
                EXPECT_EQ(projectStore().Comp_Data[301].Tables.size(),
                          xpathCount(theirs, query) + 1);
                EXPECT_EQ(projectStore().Comp_Data[302].Tables.size(), xpathCount(base, query) + 1);
            }
            ++repositoryCases;
        } else {
            ++skipped; // DataSourcesIndex.xml and ProgramHeaders.xml are refused at start-up
            continue;
        }
        for (const KeptDocument &kept : projectStore().keptDocuments)
            EXPECT_TRUE(kept.document);
    }
    std::printf("cases loaded: %d program, %d repository; %d broken inputs refused; %d of "
                "refused kinds skipped\n",
                programCases, repositoryCases, refusedCases, skipped);
    EXPECT_GT(programCases + repositoryCases, 0);
}

} // namespace
} // namespace model_test
