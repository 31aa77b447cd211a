// The line details of task sections and repository items: which texts each of the four panes
// gets and which of them are red, over rows given directly and over small sides put into the
// three input slots.

#include "fresh_state.h"
#include "merge/merge_store.h"
#include "merge_views/line_details.h"
#include "merge_views/repository_line_details.h"
#include "model/project_store.h"
#include "record_fill.h"
#include "records/project_slots.h"

#include <gtest/gtest.h>

using namespace merge_views;
using namespace records;

namespace {

using Colour = DetailTextColour;

TDetailLineProp prop(const char *aName, const char *aShow, const char *aCompare, int aId = 0)
{
    TDetailLineProp p;
    p.PropertyNameID = aId;
    p.PropName = QString::fromLatin1(aName);
    p.ToShow = QString::fromLatin1(aShow);
    p.ToCompare = QString::fromLatin1(aCompare);
    return p;
}

SideDetailProps present(DetailLineProps aProps)
{
    return SideDetailProps { true, std::move(aProps) };
}

// The texts of a pane as "text" or "text!" (red) or "text." (black), joined by "|".
QString paneOf(const LineDetailTexts &aTexts, TMrgSide aSide)
{
    QStringList parts;
    for (const DetailText &t : aTexts.of(aSide))
        parts << t.ToShow
                + (t.Colour == Colour::Changed         ? QStringLiteral("!")
                       : t.Colour == Colour::Unchanged ? QStringLiteral(".")
                                                       : QString());
    return parts.join(QLatin1Char('|'));
}

TEST(TaskLineDetailsAlignment, PanesAreMarkedWhereTheBranchesDifferFromTheAncestor)
{
    // A Call: the Left changed its lock, the Right its wait and destination; a Verify-like
    // "Type" empty on all three sides gives no text at all; a generic property (name id) that
    // the Left alone has is red and shifts nothing after it, on either branch: the Right's
    // destination, one row earlier than the Left's, is still compared with the ancestor's.
    const DetailLineProps base = { prop("Mode", "Mode: P", "P"),
                                   prop("Type", "", " "),
                                   prop("Lock", "Lock: No", "N"),
                                   prop("Wait", "Wait: N", "N"),
                                   prop("Expanded", "Expanded: 3", "101", 7),
                                   prop("Destination", "Dest: x", "x", 9) };
    const DetailLineProps left
        = { prop("Mode", "Mode: P", "P"),          prop("Type", "", ""),
            prop("Lock", "Lock: Yes", "Y"),        prop("Wait", "Wait: N", "N"),
            prop("Engine", "Engine: 2", "2", 5),   prop("Expanded", "Expanded: 3", "101", 7),
            prop("Destination", "Dest: x", "x", 9) };
    const DetailLineProps right = { prop("Mode", "Mode: P", "P"),
                                    prop("Type", "", ""),
                                    prop("Lock", "Lock: No", "N"),
                                    prop("Wait", "Wait: Y", "Y"),
                                    prop("Expanded", "Expanded: 3", "101", 7),
                                    prop("Destination", "Dest: y", "y", 9) };
    const LineDetailTexts texts
        = AlignTaskLineDetails(present(left), present(right), present(base), right, false);
    EXPECT_EQ(paneOf(texts, msLeft),
              QStringLiteral("Mode: P.|Lock: Yes!|Wait: N.|Engine: 2!|"
                             "Expanded: 3.|Dest: x."));
    EXPECT_EQ(paneOf(texts, msRight),
              QStringLiteral("Mode: P.|Lock: No.|Wait: Y!|Expanded: 3.|Dest: y!"));
    // The ancestor and the Result in the pane's own colour.
    EXPECT_EQ(paneOf(texts, msBase),
              QStringLiteral("Mode: P|Lock: No|Wait: N|Expanded: 3|Dest: x"));
    EXPECT_EQ(paneOf(texts, msResult),
              QStringLiteral("Mode: P|Lock: No|Wait: Y|Expanded: 3|Dest: y"));
}

TEST(TaskLineDetailsAlignment, SidesWithoutALineAndWholeTasks)
{
    const DetailLineProps base = { prop("Name", "Name: A", "A"), prop("Open", "Open: R", "R") };
    const DetailLineProps right = { prop("Name", "Name: B", "B"), prop("Open", "Open: R", "R") };
    const struct
    {
        const char *name;
        SideDetailProps left, right, baseSide;
        bool wholeTask;
        const char *leftPane, *basePane, *rightPane;
    } cases[] = {
        // A filler on the Left: its pane stays empty, the Right is still compared.
        { "filler on the left",
          {},
          present(right),
          present(base),
          false,
          "",
          "Name: A|Open: R",
          "Name: B!|Open: R." },
        // A line added on the Right: nothing to compare with, so nothing is coloured.
        { "added on the right", {}, present(right), {}, false, "", "", "Name: B|Open: R" },
        // The task exists only on the Right: no text is red.
        { "task added",
          {},
          present(right),
          present(base),
          true,
          "",
          "Name: A|Open: R",
          "Name: B.|Open: R." },
        // A side that has a line but no row at a position keeps the position.
        { "short side", present({ prop("Name", "Name: A", "A") }), present(right), present(base),
          false, "Name: A.", "Name: A|Open: R", "Name: B!|Open: R." },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const LineDetailTexts texts
            = AlignTaskLineDetails(c.left, c.right, c.baseSide, {}, c.wholeTask);
        EXPECT_EQ(paneOf(texts, msLeft), QString::fromLatin1(c.leftPane));
        EXPECT_EQ(paneOf(texts, msBase), QString::fromLatin1(c.basePane));
        EXPECT_EQ(paneOf(texts, msRight), QString::fromLatin1(c.rightPane));
        EXPECT_TRUE(texts.of(msResult).empty());
    }
    // Rows with nothing to compare on any side with a line are left out, the Result's with them.
    const LineDetailTexts none = AlignTaskLineDetails(
        present({ prop("Type", "Type:", " ") }), SideDetailProps {},
        present({ prop("Type", "Type:", "") }), { prop("Type", "Type:", "") }, false);
    EXPECT_TRUE(none.empty());
}

TEST(TaskLineDetailsAlignment, CompareValuesAreFoundByIdThenNameThenPosition)
{
    const DetailLineProps props
        = { prop("A", "", "a"), prop("B", "", "b", 4), prop("", "", "c"), prop("D", "", "d", 6) };
    const struct
    {
        int id;
        int position;
        const char *name;
        const char *value;
    } cases[] = {
        { 4, 0, "A", "b" }, // the id wins over the name
        { 5, 0, "A", "" }, // an id no row has
        { 0, 3, "A", "a" }, // by name
        { 0, 0, "Z", "" }, // a name no row has
        { 0, 2, "", "c" }, // by position
        { 0, 9, "", "" }, // a position beyond the rows
    };
    for (const auto &c : cases)
        EXPECT_EQ(FindDetailCompareValue(props, c.id, c.position, QString::fromLatin1(c.name)),
                  QString::fromLatin1(c.value))
            << c.id << " " << c.position << " " << c.name;
}

TEST(RepositoryLineDetailsAlignment, RowsAreMatchedByNameNotByPosition)
{
    // Two models that differ only in their folder: the folder row exists on the Left alone;
    // only that row is red, and the rows after it are compared with the ancestor's rows of the
    // same names. A repeated name (raised events) pairs its n-th rows.
    const DetailLineProps base
        = { prop("Name", "Name: M", "M"), prop("Class", "Class: F", "F"),
            prop("Width", "Width: 10", "10"), prop("Width/Raise event", "Raise event: 1", "1"),
            prop("Width/Raise event", "Raise event: 2", "2") };
    const DetailLineProps left = { prop("Name", "Name: M", "M"),
                                   prop("Class", "Class: F", "F"),
                                   prop("Folder", "Folder: X", "X"),
                                   prop("Flip", "Flip:", ""),
                                   prop("Width", "Width: 10", "10"),
                                   prop("Width/Raise event", "Raise event: 1", "1"),
                                   prop("Width/Raise event", "Raise event: 3", "3") };
    const LineDetailTexts texts
        = AlignRepositoryLineDetails({ left }, { base }, { base }, { left });
    // A row the ancestor lacks is red even without a value.
    EXPECT_EQ(paneOf(texts, msLeft),
              QStringLiteral("Name: M.|Class: F.|Folder: X!|Flip:!|Width: 10.|"
                             "Raise event: 1.|Raise event: 3!"));
    EXPECT_EQ(paneOf(texts, msRight),
              QStringLiteral("Name: M.|Class: F.|Width: 10.|"
                             "Raise event: 1.|Raise event: 2."));
    EXPECT_EQ(texts.of(msResult).size(), left.size());

    // A model added on the Left: the ancestor's pane stays empty and every Left text is red.
    const LineDetailTexts added
        = AlignRepositoryLineDetails({ left }, { {}, false }, { {}, false }, { left });
    EXPECT_TRUE(added.of(msBase).empty());
    EXPECT_TRUE(added.of(msRight).empty());
    ASSERT_EQ(added.of(msLeft).size(), left.size());
    for (const DetailText &t : added.of(msLeft))
        EXPECT_EQ(t.Colour, Colour::Changed) << t.ToShow.toStdString();
}

// Three sides of one logic line, put into the input slots and the logic section's working
// lines: line 0 a Call (operation row 0 of each side), line 1 a filler on the Left.
class TaskLineDetailsTest : public FreshStateTest
{
protected:
    void SetUp() override
    {
        FreshStateTest::SetUp();
        model::projectStore().Comp_Data.resize(303);
    }

    static TOperation_Call_Task call(const char *aLock, QChar aWait)
    {
        return filled<TOperation_Call_Task>([&](TOperation_Call_Task &c) {
            c.Program_ID = 1;
            c.Lock = QString::fromLatin1(aLock);
            c.Wait = aWait;
            c.Destination = QStringLiteral("Server");
        });
    }

    static TMrgCommon callLine(bool aFiller = false)
    {
        TMrgCommon line;
        line.BlankLine = aFiller;
        line.Logic().edit().OpType = otCallTask;
        line.Logic().edit().Operation_ID = 1;
        line.IndexToData = 0;
        return line;
    }

    // Stores the lines; the Result takes aTake for line 0.
    static void storeLines(TMrgTakeLine aTake, bool aLeftFiller = false)
    {
        MrgLines left, right, base, result;
        left.rows().push_back(callLine(aLeftFiller));
        right.rows().push_back(callLine());
        base.rows().push_back(callLine());
        result.rows().push_back(callLine());
        MrgPointers pointers;
        pointers.rows().resize(1);
        pointers.rows()[0].TakeLine = aTake;
        merge::StoreSectionWorkingArrays(sLogic, left, right, pointers, result, base);
    }

    static void putCalls(const char *aLeftLock, const char *aRightLock)
    {
        model::sideData(kSourceBranchSlot)->Operations_Call_Task = { call(aLeftLock, 'N') };
        model::sideData(kTargetBranchSlot)->Operations_Call_Task = { call(aRightLock, 'Y') };
        model::sideData(kAncestorSlot)->Operations_Call_Task = { call("N", 'N') };
    }

    static const DetailText *textWith(const std::vector<DetailText> &aPane, const char *aPart)
    {
        for (const DetailText &t : aPane)
            if (t.ToShow.contains(QString::fromLatin1(aPart)))
                return &t;
        return nullptr;
    }
};

TEST_F(TaskLineDetailsTest, ACallWhoseLockTheLeftChangedIsRedThereOnly)
{
    putCalls("Y", "N");
    storeLines(tlLeft);
    const LineDetailTexts texts = TaskLineDetails(0, sLogic, 0);
    for (TMrgSide side : { msLeft, msRight, msBase, msResult })
        ASSERT_TRUE(textWith(texts.of(side), "Lock")) << int(side);
    EXPECT_EQ(textWith(texts.of(msLeft), "Lock")->Colour, Colour::Changed);
    EXPECT_EQ(textWith(texts.of(msRight), "Lock")->Colour, Colour::Unchanged);
    EXPECT_EQ(textWith(texts.of(msLeft), "Destination")->Colour, Colour::Unchanged);
    // The Right changed its wait flag.
    EXPECT_EQ(textWith(texts.of(msRight), "Wait")->Colour, Colour::Changed);
    EXPECT_EQ(textWith(texts.of(msLeft), "Wait")->Colour, Colour::Unchanged);
    // The Result follows the take: the Left's lock, read in the Left's slot.
    EXPECT_EQ(textWith(texts.of(msResult), "Lock")->ToShow,
              textWith(texts.of(msLeft), "Lock")->ToShow);
    EXPECT_NE(textWith(texts.of(msResult), "Lock")->ToShow,
              textWith(texts.of(msBase), "Lock")->ToShow);

    // Taking the Right instead: the Result shows the Right's texts.
    storeLines(tlRight);
    const LineDetailTexts right = TaskLineDetails(0, sLogic, 0);
    std::vector<QString> rightTexts, resultTexts;
    for (const DetailText &t : right.of(msRight))
        rightTexts.push_back(t.ToShow);
    for (const DetailText &t : right.of(msResult))
        resultTexts.push_back(t.ToShow);
    EXPECT_EQ(resultTexts, rightTexts);
}

TEST_F(TaskLineDetailsTest, FillersMissingTasksAndSectionsWithoutDetailsShowNothing)
{
    putCalls("Y", "Y");
    storeLines(tlBase, true);
    const LineDetailTexts filler = TaskLineDetails(0, sLogic, 0);
    EXPECT_TRUE(filler.of(msLeft).empty());
    ASSERT_FALSE(filler.of(msRight).empty());
    EXPECT_EQ(textWith(filler.of(msRight), "Lock")->Colour, Colour::Changed);

    // A task the Right added (task list "A", missing on the Left and the ancestor): the Right's
    // texts are all black and the missing sides' panes empty.
    storeLines(tlRight);
    TMrgCommon task;
    task.vMode = QStringLiteral("A");
    task.TaskSides().edit().Task_BlankLines_Left = true;
    task.TaskSides().edit().Task_BlankLines_Base = true;
    merge::mergeState().TaskList.rows().push_back(task);
    const LineDetailTexts added = TaskLineDetails(0, sLogic, 0);
    EXPECT_TRUE(added.of(msLeft).empty());
    EXPECT_TRUE(added.of(msBase).empty());
    ASSERT_FALSE(added.of(msRight).empty());
    for (const DetailText &t : added.of(msRight))
        EXPECT_EQ(t.Colour, Colour::Unchanged) << t.ToShow.toStdString();

    // A line beyond the arrays, and the sections without details.
    EXPECT_TRUE(TaskLineDetails(0, sLogic, 5).empty());
    EXPECT_TRUE(TaskLineDetails(0, sForms, 0).empty());
    EXPECT_TRUE(TaskLineDetails(0, sProjProps, 0).empty());
}

TEST_F(TaskLineDetailsTest, LineBreaksOfATextBecomeBlanks)
{
    TExpression expression;
    expression.Program_ID = 1;
    expression.Expression = QStringLiteral("A\r\nB");
    for (int slot : { kSourceBranchSlot, kTargetBranchSlot, kAncestorSlot })
        model::sideData(slot)->Expressions = { expression };
    TMrgCommon line;
    line.IndexToData = 0;
    MrgLines lines;
    lines.rows().push_back(line);
    merge::StoreSectionWorkingArrays(sExpressions, lines, lines.clone(), MrgPointers {},
                                     lines.clone(), lines.clone());
    const LineDetailTexts texts = TaskLineDetails(0, sExpressions, 0);
    ASSERT_EQ(texts.of(msLeft).size(), 1u);
    EXPECT_FALSE(texts.of(msLeft).front().ToShow.contains(QLatin1Char('\n')));
    EXPECT_FALSE(texts.of(msLeft).front().ToShow.contains(QLatin1Char('\r')));
    EXPECT_EQ(texts.of(msLeft).front().Colour, Colour::Unchanged);
}

TEST_F(TaskLineDetailsTest, ASelectDescribesItsVariableRangeAndRecomputeReferences)
{
    // Line 0 a virtual's Select: the Left gave it a range and other recompute references.
    const auto select = [](int aRangeMin, std::vector<int> aReferences) {
        return filled<TOperation_Select>([&](TOperation_Select &s) {
            s.Program_ID = 1;
            s.Select_MOD = QLatin1Char('V');
            s.Range_Min = aRangeMin;
            for (int r : aReferences)
                s.INT_RCMP_INFO.push_back(TRecompileReference { r, {} });
        });
    };
    model::sideData(kSourceBranchSlot)->Operations_Select = { select(101, { 4, 5 }) };
    model::sideData(kTargetBranchSlot)->Operations_Select = { select(0, { 4 }) };
    model::sideData(kAncestorSlot)->Operations_Select = { select(0, { 4 }) };
    TMrgCommon line;
    line.Logic().edit().OpType = otSelect;
    line.Logic().edit().Operation_ID = 1;
    MrgLines lines;
    lines.rows().push_back(line);
    MrgPointers pointers;
    pointers.rows().resize(1);
    merge::StoreSectionWorkingArrays(sLogic, lines, lines.clone(), pointers, lines.clone(),
                                     lines.clone());

    const LineDetailTexts texts = TaskLineDetails(0, sLogic, 0);
    // The variable first, by its kind word; the Left alone has a range, red there.
    ASSERT_FALSE(texts.of(msLeft).empty());
    EXPECT_TRUE(texts.of(msLeft).front().ToShow.startsWith(QStringLiteral("Virtual")));
    const DetailText *range = textWith(texts.of(msLeft), "Range from");
    ASSERT_TRUE(range);
    EXPECT_EQ(range->Colour, Colour::Changed);
    EXPECT_FALSE(textWith(texts.of(msBase), "Range from"));
    // "Recompute details" shows its label alone, red where the references differ.
    for (TMrgSide side : { msLeft, msRight, msBase })
        ASSERT_TRUE(textWith(texts.of(side), "Recompute details")) << int(side);
    EXPECT_EQ(textWith(texts.of(msLeft), "Recompute details")->ToShow,
              QStringLiteral("Recompute details"));
    EXPECT_EQ(textWith(texts.of(msLeft), "Recompute details")->Colour, Colour::Changed);
    EXPECT_EQ(textWith(texts.of(msRight), "Recompute details")->Colour, Colour::Unchanged);
    // The Result takes no side: the ancestor's Select.
    EXPECT_FALSE(textWith(texts.of(msResult), "Range from"));
}

TEST_F(TaskLineDetailsTest, AHelpWithoutCommentListsItsPropertiesAfterTheFont)
{
    TMrgCommon line;
    line.setExtra(&records::TMrgLineExtras::HelpID, 2);
    line.Help().edit().Name = QStringLiteral("Start");
    line.Help().edit().HType = QStringLiteral("I");
    line.Help().edit().FontID = 3;
    THelp_Property property;
    property.Help_ID = 2;
    property.Name = QStringLiteral("Title");
    property.Value = QStringLiteral("Welcome");
    THelp_Property other = property;
    other.Help_ID = 5;
    other.Value = QStringLiteral("Not this help's");
    model::sideData(kAncestorSlot)->Help_Properties = { other, property };
    const DetailLineProps rows = BuildHelpDetailProps(kAncestorSlot, line);
    QStringList names;
    for (const TDetailLineProp &r : rows)
        names << r.PropName;
    EXPECT_EQ(names, (QStringList { "Name", "Type", "Font", "Title" }));
    EXPECT_EQ(rows.back().ToCompare, QStringLiteral("Welcome"));
    EXPECT_TRUE(rows.back().ToShow.endsWith(QStringLiteral(": Welcome")));

    // With a comment: its row after the font; a filler has no rows.
    line.Help().edit().Comment = 1;
    EXPECT_EQ(BuildHelpDetailProps(kAncestorSlot, line).at(3).PropName, QStringLiteral("Comment"));
    line.BlankLine = true;
    EXPECT_TRUE(BuildHelpDetailProps(kAncestorSlot, line).empty());
}

TEST_F(TaskLineDetailsTest, AMenuTooltipIsItsTextAControlTooltipAHelpNumber)
{
    const QString menu = ResolveRepositoryPropertyValue(
        kAncestorSlot, QStringLiteral("Tooltip"), QStringLiteral("Open the file"), sMenuProperties);
    EXPECT_EQ(menu, QStringLiteral("Open the file"));
    bool isNumber = false;
    ResolveRepositoryPropertyValue(kAncestorSlot, QStringLiteral("Tooltip"),
                                   QStringLiteral("Open the file"), sForms)
        .toInt(&isNumber);
    EXPECT_TRUE(isNumber);
}

TEST_F(TaskLineDetailsTest, ADataSourceFillerOnTheLeftLeavesItsPaneEmpty)
{
    // Line 0 of the data sources: a filler on the Left; the Right opens it for writing.
    const auto table = [](const char *aAccess) {
        return filled<TDBTable>([&](TDBTable &t) {
            t.Program_ID = 1;
            t.Access = QString::fromLatin1(aAccess);
            t.Share = QStringLiteral("W");
        });
    };
    model::sideData(kSourceBranchSlot)->DBTables = { table("R") };
    model::sideData(kTargetBranchSlot)->DBTables = { table("W") };
    model::sideData(kAncestorSlot)->DBTables = { table("R") };
    TMrgCommon line;
    TMrgCommon filler;
    filler.BlankLine = true;
    MrgLines left, other;
    left.rows().push_back(filler);
    other.rows().push_back(line);
    merge::StoreSectionWorkingArrays(sDBTables, left, other, MrgPointers {}, other.clone(),
                                     other.clone());
    const LineDetailTexts texts = TaskLineDetails(0, sDBTables, 0);
    EXPECT_TRUE(texts.of(msLeft).empty());
    ASSERT_TRUE(textWith(texts.of(msRight), "Access"));
    EXPECT_EQ(textWith(texts.of(msRight), "Access")->Colour, Colour::Changed);
    ASSERT_TRUE(textWith(texts.of(msRight), "Share"));
    EXPECT_EQ(textWith(texts.of(msRight), "Share")->Colour, Colour::Unchanged);
    EXPECT_EQ(texts.of(msRight).size(), texts.of(msBase).size());
}

TEST_F(TaskLineDetailsTest, AHelpResultShowsThePropertiesOfTheSideItTakes)
{
    // Help 2's title: changed by the source branch, whose line the Result takes.
    const auto title = [](const char *aValue) {
        THelp_Property p;
        p.Help_ID = 2;
        p.Name = QStringLiteral("Title");
        p.Value = QString::fromLatin1(aValue);
        return p;
    };
    model::sideData(kSourceBranchSlot)->Help_Properties = { title("New") };
    model::sideData(kTargetBranchSlot)->Help_Properties = { title("Old") };
    model::sideData(kAncestorSlot)->Help_Properties = { title("Old") };
    TMrgCommon line;
    line.setExtra(&records::TMrgLineExtras::HelpID, 2);
    line.Help().edit().Name = QStringLiteral("Start");
    MrgLines lines;
    lines.rows().push_back(line);
    MrgLines result = lines.clone();
    result.rows()[0].TakeLine = tlLeft;
    merge::StoreSectionWorkingArrays(sHelps, lines, lines.clone(), MrgPointers {}, result,
                                     lines.clone());
    const LineDetailTexts texts = RepositoryLineDetails(sHelps, 0);
    ASSERT_TRUE(textWith(texts.of(msLeft), "New"));
    EXPECT_EQ(textWith(texts.of(msLeft), "New")->Colour, Colour::Changed);
    EXPECT_EQ(textWith(texts.of(msLeft), "Start")->Colour, Colour::Unchanged);
    EXPECT_TRUE(textWith(texts.of(msResult), "New"));
    EXPECT_FALSE(textWith(texts.of(msResult), "Old"));
}

TEST_F(TaskLineDetailsTest, AFormModelsWidthIsShownInTheFormsUnitsAWebFormsAsStored)
{
    TModel_Property width;
    width.Model_ID = 1;
    width.Name = QStringLiteral("Width");
    width.Value = QStringLiteral("40");
    model::sideData(kAncestorSlot)->Model_Properties = { width };
    const auto widthRow = [](const char *aClass) {
        // The class is the loaded model's, as the slot holds it.
        TModel form;
        form.ID = 1;
        form.MClass = QString::fromLatin1(aClass);
        model::sideData(kAncestorSlot)->Models = { TModel {}, form };
        TMrgCommon line;
        line.Model().edit().ID = 1;
        line.Model().edit().Name = QStringLiteral("Form");
        for (const TDetailLineProp &row : BuildModelDetailProps(kAncestorSlot, line))
            if (row.PropName == QLatin1String("Width"))
                return row;
        ADD_FAILURE() << "no Width row for " << aClass;
        return TDetailLineProp {};
    };
    const TDetailLineProp web = widthRow("FORM_WEB_CLIENT");
    const TDetailLineProp gui = widthRow("FORM_GUI0");
    EXPECT_TRUE(web.ToShow.endsWith(QStringLiteral(": 40"))) << web.ToShow.toStdString();
    // Dialog units, the default of a form without its own: a quarter of the stored width.
    EXPECT_TRUE(gui.ToShow.endsWith(QStringLiteral(": 10"))) << gui.ToShow.toStdString();
    // Both compare by the stored value.
    EXPECT_EQ(web.ToCompare, QStringLiteral("40"));
    EXPECT_EQ(gui.ToCompare, QStringLiteral("40"));
}

} // namespace
