// The direct SQL section of the program details over a real program file: a task whose SQL
// call gains a last input argument shows the argument opposite an empty line of the other side,
// both marked changed, every other line of the section unmarked.

#include "compare_app/side_handles.h"
#include "compared_files_test.h"

#include "compare_app/app/file_comparison.h"
#include "compare_app/app/project_comparison.h"
#include "compare_app/compare/program_comparison.h"
#include "compare_app/compare/program_details.h"
#include "compare_app/compare/sql_command_comparison.h"
#include "foundation/messages.h"
#include "fresh_state.h"
#include "side_loading.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using namespace compare_app::compare;

// A program file whose tasks call stored procedures with arguments.
const char kSqlProgramFile[]
    = VELTRANE_CORPUS_DIR "/compare/TilakHMSI_MGALC-6d9541c2-vs-d204935f-Prg_357/left/Source/"
                          "Prg_357.xml";

class SqlDetailsCorpusTest : public ComparedFilesTest
{
protected:
    // The program or task pair shown, as the window keeps it.
    compare_app::compare::ProgramDetailState shownProgram;
};

TEST_F(SqlDetailsCorpusTest, AnAddedInputArgumentFacesAnEmptyLineMarkedOnBothSides)
{
    if (!QFileInfo::exists(QString::fromLatin1(kSqlProgramFile)))
        GTEST_SKIP() << "corpus program not found: " << kSqlProgramFile;
    // The file is exported after 4.8.1, which the version rule refuses: both sides read copies
    // whose version is lowered to one it reads.
    const QString left = readable(QString::fromLatin1(kSqlProgramFile));
    const QString right = readable(QString::fromLatin1(kSqlProgramFile));
    QFile file(right);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QByteArray content = file.readAll();
    file.close();
    const QByteArray argument = "<Argument Parent=\"1\" Variable=\"52\"/>";
    const qsizetype at = content.indexOf(argument);
    ASSERT_GE(at, 0);
    // At the end of that call's input arguments, after its expression arguments.
    const qsizetype end = content.indexOf("</Arguments>", at);
    ASSERT_GT(end, at);
    content.insert(end, "<Argument Parent=\"1\" Variable=\"53\"/>");
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(file.write(content), content.size());
    file.close();

    ASSERT_TRUE(compareProgramFiles(left, right).compared);

    const foundation::CompareOptions options;
    const std::vector<records::TProgram_Array> leftRows = projects.programs.LeftProgramRows;
    const std::vector<records::TProgram_Array> rightRows = projects.programs.RightProgramRows;
    ASSERT_EQ(leftRows.size(), rightRows.size());
    int sqlChanges = 0;
    for (std::size_t row = 0; row < leftRows.size(); ++row) {
        if (leftRows[row].BlankLine || rightRows[row].BlankLine)
            continue;
        shownProgram.show(side_handles::pane(0),
                          ShowProgramDetails(side_handles::side(0), leftRows[row].Program_ID,
                                             leftRows[row].Task_ID, options));
        shownProgram.show(side_handles::pane(1),
                          ShowProgramDetails(side_handles::side(1), rightRows[row].Program_ID,
                                             rightRows[row].Task_ID, options));
        CompareProgramDetails(shownProgram, options, side_handles::sides());
        const ProgramDetailState &d = shownProgram;
        if (!d.Differs[std::size_t(records::sSQL)])
            continue;
        ++sqlChanges;
        SCOPED_TRACE(leftRows[row].Display_Text.toStdString());
        const SQLCommandLines &l = d.Left.SQLCommands;
        const SQLCommandLines &r = d.Right.SQLCommands;
        ASSERT_EQ(l.size(), r.size());
        EXPECT_EQ(CountSQLInputArguments(l), CountSQLInputArguments(r));
        std::vector<std::size_t> marked;
        for (std::size_t i = 0; i < l.size(); ++i) {
            EXPECT_EQ(l[i].vMode, r[i].vMode) << "line " << i;
            if (!l[i].vMode.isEmpty())
                marked.push_back(i);
        }
        ASSERT_EQ(marked.size(), 1U);
        const std::size_t i = marked.front();
        EXPECT_EQ(l[i].vMode, QStringLiteral("C"));
        EXPECT_EQ(l[i].Level, 2);
        EXPECT_TRUE(l[i].Display_text.isEmpty());
        EXPECT_EQ(r[i].FieldISN, 53);
        EXPECT_FALSE(r[i].Display_text.isEmpty());
        // The task pair's own verdict names the same section.
        EXPECT_FALSE(rightRows[row].vMode.isEmpty());
    }
    EXPECT_EQ(sqlChanges, 1);
}

} // namespace
