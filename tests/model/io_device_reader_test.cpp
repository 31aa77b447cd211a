/*
 * Checks the device rows that the program reader builds from IO elements. The tests hand a piece
 * of XML to the fixture's readSubtask or readProgram and then look at the rows or tasks left in
 * current(). They cover values that depend on element order, the mapping from elements to fields,
 * and the device count at which a nested task starts.
 */
#include "program_reader_fixture.h"

using namespace model;

namespace model_test {
namespace {

using IODeviceReaderTest = ProgramReaderFixture;

TEST_F(IODeviceReaderTest, MediaAndCharacterSetInDocumentOrder)
{
    readSubtask(R"(<Resource>
        <IO id="31" FieldID="4"><Media val="I"/><CHARSET val="5"/></IO>
        <IO><CHARSET val="5"/><Media val="I"/></IO>
        <IO><CHARSET val="5"/><Media val="P"/></IO>
        <IO><Media val="T"/></IO></Resource>)");
    const std::vector<TIOFile> &rows = current().IOFiles;
    ASSERT_EQ(rows.size(), 4u);
    // With Media "I" the order decides: a CHARSET after it wins (5), but one before it is replaced
    // by 1. Media "P" leaves the earlier 5 alone, and "T" without a CHARSET gives 4.
    const int charsets[] = { 5, 1, 5, 4 };
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(rows[i].IOFile_ID, int(i) + 1);
        EXPECT_EQ(rows[i].CharacterSetToUse, charsets[i]) << i;
    }
    EXPECT_EQ(rows[0].FlowISN, 31);
    EXPECT_EQ(rows[0].v10_VariableID, 4);
}

TEST_F(IODeviceReaderTest, FieldsAndOwners)
{
    // Set before the read, since the rows are built while readSubtask runs.
    setSourceV13Or14(true);
    readSubtask(R"(<Resource><IO Parent="32768">
        <Description val="Report"/><MACH val="LPT1"/><Access val="W"/><Format val="P"/>
        <IOExpression val="x"/><OpenPrintDialog val="Y"/><DY val="60"/><PaperSize val="9"/>
        <PageHeaderFormParent val="23"/><PageHeaderForm val="2"/>
        <PageFooterFormParent val="32768"/><PageFooterForm val="3"/>
        <Copies val="2"/><IXCOPIES val="6"/><Orientation val="L"/><PDF val="Y"/>
        <PrintPreview val="N"/><IOTOUSE val="7"/><Vis2LogTranslation val="N"/>
        <FlipLines val="Y"/></IO><IO/></Resource>)");
    const std::vector<TIOFile> &rows = current().IOFiles;
    ASSERT_EQ(rows.size(), 2u);
    const TIOFile &io = rows[0];
    // 32768 is one more than a signed 16-bit integer can hold, so the field must be wider than
    // that.
    EXPECT_EQ(io.v10_ParentID, 32768);
    EXPECT_EQ(rows[1].v10_ParentID, 2); // the task's ISN without "Parent"
    EXPECT_EQ(io.Name, QLatin1String("Report"));
    EXPECT_EQ(io.Printer, QLatin1String("LPT1"));
    EXPECT_EQ(io.Format, QLatin1String("P"));
    EXPECT_EQ(io.Expression, QLatin1String("x"));
    EXPECT_EQ(io.PDialog, QLatin1String("Y"));
    EXPECT_EQ(io.Rows, 60);
    EXPECT_EQ(io.PaperSize, 9);
    // The form's owner task and its number come from two separate elements, for the header and the
    // footer alike.
    EXPECT_EQ(io.PageHeaderFormDefinitionTask, 23);
    EXPECT_EQ(io.PageHeaderForm, 2);
    EXPECT_EQ(io.PageFooterFormDefinitionTask, 32768);
    EXPECT_EQ(io.PageFooterForm, 3);
    EXPECT_EQ(io.Copies, 2);
    EXPECT_EQ(io.Copies_Expression, 6);
    EXPECT_EQ(io.Orientation, QLatin1String("L"));
    EXPECT_EQ(io.IONameToUse, 7);
    EXPECT_EQ(io.FlipLines, QLatin1String("Y"));
}

TEST_F(IODeviceReaderTest, SubtaskStartsAfterItsParentsDevices)
{
    // The outer task has one device, task 2 has two, and task 3 is nested in task 2. Task 4 is a
    // sibling of task 2. The outer task is not among the three rows.
    readProgram(R"(<Resource><IO/></Resource>
        <Task><Header ISN_2="2"/><Resource><IO/><IO/></Resource>
          <Task><Header ISN_2="3"/></Task></Task>
        <Task><Header ISN_2="4"/></Task>)");
    const std::vector<TTask> &tasks = current().Tasks;
    ASSERT_EQ(tasks.size(), 3u);
    // One device in the outer task comes before task 2's own.
    EXPECT_EQ(tasks[0].IOFileCountStart, 1);
    EXPECT_EQ(tasks[1].IOFileCountStart, 3); // two more than its parent's own start
    // The sibling's two devices do not count, so task 4 starts where task 2 did.
    EXPECT_EQ(tasks[2].IOFileCountStart, 1);
}

} // namespace
} // namespace model_test
