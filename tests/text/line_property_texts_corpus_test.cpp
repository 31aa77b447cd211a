// The line-property describers over the corpus projects loaded whole: every property name of
// every item of the real sources is described without reading outside an array, and the
// expressions that conditions and updates refer to are numbered as the task's list has them.

#include "model/project_store.h"
#include "model/store.h"
#include "text/line_property_texts.h"
#include "text_corpus.h"

#include <gtest/gtest.h>

using namespace text;
using namespace records;

namespace text_test {
namespace {

// This number serves twice: it picks the side in Comp_Data whose rows are read, and it goes into
// SideInSlot for the describers. Both must mean the same side, because the expected expression
// numbers are searched in one and the describers look theirs up in the other.
constexpr int kCorpusSlot = 300;

// The property names the detail strips ask for, per kind.
const QStringList kHeaderNames
    = { "Level", "Type",        "Index",      "Details", "Scope",  "Propagate",
        "Cnd",   "Main Source", "Direct SQL", "Text",    "Comment" };
// The names are matched as exact text, capitals and blanks included. A name a describer does not
// know gives two empty texts rather than a failure, so a misspelt entry in these lists would still
// pass while describing nothing.
const QStringList kCallNames = { "Mode",        "Arguments",   "Result",      "Form",
                                 "Destination", "RemoteFile",  "Lock",        "Returned Context Id",
                                 "Wait",        "Return code", "Reason code", "Message ID",
                                 "Route name",  "Priority",    "Cnd" };
const QStringList kUpdateNames = { "Type", "With", "Incremental", "Force update", "Cnd" };
const QStringList kVerifyNames = { "Mode",
                                   "Type",
                                   "Expression",
                                   "Display",
                                   "Buttons",
                                   "Title",
                                   "Title Exp",
                                   "Default Button",
                                   "Default Button Exp",
                                   "Image",
                                   "Append to error log",
                                   "Return Value",
                                   "Cnd" };
// The invoke names are written without a blank, as in "ReturnCode", where the call names have
// "Return code". The two spellings are not interchangeable between the describers.
const QStringList kInvokeNames
    = { "Type",        "Method", "Arguments", "Expression", "Service", "Wait",   "ReturnCode",
        "ReturnValue", "Result", "Headers",   "Fault",      "Cnd",     "Snippet" };
const QStringList kLinkNames
    = { "Type",          "Table", "Index", "Direction", "Data source name", "Success indication",
        "Evaluate Link", "Cnd" };
// Output and input forms share this list although they differ in their rows: "Page" belongs to
// output forms, "Delimiter" and "Chr" to input forms. The describer of the other kind answers such
// a name with empty texts.
const QStringList kFormNames = { "Type", "Form", "IO", "Page", "Delimiter", "Chr", "Cnd" };
const QStringList kRaiseNames = { "Type", "Arguments", "Wait", "Destination context name", "Cnd" };
const QStringList kDeclareNames
    = { "Type", "Access", "Share", "Open", "Name", "XML Var", "Cache", "Identify modified row" };
// This differs from the declaration names in its head rows: "Data Source" and "Description" stand
// in place of "Type". The remaining names are the same for both kinds.
const QStringList kDataSourceNames
    = { "Data Source", "Description",          "Access", "Share", "Open", "Name", "XML Var",
        "Cache",       "Identify modified row" };
const QStringList kIODeviceNames = { "Name",
                                     "Media",
                                     "Printer",
                                     "Access",
                                     "Format",
                                     "Exp/Var",
                                     "PDlg",
                                     "Rows",
                                     "Paper size",
                                     "Page header form",
                                     "Page footer form",
                                     "Copies",
                                     "Orientation",
                                     "PDF",
                                     "Preview",
                                     "I/O name to use",
                                     "Character Set to use" };
const QStringList kEventNames = { "Description", "Trigger type", "Trigger", "Parameters",
                                  "Force Exit",  "Public Name",  "Expose",  "Comments" };
const QStringList kSortNames = { "Variable", "Size", "Direction" };

// Describes every name of every row; returns how many texts were made.
template<typename Row>
std::size_t describeAll(const std::vector<Row> &rows, const QStringList &names,
                        DetailPropertyTexts (*describe)(model::SideRef, const QString &,
                                                        const Row &))
{
    // The count grows by rows times names, so 3 rows with 5 names add 15. Empty texts count too:
    // it measures how many calls were made, not how many properties had a value.
    std::size_t made = 0;
    for (const Row &row : rows) {
        for (const QString &name : names) {
            const DetailPropertyTexts first = describe(model::SideInSlot(kCorpusSlot), name, row);
            // The same call is made a second time and must give equal texts, so a describer may
            // not let an earlier call change its answer. The name is printed on failure, since the
            // row alone would not tell which property differed.
            EXPECT_EQ(describe(model::SideInSlot(kCorpusSlot), name, row), first)
                << name.toStdString();
            ++made;
        }
    }
    return made;
}

// The number of the expression with that FlowISN among the task's expressions, searched apart
// from the text layer's lookups; 0 when the task has none (some real sources keep references
// to expressions that are gone).
int expressionNumberIn(const model::TComp_Data &side, int program, int task, int flowISN)
{
    // A plain scan that compares program, task and FlowISN together. Exp_ID is a number within one
    // task, so a match in another task would give a number that belongs to a different list.
    for (const TExpression &e : side.Expressions) {
        if (e.Program_ID == program && e.Task_ID == task && e.FlowISN == flowISN)
            return e.Exp_ID;
    }
    // The describers show 0 for a reference that leads nowhere as well, so the callers can compare
    // the texts without treating this case apart.
    return 0;
}

// A condition held as an expression shows the number of that expression of the line's task.
template<typename Row>
void expectConditionNumbers(const model::TComp_Data &side, const std::vector<Row> &rows,
                            DetailPropertyTexts (*describe)(model::SideRef, const QString &,
                                                            const Row &),
                            const char *kind)
{
    for (const Row &row : rows) {
        // Values above 0 are the FlowISN of an expression. The negative ones stand for plain
        // conditions, -1 for Yes and -2 for No, and have no number to look up.
        if (row.Flow_CND <= 0)
            continue;
        const DetailPropertyTexts cnd
            = describe(model::SideInSlot(kCorpusSlot), QStringLiteral("Cnd"), row);
        const int number = expressionNumberIn(side, row.Program_ID, row.Task_ID, row.Flow_CND);
        // The two texts come from different values. With Flow_CND 102 pointing at the task's
        // expression 2, the shown text is "Cnd: 2" and the compared text is "102". A reference
        // whose expression is gone must read "Cnd: 0" and still compare by its stored value.
        EXPECT_EQ(cnd.ToShow, QStringLiteral("Cnd: %1").arg(number))
            << kind << " of program " << row.Program_ID << " task " << row.Task_ID;
        EXPECT_EQ(cnd.ToCompare, QString::number(row.Flow_CND));
    }
}

TEST(LinePropertyTextsCorpus, EveryItemOfTheRealSourcesIsDescribed)
{
    // Without the corpus folders there is nothing to load, and the counts checked at the end would
    // stay 0. The test is skipped here so that a machine without the corpus does not report a
    // failure.
    if (CorpusProjectFolders().isEmpty())
        GTEST_SKIP() << "corpus not found at " VELTRANE_CORPUS_DIR;
    std::size_t made = 0;
    std::size_t found = 0;
    ForEachLoadedCorpusProject([&](const QString &) {
        // The side is fetched inside the callback, so each round reads the project loaded for that
        // round. A reference taken once before the loop could point at the contents of an earlier
        // load.
        const model::TComp_Data &side = model::projectStore().Comp_Data.at(kCorpusSlot);
        made += describeAll(side.Break_Levels, kHeaderNames, DescribeHeaderProperty);
        made += describeAll(side.Operations_Call_Task, kCallNames, DescribeCallProperty);
        made += describeAll(side.Operations_Update, kUpdateNames, DescribeUpdateProperty);
        made += describeAll(side.Operations_Verify, kVerifyNames, DescribeVerifyProperty);
        made += describeAll(side.Operations_Invoke, kInvokeNames, DescribeInvokeProperty);
        // "Expression" is asked for here although an evaluate line carries its expression in the
        // "Type" row. The describer has to cope with the name and gives empty texts for it.
        made += describeAll(side.Operations_Evaluate, { "Type", "Expression", "Result", "Cnd" },
                            DescribeEvaluateProperty);
        made += describeAll(side.Operations_Block, { "Type", "Cnd" }, DescribeBlockProperty);
        made += describeAll(side.Operations_Remark, { "Type" }, DescribeRemarkProperty);
        made += describeAll(side.Operations_Link, kLinkNames, DescribeLinkProperty);
        made += describeAll(side.Operations_Output_Form, kFormNames, DescribeOutputFormProperty);
        made += describeAll(side.Operations_Input_Form, kFormNames, DescribeInputFormProperty);
        made += describeAll(side.Operations_Raise_Event, kRaiseNames, DescribeRaiseEventProperty);
        made += describeAll(side.Operations_Declare, kDeclareNames, DescribeDeclareProperty);
        made += describeAll(side.DBTables, kDataSourceNames, DescribeTaskDataSourceProperty);
        made += describeAll(side.IOFiles, kIODeviceNames, DescribeIODeviceProperty);
        made += describeAll(side.Events, kEventNames, DescribeEventProperty);
        made += describeAll(side.Expressions, { "Expression" }, DescribeExpressionProperty);
        made += describeAll(side.Sort_Variables, kSortNames, DescribeSortProperty);

        // Block lines are left out of these checks because their condition is part of the "Type"
        // text and their "Cnd" row is empty. The last argument is used in the failure message
        // alone.
        expectConditionNumbers(side, side.Operations_Call_Task, DescribeCallProperty, "Call");
        expectConditionNumbers(side, side.Operations_Update, DescribeUpdateProperty, "Update");
        expectConditionNumbers(side, side.Operations_Verify, DescribeVerifyProperty, "Verify");
        expectConditionNumbers(side, side.Operations_Evaluate, DescribeEvaluateProperty,
                               "Evaluate");
        expectConditionNumbers(side, side.Operations_Link, DescribeLinkProperty, "Link");
        expectConditionNumbers(side, side.Operations_Raise_Event, DescribeRaiseEventProperty,
                               "Raise");

        // An update's value is the number of its task's expression.
        for (const TOperation_Update &u : side.Operations_Update) {
            // Unlike the conditions above, no value is filtered out here. An update whose
            // Expression is 0 or points at a missing expression gets number 0 and must show "With:
            // 0".
            const int number = expressionNumberIn(side, u.Program_ID, u.Task_ID, u.Expression);
            EXPECT_EQ(
                DescribeUpdateProperty(model::SideInSlot(kCorpusSlot), QStringLiteral("With"), u)
                    .ToShow,
                QStringLiteral("With: %1").arg(number));
            // Counts the updates whose expression was really found. If the search found none, each
            // expected text would be "With: 0", and agreement on that would prove little.
            if (number > 0)
                ++found;
        }
        // A local data source of a declaration is named.
        for (const TOperation_Declare &d : side.Operations_Declare) {
            // The text is built as a word, a number and a name, as in "Declare 2 Orders". A
            // missing name leaves the blank after the number at the end, which is what this looks
            // for. Declarations from a component or without a table number are passed over.
            if (d.Magic_Component_ID == 0 && d.Table_ID > 0)
                EXPECT_FALSE(DescribeDeclareProperty(model::SideInSlot(kCorpusSlot),
                                                     QStringLiteral("Type"), d)
                                 .ToShow.endsWith(QLatin1Char(' ')));
        }
    });
    // Both totals run over all loaded projects, so a single project without updates or without
    // rows does no harm. They guard against a run in which the loops had nothing to do.
    EXPECT_GT(made, 0u);
    EXPECT_GT(found, 0u);
}

} // namespace
} // namespace text_test
