// Loading two corpus projects without their programs and reading a program when its row is
// chosen, set against loading the same pair whole. The corpus project files are read through
// copies whose source version is lowered to one the program reads (the sources stay where they
// are), since most of the corpus is exported after the newest version it reads.

#include "../kept_comparison.h"
#include "../readable_project.h"
#include "compare_app/app/file_comparison.h"
#include "compare_app/app/on_demand_load.h"
#include "compare_app/app/project_comparison.h"
#include "compare_app/compare/change_counts.h"
#include "compare_app/compare/program_comparison.h"
#include "compare_app/compare/program_details.h"
#include "compare_app/compare/repository_details.h"
#include "compare_app/compare/repository_lists.h"
#include "compare_app/model/project_store.h"
#include "compare_app/side_handles.h"
#include "foundation/messages.h"
#include "fresh_state.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>

namespace {

using namespace compare_app::app;
using records::TProgram_Array;

const char *const kPairs[][2] = {
    { "lucaskup_ESPROSIS-MAGIC-5d05c3d4-vs-659108b9/left/Biblioteca.edp",
      "lucaskup_ESPROSIS-MAGIC-5d05c3d4-vs-659108b9/right/Biblioteca.edp" },
    { "SupriyaPitke_TwoUsers-3317274a-vs-900fa5dd/left/TwoUsers.edp",
      "SupriyaPitke_TwoUsers-3317274a-vs-900fa5dd/right/TwoUsers.edp" },
    { "Kowa-magic_CHIZAI_411-8a4a0199-vs-80785798/left/CHIZAI.edp",
      "Kowa-magic_CHIZAI_411-8a4a0199-vs-80785798/right/CHIZAI.edp" },
};

class OnDemandLoadTest : public FreshStateTest, protected KeptComparison
{
protected:
    // The program or task pair shown, as the window keeps it.
    compare_app::compare::ProgramDetailState shownProgram;
    QString readable(const char *aCorpusProject)
    {
        return compare_test::ReadableProjectFile(QStringLiteral(VELTRANE_CORPUS_DIR "/compare/")
                                                     + QLatin1String(aCorpusProject),
                                                 scratch.path());
    }

    // An older project (the ESPROSIS left sources, numbering nothing by position) whose menus,
    // model and program 2 name help screens, rights and a user event of the main program, each
    // by an identifier that is not its number: help screens 5 and 9 are numbers 1 and 2, rights
    // 4 and 6 are 1 and 2, the main program's events 7 and 3 are 1 and 2. An expression of the
    // main program asks for a task mode by an older letter ('R'MODE, read as 'L'MODE). Empty
    // when the copy fails.
    QString olderProjectNamingRepositoryItems()
    {
        const QString original
            = QStringLiteral(VELTRANE_CORPUS_DIR "/compare/") + QLatin1String(kPairs[0][0]);
        const QDir from(QFileInfo(original).absolutePath() + QStringLiteral("/Source"));
        const QString folder = scratch.filePath(QStringLiteral("named"));
        const QDir to(folder + QStringLiteral("/Source"));
        if (!QDir().mkpath(to.path())
            || !QFile::copy(original, folder + QStringLiteral("/Biblioteca.edp")))
            return QString();
        for (const QString &file : from.entryList(QDir::Files)) {
            if (!QFile::copy(from.filePath(file), to.filePath(file)))
                return QString();
        }
        const auto read = [&to](const QString &aFile) {
            QFile in(to.filePath(aFile));
            return in.open(QIODevice::ReadOnly) ? QString::fromUtf8(in.readAll()) : QString();
        };
        const auto write = [&to](const QString &aFile, const QString &aText) {
            QFile out(to.filePath(aFile));
            return out.open(QIODevice::WriteOnly | QIODevice::Truncate)
                && out.write(aText.toUtf8()) >= 0;
        };
        const QString header = QStringLiteral(
            "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"no\" ?>\n<Application>\n"
            "  <Header><Version val=\"13000\"/><WithIsn val=\"Y\"/></Header>\n");
        const bool repositories
            = write(QStringLiteral("Helps.xml"),
                    header
                        + QStringLiteral("  <HelpRepository><HelpScreens>\n"
                                         "    <Help id=\"5\" name=\"Opening\" Type=\"I\"/>\n"
                                         "    <Help id=\"9\" name=\"Closing\" Type=\"I\"/>\n"
                                         "  </HelpScreens></HelpRepository>\n</Application>\n"))
            && write(QStringLiteral("Rights.xml"),
                     header
                         + QStringLiteral("  <RightsRepository><Rights>\n"
                                          "    <Right id=\"4\" name=\"Reader\"/>\n"
                                          "    <Right id=\"6\" name=\"Librarian\"/>\n"
                                          "  </Rights></RightsRepository>\n</Application>\n"))
            && write(QStringLiteral("Models.xml"),
                     header
                         + QStringLiteral("  <ModelsRepository><Models>\n"
                                          "    <Model id=\"3\" name=\"Title\">\n"
                                          "      <PropertyList model=\"FIELD_ALPHA\">\n"
                                          "        <HelpScreen comp=\"-1\" obj=\"9\"/>\n"
                                          "        <Tooltip comp=\"-1\" obj=\"5\"/>\n"
                                          "        <RaiseEvent><EventType val=\"U\"/>"
                                          "<PublicObject comp=\"-1\" obj=\"3\"/></RaiseEvent>\n"
                                          "        <GuiDisplay><PropertyList model=\"EDIT\">"
                                          "<Model comp=\"-1\" obj=\"8\"/></PropertyList>"
                                          "</GuiDisplay>\n"
                                          "      </PropertyList>\n"
                                          "    </Model>\n"
                                          "    <Model id=\"8\" name=\"Edit\">"
                                          "<PropertyList model=\"EDIT\"/></Model>\n"
                                          "  </Models></ModelsRepository>\n</Application>\n"));
        QString menus = read(QStringLiteral("Menus.xml"));
        const auto replaceFirst = [](QString &aText, const QString &aFrom, const QString &aTo) {
            const qsizetype at = aText.indexOf(aFrom);
            if (at < 0)
                return false;
            aText.replace(at, aFrom.size(), aTo);
            return true;
        };
        const bool menusNamed = replaceFirst(menus, QStringLiteral("<Help comp=\"-1\"/>"),
                                             QStringLiteral("<Help comp=\"-1\" obj=\"9\"/>"))
            && replaceFirst(menus, QStringLiteral("<Prompt comp=\"-1\"/>"),
                            QStringLiteral("<Prompt comp=\"-1\" obj=\"5\"/>"))
            && replaceFirst(menus, QStringLiteral("<Right comp=\"-1\"/>"),
                            QStringLiteral("<Right comp=\"-1\" obj=\"6\"/>"))
            && replaceFirst(menus, QStringLiteral("<EventType val=\"I\"/>"),
                            QStringLiteral("<EventType val=\"U\"/>"))
            && replaceFirst(menus, QStringLiteral("<PublicObject comp=\"-1\"/>"),
                            QStringLiteral("<PublicObject comp=\"-1\" obj=\"3\"/>"))
            && write(QStringLiteral("Menus.xml"), menus);
        QString main = read(QStringLiteral("Prg_1.xml"));
        const bool eventsAdded
            = replaceFirst(main, QStringLiteral("<ItemIsn val=\"2\"/>"),
                           QStringLiteral("<ItemIsn val=\"2\"/>\n"
                                          "        <EVNT DESC=\"Opened\" FORCE_EXIT=\"N\" id=\"7\">"
                                          "<Event><EventType val=\"N\"/></Event></EVNT>\n"
                                          "        <EVNT DESC=\"Closed\" FORCE_EXIT=\"N\" id=\"3\">"
                                          "<Event><EventType val=\"N\"/></Event></EVNT>"))
            && replaceFirst(main, QStringLiteral("<ExpSyntax val=\"{0,2}\"/>"),
                            QStringLiteral("<ExpSyntax val=\"Stat(0,'R'MODE) OR {0,2}\"/>"))
            && write(QStringLiteral("Prg_1.xml"), main);
        QString second = read(QStringLiteral("Prg_2.xml"));
        const bool rightNamed
            = replaceFirst(second, QStringLiteral("<ExecutionRight comp=\"-1\"/>"),
                           QStringLiteral("<ExecutionRight comp=\"-1\" obj=\"4\"/>"))
            && write(QStringLiteral("Prg_2.xml"), second);
        if (!repositories || !menusNamed || !eventsAdded || !rightNamed)
            return QString();
        return compare_test::ReadableProjectFile(folder + QStringLiteral("/Biblioteca.edp"),
                                                 scratch.path());
    }

    // Every row of the six repositories that the load compares, with its mark, side by side.
    QStringList repositoryMarks() const
    {
        const compare_app::compare::RepositoryLists &lists = projects.lists;
        QStringList marks;
        const auto add = [&marks](const char *aName, const auto &aLeft, const auto &aRight) {
            for (const auto &row : aLeft)
                marks.append(QStringLiteral("%1 L %2 [%3]").arg(aName).arg(row.Name, row.vMode));
            for (const auto &row : aRight)
                marks.append(QStringLiteral("%1 R %2 [%3]").arg(aName).arg(row.Name, row.vMode));
        };
        add("model", lists.LeftModels, lists.RightModels);
        add("data source", lists.LeftDataSources, lists.RightDataSources);
        add("help", lists.LeftHelps, lists.RightHelps);
        add("right", lists.LeftRights, lists.RightRights);
        add("menu", lists.LeftMenus, lists.RightMenus);
        add("component", lists.LeftComponents, lists.RightComponents);
        return marks;
    }

    const std::vector<TProgram_Array> &rowsOf(int aSide) const
    {
        const compare_app::compare::ProgramComparisonState &programs = projects.programs;
        return aSide == 0 ? programs.LeftProgramRows : programs.RightProgramRows;
    }

    // The program row of a side with that outline id; -1 when none.
    int programRow(int aSide, int aFlowISN)
    {
        const std::vector<TProgram_Array> &rows = rowsOf(aSide);
        for (std::size_t i = 0; i < rows.size(); ++i) {
            if (rows[i].Task_ID == 0 && !rows[i].BlankLine && rows[i].FlowISN == aFlowISN)
                return int(i);
        }
        return -1;
    }

    // The task rows below a program row, as "level name".
    QStringList tasksBelow(int aSide, int aRow)
    {
        const std::vector<TProgram_Array> &rows = rowsOf(aSide);
        QStringList tasks;
        for (std::size_t i = std::size_t(aRow) + 1; i < rows.size() && rows[i].Task_ID != 0; ++i) {
            if (!rows[i].BlankLine)
                tasks.append(QStringLiteral("%1 %2").arg(rows[i].Level).arg(rows[i].Display_Text));
        }
        return tasks;
    }

    // The changes of the two programs' own level compared in the code view.
    int comparedChanges(int aLeftRow, int aRightRow)
    {
        using namespace compare_app::compare;
        const foundation::CompareOptions options;
        shownProgram.clearSides();
        shownProgram.show(side_handles::pane(0),
                          ShowProgramDetails(side_handles::side(0),
                                             rowsOf(0)[std::size_t(aLeftRow)].Program_ID, 0,
                                             options));
        shownProgram.show(side_handles::pane(1),
                          ShowProgramDetails(side_handles::side(1),
                                             rowsOf(1)[std::size_t(aRightRow)].Program_ID, 0,
                                             options));
        return CompareProgramDetails(shownProgram, options, side_handles::sides());
    }

    foundation::RecordingMessageService messages;
    foundation::ScopedMessageService scoped { messages };
    QTemporaryDir scratch;
};

TEST_F(OnDemandLoadTest, RepositoriesAreComparedAsInAWholeLoadAndNoProgramIsRead)
{
    if (!QFileInfo::exists(QStringLiteral(VELTRANE_CORPUS_DIR)))
        GTEST_SKIP() << "corpus not found at " VELTRANE_CORPUS_DIR;
    for (const auto &pair : kPairs) {
        SCOPED_TRACE(pair[0]);
        const QString left = readable(pair[0]);
        const QString right = readable(pair[1]);
        ASSERT_FALSE(left.isEmpty());
        ASSERT_FALSE(right.isEmpty());

        ASSERT_EQ(kept(LoadAndCompareProjects(left, right)).outcome,
                  ProjectComparisonOutcome::Compared);
        const QStringList whole = repositoryMarks();
        std::vector<int> wholeCounts;
        for (records::TRepository r : { records::rpModels, records::rpDataSources, records::rpHelps,
                                        records::rpRights, records::rpMenus, records::rpCRR })
            wholeCounts.push_back(ChangesOfRepository(projects.counts, r));
        QStringList wholePrograms;
        for (const TProgram_Array &row : rowsOf(0)) {
            if (row.Task_ID == 0 && !row.BlankLine)
                wholePrograms.append(row.Display_Text);
        }

        const ProjectComparisonResult alone = kept(LoadRepositoriesForOnDemand(left, right));
        ASSERT_EQ(alone.outcome, ProjectComparisonOutcome::Compared)
            << alone.failedFile.toStdString();
        EXPECT_EQ(repositoryMarks(), whole);
        std::vector<int> aloneCounts;
        for (records::TRepository r : { records::rpModels, records::rpDataSources, records::rpHelps,
                                        records::rpRights, records::rpMenus, records::rpCRR })
            aloneCounts.push_back(ChangesOfRepository(projects.counts, r));
        EXPECT_EQ(aloneCounts, wholeCounts);
        // Something was found changed, or the equality above says little.
        EXPECT_GT(std::accumulate(aloneCounts.begin(), aloneCounts.end(), 0), 0);

        // The programs are listed as a whole load lists them, unread and unmarked.
        QStringList listed;
        for (const TProgram_Array &row : rowsOf(0)) {
            EXPECT_EQ(row.Task_ID, 0);
            EXPECT_FALSE(row.AlreadyLoaded);
            EXPECT_TRUE(row.vMode.isEmpty());
            EXPECT_EQ(row.FlowISN_Program, row.FlowISN);
            listed.append(row.Display_Text);
        }
        EXPECT_EQ(listed, wholePrograms);
        for (int side : { 0, 1 }) {
            const ::model::TComp_Data *slot
                = compare_app::model::compareStore().CompData.find(side);
            ASSERT_NE(slot, nullptr);
            EXPECT_TRUE(slot->Tasks.empty());
            EXPECT_FALSE(slot->Tables.empty());
        }
        EXPECT_EQ(CountOnDemandChangedPrograms(projects.programs), 0);
        EXPECT_TRUE(messages.shown.isEmpty());
    }
}

// A program read alone is resolved as the whole load resolves it: for sources that name their
// objects by number (13.20 and later) as for older ones, whose references a read program keeps
// as identifiers until the passes after the read resolve them against its own side. One pair
// has programs with subtasks.
TEST_F(OnDemandLoadTest, AProgramReadWhenChosenComparesAsInAWholeLoad)
{
    if (!QFileInfo::exists(QStringLiteral(VELTRANE_CORPUS_DIR)))
        GTEST_SKIP() << "corpus not found at " VELTRANE_CORPUS_DIR;
    int changedPrograms = 0;
    int programsWithTasks = 0;
    for (const auto &pair : kPairs) {
        SCOPED_TRACE(pair[0]);
        const QString left = readable(pair[0]);
        const QString right = readable(pair[1]);
        ASSERT_FALSE(left.isEmpty());
        ASSERT_FALSE(right.isEmpty());
        ASSERT_EQ(kept(LoadAndCompareProjects(left, right)).outcome,
                  ProjectComparisonOutcome::Compared);
        // Per program present on both sides (by its outline id): its changes and its tasks.
        QHash<int, int> wholeChanges;
        QHash<int, QStringList> wholeTasks;
        for (const TProgram_Array &row : rowsOf(0)) {
            if (row.Task_ID != 0 || row.BlankLine)
                continue;
            const int leftRow = programRow(0, row.FlowISN);
            const int rightRow = programRow(1, row.FlowISN);
            if (rightRow < 0)
                continue;
            wholeTasks.insert(row.FlowISN, tasksBelow(0, leftRow));
            wholeChanges.insert(row.FlowISN, comparedChanges(leftRow, rightRow));
        }
        ASSERT_FALSE(wholeChanges.isEmpty());

        ASSERT_EQ(kept(LoadRepositoriesForOnDemand(left, right)).outcome,
                  ProjectComparisonOutcome::Compared);
        int changedHere = 0;
        for (auto it = wholeChanges.cbegin(); it != wholeChanges.cend(); ++it) {
            SCOPED_TRACE(it.key());
            const int leftRow = programRow(0, it.key());
            const int rightRow = programRow(1, it.key());
            ASSERT_GE(leftRow, 0);
            ASSERT_GE(rightRow, 0);
            const QStringList &tasks = wholeTasks[it.key()];
            const std::size_t leftRowsBefore = rowsOf(0).size();
            EXPECT_TRUE(LoadProgramOfRowOnDemand(projects.programs, 0, leftRow));
            EXPECT_TRUE(LoadProgramOfRowOnDemand(projects.programs, 1, rightRow));
            // The program row keeps its place, its tasks nested below it as in a whole load,
            // and every one of its rows is loaded.
            EXPECT_EQ(programRow(0, it.key()), leftRow);
            EXPECT_EQ(tasksBelow(0, leftRow), tasks);
            EXPECT_EQ(rowsOf(0).size(), leftRowsBefore + std::size_t(tasks.size()));
            for (std::size_t row = std::size_t(leftRow); row <= std::size_t(leftRow) + tasks.size();
                 ++row)
                EXPECT_TRUE(rowsOf(0)[row].AlreadyLoaded) << row;
            programsWithTasks += tasks.isEmpty() ? 0 : 1;
            // Chosen again, it is not read again.
            EXPECT_FALSE(LoadProgramOfRowOnDemand(projects.programs, 0, leftRow));
            EXPECT_EQ(rowsOf(0).size(), leftRowsBefore + std::size_t(tasks.size()));

            const int changes = comparedChanges(leftRow, rightRow);
            EXPECT_EQ(changes, it.value());
            if (changes > 0) {
                MarkOnDemandPairChanged(projects.programs, leftRow, rightRow);
                ++changedHere;
            }
        }
        EXPECT_EQ(CountOnDemandChangedPrograms(projects.programs), changedHere);
        changedPrograms += changedHere;
        EXPECT_TRUE(messages.shown.isEmpty());
    }
    EXPECT_GT(changedPrograms, 0);
    EXPECT_GT(programsWithTasks, 0);
}

// The main program's variables come first in every program's letter names: a program chosen
// before the main program names its variables as a whole load does, and the main program, read
// for it without a change to its rows, is not read again when it is chosen itself.
TEST_F(OnDemandLoadTest, AProgramChosenBeforeTheMainProgramNamesItsVariablesAsAWholeLoad)
{
    if (!QFileInfo::exists(QStringLiteral(VELTRANE_CORPUS_DIR)))
        GTEST_SKIP() << "corpus not found at " VELTRANE_CORPUS_DIR;
    const QString left = readable(kPairs[0][0]);
    const QString right = readable(kPairs[0][1]);
    ASSERT_EQ(kept(LoadAndCompareProjects(left, right)).outcome,
              ProjectComparisonOutcome::Compared);
    // A program with variables of its own (outline id 4) and the main program (number 1).
    const int chosenISN = 4;
    int mainISN = 0;
    for (const TProgram_Array &row : rowsOf(0)) {
        if (row.Task_ID == 0 && row.Program_ID == 1 && !row.BlankLine)
            mainISN = row.FlowISN;
    }
    ASSERT_GT(mainISN, 0);
    const int chosenWhole = comparedChanges(programRow(0, chosenISN), programRow(1, chosenISN));
    const int mainWhole = comparedChanges(programRow(0, mainISN), programRow(1, mainISN));

    ASSERT_EQ(kept(LoadRepositoriesForOnDemand(left, right)).outcome,
              ProjectComparisonOutcome::Compared);
    const std::size_t rowsBefore = rowsOf(0).size();
    const int mainRow = programRow(0, mainISN);
    ASSERT_TRUE(LoadProgramOfRowOnDemand(projects.programs, 0, programRow(0, chosenISN)));
    ASSERT_TRUE(LoadProgramOfRowOnDemand(projects.programs, 1, programRow(1, chosenISN)));
    EXPECT_EQ(comparedChanges(programRow(0, chosenISN), programRow(1, chosenISN)), chosenWhole);
    // The main program's rows are as they were: unread, none of its tasks listed yet.
    EXPECT_EQ(programRow(0, mainISN), mainRow);
    EXPECT_FALSE(rowsOf(0)[std::size_t(mainRow)].AlreadyLoaded);
    EXPECT_TRUE(tasksBelow(0, mainRow).isEmpty());
    EXPECT_EQ(rowsOf(0).size(),
              rowsBefore + std::size_t(tasksBelow(0, programRow(0, chosenISN)).size()));

    EXPECT_TRUE(LoadProgramOfRowOnDemand(projects.programs, 0, mainRow));
    EXPECT_TRUE(LoadProgramOfRowOnDemand(projects.programs, 1, programRow(1, mainISN)));
    EXPECT_TRUE(rowsOf(0)[std::size_t(mainRow)].AlreadyLoaded);
    EXPECT_EQ(comparedChanges(mainRow, programRow(1, mainISN)), mainWhole);
    EXPECT_FALSE(LoadProgramOfRowOnDemand(projects.programs, 0, mainRow));
    EXPECT_TRUE(messages.shown.isEmpty());
}

// A program that updates the main program's variables (its Update lines name their variable's
// task as the main program) names them as a whole load does when it is read alone, the main
// program being in the side's slot and not among the rows read with it.
TEST_F(OnDemandLoadTest, AProgramReadAloneNamesTheMainProgramsVariablesAsAWholeLoad)
{
    if (!QFileInfo::exists(QStringLiteral(VELTRANE_CORPUS_DIR)))
        GTEST_SKIP() << "corpus not found at " VELTRANE_CORPUS_DIR;
    const QString project = compare_test::ReadableProjectFile(
        QStringLiteral(VELTRANE_CORPUS_DIR
                       "/projects/lucaskup_ESPROSIS-MAGIC-018eb244/Biblioteca.edp"),
        scratch.path());
    ASSERT_FALSE(project.isEmpty());
    const int programISN = 26;
    constexpr int kMainProgramTask = 32768;
    // Per Update line of the program that names a main-program variable: its task and the
    // variable's letters; then the logic texts of each of the program's tasks as the code view
    // shows them.
    const auto programTexts = [&]() {
        QStringList texts;
        const int row = programRow(0, programISN);
        if (row < 0)
            return texts;
        const int program = rowsOf(0)[std::size_t(row)].Program_ID;
        const ::model::TComp_Data *slot = compare_app::model::compareStore().CompData.find(0);
        if (slot == nullptr)
            return texts;
        for (const records::TOperation_Update &update : slot->Operations_Update) {
            if (update.Program_ID == program && update.v10_ParentID == kMainProgramTask)
                texts.append(QStringLiteral("update %1: %2").arg(update.Task_ID).arg(update.Field));
        }
        const foundation::CompareOptions options;
        std::vector<int> tasks { 0 };
        for (const records::TTask &task : slot->Tasks) {
            if (task.Program_ID == program && task.Task_ID > 0)
                tasks.push_back(task.Task_ID);
        }
        for (const int task : tasks) {
            shownProgram.clearSides();
            shownProgram.show(side_handles::pane(0),
                              compare_app::compare::ShowProgramDetails(side_handles::side(0),
                                                                       program, task, options));
            for (const records::TCodeView_Logic &line : shownProgram.Left.Logic)
                texts.append(
                    QStringLiteral("%1: %2 | %3").arg(task).arg(line.Display_text, line.TXT));
        }
        return texts;
    };

    ASSERT_EQ(kept(LoadAndCompareProjects(project, project, {}, false)).outcome,
              ProjectComparisonOutcome::Compared);
    const QStringList whole = programTexts();
    const QStringList updates = whole.filter(QRegularExpression(QStringLiteral("^update ")));
    ASSERT_FALSE(updates.isEmpty()) << "the program updates no main-program variable";
    ASSERT_GT(whole.size(), updates.size()) << "no logic lines shown";
    // Every such variable has a name: an empty one would be the reference lost.
    for (const QString &update : updates)
        EXPECT_FALSE(update.endsWith(QStringLiteral(": "))) << update.toStdString();

    ASSERT_EQ(kept(LoadRepositoriesForOnDemand(project, project, {}, false)).outcome,
              ProjectComparisonOutcome::Compared);
    ASSERT_TRUE(LoadProgramOfRowOnDemand(projects.programs, 0, programRow(0, programISN)));
    EXPECT_EQ(programTexts(), whole);
    EXPECT_TRUE(messages.shown.isEmpty());
}

// The rows of a side's models, data-source columns and menus that name help screens, user
// events, rights, sub-models and component items, as the side's slot stores them.
QStringList repositoryReferenceRows(int aSide)
{
    QStringList rows;
    const ::model::TComp_Data *slot = compare_app::model::compareStore().CompData.find(aSide);
    if (slot == nullptr)
        return rows;
    for (const records::TModel_Property &r : slot->Model_Properties)
        rows.append(QStringLiteral("model %1.%2 %3=%4 sub %5/%6 comp %7")
                        .arg(r.Model_ID)
                        .arg(r.Property_ID)
                        .arg(r.Name.text(), r.Value.text())
                        .arg(r.SubModel_ID)
                        .arg(r.SubModel_Magic_Component_ID)
                        .arg(r.Magic_Component_ID));
    for (const records::TSubModel_Property &r : slot->SubModel_Properties)
        rows.append(QStringLiteral("sub-model %1.%2.%3 %4=%5 comp %6")
                        .arg(r.Model_ID)
                        .arg(r.Property_ID)
                        .arg(r.SubProperty_ID)
                        .arg(r.Name, r.Value)
                        .arg(r.Magic_Component_ID));
    for (const records::TModel_Trigger &r : slot->Model_Triggers)
        rows.append(QStringLiteral("model trigger %1.%2 %3 %4 comp %5")
                        .arg(r.Model_ID)
                        .arg(r.Property_ID)
                        .arg(r.Trigger_Type, r.Trigger)
                        .arg(r.Magic_Component_ID));
    for (const records::TTable_Field &r : slot->Table_Fields)
        rows.append(QStringLiteral("column %1.%2 picture %3")
                        .arg(r.Table_ID)
                        .arg(r.Field_ID)
                        .arg(r.Picture));
    for (const records::TTable_Field_Property &r : slot->Table_Fields_Props)
        rows.append(QStringLiteral("column %1.%2 %3=%4 comp %5")
                        .arg(r.Table_ID)
                        .arg(r.Field_ID)
                        .arg(r.Name, r.Value)
                        .arg(r.Magic_Component_ID));
    for (const records::TTable_Field_Sub_Property &r : slot->Table_Fields_Sub_Props)
        rows.append(QStringLiteral("column sub %1.%2.%3 %4=%5 comp %6")
                        .arg(r.Table_ID)
                        .arg(r.Field_ID)
                        .arg(r.Sub_Property_ID)
                        .arg(r.Name, r.Value)
                        .arg(r.Magic_Component_ID));
    for (const records::TTable_Field_Sub_Property_Trigger &r :
         slot->Table_Field_Sub_Property_Triggers)
        rows.append(QStringLiteral("column trigger %1.%2 %3 %4 comp %5")
                        .arg(r.Table_ID)
                        .arg(r.Field_ID)
                        .arg(r.Trigger_Type, r.Trigger)
                        .arg(r.Magic_Component_ID));
    for (const records::TMenu_Entry &r : slot->Menu_Entries)
        rows.append(
            QStringLiteral("menu %1.%2 %3 help %4/%5 prompt %6/%7 rights %8/%9 program %10/%11")
                .arg(r.Main_Menu_ID)
                .arg(r.Menu_Entry_ID)
                .arg(r.Name)
                .arg(r.Help)
                .arg(r.Help_Magic_Component_ID)
                .arg(r.Prompt)
                .arg(r.Prompt_Magic_Component_ID)
                .arg(r.Rights)
                .arg(r.Rights_Magic_Component_ID)
                .arg(r.Call_Program)
                .arg(r.Prg_Magic_Component_ID));
    for (const records::TMenu_Event_Trigger &r : slot->Menu_Event_Triggers)
        rows.append(QStringLiteral("menu trigger %1.%2.%3 %4 event %5 comp %6")
                        .arg(r.Main_Menu_ID)
                        .arg(r.Menu_Entry_ID)
                        .arg(r.Menu_Event_Trigger_ID)
                        .arg(r.Event_Type)
                        .arg(r.User_Event)
                        .arg(r.Magic_Component_ID));
    return rows;
}

// The detail panes' property texts of every model and every menu entry of both sides, as they
// show when the item is chosen.
QStringList modelAndMenuDetailTexts()
{
    using namespace compare_app::compare;
    QStringList texts;
    const foundation::CompareOptions options;
    RepositoryDetailsState shown;
    const auto add = [&texts, &options, &shown](int aRepository, int aSide, DetailItemKey aKey) {
        RepositoryItemDetails &details = *shown.of(aRepository);
        details.clear();
        FillItemDetails(shown, aRepository, side_handles::side(aSide), aKey, options);
        FillDetailDisplayTexts(shown, aRepository, side_handles::sides());
        for (const records::TCompareProperty &p : details.Properties[std::size_t(aSide)])
            texts.append(QStringLiteral("%1 %2 %3.%4: %5 = %6")
                             .arg(aRepository)
                             .arg(aSide)
                             .arg(aKey.id)
                             .arg(aKey.entry)
                             .arg(p.PropName_toShow.isEmpty() ? p.PropName : p.PropName_toShow,
                                  p.PropValue_toShow.isEmpty() ? p.PropValue : p.PropValue_toShow));
    };
    for (int side : { 0, 1 }) {
        const ::model::TComp_Data *slot = compare_app::model::compareStore().CompData.find(side);
        if (slot == nullptr)
            continue;
        for (const records::TModel &model : slot->Models) {
            if (model.ID > 0)
                add(records::rpModels, side, { model.ID, 0 });
        }
        for (const records::TMenu_Entry &entry : slot->Menu_Entries)
            add(records::rpMenus, side, { entry.Main_Menu_ID, entry.Menu_Entry_ID });
    }
    return texts;
}

// A repositories-only load resolves the references of its models, columns and menus as a whole
// load does: help screens, the main program's user events, rights, sub-models and component
// items, each once.
TEST_F(OnDemandLoadTest, RepositoryReferencesResolveAsInAWholeLoad)
{
    if (!QFileInfo::exists(QStringLiteral(VELTRANE_CORPUS_DIR)))
        GTEST_SKIP() << "corpus not found at " VELTRANE_CORPUS_DIR;
    // The three corpus pairs, then the older project that names its repository items by
    // identifiers on both sides.
    std::vector<std::pair<QString, QString>> projectPairs;
    for (const auto &pair : kPairs)
        projectPairs.emplace_back(readable(pair[0]), readable(pair[1]));
    const QString named = olderProjectNamingRepositoryItems();
    ASSERT_FALSE(named.isEmpty());
    projectPairs.emplace_back(named, named);
    for (const auto &[left, right] : projectPairs) {
        SCOPED_TRACE(right.toStdString());
        ASSERT_FALSE(left.isEmpty());
        ASSERT_EQ(kept(LoadAndCompareProjects(left, right)).outcome,
                  ProjectComparisonOutcome::Compared);
        const QStringList wholeRows[2] = { repositoryReferenceRows(0), repositoryReferenceRows(1) };
        const QStringList wholeTexts = modelAndMenuDetailTexts();
        ASSERT_FALSE(wholeRows[0].isEmpty());
        ASSERT_FALSE(wholeTexts.isEmpty());
        if (left == named) {
            // The sub-model shows by its name.
            EXPECT_EQ(wholeTexts.filter(QStringLiteral("Model = 2  Edit")).size(), 2)
                << wholeTexts.join(QLatin1Char('\n')).toStdString();
            // The whole load resolved what the fixture names: help 9 is number 2, help 5 number
            // 1, right 6 number 2, the main program's event 3 number 2.
            for (const QString &expected : { QStringLiteral("model 1.1 HelpScreen=2 "),
                                             QStringLiteral("model 1.2 Tooltip=1 "),
                                             QStringLiteral(" help 2/0 prompt 1/0 rights 2/0 "),
                                             QStringLiteral("model trigger 1.3 U 2 "),
                                             QStringLiteral(" U event 2 comp 0") }) {
                EXPECT_TRUE(
                    std::any_of(wholeRows[0].begin(), wholeRows[0].end(),
                                [&](const QString &aRow) { return aRow.contains(expected); }))
                    << expected.toStdString() << "\n"
                    << wholeRows[0].join(QLatin1Char('\n')).toStdString();
            }
        }

        ASSERT_EQ(kept(LoadRepositoriesForOnDemand(left, right)).outcome,
                  ProjectComparisonOutcome::Compared);
        for (int side : { 0, 1 }) {
            SCOPED_TRACE(side);
            const QStringList rows = repositoryReferenceRows(side);
            EXPECT_EQ(rows.size(), wholeRows[side].size());
            for (qsizetype i = 0; i < std::min(rows.size(), wholeRows[side].size()); ++i)
                EXPECT_EQ(rows[i], wholeRows[side][i]);
        }
        const QStringList texts = modelAndMenuDetailTexts();
        EXPECT_EQ(texts.size(), wholeTexts.size());
        for (qsizetype i = 0; i < std::min(texts.size(), wholeTexts.size()); ++i)
            EXPECT_EQ(texts[i], wholeTexts[i]);
        if (left == named) {
            // The main program was read for its events, its rows left unread; chosen, it is
            // listed with its rows loaded, not read a second time.
            const ::model::TComp_Data *slot = compare_app::model::compareStore().CompData.find(0);
            ASSERT_NE(slot, nullptr);
            const std::size_t eventsRead = slot->Events.size();
            EXPECT_GT(eventsRead, 0u);
            int mainRow = -1;
            for (std::size_t row = 0; row < rowsOf(0).size(); ++row) {
                EXPECT_FALSE(rowsOf(0)[row].AlreadyLoaded) << row;
                if (rowsOf(0)[row].Program_ID == 1 && rowsOf(0)[row].Task_ID == 0)
                    mainRow = int(row);
            }
            ASSERT_GE(mainRow, 0);
            EXPECT_TRUE(LoadProgramOfRowOnDemand(projects.programs, 0, mainRow));
            EXPECT_TRUE(rowsOf(0)[std::size_t(mainRow)].AlreadyLoaded);
            EXPECT_EQ(compare_app::model::compareStore().CompData.find(0)->Events.size(),
                      eventsRead);
        }
        EXPECT_TRUE(messages.shown.isEmpty());
    }
}

// An older project's models and menus name help screens, rights and the main program's user
// events by identifiers that are not their numbers; the load turns them into numbers, and the
// details and the menu list name the objects by those numbers, after a whole load and after a
// repositories-only load alike. Beside a newer project (whose own sources name everything by
// number already) the older side is named as well, on either side.
TEST_F(OnDemandLoadTest, OlderProjectsNameTheHelpScreensRightsAndEventsTheirItemsReferTo)
{
    if (!QFileInfo::exists(QStringLiteral(VELTRANE_CORPUS_DIR)))
        GTEST_SKIP() << "corpus not found at " VELTRANE_CORPUS_DIR;
    const QString older = olderProjectNamingRepositoryItems();
    const QString newer = readable(kPairs[1][1]);
    ASSERT_FALSE(older.isEmpty());
    ASSERT_FALSE(newer.isEmpty());
    struct Case
    {
        const char *what;
        bool whole;
        bool olderLeft, olderRight;
    };
    const Case cases[] = {
        { "whole load", true, true, true },
        { "repositories only", false, true, true },
        { "whole load, newer right", true, true, false },
        { "whole load, newer left", true, false, true },
        { "repositories only, newer left", false, false, true },
    };
    // Help 9 is number 2 "Closing", help 5 number 1 "Opening", right 6 number 2 "Librarian",
    // the main program's event 3 number 2 "Closed"; model 3 is number 1.
    struct Expected
    {
        int repository;
        const char *item;
        const char *text;
    };
    const Expected expected[] = {
        { records::rpModels, "1.0", "Help screen = 2  Closing" },
        { records::rpModels, "1.0", "Tooltip = 1  Opening" },
        { records::rpModels, "1.0", "Raise Event = Closed" },
        { records::rpMenus, "", "Help = 2  Closing" },
        { records::rpMenus, "", "Prompt = 1  Opening" },
        { records::rpMenus, "", "Rights = 2  Librarian" },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const QString left = c.olderLeft ? older : newer;
        const QString right = c.olderRight ? older : newer;
        const ProjectComparisonOutcome outcome = c.whole
            ? kept(LoadAndCompareProjects(left, right)).outcome
            : kept(LoadRepositoriesForOnDemand(left, right)).outcome;
        ASSERT_EQ(outcome, ProjectComparisonOutcome::Compared);
        const QStringList texts = modelAndMenuDetailTexts();
        const compare_app::compare::RepositoryLists &lists = projects.lists;
        for (int side : { 0, 1 }) {
            if (!(side == 0 ? c.olderLeft : c.olderRight))
                continue;
            SCOPED_TRACE(side);
            const QStringList sideTexts
                = texts.filter(QRegularExpression(QStringLiteral("^\\d+ %1 ").arg(side)));
            const QString all = sideTexts.join(QLatin1Char('\n'));
            for (const Expected &e : expected) {
                const QString prefix = QStringLiteral("%1 %2 %3")
                                           .arg(e.repository)
                                           .arg(side)
                                           .arg(QLatin1String(e.item));
                const QString suffix = QStringLiteral(": ") + QLatin1String(e.text);
                EXPECT_TRUE(std::any_of(sideTexts.begin(), sideTexts.end(),
                                        [&](const QString &aText) {
                                            return aText.startsWith(prefix)
                                                && aText.endsWith(suffix);
                                        }))
                    << prefix.toStdString() << " ... " << suffix.toStdString() << "\n"
                    << all.toStdString();
            }
            EXPECT_FALSE(all.contains(QLatin1String("Unknown"))) << all.toStdString();
            // The menu entry that raises the event names it in the menu list.
            const auto &menus = side == 0 ? lists.LeftMenus : lists.RightMenus;
            EXPECT_TRUE(std::any_of(menus.begin(), menus.end(), [](const auto &aLine) {
                return aLine.Display_Text.endsWith(QLatin1String(": Closed"));
            }));
            // Program 2's properties name its execution right (4, number 1).
            const int row = programRow(side, 2);
            ASSERT_GE(row, 0);
            if (!c.whole)
                ASSERT_TRUE(LoadProgramOfRowOnDemand(projects.programs, side, row));
            shownProgram.clearSides();
            shownProgram.show(
                side_handles::pane(side),
                compare_app::compare::ShowProgramDetails(side_handles::side(side),
                                                         rowsOf(side)[std::size_t(row)].Program_ID,
                                                         0, foundation::CompareOptions {}));
            const auto &properties = shownProgram.side(side_handles::pane(side)).TaskProperties;
            const auto right
                = std::find_if(properties.begin(), properties.end(), [](const auto &p) {
                      return p.PropName == QLatin1String("Execution right");
                  });
            ASSERT_NE(right, properties.end());
            EXPECT_EQ(right->PropValue_toShow, QStringLiteral("Reader"));
        }
    }
}

// What a load makes of a side's programs once they are read, beyond their references: the
// expressions' texts (mode literals written as the comparison reads them), the empty-program
// marks, the components named (none negative), and the right-hand project's literal, ProgIdx,
// SelectProgram and key lists.
QStringList programFinishRows(int aSide)
{
    QStringList rows;
    const ::model::TComp_Data *slot = compare_app::model::compareStore().CompData.find(aSide);
    if (slot == nullptr)
        return rows;
    for (const records::TExpression &e : slot->Expressions)
        rows.append(QStringLiteral("expression %1.%2.%3 %4")
                        .arg(e.Program_ID)
                        .arg(e.Task_ID)
                        .arg(e.Exp_ID)
                        .arg(e.Expression));
    for (const records::TProgram &p : slot->Programs) {
        if (p.Program_ID > 0)
            rows.append(QStringLiteral("program %1 empty %2 main-table component %3")
                            .arg(p.Program_ID)
                            .arg(p.Is_Empty_Program)
                            .arg(p.Main_Table_Magic_Component_ID));
    }
    for (const records::TOperation_Call_Task &c : slot->Operations_Call_Task)
        rows.append(QStringLiteral("call %1.%2 component %3")
                        .arg(c.Program_ID)
                        .arg(c.Task_ID)
                        .arg(c.Magic_Component_ID));
    for (const records::TLiteral &l : slot->Literals)
        rows.append(QStringLiteral("literal %1").arg(l.Literal_Expression));
    for (const records::TLiteral_VAR &l : slot->Literals_var)
        rows.append(QStringLiteral("variable literal %1.%2.%3 %4")
                        .arg(l.Program_ID)
                        .arg(l.Task_ID)
                        .arg(l.Exp_ID)
                        .arg(l.Literal_Expression));
    for (const records::TLiteral_FORM &l : slot->Literals_Form)
        rows.append(QStringLiteral("form literal %1.%2 %3")
                        .arg(l.Program_ID)
                        .arg(l.Task_ID)
                        .arg(l.Literal_Expression));
    for (const records::TLiteral_KEY &l : slot->Literals_KEY)
        rows.append(QStringLiteral("key literal %1 %2").arg(l.Table_ID).arg(l.Literal_Expression));
    for (const records::TProgIDX &p : slot->ProgIDX_Values)
        rows.append(QStringLiteral("ProgIdx %1.%2.%3 %4 %5")
                        .arg(p.Program_ID)
                        .arg(p.Task_ID)
                        .arg(p.Exp_ID)
                        .arg(p.ProgName)
                        .arg(p.ProgPublic));
    for (const records::TSelect_Program &p : slot->Select_Programs)
        rows.append(QStringLiteral("select program %1 task %2 form %3")
                        .arg(p.Program_ID)
                        .arg(p.Task_ID)
                        .arg(p.Display_ID));
    return rows;
}

// Every program of both sides read on selection, in the order of the lists, is finished as a
// whole load finishes it.
TEST_F(OnDemandLoadTest, ProgramsReadAloneAreFinishedAsInAWholeLoad)
{
    if (!QFileInfo::exists(QStringLiteral(VELTRANE_CORPUS_DIR)))
        GTEST_SKIP() << "corpus not found at " VELTRANE_CORPUS_DIR;
    qsizetype rightLiterals = 0;
    // The three corpus pairs, then an older project with a mode literal on both sides.
    std::vector<std::pair<QString, QString>> projectPairs;
    for (const auto &pair : kPairs)
        projectPairs.emplace_back(readable(pair[0]), readable(pair[1]));
    const QString named = olderProjectNamingRepositoryItems();
    ASSERT_FALSE(named.isEmpty());
    projectPairs.emplace_back(named, named);
    for (const auto &[left, right] : projectPairs) {
        SCOPED_TRACE(right.toStdString());
        ASSERT_FALSE(left.isEmpty());
        ASSERT_EQ(kept(LoadAndCompareProjects(left, right)).outcome,
                  ProjectComparisonOutcome::Compared);
        const QStringList whole[2] = { programFinishRows(0), programFinishRows(1) };
        if (left == named) {
            // Read once, the older letter became the one the comparison reads.
            for (int side : { 0, 1 })
                EXPECT_EQ(whole[side].filter(QStringLiteral("Stat(0,'L'MODE) OR {0,2}")).size(), 1)
                    << side;
        }
        rightLiterals += whole[1].filter(QRegularExpression(QStringLiteral("literal "))).size();

        ASSERT_EQ(kept(LoadRepositoriesForOnDemand(left, right)).outcome,
                  ProjectComparisonOutcome::Compared);
        for (int side : { 0, 1 }) {
            for (std::size_t row = 0; row < rowsOf(side).size(); ++row) {
                if (rowsOf(side)[row].Task_ID == 0)
                    LoadProgramOfRowOnDemand(projects.programs, side, int(row));
            }
        }
        for (int side : { 0, 1 }) {
            SCOPED_TRACE(side);
            const QStringList alone = programFinishRows(side);
            EXPECT_EQ(alone.size(), whole[side].size());
            for (qsizetype i = 0; i < std::min(alone.size(), whole[side].size()); ++i)
                EXPECT_EQ(alone[i], whole[side][i]);
        }
        EXPECT_TRUE(messages.shown.isEmpty());
    }
    // Some right-hand project has literal lists, or their equality says little.
    EXPECT_GT(rightLiterals, 0);
}

TEST_F(OnDemandLoadTest, RowsThatHoldNoProgramToReadReadNothing)
{
    if (!QFileInfo::exists(QStringLiteral(VELTRANE_CORPUS_DIR)))
        GTEST_SKIP() << "corpus not found at " VELTRANE_CORPUS_DIR;
    ASSERT_EQ(
        kept(LoadRepositoriesForOnDemand(readable(kPairs[0][0]), readable(kPairs[0][1]))).outcome,
        ProjectComparisonOutcome::Compared);
    const std::size_t rows = rowsOf(0).size();
    ASSERT_GT(rows, 0u);
    projects.programs.LeftProgramRows[0].BlankLine = true;
    const struct
    {
        int side;
        int row;
    } cases[] = { { 0, -1 }, { 0, int(rows) }, { 2, 0 }, { -1, 0 }, { 0, 0 } };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.side << ' ' << c.row);
        EXPECT_FALSE(LoadProgramOfRowOnDemand(projects.programs, c.side, c.row));
    }
    EXPECT_EQ(rowsOf(0).size(), rows);
    EXPECT_TRUE(compare_app::model::compareStore().CompData.find(0)->Tasks.empty());
    // A mark on rows outside the lists changes nothing.
    MarkOnDemandPairChanged(projects.programs, -1, int(rowsOf(1).size()));
    EXPECT_EQ(CountOnDemandChangedPrograms(projects.programs), 0);
}

// The count follows the trees: a program whose task alone is marked is a changed program, and a
// program is counted once however many of its rows are marked.
TEST_F(OnDemandLoadTest, TheChangedProgramCountTakesEachProgramWithAMarkedRowOnce)
{
    if (!QFileInfo::exists(QStringLiteral(VELTRANE_CORPUS_DIR)))
        GTEST_SKIP() << "corpus not found at " VELTRANE_CORPUS_DIR;
    ASSERT_EQ(
        kept(LoadRepositoriesForOnDemand(readable(kPairs[2][0]), readable(kPairs[2][1]))).outcome,
        ProjectComparisonOutcome::Compared);
    int program = -1;
    for (int row = 0; row < int(rowsOf(0).size()) && program < 0; ++row) {
        if (rowsOf(0)[std::size_t(row)].BlankLine || rowsOf(0)[std::size_t(row)].Task_ID != 0)
            continue;
        LoadProgramOfRowOnDemand(projects.programs, 0, row);
        if (!tasksBelow(0, row).isEmpty())
            program = row;
    }
    ASSERT_GE(program, 0) << "no program with tasks in the left project";
    EXPECT_EQ(CountOnDemandChangedPrograms(projects.programs), 0);
    MarkOnDemandPairChanged(projects.programs, program + 1, -1);
    EXPECT_EQ(CountOnDemandChangedPrograms(projects.programs), 1);
    MarkOnDemandPairChanged(projects.programs, program, -1);
    EXPECT_EQ(CountOnDemandChangedPrograms(projects.programs), 1);
}

// Only rows standing for one program, or one task of one program, make a pair to mark.
TEST_F(OnDemandLoadTest, RowsHoldTheSameProgramOnlyForOneProgramOrTask)
{
    const auto row = [](int aProgram, int aTask, int aISN, bool aBlank = false) {
        TProgram_Array r;
        r.Program_ID = aProgram;
        r.Task_ID = aTask;
        r.Level = aTask == 0 ? 0 : 1;
        r.FlowISN = aISN;
        r.BlankLine = aBlank;
        return r;
    };
    compare_app::compare::ProgramComparisonState &programs = projects.programs;
    // Left: program 1 (ISN 10) with task ISN 1, program 2 (ISN 20) with task ISN 1.
    programs.LeftProgramRows
        = { row(1, 0, 10), row(1, 1, 1), row(2, 0, 20), row(2, 2, 1), row(3, 0, 30, true) };
    // Right: the same two programs the other way round.
    programs.RightProgramRows
        = { row(1, 0, 20), row(1, 1, 1), row(2, 0, 10), row(2, 2, 1), row(3, 0, 30, true) };
    const struct
    {
        int left;
        int right;
        bool same;
    } cases[] = {
        { 0, 2, true }, // program ISN 10 on both sides
        { 0, 0, false }, // two programs
        { 1, 3, true }, // task 1 of program ISN 10 on both sides
        { 1, 1, false }, // task 1 of two programs
        { 0, 1, false }, // a program against a task
        { 4, 4, false }, // blank rows
        { -1, 0, false }, // rows outside the lists
        { 0, 5, false },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.left << ' ' << c.right);
        EXPECT_EQ(RowsHoldTheSameProgram(projects.programs, c.left, c.right), c.same);
    }
}

TEST_F(OnDemandLoadTest, ASideThatDoesNotLoadLeavesNothingBehind)
{
    if (!QFileInfo::exists(QStringLiteral(VELTRANE_CORPUS_DIR)))
        GTEST_SKIP() << "corpus not found at " VELTRANE_CORPUS_DIR;
    const QString left = readable(kPairs[0][0]);
    const ProjectComparisonResult missing
        = kept(LoadRepositoriesForOnDemand(left, scratch.filePath(QStringLiteral("missing.edp"))));
    EXPECT_NE(missing.outcome, ProjectComparisonOutcome::Compared);
    EXPECT_EQ(missing.side, 1);
    EXPECT_TRUE(projects.lists.LeftModels.empty());
    EXPECT_TRUE(rowsOf(0).empty());
    EXPECT_EQ(compare_app::model::compareStore().CompData.size(), 0u);

    // A cancel during the right side's load.
    ProjectComparisonHooks cancelRight;
    int side = -1;
    cancelRight.loadStarted = [&side](int aSide) { side = aSide; };
    cancelRight.progress = [&side](int, int) { return side == 0; };
    const ProjectComparisonResult cancelled
        = kept(LoadRepositoriesForOnDemand(left, readable(kPairs[0][1]), cancelRight));
    EXPECT_EQ(cancelled.outcome, ProjectComparisonOutcome::Cancelled);
    EXPECT_EQ(cancelled.side, 1);
    EXPECT_TRUE(rowsOf(1).empty());
    EXPECT_EQ(compare_app::model::compareStore().CompData.size(), 0u);
}

} // namespace
