// A project whose program file cannot be read loads into the main window: the other programs are
// compared, the program stands in the programs tree marked unreadable with the reason, and one
// message names the file.
#include "compare_window_fixture.h"

#include "compare_app/compare/program_comparison.h"
#include "compare_app/ui/main_window.h"
#include "compare_app/views/ui/repository_tree_pair.h"

#include <QApplication>
#include <QDirIterator>

#include <gtest/gtest.h>

namespace {

using compare_app::ui::TForm1;

class UnreadableProgramWindowTest : public CompareWindowTest
{
protected:
    // A copy of the corpus project's side whose source folder can be changed; empty when the
    // corpus is not here.
    QString copiedSide(const char *aProject, const QString &aInto) const
    {
        const QString project = QStringLiteral(VELTRANE_CORPUS_DIR "/compare/") + aProject;
        if (!QFile::exists(project))
            return QString();
        const QDir from = QFileInfo(project).absoluteDir();
        QDirIterator it(from.path(), QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString file = it.next();
            const QString to = QDir(aInto).filePath(from.relativeFilePath(file));
            QDir().mkpath(QFileInfo(to).absolutePath());
            if (!QFile::copy(file, to))
                return QString();
        }
        return compare_test::ReadableProjectFile(
            QDir(aInto).filePath(QFileInfo(project).fileName()), dir.filePath("lowered"));
    }
};

TEST_F(UnreadableProgramWindowTest, TheOtherProgramsAreComparedAndTheProgramIsShownUnreadable)
{
    const QString left = corpusProject(kUsersLeft);
    const QString right = copiedSide(kUsersRight, dir.filePath(QStringLiteral("right")));
    if (left.isEmpty() || right.isEmpty())
        GTEST_SKIP() << "the corpus is not here";
    const QString broken = dir.filePath(QStringLiteral("right/Source/Prg_2.xml"));
    ASSERT_TRUE(compare_test::ReplaceInFile(broken, "</Application>", "</Applicat"));

    TForm1 window;
    window.resize(1400, 900);
    window.show();
    ASSERT_TRUE(loadTwoProjectsNow(window, left, right));
    QApplication::processEvents();

    // One message, naming the file and why.
    int naming = 0;
    for (const foundation::Message &m : messages.shown)
        naming += m.text.contains(QLatin1String("Prg_2.xml")) ? 1 : 0;
    EXPECT_EQ(naming, 1);
    const auto said = std::find_if(messages.shown.begin(), messages.shown.end(), [](const auto &m) {
        return m.text.contains(QLatin1String("Prg_2.xml"));
    });
    ASSERT_NE(said, messages.shown.end());
    EXPECT_TRUE(said->text.contains(QLatin1String("XML structure invalid")))
        << said->text.toStdString();

    // The programs list holds the program on the right, marked, opposite the left's, changed;
    // the other programs are there on both sides.
    const compare_app::compare::ProgramComparisonState &programs
        = window.comparedProjects().programs;
    int marked = -1;
    int bothSides = 0;
    for (std::size_t i = 0; i < programs.RightProgramRows.size(); ++i) {
        const records::TProgram_Array &l = programs.LeftProgramRows[i];
        const records::TProgram_Array &r = programs.RightProgramRows[i];
        if (r.Level != 0)
            continue;
        if (r.Display_Text.contains(QLatin1String("unreadable")))
            marked = int(i);
        else if (!l.BlankLine && !r.BlankLine)
            ++bothSides;
    }
    ASSERT_GE(marked, 0);
    EXPECT_TRUE(programs.RightProgramRows[std::size_t(marked)].Display_Text.contains(
        QLatin1String("XML structure invalid")));
    EXPECT_FALSE(programs.LeftProgramRows[std::size_t(marked)].BlankLine);
    EXPECT_EQ(programs.RightProgramRows[std::size_t(marked)].vMode, QLatin1String("C"));
    EXPECT_GT(bothSides, 5);

    window.showPage(window.ProgramsTab);
    QApplication::processEvents();
    saveGrab(&window, QStringLiteral("unreadable_program.png"));
}

} // namespace
