// The logic of every program file of every corpus project is read through the program
// reader; the units and the rows of each line kind are checked against XPath counts of the
// files, and every row's place (task, unit, line) against the numbering rules.

#include "corpus_programs.h"
#include "foundation/default_property_names.h"
#include "foundation/version_rules.h"
#include "foundation/vocabulary_state.h"
#include "model/capacities.h"
#include "model/loading/workspace.h"
#include "model/program_reader.h"
#include "model/reading_conventions.h"
#include "model_fixture.h"

#include <QDir>
#include <QElapsedTimer>

#include <cstdio>
#include <memory>
#include <set>
#include <string>
#include <tuple>

using namespace model;

namespace model_test {
namespace {

// Lines of the data view, and of every other unit.
constexpr const char *kDataViewLines
    = ".//LogicUnit[Level/@val='R' and Type/@val='M']/LogicLines/LogicLine";
// The not() spans both conditions, so a unit with Level R and another Type belongs here, as does
// one without a Level. Together the two paths cover each logic line exactly once.
constexpr const char *kOtherLines
    = ".//LogicUnit[not(Level/@val='R' and Type/@val='M')]/LogicLines/LogicLine";

// Serves as the expected counts of one project and, in the test, as the running total over the
// projects. The zero defaults let both be built with += from the start.
struct LogicCounts
{
    std::size_t units = 0, handlerEvents = 0, rewalkUnits = 0, selects = 0, remarks = 0,
                updates = 0, evaluates = 0, blocks = 0, verifies = 0, links = 0, endLinks = 0,
                endBlocks = 0, declares = 0;
};

// The queries begin with ".", so they search below aRoot and not the whole document.
std::size_t count(const pugi::xml_node &aRoot, const std::string &aQuery)
{
    return aRoot.select_nodes(aQuery.c_str()).size();
}

// Adds to c and never resets it, so the counts of several calls build up in the same object.
void addCounts(LogicCounts &c, const pugi::xml_node &aPrograms)
{
    const std::string dv = kDataViewLines;
    const std::string other = kOtherLines;
    c.units += count(aPrograms, ".//TaskLogic/LogicUnit");
    // Counts the Event elements and not the units, so a handler unit without an Event adds
    // nothing.
    c.handlerEvents
        += count(aPrograms, ".//TaskLogic/LogicUnit[Level/@val='H' and Type/@val='U']/Event");
    c.rewalkUnits += count(aPrograms, ".//TaskLogic/LogicUnit[Level/@val='M']");
    c.selects += count(aPrograms, dv + "/Select") + count(aPrograms, other + "/Select");
    // In the data view a remark needs a Type child whose val is not 2. A val of 2 is left out, a
    // Type without val is counted, and a remark with no Type at all is not. Outside the data view
    // all remarks count.
    c.remarks += count(aPrograms, other + "/Remark")
        + count(aPrograms, dv + "/Remark[Type[not(@val='2')]]");
    // From here to the END_BLK count, lines are looked for outside the data view; links and
    // declares are counted inside it.
    c.updates += count(aPrograms, other + "/Update");
    c.evaluates += count(aPrograms, other + "/Evaluate");
    c.blocks += count(aPrograms, other + "/BLOCK");
    c.verifies += count(aPrograms, other + "/STP");
    c.endBlocks += count(aPrograms, other + "/END_BLK");
    c.links += count(aPrograms, dv + "/LNK");
    c.endLinks += count(aPrograms, dv + "/END_LINK");
    // A source without a Type attribute is counted too, because not(@Type='D') is true when the
    // attribute is absent.
    c.declares += count(aPrograms, dv + "/DATAVIEW_SRC[not(@Type='D')]");
}

class LogicReaderCorpusTest : public ModelFixture
{
protected:
    // This override replaces the base version, so the base SetUp has to be called here, and it
    // runs before the property names are filled.
    void SetUp() override
    {
        ModelFixture::SetUp();
        foundation::InitDefaultPropertyNames();
    }
};

// Every row's (program, task, unit, line) is new, and its unit and line are numbered from 1.
template<typename Rows>
void expectUniquePlaces(const Rows &aRows, std::set<std::tuple<int, int, int, int>> &aSeen,
                        const char *aKind)
{
    // A failed ASSERT leaves this function but not the calling test, which goes on with the next
    // kind of line.
    for (const auto &row : aRows) {
        ASSERT_GE(row.Break_ID, 1) << aKind;
        ASSERT_GE(row.Operation_ID, 1) << aKind;
        // The kind is not part of the key, so two kinds cannot share a place: after a Select at
        // (1, 0, 2, 3), a Remark at (1, 0, 2, 3) makes insert return false and fails.
        ASSERT_TRUE(
            aSeen.insert({ row.Program_ID, row.Task_ID, row.Break_ID, row.Operation_ID }).second)
            << aKind << " program " << row.Program_ID << " task " << row.Task_ID << " unit "
            << row.Break_ID << " line " << row.Operation_ID;
    }
}

TEST_F(LogicReaderCorpusTest, EveryLogicUnitAndLineOfEveryProgram)
{
    // Without corpus projects the test is skipped and not failed, so it can run on a machine that
    // lacks them.
    const QStringList names = model_test::CorpusProjectNames();
    if (names.isEmpty())
        GTEST_SKIP() << "no corpus projects under "
                     << model_test::CorpusProjectsDir().path().toStdString();

    QElapsedTimer timer;
    timer.start();
    LogicCounts total;
    for (const QString &name : names) {
        SCOPED_TRACE(name.toStdString());
        // Starts from zero for each project. The callback fills it while the files are read, so it
        // is complete only after the call returns. The comparisons below need the workspace to
        // hold the rows of this one project.
        LogicCounts expected;
        const model_test::CorpusPrograms read = model_test::ReadCorpusProjectPrograms(
            name, [&](const pugi::xml_node &programs) { addCounts(expected, programs); });
        // A file that could not be read ends the whole test, not just this project, as the counts
        // would no longer match the rows.
        ASSERT_TRUE(read.failedFile.isEmpty()) << read.failedFile.toStdString();
        if (read.files == 0)
            continue;
        // No corpus unit walks the data view again; the counts below assume so.
        EXPECT_EQ(expected.rewalkUnits, 0u);

        // Must come before the size checks: any spare elements at the end of an array would be
        // counted as rows.
        TrimProgramArrays();
        const TComp_Data &cur = loadingWorkspace().current;
        EXPECT_EQ(cur.Break_Levels.size(), expected.units);
        EXPECT_EQ(cur.Event_Handlers.size(), expected.handlerEvents);
        EXPECT_EQ(cur.Operations_Select.size(), expected.selects);
        EXPECT_EQ(cur.Operations_Remark.size(), expected.remarks);
        EXPECT_EQ(cur.Operations_Update.size(), expected.updates);
        EXPECT_EQ(cur.Operations_Evaluate.size(), expected.evaluates);
        EXPECT_EQ(cur.Operations_Block.size(), expected.blocks);
        EXPECT_EQ(cur.Operations_Verify.size(), expected.verifies);
        EXPECT_EQ(cur.Operations_Link.size(), expected.links);
        EXPECT_EQ(cur.Operations_Declare.size(), expected.declares);
        EXPECT_TRUE(cur.Operations_Reference.empty());

        // Every END_BLK closed an If or Loop, every END_LINK its link.
        std::size_t closedBlocks = 0;
        // A block without an end node is not an error in itself; the total after the loop decides.
        // Where there is an end, its line number must be greater than that of the opening line.
        for (const TOperation_Block &block : cur.Operations_Block) {
            if (block.XMLNode_End_Block) {
                ++closedBlocks;
                EXPECT_GT(block.End_Block_Operation_ID, block.Operation_ID);
            }
        }
        // An END_BLK that found no open block, or a second one that closed the same block, would
        // leave this count too low.
        EXPECT_EQ(closedBlocks, expected.endBlocks);
        std::size_t closedLinks = 0;
        for (const TOperation_Link &link : cur.Operations_Link) {
            if (link.XMLNode_EndLink) {
                ++closedLinks;
                EXPECT_GT(link.End_Link_Operation_ID, link.Operation_ID);
            }
        }
        // Works like the block check: a lost or doubled END_LINK shows up as a smaller count.
        EXPECT_EQ(closedLinks, expected.endLinks);

        // Shared by all the kinds below but new for each project, since another project may use
        // the same program numbers.
        std::set<std::tuple<int, int, int, int>> seen;
        expectUniquePlaces(cur.Operations_Select, seen, "Select");
        expectUniquePlaces(cur.Operations_Remark, seen, "Remark");
        expectUniquePlaces(cur.Operations_Update, seen, "Update");
        expectUniquePlaces(cur.Operations_Evaluate, seen, "Evaluate");
        expectUniquePlaces(cur.Operations_Block, seen, "BLOCK");
        expectUniquePlaces(cur.Operations_Verify, seen, "STP");
        expectUniquePlaces(cur.Operations_Link, seen, "LNK");
        expectUniquePlaces(cur.Operations_Declare, seen, "DATAVIEW_SRC");
        // Units are not entered in the set of places; they are checked for numbers from 1 and for
        // a link to their XML node.
        for (const TBreak_Level &unit : cur.Break_Levels) {
            ASSERT_GE(unit.Break_Level_ID, 1);
            ASSERT_GE(unit.Operation_ID, 1);
            ASSERT_TRUE(unit.XMLNode);
        }

        // Just these three totals are kept, for the summary line printed at the end.
        total.units += cur.Break_Levels.size();
        total.selects += cur.Operations_Select.size();
        total.remarks += cur.Operations_Remark.size();
    }
    // The time covers the whole loop, including the XPath counting and the checks, and not the
    // reader alone.
    std::printf("logic units: %zu, selects: %zu, remarks: %zu, time: %lld ms\n", total.units,
                total.selects, total.remarks, static_cast<long long>(timer.elapsed()));
}

} // namespace
} // namespace model_test
