// The corpus projects loaded whole: every expression renders, the same way twice, and the
// variables of the data views get names.

#include "foundation/variable_letters.h"
#include "model/project_store.h"
#include "model/store.h"
#include "text/expression_text.h"
#include "text/task_variables.h"
#include "text_corpus.h"

#include <gtest/gtest.h>

using namespace text;

namespace text_test {
namespace {

TEST(TaskVariablesCorpus, EveryExpressionRendersTheSameTwice)
{
    if (CorpusProjectFolders().isEmpty())
        GTEST_SKIP() << "corpus not found at " VELTRANE_CORPUS_DIR;
    std::size_t expressions = 0;
    ForEachLoadedCorpusProject([&](const QString &) {
        const model::TComp_Data &side = model::projectStore().Comp_Data.at(300);
        for (const model::TExpression &e : side.Expressions) {
            const QString first = GetExpressionTextByFlowISN(model::SideInSlot(300), e.Program_ID,
                                                             e.Task_ID, true, e.FlowISN);
            const QString second = GetExpressionTextByFlowISN(model::SideInSlot(300), e.Program_ID,
                                                              e.Task_ID, true, e.FlowISN);
            EXPECT_EQ(first, second);
            if (e.FlowISN > 0 && !e.Expression.trimmed().isEmpty())
                EXPECT_FALSE(first.isEmpty()) << e.Expression.toStdString();
            ++expressions;
        }
    });
    EXPECT_GT(expressions, 0u);
}

// Every variable of a data view that is not a component's column has a name: its virtual
// field's or column's name, found from its letters as the screens look it up.
TEST(TaskVariablesCorpus, EveryDataViewVariableHasAName)
{
    if (CorpusProjectFolders().isEmpty())
        GTEST_SKIP() << "corpus not found at " VELTRANE_CORPUS_DIR;
    std::size_t named = 0;
    ForEachLoadedCorpusProject([&](const QString &) {
        const model::TComp_Data &side = model::projectStore().Comp_Data.at(300);
        for (const model::TOperation_Select &s : side.Operations_Select) {
            if (s.Magic_Component_v10_ID > 0)
                continue;
            const QString letters = foundation::GetVariableLetters(s.Variable_AA_ID);
            const QString name = GetVariableNameByLetters(model::SideInSlot(300), s.Program_ID,
                                                          s.Task_ID, letters);
            EXPECT_FALSE(name.isEmpty()) << s.Program_ID << "/" << s.Task_ID << " "
                                         << letters.toStdString() << " " << s.Select_MOD.toLatin1();
            named += name.isEmpty() ? 0 : 1;
        }
    });
    EXPECT_GT(named, 0u);
}

} // namespace
} // namespace text_test
