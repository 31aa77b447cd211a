// Two program files compared from the command line with no project read around them: what
// their lines name. A variable is named by letters counted from the compared program's own
// first variable, since the main program's come first only when it is read; a data source keeps
// the number the file writes for it, since no data source is read to give it a name.

#include "../kept_comparison.h"
#include "../readable_project.h"
#include "compare_app/app/file_comparison.h"
#include "compare_app/app/project_comparison.h"
#include "compare_app/compare/logic_line_details.h"
#include "compare_app/compare/program_comparison.h"
#include "compare_app/compare/program_details.h"
#include "compare_app/detail_pane_text.h"
#include "compare_app/model/project_store.h"
#include "compare_app/side_handles.h"
#include "foundation/messages.h"
#include "foundation/variable_letters.h"
#include "fresh_state.h"
#include "side_loading.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <algorithm>
#include <set>

#include <gtest/gtest.h>

namespace {

using namespace compare_app::compare;

// A program of unique ISNs whose subtask reads a data source, links another and updates
// variables of its own, of its parent tasks and none at all (Updates without a target).
const char kAloneProject[]
    = VELTRANE_CORPUS_DIR "/projects/Kowa-magic_CHIZAI_411-b10e18e6/CHIZAI.edp";
const char kAloneProgram[]
    = VELTRANE_CORPUS_DIR "/projects/Kowa-magic_CHIZAI_411-b10e18e6/Source/Prg_7.xml";
constexpr int kAloneProgramISN = 7;
constexpr int kMainProgramTask = 32768;

class ProgramFilesAloneTest : public FreshStateTest, protected KeptComparison
{
protected:
    void SetUp() override
    {
        FreshStateTest::SetUp();
        compare_app::app::ClearAllCompareData();
        ASSERT_TRUE(scratch.isValid());
        if (!QFileInfo::exists(QString::fromLatin1(kAloneProgram)))
            GTEST_SKIP() << "corpus program not found: " << kAloneProgram;
    }
    void TearDown() override { compare_app::app::ClearAllCompareData(); }

    // The file is exported after 4.8.1, which the version rule refuses: each side reads a copy
    // whose version is lowered to one it reads. aChange, when given, edits the right copy.
    compare_app::app::FileComparisonResult
    compareCopies(const std::function<void(QString &)> &aChange = {})
    {
        const QString left = scratch.filePath(QStringLiteral("left"));
        const QString right = scratch.filePath(QStringLiteral("right"));
        QDir().mkpath(left);
        QDir().mkpath(right);
        const QString file = QString::fromLatin1(kAloneProgram);
        const QString leftCopy = side_loading::CopyWithSupportedVersion(file, left);
        const QString rightCopy = side_loading::CopyWithSupportedVersion(file, right);
        if (aChange) {
            QFile f(rightCopy);
            EXPECT_TRUE(f.open(QIODevice::ReadOnly));
            QString text = QString::fromUtf8(f.readAll());
            f.close();
            aChange(text);
            EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write(text.toUtf8());
        }
        compare_app::app::CompareKindFlags flags;
        flags.FilesHoldPrograms = true;
        return kept(compare_app::app::CompareTwoFiles(leftCopy, rightCopy, flags));
    }

    // The whole project on both sides, through a copy whose version the program reads; the
    // left side's program of that ISN, 0 when the load failed or has none.
    int loadProjectAndFindProgram()
    {
        const QString project = compare_test::ReadableProjectFile(
            QString::fromLatin1(kAloneProject), scratch.filePath(QStringLiteral("project")));
        if (project.isEmpty()
            || kept(compare_app::app::LoadAndCompareProjects(project, project)).outcome
                != compare_app::app::ProjectComparisonOutcome::Compared)
            return 0;
        const ::model::TComp_Data *data = compare_app::model::compareStore().CompData.find(0);
        for (std::size_t i = 1; data != nullptr && i < data->Programs.size(); ++i) {
            if (data->Programs[i].v10_ID == kAloneProgramISN)
                return int(i);
        }
        return 0;
    }

    foundation::RecordingMessageService messages;
    foundation::ScopedMessageService scoped { messages };
    QTemporaryDir scratch;
};

// The tasks of the left side's program, the top task first, as the programs tree lists them.
std::vector<int> tasksOfLeftProgram(int aProgram)
{
    std::vector<int> tasks { 0 };
    for (const records::TProgram_Array &row :
         BuildTaskRows(compare_app::model::CompareSide(0), aProgram)) {
        if (std::find(tasks.begin(), tasks.end(), row.Task_ID) == tasks.end())
            tasks.push_back(row.Task_ID);
    }
    return tasks;
}

// An Update line as the left logic pane shows it: its variable's letters and name.
struct ShownUpdate
{
    int task = 0;
    bool ofMainProgram = false;
    QString letters;
    QString name;
};

std::vector<ShownUpdate> shownUpdatesOfLeftProgram(int aProgram)
{
    const ::model::TComp_Data *data = compare_app::model::compareStore().CompData.find(0);
    std::vector<ShownUpdate> shown;
    if (data == nullptr)
        return shown;
    for (int task : tasksOfLeftProgram(aProgram)) {
        const ProgramDetailSide left = ShowProgramDetails(side_handles::side(0), aProgram, task,
                                                          foundation::CompareOptions {});
        for (const records::TCodeView_Logic &line : left.Logic) {
            if (line.OpType != records::otUpdate || line.Operation_Index < 0
                || std::size_t(line.Operation_Index) >= data->Operations_Update.size())
                continue;
            const records::TOperation_Update &update
                = data->Operations_Update[std::size_t(line.Operation_Index)];
            // "<letters>   <name>", blank for an Update without a target.
            const QString target = line.Columns.Column5.trimmed();
            shown.push_back({ task, update.v10_ParentID == kMainProgramTask,
                              target.section(QLatin1Char(' '), 0, 0),
                              target.section(QStringLiteral("   "), 1).trimmed() });
        }
    }
    return shown;
}

// The data-source numbers the left program's data-view lines (main sources, Declare and Link
// lines) and its tasks' lists of data sources show, 0 left out.
std::set<int> shownDataSourceNumbersOfLeftProgram(int aProgram, int &aLines)
{
    std::set<int> numbers;
    for (int task : tasksOfLeftProgram(aProgram)) {
        const ProgramDetailSide pane = ShowProgramDetails(side_handles::side(0), aProgram, task,
                                                          foundation::CompareOptions {});
        for (const records::TCodeView_Logic &line : pane.DataView) {
            if (line.Columns.Column2 != QLatin1String("Main Source")
                && line.OpType != records::otDeclare && line.OpType != records::otLink)
                continue;
            ++aLines;
            if (const int number = line.Columns.Column4.trimmed().toInt(); number != 0)
                numbers.insert(number);
        }
        for (const records::TCodeView_PrgTaskDBTable_Array &table : pane.DBTables) {
            if (!table.BlankLine && table.TableID != 0)
                numbers.insert(table.TableID);
        }
    }
    return numbers;
}

// The data sources the file names: the "obj" of its data-source elements.
std::set<int> dataSourceNumbersInFile(const QString &aFile)
{
    QFile file(aFile);
    std::set<int> numbers;
    if (!file.open(QIODevice::ReadOnly))
        return numbers;
    static const QRegularExpression element(
        QStringLiteral("<(?:DB|DataObject)\\b[^>]*\\bobj=\"(\\d+)\""));
    const QString text = QString::fromUtf8(file.readAll());
    for (const QRegularExpressionMatch &m : element.globalMatch(text))
        numbers.insert(m.captured(1).toInt());
    return numbers;
}

// The Updates of the subtasks that name no variable in the file show none, as in a project load,
// and every other Update names the variable a project load names: its letters count from the
// compared program's first variable, without the main program's variables a project load counts
// first, and its name is the project load's where the file holds it (a column's name lies in the
// data sources, which are not read).
TEST_F(ProgramFilesAloneTest, UpdateLinesNameTheVariablesAProjectLoadNames)
{
    if (!QFileInfo::exists(QString::fromLatin1(kAloneProject)))
        GTEST_SKIP() << "corpus project not found: " << kAloneProject;
    ASSERT_TRUE(compareCopies().compared);
    const std::vector<ShownUpdate> alone = shownUpdatesOfLeftProgram(1);
    compare_app::app::ClearAllCompareData();

    const int program = loadProjectAndFindProgram();
    ASSERT_GT(program, 1);
    const std::vector<ShownUpdate> whole = shownUpdatesOfLeftProgram(program);
    const int mainProgramVariables
        = compare_app::model::compareStore().CompData.find(0)->MAIN_PRG_VARS;
    ASSERT_GT(mainProgramVariables, 0);

    ASSERT_EQ(alone.size(), whole.size());
    int withoutTarget = 0;
    int inSubtasks = 0;
    int sameName = 0;
    for (std::size_t i = 0; i < alone.size(); ++i) {
        SCOPED_TRACE(testing::Message()
                     << "Update " << i << " of task " << whole[i].task << ": "
                     << whole[i].letters.toStdString() << " " << whole[i].name.toStdString());
        ASSERT_EQ(alone[i].task, whole[i].task);
        if (whole[i].ofMainProgram) {
            EXPECT_TRUE(alone[i].letters.isEmpty());
            continue;
        }
        if (whole[i].letters.isEmpty()) {
            EXPECT_TRUE(alone[i].letters.isEmpty()) << alone[i].letters.toStdString();
            withoutTarget += whole[i].task > 0;
            continue;
        }
        EXPECT_EQ(foundation::VariableLettersToNumber(alone[i].letters) + mainProgramVariables,
                  foundation::VariableLettersToNumber(whole[i].letters))
            << alone[i].letters.toStdString();
        inSubtasks += whole[i].task > 0;
        if (!alone[i].name.isEmpty()) {
            EXPECT_EQ(alone[i].name, whole[i].name);
            ++sameName;
        }
    }
    // The program holds each kind: without them the checks above prove little.
    EXPECT_GT(withoutTarget, 0);
    EXPECT_GT(inSubtasks, 0);
    EXPECT_GT(sameName, 0);
}

// The Call lines of one side's program 1, each as its columns show it.
QStringList shownCallLines(int aSide)
{
    QStringList lines;
    std::set<int> tasks { 0 };
    if (const ::model::TComp_Data *data = compare_app::model::compareStore().CompData.find(aSide)) {
        for (const records::TTask &task : data->Tasks) {
            if (task.Program_ID == 1)
                tasks.insert(task.Task_ID);
        }
    }
    for (int task : tasks) {
        for (const records::TCodeView_Logic &line :
             ShowProgramDetails(side_handles::side(aSide), 1, task, foundation::CompareOptions {})
                 .Logic) {
            if (line.OpType != records::otCallTask)
                continue;
            const records::TLogicLineColumn &c = line.Columns;
            lines << QStringList { c.Column1, c.Column2, c.Column3, c.Column4,
                                   c.Column5, c.Column6, c.Column7, c.Column8 }
                         .join(QLatin1Char('|'));
        }
    }
    return lines;
}

// A program that a compared file calls is named from its own file beside the compared one,
// where there is one: the menu program calls programs 6, 7 and 8, and only 7 and 8 lie beside
// the left file. The right file has no neighbours and names none.
TEST_F(ProgramFilesAloneTest, CalledProgramsAreNamedFromTheirFilesBesideTheComparedOne)
{
    const QDir source = QFileInfo(QString::fromLatin1(kAloneProgram)).dir();
    const QString left = scratch.filePath(QStringLiteral("calls-left"));
    const QString right = scratch.filePath(QStringLiteral("calls-right"));
    QDir().mkpath(left);
    QDir().mkpath(right);
    const QString menu = source.filePath(QStringLiteral("Prg_5.xml"));
    const QString leftCopy = side_loading::CopyWithSupportedVersion(menu, left);
    const QString rightCopy = side_loading::CopyWithSupportedVersion(menu, right);
    ASSERT_FALSE(leftCopy.isEmpty());
    ASSERT_FALSE(rightCopy.isEmpty());
    for (const char *called : { "Prg_7.xml", "Prg_8.xml" })
        ASSERT_TRUE(QFile::copy(source.filePath(QLatin1String(called)),
                                QDir(left).filePath(QLatin1String(called))));
    compare_app::app::CompareKindFlags flags;
    flags.FilesHoldPrograms = true;
    ASSERT_TRUE(kept(compare_app::app::CompareTwoFiles(leftCopy, rightCopy, flags)).compared);

    const QString leftCalls = shownCallLines(0).join(QLatin1Char('\n'));
    const QString rightCalls = shownCallLines(1).join(QLatin1Char('\n'));
    ASSERT_EQ(shownCallLines(0).size(), shownCallLines(1).size());
    EXPECT_TRUE(leftCalls.contains(QStringLiteral("R_CHIZAILIST"))) << leftCalls.toStdString();
    EXPECT_TRUE(leftCalls.contains(QStringLiteral("R_CHIZAI_KIGENKANRI")))
        << leftCalls.toStdString();
    EXPECT_FALSE(leftCalls.contains(QStringLiteral("P_CHIZAI_INFO"))) << leftCalls.toStdString();
    for (const char *name : { "R_CHIZAILIST", "R_CHIZAI_KIGENKANRI", "P_CHIZAI_INFO" })
        EXPECT_FALSE(rightCalls.contains(QLatin1String(name))) << rightCalls.toStdString();
}

// Main sources, Declare and Link lines and the tasks' lists of data sources show the numbers the
// file writes for its data sources, each where the file writes it, rather than 0 for all.
TEST_F(ProgramFilesAloneTest, DataSourcesShowTheNumbersTheFileWrites)
{
    ASSERT_TRUE(compareCopies().compared);
    const std::set<int> written = dataSourceNumbersInFile(QString::fromLatin1(kAloneProgram));
    ASSERT_FALSE(written.empty());
    int lines = 0;
    EXPECT_EQ(shownDataSourceNumbersOfLeftProgram(1, lines), written);
    EXPECT_GT(lines, 0);

    // Each line shows its own row's number: the main source of its task, the data source of
    // its Link or Declare.
    const ::model::TComp_Data *data = compare_app::model::compareStore().CompData.find(0);
    ASSERT_NE(data, nullptr);
    int links = 0;
    for (const records::TOperation_Link &link : data->Operations_Link) {
        if (link.Magic_Component_ID != 0 || link.Table_v10ID == 0)
            continue;
        ++links;
        EXPECT_EQ(link.Table_ID, link.Table_v10ID);
    }
    EXPECT_GT(links, 0);
    for (const records::TTask &task : data->Tasks) {
        if (task.Main_Table_Magic_Component_ID == 0)
            EXPECT_EQ(task.Main_Table, task.Main_Table_v10_ID) << "task " << task.Task_ID;
    }
}

// A Link whose data source differs between the two files shows the two numbers, the data
// source marked as changed.
TEST_F(ProgramFilesAloneTest, ALinkToAnotherDataSourceIsMarked)
{
    static const QRegularExpression linkSource(
        QStringLiteral("(<LNK\\b[^>]*>\\s*<DB comp=\"-1\" obj=\")(\\d+)(\")"));
    int before = 0;
    int after = 0;
    const compare_app::app::FileComparisonResult result = compareCopies([&](QString &aText) {
        const QRegularExpressionMatch m = linkSource.match(aText);
        ASSERT_TRUE(m.hasMatch());
        before = m.captured(2).toInt();
        after = before + 1;
        aText.replace(m.capturedStart(2), m.capturedLength(2), QString::number(after));
    });
    ASSERT_TRUE(result.compared);
    EXPECT_GT(result.changes, 0);

    const auto linkOf = [](int aSide, int aDataSource) {
        const ::model::TComp_Data *data = compare_app::model::compareStore().CompData.find(aSide);
        for (std::size_t i = 0; data != nullptr && i < data->Operations_Link.size(); ++i) {
            if (data->Operations_Link[i].Table_v10ID == aDataSource)
                return int(i);
        }
        return -1;
    };
    LogicLineRequest request;
    request.LeftKind = records::otLink;
    request.RightKind = records::otLink;
    request.LeftIndex = linkOf(0, before);
    request.RightIndex = linkOf(1, after);
    ASSERT_GE(request.LeftIndex, 0);
    ASSERT_GE(request.RightIndex, 0);
    LogicLineSwitches switches = CurrentLogicLineSwitches(foundation::CompareOptions {});
    switches.DetailPanesReady = true;
    for (const bool unique : { true, false }) {
        SCOPED_TRACE(unique ? "unique ISNs" : "numbered data sources");
        switches.CurrentSourceHasUniqueISN = unique;
        DetailLinePanes panes;
        CompareLogicLines(false, request, switches, side_handles::sides(), &panes);
        const auto colourOf = [](const std::vector<DetailPiece> &aPane, int aNumber) {
            for (const DetailPiece &piece : aPane) {
                if (piece.text.startsWith(QString::number(aNumber) + QLatin1Char(' ')))
                    return int(piece.colour);
            }
            return -1;
        };
        EXPECT_EQ(colourOf(panes.left, before), int(kDetailDiffColor))
            << DetailPaneText(panes.left).toStdString();
        EXPECT_EQ(colourOf(panes.right, after), int(kDetailDiffColor))
            << DetailPaneText(panes.right).toStdString();
    }
}

} // namespace
