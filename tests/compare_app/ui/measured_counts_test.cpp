// The measuring command compare_sides run on corpus project pairs: for every list it reports
// (each repository, the programs list, the project properties, the programs and their tasks),
// its rows and marks are those the window shows after "Load && Compare" of the same projects.

#include "compare_app/side_handles.h"
#include "compare_window_fixture.h"

#include "compare_app/ui/main_window.h"
#include "compare_app/views/ui/compared_tree.h"
#include "compare_app/views/ui/repository_tree_pair.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>

#include <gtest/gtest.h>

namespace {

using compare_app::ui::TForm1;

class MeasuredCountsTest : public CompareWindowTest
{
protected:
    // The command's report of the two projects; an empty object (and a failure) when it did not
    // run or said no JSON.
    static QJsonObject measure(const QString &aLeft, const QString &aRight)
    {
        QProcess run;
        run.start(QStringLiteral(COMPARE_SIDES_EXECUTABLE), { aLeft, aRight });
        EXPECT_TRUE(run.waitForFinished(120000));
        EXPECT_EQ(run.exitCode(), 0) << run.readAllStandardError().toStdString();
        QJsonParseError error;
        const QJsonDocument json = QJsonDocument::fromJson(run.readAllStandardOutput(), &error);
        EXPECT_EQ(error.error, QJsonParseError::NoError) << error.errorString().toStdString();
        return json.object().value(QStringLiteral("sections")).toObject();
    }
};

struct ShownCounts
{
    int leftRows = 0;
    int rightRows = 0;
    int added = 0;
    int deleted = 0;
    int changed = 0;
};

// The rows a tree pair of the window shows, and their marks; aLevels picks program rows (level
// 0) or task rows (deeper), -1 takes every row.
ShownCounts shownCounts(const compare_app::views::ui::ComparedTreePair &aPair, int aLevels)
{
    ShownCounts counts;
    for (int side = 0; side < 2; ++side) {
        const compare_app::views::ui::ComparedRowsSourceBase *rows
            = aPair.tree(side_handles::pane(side))->rows();
        if (!rows)
            continue;
        for (int row = 0; row < rows->listLength(); ++row) {
            if (rows->blankAt(row))
                continue;
            if (aLevels >= 0 && (rows->levelAt(row) == 0) != (aLevels == 0))
                continue;
            const QString mark = rows->markAt(row);
            if (side == 0) {
                ++counts.leftRows;
                counts.deleted += mark == QLatin1String("D");
                counts.changed += mark == QLatin1String("C");
            } else {
                ++counts.rightRows;
                counts.added += mark == QLatin1String("A");
            }
        }
    }
    return counts;
}

TEST_F(MeasuredCountsTest, TheCommandCountsWhatTheWindowShows)
{
    const struct
    {
        const char *left;
        const char *right;
    } pairs[] = { { kUsersLeft, kUsersRight }, { kMasterLeft, kMasterRight } };
    const struct
    {
        const char *section;
        records::TRepository repository;
        int levels;
    } lists[] = {
        { "Models", records::rpModels, -1 },    { "DataSources", records::rpDataSources, -1 },
        { "Helps", records::rpHelps, -1 },      { "Rights", records::rpRights, -1 },
        { "Menus", records::rpMenus, -1 },      { "Components", records::rpCRR, -1 },
        { "Progs", records::rpProgs, -1 },      { "ProjProps", records::rpProjProps, -1 },
        { "Programs", records::rpPrograms, 0 }, { "Tasks", records::rpPrograms, 1 },
    };
    for (const auto &p : pairs) {
        const QString left = corpusProject(p.left);
        const QString right = corpusProject(p.right);
        if (left.isEmpty() || right.isEmpty())
            GTEST_SKIP() << "the corpus is not here";
        const QJsonObject measured = measure(left, right);
        ASSERT_FALSE(measured.isEmpty()) << p.left;

        TForm1 window;
        window.show();
        ASSERT_TRUE(loadTwoProjectsNow(window, left, right)) << p.left;
        int marks = 0;
        for (const auto &l : lists) {
            const compare_app::views::ui::ComparedTreePair *pair
                = window.repositoryTrees().pair(l.repository);
            ASSERT_NE(pair, nullptr) << l.section;
            const ShownCounts shown = shownCounts(*pair, l.levels);
            const QJsonObject counted = measured.value(QLatin1String(l.section)).toObject();
            ASSERT_FALSE(counted.isEmpty()) << p.left << " " << l.section;
            const std::string where = std::string(p.left) + " " + l.section;
            EXPECT_EQ(counted.value("left_rows").toInt(-1), shown.leftRows) << where;
            EXPECT_EQ(counted.value("right_rows").toInt(-1), shown.rightRows) << where;
            EXPECT_EQ(counted.value("A").toInt(-1), shown.added) << where;
            EXPECT_EQ(counted.value("D").toInt(-1), shown.deleted) << where;
            EXPECT_EQ(counted.value("C").toInt(-1), shown.changed) << where;
            marks += shown.added + shown.deleted + shown.changed;
        }
        // The pairs differ: a count of nothing on both sides would prove nothing.
        EXPECT_GT(marks, 0) << p.left;
        window.close();
        resetCompareProgram();
    }
}

} // namespace
