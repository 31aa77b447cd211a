// The corpus projects loaded whole: every task has a number path, and the letters of every
// variable of a data view lead back to the task that declares it.

#include "foundation/variable_letters.h"
#include "model/project_store.h"
#include "text/object_names.h"
#include "text/side_addressing.h"
#include "text_corpus.h"

#include <gtest/gtest.h>

using namespace text;

namespace text_test {
namespace {

TEST(SideAddressingCorpus, EveryTaskHasAPathAndEveryVariableItsTask)
{
    // Without the corpus the test is skipped, since the counts at the end would otherwise fail.
    if (CorpusProjectFolders().isEmpty())
        GTEST_SKIP() << "corpus not found at " VELTRANE_CORPUS_DIR;
    // Totals over all projects; checking them at the end keeps the test from passing when the
    // loops had no rows to visit.
    std::size_t tasks = 0, selects = 0;
    ForEachLoadedCorpusProject([&](const QString &) {
        const model::TComp_Data &side = model::projectStore().Comp_Data.at(300);
        tasks += side.Tasks.size();
        selects += side.Operations_Select.size();
        for (const model::TTask &t : side.Tasks) {
            const QString path = GetTaskNumberText(model::SideInSlot(300), t.Program_ID, t.Task_ID);
            EXPECT_TRUE(path.startsWith(QString::number(t.Program_ID) + QLatin1Char('.')))
                << t.Program_ID << "/" << t.Task_ID << " " << path.toStdString();
            EXPECT_EQ(path.count(QLatin1Char('.')),
                      TaskAndAncestors(model::SideInSlot(300), t.Program_ID, t.Task_ID).size() - 1);
        }
        for (const model::TOperation_Select &s : side.Operations_Select) {
            const QString letters = foundation::GetVariableLetters(s.Variable_AA_ID);
            // A failure here leaves only the callback, so the following projects are still
            // checked.
            ASSERT_FALSE(letters.isEmpty());
            EXPECT_EQ(
                FindTaskOfVariableLetters(model::SideInSlot(300), s.Program_ID, s.Task_ID, letters),
                s.Task_ID)
                << s.Program_ID << "/" << s.Task_ID << " " << letters.toStdString();
        }
    });
    EXPECT_GT(tasks, 0u);
    EXPECT_GT(selects, 0u);
}

} // namespace
} // namespace text_test
