// The programs page of a two-file command-line run with no current project: a click on the
// subtask that links a data source shows the numbers the two files write for it, where no data
// source is read to name it, and whole however long they are. A grab (program_files_alone.png) is
// saved for a person to look at.

#include "compare_app/side_handles.h"
#include "compare_window_fixture.h"

#include "compare_app/compare/program_comparison.h"
#include "compare_app/compare/program_details.h"
#include "compare_app/views/ui/code_view.h"
#include "compare_app/views/ui/repository_tree_pair.h"

#include "side_loading.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontMetrics>
#include <QRegularExpression>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using compare_app::ui::TForm1;
using namespace compare_app::compare;

const char kProgramAlone[]
    = VELTRANE_CORPUS_DIR "/projects/Kowa-magic_CHIZAI_411-b10e18e6/Source/Prg_7.xml";

class ProgramFilesAlonePageTest : public CompareWindowTest
{
protected:
    void TearDown() override
    {
        compare_app::app::startupState().reset();
        CompareWindowTest::TearDown();
    }
};

// The Link line of a data-view pane, null when it has none.
const records::TCodeView_Logic *linkLineOf(const ProgramDetailSide &aSide)
{
    for (const records::TCodeView_Logic &line : aSide.DataView) {
        if (line.OpType == records::otLink)
            return &line;
    }
    return nullptr;
}

TEST_F(ProgramFilesAlonePageTest, ALinkedDataSourceShowsTheNumbersTheFilesWrite)
{
    if (!QFile::exists(QString::fromLatin1(kProgramAlone)))
        GTEST_SKIP() << "the corpus is not here";
    TForm1 window;
    ASSERT_FALSE(compare_app::app::ReferenceRepositoriesLoaded());
    // The program is exported after 4.8.1, which the version rule refuses: both sides read a
    // copy with the version lowered, the content as it is.
    QDir().mkpath(dir.filePath(QStringLiteral("l")));
    QDir().mkpath(dir.filePath(QStringLiteral("r")));
    const QString left = side_loading::CopyWithSupportedVersion(QString::fromLatin1(kProgramAlone),
                                                                dir.filePath(QStringLiteral("l")));
    const QString right = side_loading::CopyWithSupportedVersion(QString::fromLatin1(kProgramAlone),
                                                                 dir.filePath(QStringLiteral("r")));
    // The right-hand version links another data source.
    QFile file(right);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QString text = QString::fromUtf8(file.readAll());
    file.close();
    static const QRegularExpression linkSource(
        QStringLiteral("(<LNK\\b[^>]*>\\s*<DB comp=\"-1\" obj=\")(\\d+)(\")"));
    const QRegularExpressionMatch m = linkSource.match(text);
    ASSERT_TRUE(m.hasMatch());
    const int before = m.captured(2).toInt();
    const int after = before + 1;
    text.replace(m.capturedStart(2), m.capturedLength(2), QString::number(after));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(text.toUtf8());
    file.close();

    ASSERT_TRUE(compareFilesInWindow(window, left, right));
    ASSERT_EQ(window.activePage(), window.ProgramsTab);
    compare_app::views::ui::ComparedTreePair *pair
        = window.repositoryTrees().pair(records::rpPrograms);
    ASSERT_NE(pair, nullptr);
    // The subtask rows stand below the program row: each is pressed until one shows the Link.
    const std::vector<records::TProgram_Array> &rows
        = window.comparedProjects().programs.LeftProgramRows;
    platform::VirtualTree *tree = pair->left();
    const records::TCodeView_Logic *leftLink = nullptr;
    const records::TCodeView_Logic *rightLink = nullptr;
    for (int row = 0; row < int(rows.size()) && leftLink == nullptr; ++row) {
        if (rows[std::size_t(row)].BlankLine || rows[std::size_t(row)].Task_ID == 0)
            continue;
        tree->scrollTo(tree->indexOfRow(row, 0));
        QApplication::processEvents();
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {},
                          tree->visualRect(tree->indexOfRow(row, 0)).center());
        QApplication::processEvents();
        leftLink = linkLineOf(window.programDetails().Left);
        rightLink = linkLineOf(window.programDetails().Right);
    }
    ASSERT_NE(leftLink, nullptr);
    ASSERT_NE(rightLink, nullptr);
    EXPECT_EQ(leftLink->Columns.Column4.trimmed(), QString::number(before));
    EXPECT_EQ(rightLink->Columns.Column4.trimmed(), QString::number(after));
    // The data-source numbers (eight digits in this program) show whole, in the bold the
    // lines that name a data source are drawn in, the cell's margins aside.
    for (int side = 0; side < 2; ++side) {
        SCOPED_TRACE(side);
        const platform::VirtualTree *dataView
            = window.ProgramCodeView->tree(records::sDataView, side_handles::pane(side));
        ASSERT_NE(dataView, nullptr);
        QFont bold = dataView->font();
        bold.setBold(true);
        const QString number = (side == 0 ? leftLink : rightLink)->Columns.Column4.trimmed();
        ASSERT_GE(number.size(), 8);
        EXPECT_GE(dataView->columnWidth(3), QFontMetrics(bold).horizontalAdvance(number) + 8);
    }
    saveGrab(&window, QStringLiteral("program_files_alone.png"));
}

// The menu program calls three programs; two of their files lie beside the left file, none
// beside the right one. With no program list read, the left pane's Call lines show the names of
// the two from their files, the third and every right one "Unknown". A grab
// (called_programs_alone.png) is saved for a person to look at.
TEST_F(ProgramFilesAlonePageTest, CalledProgramsAreNamedFromTheFilesBesideTheComparedOne)
{
    const QDir source = QFileInfo(QString::fromLatin1(kProgramAlone)).dir();
    if (!source.exists(QStringLiteral("Prg_5.xml")))
        GTEST_SKIP() << "the corpus is not here";
    TForm1 window;
    const QString leftFolder = dir.filePath(QStringLiteral("calls-l"));
    const QString rightFolder = dir.filePath(QStringLiteral("calls-r"));
    QDir().mkpath(leftFolder);
    QDir().mkpath(rightFolder);
    const QString menu = source.filePath(QStringLiteral("Prg_5.xml"));
    const QString left = side_loading::CopyWithSupportedVersion(menu, leftFolder);
    const QString right = side_loading::CopyWithSupportedVersion(menu, rightFolder);
    for (const char *called : { "Prg_7.xml", "Prg_8.xml" })
        ASSERT_TRUE(QFile::copy(source.filePath(QLatin1String(called)),
                                QDir(leftFolder).filePath(QLatin1String(called))));
    // The right-hand version no longer waits for its first called program, so that the pair
    // has a change to show.
    QFile file(right);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QString text = QString::fromUtf8(file.readAll());
    file.close();
    const qsizetype wait = text.indexOf(QStringLiteral("<Wait val=\"Y\"/>"));
    ASSERT_GE(wait, 0);
    text.replace(wait, 15, QStringLiteral("<Wait val=\"N\"/>"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(text.toUtf8());
    file.close();

    ASSERT_TRUE(compareFilesInWindow(window, left, right));
    ASSERT_EQ(window.activePage(), window.ProgramsTab);
    platform::VirtualTree *tree = window.repositoryTrees().pair(records::rpPrograms)->left();
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {},
                      tree->visualRect(tree->indexOfRow(0, 0)).center());
    QApplication::processEvents();
    const auto calledNames = [](const ProgramDetailSide &aSide) {
        QStringList names;
        for (const records::TCodeView_Logic &line : aSide.Logic) {
            if (line.OpType == records::otCallTask)
                names << line.Columns.Column5.trimmed();
        }
        return names;
    };
    EXPECT_EQ(calledNames(window.programDetails().Left),
              (QStringList { "R_CHIZAILIST", "R_CHIZAI_KIGENKANRI", "Unknown" }));
    EXPECT_EQ(calledNames(window.programDetails().Right),
              (QStringList { "Unknown", "Unknown", "Unknown" }));
    saveGrab(&window, QStringLiteral("called_programs_alone.png"));
}

// A version-control client compares a file of a working copy with an older version it wrote to
// a folder of its own, and no current project is set: the project source folder the working
// copy's file lies in names what the files refer to, as a current project would. The linked data
// source shows the number and the name the project gives it, where two files read alone show
// the number the file writes and "Unknown". A grab (program_file_beside_its_project.png) is saved
// for a person to look at.
TEST_F(ProgramFilesAlonePageTest, AWorkingCopysFileIsNamedFromTheProjectItLiesIn)
{
    const QString source = QFileInfo(QString::fromLatin1(kProgramAlone)).absolutePath();
    if (!QFile::exists(QString::fromLatin1(kProgramAlone)))
        GTEST_SKIP() << "the corpus is not here";
    // The working copy: the project's sources as they stand, the compared program among them
    // lowered to a version that the version rule lets in, its Link reading backwards.
    const QString work = dir.filePath(QStringLiteral("work/Source"));
    ASSERT_TRUE(QDir().mkpath(work));
    for (const QFileInfo &file : QDir(source).entryInfoList(QDir::Files))
        ASSERT_TRUE(QFile::copy(file.absoluteFilePath(), QDir(work).filePath(file.fileName())));
    const QString lowered = side_loading::CopyWithSupportedVersion(
        QString::fromLatin1(kProgramAlone), dir.filePath(QStringLiteral("work")));
    const QString right = QDir(work).filePath(QStringLiteral("Prg_7.xml"));
    ASSERT_TRUE(QFile::remove(right));
    ASSERT_TRUE(QFile::rename(lowered, right));
    ASSERT_TRUE(compare_test::ReplaceInFile(
        right, "<LNK Direction=\"A\" EVL_CND=\"R\" FlowIsn=\"33554541\"",
        "<LNK Direction=\"D\" EVL_CND=\"R\" FlowIsn=\"33554541\""));
    // The client's older version, in a folder that holds no project.
    QDir().mkpath(dir.filePath(QStringLiteral("client")));
    const QString left = side_loading::CopyWithSupportedVersion(
        QString::fromLatin1(kProgramAlone), dir.filePath(QStringLiteral("client")));

    // The user keeps the supporting-files option on; no current project is set.
    ASSERT_TRUE(foundation::WriteRegistryString(QStringLiteral("LoadSupportingFiles"),
                                                QStringLiteral("1")));
    compare_app::app::HeadlessStartupScreens screens;
    const compare_app::app::StartupResult startup
        = compare_app::app::RunStartup({ QStringLiteral("corbisant"), left, right }, screens);
    ASSERT_TRUE(startup.proceed) << startup.exitCode;
    // The window is made after the start-up, as the program makes it, and reads the option.
    TForm1 window;
    const compare_app::app::StartupState &state = compare_app::app::startupState();
    EXPECT_TRUE(state.CommandLineWithSourceFolder);
    EXPECT_EQ(QDir(state.ReferenceSourceFolder).canonicalPath(), QDir(work).canonicalPath());
    ASSERT_TRUE(compare_app::app::ReferenceRepositoriesLoaded());
    ASSERT_TRUE(compareFilesInWindow(window, left, right));
    const std::vector<records::TProgram_Array> &rows
        = window.comparedProjects().programs.LeftProgramRows;
    ASSERT_FALSE(rows.empty());
    EXPECT_TRUE(rows.front().Display_Text.contains(QStringLiteral("R_CHIZAILIST")))
        << rows.front().Display_Text.toStdString();
    platform::VirtualTree *tree = window.repositoryTrees().pair(records::rpPrograms)->left();
    const records::TCodeView_Logic *leftLink = nullptr;
    for (int row = 0; row < int(rows.size()) && leftLink == nullptr; ++row) {
        if (rows[std::size_t(row)].BlankLine || rows[std::size_t(row)].Task_ID == 0)
            continue;
        tree->scrollTo(tree->indexOfRow(row, 0));
        QApplication::processEvents();
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {},
                          tree->visualRect(tree->indexOfRow(row, 0)).center());
        QApplication::processEvents();
        leftLink = linkLineOf(window.programDetails().Left);
    }
    ASSERT_NE(leftLink, nullptr);
    const QString name = leftLink->Columns.Column5.trimmed();
    EXPECT_FALSE(name.isEmpty());
    EXPECT_NE(name, QStringLiteral("Unknown"));
    // The project's own number for the data source, not the ISN the file writes.
    bool numeric = false;
    const int number = leftLink->Columns.Column4.trimmed().toInt(&numeric);
    EXPECT_TRUE(numeric) << leftLink->Columns.Column4.toStdString();
    EXPECT_GT(number, 0);
    EXPECT_LT(number, 10000);
    saveGrab(&window, QStringLiteral("program_file_beside_its_project.png"));
}

} // namespace
