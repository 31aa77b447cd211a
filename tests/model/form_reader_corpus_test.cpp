// Every form and control of every corpus program is read through the program reader; the rows
// are checked against the elements of the files, counted with XPath.

#include "corpus_programs.h"
#include "model/capacities.h"
#include "model/loading/workspace.h"
#include "model/program_reader.h"
#include "model/reading_conventions.h"
#include "model_fixture.h"

#include "foundation/version_rules.h"

#include <QDir>
#include <QElapsedTimer>

#include <cstdio>
#include <memory>

using namespace model;

namespace model_test {
namespace {

// Expected row counts of one project. The members start at zero because addCounts adds to them, so
// several Programs elements can be summed in one object.
struct FormCounts
{
    std::size_t forms = 0, formProperties = 0, controls = 0, triggers = 0, tags = 0, trees = 0;
};

std::size_t xpathCount(const pugi::xml_node &aRoot, const char *aQuery)
{
    return aRoot.select_nodes(aQuery).size();
}

// The queries repeat the reader's own rules for what becomes a row, so a change to those rules has
// to be made here too.
void addCounts(FormCounts &aCounts, const pugi::xml_node &aPrograms)
{
    aCounts.forms += xpathCount(aPrograms, ".//Task/TaskForms/FormEntry");
    // CustomProperties and ContextVariables are left out because they fill lists inside the form
    // row instead of making property rows. TagsTable stays in: it is a property row itself, and
    // its children are counted again as tags.
    aCounts.formProperties += xpathCount(aPrograms,
                                         ".//Task/TaskForms/FormEntry/PropertyList/*"
                                         "[not(self::CustomProperties or self::ContextVariables)]");
    // A control without a PropertyList makes no row, hence the condition.
    aCounts.controls += xpathCount(aPrograms, ".//Task/TaskForms/FormEntry/Control[PropertyList]");
    aCounts.triggers
        += xpathCount(aPrograms, ".//Task/TaskForms/FormEntry/Control/PropertyList/RaiseEvent");
    // Children of any name are counted, since the reader gives a row even to one it does not know.
    aCounts.tags += xpathCount(aPrograms, ".//Task/TaskForms/FormEntry/PropertyList/TagsTable/*");
    aCounts.trees += xpathCount(aPrograms,
                                ".//Task/TaskForms/FormEntry/Control/PropertyList"
                                "[@model='CTRL_GUI0_TREE' or @model='CTRL_RICH_CLIENT_TREE']");
}

class FormReaderCorpusTest : public ModelFixture
{
};

TEST_F(FormReaderCorpusTest, EveryFormAndControlOfEveryProgram)
{
    const QStringList names = model_test::CorpusProjectNames();
    if (names.isEmpty())
        GTEST_SKIP() << "no corpus projects under "
                     << model_test::CorpusProjectsDir().path().toStdString();

    QElapsedTimer timer;
    timer.start();
    std::size_t totalForms = 0, totalControls = 0, totalProperties = 0, variables = 0,
                namedVariables = 0;
    for (const QString &name : names) {
        SCOPED_TRACE(name.toStdString());
        FormCounts expected;
        // The callback counts the elements of the same Programs nodes that are read, so both sides
        // of the comparisons come from one set of files.
        const model_test::CorpusPrograms read = model_test::ReadCorpusProjectPrograms(
            name, [&](const pugi::xml_node &programs) { addCounts(expected, programs); });
        ASSERT_TRUE(read.failedFile.isEmpty()) << read.failedFile.toStdString();
        if (read.files == 0)
            continue;

        const TComp_Data &cur = loadingWorkspace().current;
        EXPECT_EQ(cur.Displays.size(), expected.forms);
        EXPECT_EQ(cur.Display_Properties.size(), expected.formProperties);
        EXPECT_EQ(cur.Display_Items.size(), expected.controls);
        EXPECT_EQ(cur.Display_Item_Triggers.size(), expected.triggers);
        EXPECT_EQ(cur.Tags_Table.size(), expected.tags);
        const std::size_t treeRows = cur.Display_Items_Tree_Controls.rows().size();
        // The tree table holds an unused row 0 as soon as it has a tree, so three trees make four
        // rows, while a project without trees leaves the table empty.
        EXPECT_EQ(treeRows, expected.trees == 0 ? 0 : expected.trees + 1);

        for (const TDisplay &form : cur.Displays) {
            ASSERT_GE(form.Display_ID, 1);
            ASSERT_GE(form.Program_ID, 1);
            // The node kept by a form row is the enclosing TaskForms, not its FormEntry.
            ASSERT_STREQ(form.XMLNode.name(), "TaskForms");
        }
        for (const TDisplay_Item &control : cur.Display_Items) {
            ASSERT_GE(control.Display_ID, 1);
            ASSERT_GE(control.Item_ID, 1);
            ASSERT_STREQ(control.XMLNode.name(), "Control");
            ASSERT_GE(control.ModelNameID, 1);
            // Controls bound to a variable are tallied together with those whose variable got a
            // name. The two figures are printed at the end and not asserted, so an unresolved
            // variable does not fail the test.
            if (control.Data_v10_ID > 0) {
                ++variables;
                namedVariables += control.Data.isEmpty() ? 0 : 1;
            }
        }
        for (const TDisplay_Item_Property &property : cur.Display_Item_Properties) {
            ASSERT_GE(property.Item_ID, 1);
            ASSERT_GE(property.Property_ID, 1);
            ASSERT_GE(property.PropertyNameID, 1);
        }

        totalForms += cur.Displays.size();
        totalControls += cur.Display_Items.size();
        totalProperties += cur.Display_Item_Properties.size();
    }
    // elapsed() returns a qint64, whose underlying type differs between platforms, so it is cast
    // to match %lld.
    std::printf("forms: %zu, controls: %zu, control properties: %zu, controls on a variable: %zu "
                "(named: %zu), time: %lld ms\n",
                totalForms, totalControls, totalProperties, variables, namedVariables,
                static_cast<long long>(timer.elapsed()));
}

} // namespace
} // namespace model_test
