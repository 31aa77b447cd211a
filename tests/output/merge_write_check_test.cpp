// The last check before an unattended write: small hand-made ancestors, branches and written
// documents, each showing one way a merge can go wrong (or one deliberate change of the writer
// that must pass).
#include "output/merge_write_check.h"
#include "output/merged_source_steps.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <optional>
#include <string>
#include <vector>

using namespace output;

namespace {

// A program file of one task whose logic unit holds the given lines, and whose header carries
// the given extra attributes and elements.
std::string program(const std::string &aLines, const std::string &aHeader = "LastIsn=\"4\"",
                    const std::string &aUnits = std::string(),
                    const std::string &aColumns = std::string())
{
    // The raw text is cut where the arguments are spliced in, and it starts right behind the
    // opening bracket so that the XML declaration stands at the first byte. aHeader lands between
    // ISN_2 and id of the task's header, so it must not repeat either name. The lines go into
    // logic unit 2, which has no event, and aUnits follow it, so the units handed in are numbered
    // from 3.
    return R"(<?xml version="1.0" encoding="UTF-8" standalone="no" ?>
<Application>
  <Header><Version val="14000.00"/></Header>
  <ProgramsRepository><Programs>
    <Task MainProgram="N">
      <Header Description="Orders" ISN_2="1" )"
        + aHeader + R"( id="7">
        <External val="N"/>
        <LastModified _date="736878" date="03/07/2018"/>
      </Header>
      <Resource><Columns>)"
        + aColumns + R"(</Columns></Resource>
      <TaskLogic>
        <LogicUnit id="2">
          <Level val="R"/><Type val="P"/>
          <LogicLines>)"
        + aLines + R"(</LogicLines>
        </LogicUnit>)"
        + aUnits + R"(
      </TaskLogic>
    </Task>
  </Programs></ProgramsRepository>
</Application>
)";
}

std::string line(int aFlowIsn, const std::string &aCondition = "Y")
{
    return "<LogicLine><Remark FlowIsn=\"" + std::to_string(aFlowIsn) + "\"><Condition val=\""
        + aCondition + "\"/></Remark></LogicLine>";
}

// A unit with an event, unlike unit 2 of the program. The id may change when units are renumbered,
// so the event is what matches a unit between documents: unit(4, "20") and unit(5, "20") are one
// handler. Where two units share an event, as unit(3, "10") and unit(4, "10") do, their rank
// decides.
std::string unit(int aId, const std::string &aEvent, const std::string &aCondition = "Y")
{
    return "<LogicUnit id=\"" + std::to_string(aId)
        + "\"><Level val=\"H\"/><Type val=\"U\"/><Event><EventType val=\"I\"/><InternalEventID "
          "val=\""
        + aEvent + "\"/></Event><Condition val=\"" + aCondition + "\"/></LogicUnit>";
}

// A column is matched by its id, so two calls with one id and different names are one column
// renamed, not two columns.
std::string column(int aId, const std::string &aName)
{
    return "<Column id=\"" + std::to_string(aId) + "\" name=\"" + aName + "\"/>";
}

// The four documents are held as text and parsed anew for each check, so a case can be used more
// than once. Written may stay empty where a test fills it in later for several outcomes of the
// same merge.
struct Case
{
    const char *Name;
    std::string Base;
    std::string Source;
    std::string Target;
    std::string Written;
};

// The order of the texts is the order of the parameters of CheckMergedWrite: ancestor, source,
// target, written. Swapping two of them would still compile and would blame the wrong branch. A
// parse failure is only an EXPECT here, because the ASSERT macros return without a value and
// cannot stand in a function that returns a list.
QList<MergeWriteFinding> check(const Case &aCase)
{
    pugi::xml_document docs[4];
    const std::string *texts[4] = { &aCase.Base, &aCase.Source, &aCase.Target, &aCase.Written };
    for (int i = 0; i < 4; ++i)
        EXPECT_TRUE(docs[i].load_string(texts[i]->c_str())) << aCase.Name << " document " << i;
    return CheckMergedWrite(docs[0], docs[1], docs[2], docs[3]);
}

// One finding to a line, used as the failure message of the tests and to compare two results as
// text. An empty list gives an empty string, which the comparison between files and memory relies
// on for a merge that passes.
QString listed(const QList<MergeWriteFinding> &aFindings)
{
    QString text;
    for (const MergeWriteFinding &f : aFindings)
        text += MergeWriteFindingText(f) + QLatin1Char('\n');
    return text;
}

const std::string kLines = line(1) + line(2) + line(3);

} // namespace

// Each row must give no finding at all, which guards against a check that stops right merges.
// Together the rows show what may differ from the inputs: the order of lines appended by both
// branches, the order of attributes, stamps, counters and the ids of later units.
TEST(MergeWriteCheck, RightMergesAndTheWritersDeliberateChangesPass)
{
    const std::string stamped = program(kLines, "LastIsn=\"4\"");
    // Each row reads ancestor, source, target, written. In the row of renumbered units the source
    // adds event 15 as unit 5 between units 3 and 4, and the output numbers them 3, 4, 5. Event 20
    // thus moves from id 4 to id 5, and matching by id would compare it with event 15. The
    // target's N on event 10 must survive as well.
    const Case cases[] = {
        { "nothing changed", program(kLines), program(kLines), program(kLines), program(kLines) },
        { "a change of each branch", program(line(1) + line(2, "N") + line(3)),
          program(line(1) + line(2, "N") + line(3), "LastIsn=\"4\" Public=\"S1\""),
          program(line(1, "7") + line(2, "N") + line(3)),
          program(line(1, "7") + line(2, "N") + line(3), "LastIsn=\"4\" Public=\"S1\"") },
        { "the same change on both branches", program(kLines), program(line(1) + line(2, "5")),
          program(line(1) + line(2, "5")), program(line(1) + line(2, "5")) },
        { "lines appended by both branches, in either order", program(kLines),
          program(kLines + line(4)), program(kLines + line(5)),
          program(kLines + line(5) + line(4)) },
        { "a line deleted by one branch, another appended by the other", program(kLines),
          program(line(1) + line(3)), program(kLines + line(4)),
          program(line(1) + line(3) + line(4)) },
        { "a line moved by one branch", program(kLines), program(line(3) + line(1) + line(2)),
          program(kLines), program(line(3) + line(1) + line(2)) },
        { "an untouched element written with its attributes in another order",
          program(kLines, "LastIsn=\"4\"", "", column(1, "A")),
          program(kLines, "LastIsn=\"4\"", "", column(1, "A")),
          program(kLines, "LastIsn=\"4\"", "", column(1, "A")),
          program(kLines, "LastIsn=\"4\"", "", "<Column name=\"A\" id=\"1\"/>") },
        // Stamps, the version header and counters set above the largest side are the writer's.
        { "stamps, version and counters", program(kLines, "LastIsn=\"4\""),
          program(kLines + line(5), "LastIsn=\"5\""), program(kLines + line(6), "LastIsn=\"6\""),
          [] {
              // Both appended lines are present and the counter is 7, above the 5 of the source
              // and the 6 of the target. A counter need not equal one of the inputs, it only may
              // not fall below a branch's, as the row with 8 written against 9 in the next test
              // shows.
              std::string text = program(kLines + line(5) + line(6), "LastIsn=\"7\"");
              // The length 10 is that of the date replaced, and only the first match is touched,
              // which is the date of the task's LastModified. The _date attribute beside it keeps
              // its old number.
              text.replace(text.find("03/07/2018"), 10, "13/12/2026");
              // The first match is the version in the header at the top of the document. Neither
              // branch holds 14081.00, so elsewhere such a value would count as found in no input.
              text.replace(text.find("14000.00"), 8, "14081.00");
              return text;
          }() },
        // Units after the first two are numbered in output order: matched by their event.
        { "a logic unit added between two, ids renumbered",
          program(kLines, "LastIsn=\"4\"", unit(3, "10") + unit(4, "20")),
          program(kLines, "LastIsn=\"4\"", unit(3, "10") + unit(5, "15") + unit(4, "20")),
          program(kLines, "LastIsn=\"4\"", unit(3, "10", "N") + unit(4, "20")),
          program(kLines, "LastIsn=\"4\"", unit(3, "10", "N") + unit(4, "15") + unit(5, "20")) },
        { "a change in each of two handlers of one event",
          program(kLines, "LastIsn=\"4\"", unit(3, "10") + unit(4, "10")),
          program(kLines, "LastIsn=\"4\"", unit(3, "10", "N") + unit(4, "10")),
          program(kLines, "LastIsn=\"4\"", unit(3, "10") + unit(4, "10", "7")),
          program(kLines, "LastIsn=\"4\"", unit(3, "10", "N") + unit(4, "10", "7")) },
    };
    for (const Case &c : cases) {
        const QList<MergeWriteFinding> findings = check(c);
        EXPECT_TRUE(findings.isEmpty()) << c.Name << "\n" << listed(findings).toStdString();
    }
}

// Each row has one thing wrong and must give one finding, with the right kind, branch and path.
// The exact count matters: a lost line must not be reported again for its children, nor a lost
// value again for the element that holds it. Besides lost changes the rows cover invented,
// dropped, duplicated and misplaced content.
TEST(MergeWriteCheck, ALostChangeOfEitherBranchIsNamedWithItsPathAndBranch)
{
    struct Row
    {
        // The four documents, whose name also serves as the trace of a failing row.
        Case Merge;
        MergeWriteFindingKind Kind;
        // The branch whose change did not arrive. It is None where no branch is to blame: content
        // no input has, content all three share that was dropped, a duplicate, or a move that
        // neither branch made.
        MergeWriteBranch Branch;
        const char *Path;
    };
    const char *conditionPath = "/Application/ProgramsRepository/Programs/Task/"
                                "TaskLogic/LogicUnit[handler of unit 2]/LogicLines/"
                                "LogicLine[*@FlowIsn=2]/Remark[FlowIsn=2]/Condition@val";
    const Row rows[] = {
        { { "the source's changed value kept as in the ancestor", program(kLines),
            program(line(1) + line(2, "N") + line(3)), program(kLines), program(kLines) },
          MergeWriteFindingKind::ChangeLost,
          MergeWriteBranch::Source,
          conditionPath },
        { { "the target's changed value kept as in the ancestor", program(kLines), program(kLines),
            program(line(1) + line(2, "N") + line(3)), program(kLines) },
          MergeWriteFindingKind::ChangeLost,
          MergeWriteBranch::Target,
          conditionPath },
        { { "the target's added column missing", program(kLines), program(kLines),
            program(kLines, "LastIsn=\"4\"", "", column(1, "Total")), program(kLines) },
          MergeWriteFindingKind::ChangeLost,
          MergeWriteBranch::Target,
          "/Application/ProgramsRepository/Programs/Task/Resource/Columns/"
          "Column[id=1]" },
        { { "the source's added header attribute missing", program(kLines),
            program(kLines, "LastIsn=\"4\" Public=\"S1\""), program(kLines), program(kLines) },
          MergeWriteFindingKind::ChangeLost,
          MergeWriteBranch::Source,
          "/Application/ProgramsRepository/Programs/Task/Header[ISN_2=1]@Public" },
        { { "a line the source deleted still written", program(kLines), program(line(1) + line(3)),
            program(kLines), program(kLines) },
          MergeWriteFindingKind::ChangeLost,
          MergeWriteBranch::Source,
          "/Application/ProgramsRepository/Programs/Task/TaskLogic/LogicUnit[handler "
          "of unit 2]/LogicLines/LogicLine[*@FlowIsn=2]" },
        { { "an element found in no input", program(kLines), program(kLines), program(kLines),
            program(kLines, "LastIsn=\"4\"", "", column(9, "Ghost")) },
          MergeWriteFindingKind::Invented,
          MergeWriteBranch::None,
          "/Application/ProgramsRepository/Programs/Task/Resource/Columns/"
          "Column[id=9]" },
        { { "a value of an element no branch touched changed", program(kLines), program(kLines),
            program(kLines), program(line(1) + line(2, "Q") + line(3)) },
          MergeWriteFindingKind::Invented,
          MergeWriteBranch::None,
          conditionPath },
        { { "a value found in no input", program(kLines), program(line(1) + line(2, "N") + line(3)),
            program(kLines), program(line(1) + line(2, "Q") + line(3)) },
          MergeWriteFindingKind::Invented,
          MergeWriteBranch::None,
          conditionPath },
        // What no branch changed is content like any other, the empty-task mark included.
        { { "a task header's mark all three inputs share dropped",
            program(kLines, "ISEMPTY_TSK=\"1\" LastIsn=\"4\""),
            program(kLines, "ISEMPTY_TSK=\"1\" LastIsn=\"4\""),
            program(kLines, "ISEMPTY_TSK=\"1\" LastIsn=\"4\""), program(kLines) },
          MergeWriteFindingKind::ContentLost,
          MergeWriteBranch::None,
          "/Application/ProgramsRepository/Programs/Task/Header[ISN_2=1]@ISEMPTY_TSK" },
        { { "a task header's mark the source took away still written",
            program(kLines, "ISEMPTY_TSK=\"1\" LastIsn=\"4\""), program(kLines),
            program(kLines, "ISEMPTY_TSK=\"1\" LastIsn=\"4\""),
            program(kLines, "ISEMPTY_TSK=\"1\" LastIsn=\"4\"") },
          MergeWriteFindingKind::ChangeLost,
          MergeWriteBranch::Source,
          "/Application/ProgramsRepository/Programs/Task/Header[ISN_2=1]@ISEMPTY_TSK" },
        { { "a counter below a branch's", program(kLines), program(kLines, "LastIsn=\"9\""),
            program(kLines), program(kLines, "LastIsn=\"8\"") },
          MergeWriteFindingKind::ChangeLost,
          MergeWriteBranch::Source,
          "/Application/ProgramsRepository/Programs/Task/Header[ISN_2=1]@LastIsn" },
        { { "a column written twice", program(kLines, "LastIsn=\"4\"", "", column(1, "A")),
            program(kLines, "LastIsn=\"4\"", "", column(1, "A")),
            program(kLines, "LastIsn=\"4\"", "", column(1, "A")),
            program(kLines, "LastIsn=\"4\"", "", column(1, "A") + column(1, "A")) },
          MergeWriteFindingKind::Duplicated,
          MergeWriteBranch::None,
          "/Application/ProgramsRepository/Programs/Task/Resource/Columns/"
          "Column[id=1]" },
        { { "a line the source appended written first", program(kLines), program(kLines + line(4)),
            program(kLines), program(line(4) + kLines) },
          MergeWriteFindingKind::Order,
          MergeWriteBranch::Source,
          "/Application/ProgramsRepository/Programs/Task/TaskLogic/LogicUnit[handler "
          "of unit 2]/LogicLines/LogicLine[*@FlowIsn=4]" },
        // An element one branch added stands between the neighbours it has there, even where
        // every element of the ancestor keeps its order.
        { { "a line the target inserted written among the wrong siblings", program(kLines),
            program(kLines), program(line(1) + line(4) + line(2) + line(3)),
            program(line(1) + line(2) + line(4) + line(3)) },
          MergeWriteFindingKind::Order,
          MergeWriteBranch::Target,
          "/Application/ProgramsRepository/Programs/Task/TaskLogic/LogicUnit[handler "
          "of unit 2]/LogicLines/LogicLine[*@FlowIsn=4]" },
        { { "a line the source inserted written among the wrong siblings", program(kLines),
            program(line(1) + line(2) + line(4) + line(3)), program(kLines),
            program(line(1) + line(4) + line(2) + line(3)) },
          MergeWriteFindingKind::Order,
          MergeWriteBranch::Source,
          "/Application/ProgramsRepository/Programs/Task/TaskLogic/LogicUnit[handler "
          "of unit 2]/LogicLines/LogicLine[*@FlowIsn=4]" },
        { { "a column the target inserted written at the end",
            program(kLines, "LastIsn=\"4\"", "", column(1, "A") + column(2, "B")),
            program(kLines, "LastIsn=\"4\"", "", column(1, "A") + column(2, "B")),
            program(kLines, "LastIsn=\"4\"", "", column(1, "A") + column(3, "C") + column(2, "B")),
            program(kLines, "LastIsn=\"4\"", "",
                    column(1, "A") + column(2, "B") + column(3, "C")) },
          MergeWriteFindingKind::Order,
          MergeWriteBranch::Target,
          "/Application/ProgramsRepository/Programs/Task/Resource/Columns/Column[id=3]" },
        { { "the target's move undone", program(kLines), program(kLines),
            program(line(2) + line(1) + line(3)), program(kLines) },
          MergeWriteFindingKind::Order,
          MergeWriteBranch::Target,
          "/Application/ProgramsRepository/Programs/Task/TaskLogic/LogicUnit[handler "
          "of unit 2]/LogicLines/LogicLine[*@FlowIsn=2]" },
        { { "the source's move undone", program(kLines), program(line(1) + line(3) + line(2)),
            program(kLines), program(kLines) },
          MergeWriteFindingKind::Order,
          MergeWriteBranch::Source,
          "/Application/ProgramsRepository/Programs/Task/TaskLogic/LogicUnit[handler "
          "of unit 2]/LogicLines/LogicLine[*@FlowIsn=3]" },
        { { "lines moved that no branch moved", program(kLines), program(kLines), program(kLines),
            program(line(3) + line(1) + line(2)) },
          MergeWriteFindingKind::Order,
          MergeWriteBranch::None,
          "/Application/ProgramsRepository/Programs/Task/TaskLogic/LogicUnit[handler "
          "of unit 2]/LogicLines/LogicLine[*@FlowIsn=1]" },
        // Two handlers of one event: told apart by their rank, not by content.
        { { "a change in the first of two handlers of one event",
            program(kLines, "LastIsn=\"4\"", unit(3, "10") + unit(4, "10")),
            program(kLines, "LastIsn=\"4\"", unit(3, "10", "N") + unit(4, "10")),
            program(kLines, "LastIsn=\"4\"", unit(3, "10") + unit(4, "10", "7")),
            program(kLines, "LastIsn=\"4\"", unit(3, "10") + unit(4, "10", "7")) },
          MergeWriteFindingKind::ChangeLost,
          MergeWriteBranch::Source,
          "/Application/ProgramsRepository/Programs/Task/TaskLogic/LogicUnit[handler of unit 3, "
          "rank 0]/Condition@val" },
        // Elements alike in everything the check compares are held once; the unit each stands
        // for must still be the one named.
        { { "a change in the second of two handlers alike but for their ids",
            program(kLines, "LastIsn=\"4\"", unit(3, "10") + unit(4, "10")),
            program(kLines, "LastIsn=\"4\"", unit(3, "10") + unit(4, "10")),
            program(kLines, "LastIsn=\"4\"", unit(3, "10") + unit(4, "10", "7")),
            program(kLines, "LastIsn=\"4\"", unit(3, "10") + unit(4, "10")) },
          MergeWriteFindingKind::ChangeLost,
          MergeWriteBranch::Target,
          "/Application/ProgramsRepository/Programs/Task/TaskLogic/LogicUnit[handler of unit 4, "
          "rank 1]/Condition@val" },
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.Merge.Name);
        const QList<MergeWriteFinding> findings = check(row.Merge);
        // A failed count leaves the test here, before findings[0] is read from a list that may be
        // empty. The rows after it are then not run.
        ASSERT_EQ(findings.size(), 1) << listed(findings).toStdString();
        EXPECT_EQ(findings[0].Kind, row.Kind) << listed(findings).toStdString();
        EXPECT_EQ(findings[0].Branch, row.Branch) << listed(findings).toStdString();
        EXPECT_EQ(findings[0].Path.toStdString(), row.Path);
    }
}

// A conflict must be reported even if the written document equals one of the inputs, because the
// check cannot know that somebody chose that side. Only a take, handed over as in the next test,
// settles it.
TEST(MergeWriteCheck, ConflictsAreReportedWhateverWasWritten)
{
    // Both branches set one value differently; a line one deleted and the other changed. Neither
    // branch's version may be demanded, and none may be written unasked.
    const std::string base = program(kLines);
    // Written is left empty here and in the next case, because the loop below puts each of the
    // three inputs in its place.
    const Case twoValues { "two values", base, program(line(1) + line(2, "N") + line(3)),
                           program(line(1) + line(2, "7") + line(3)), std::string() };
    const Case deletedAndChanged { "deleted and changed", base, program(line(1) + line(3)),
                                   program(line(1) + line(2, "7") + line(3)), std::string() };
    for (const Case &conflict : { twoValues, deletedAndChanged }) {
        // With the source's text, the target's or the ancestor's written, the answer must be the
        // same single conflict. For the deleted line this covers the line being absent, changed
        // and unchanged in the output.
        for (const std::string &written : { conflict.Source, conflict.Target, base }) {
            Case c = conflict;
            c.Written = written;
            SCOPED_TRACE(c.Name);
            const QList<MergeWriteFinding> findings = check(c);
            ASSERT_EQ(findings.size(), 1) << listed(findings).toStdString();
            EXPECT_EQ(findings[0].Kind, MergeWriteFindingKind::Conflict);
            EXPECT_EQ(findings[0].Branch, MergeWriteBranch::Both);
            // Only the step of the line is asked for. Two different values lie in the condition
            // below the line, while a deletion concerns the line itself, so the end of the path
            // need not be the same in the two cases.
            EXPECT_TRUE(findings[0].Path.contains(QStringLiteral("LogicLine[*@FlowIsn=2]")));
        }
    }
}

// A person's takes: where the user took a side of an element, that side's element is what the
// check expects, conflict or not; anything else there is named as the choice lost. Elements are
// named by their paths in the inputs, as the merge names the lines taken.
TEST(MergeWriteCheck, ThePersonsTakesAreWhatIsExpectedWhereTheyWereMade)
{
    // The first unit's own content changed: a condition added beside its level and type.
    const auto ownChanged = [](std::string aText) {
        // In these texts only unit 2 has type P, so the first match is the right one. The text
        // must contain it: without a match, find gives npos and replace throws. The new condition
        // is a child of the unit beside LogicLines, so the unit's own content changes and its
        // lines do not.
        const std::string type = "<Type val=\"P\"/>";
        return aText.replace(aText.find(type), type.size(), type + "<Condition val=\"N\"/>");
    };
    const std::string base = program(kLines);
    const std::string twoValuesSource = program(line(1) + line(2, "N") + line(3));
    const std::string twoValuesTarget = program(line(1) + line(2, "7") + line(3));
    const std::string deleted = program(line(1) + line(3));
    const std::string targetOnly = program(line(1) + line(2, "7") + line(3));
    // The source branch changes the unit's header, the target branch one of its lines.
    const std::string unitSource = ownChanged(program(kLines));
    const std::string unitTarget = program(line(1) + line(2, "7") + line(3));
    const std::string unitBoth = ownChanged(unitTarget);

    // One take and one written document. The fields follow the choice handed to the check, with
    // the element given as an XPath so that its path can be worked out in each input separately.
    struct ChoiceCase
    {
        const char *Name;
        std::string Base, Source, Target, Written;
        const char *Element; // an XPath to the element taken, in each input that has it
        // The side whose element must be in the output. None stands for the ancestor's, which is
        // how a person turns down a change that only one branch made.
        MergeWriteBranch Taken;
        // Tags of children the take leaves out and the merge still decides. An empty list takes
        // the element whole, with all that is below it.
        QStringList OwnOnlyExcept;
        std::optional<MergeWriteFindingKind> Finding; // none: the write passes
    };
    // Finds the line through its Remark child, as a line has no id. In an input where the line was
    // deleted this selects nothing.
    const char *line2 = "//LogicLine[Remark/@FlowIsn='2']";
    const char *firstUnit = "//LogicUnit[@id='2']";
    const ChoiceCase cases[] = {
        { "two values, the source taken",
          base,
          twoValuesSource,
          twoValuesTarget,
          twoValuesSource,
          line2,
          MergeWriteBranch::Source,
          {},
          std::nullopt },
        { "two values, the target taken",
          program(kLines),
          twoValuesSource,
          twoValuesTarget,
          twoValuesTarget,
          line2,
          MergeWriteBranch::Target,
          {},
          std::nullopt },
        { "two values, the target taken, the source written",
          program(kLines),
          twoValuesSource,
          twoValuesTarget,
          twoValuesSource,
          line2,
          MergeWriteBranch::Target,
          {},
          MergeWriteFindingKind::ChoiceLost },
        { "deleted and changed, the deletion taken",
          program(kLines),
          deleted,
          targetOnly,
          deleted,
          line2,
          MergeWriteBranch::Source,
          {},
          std::nullopt },
        { "deleted and changed, the change taken",
          program(kLines),
          deleted,
          targetOnly,
          targetOnly,
          line2,
          MergeWriteBranch::Target,
          {},
          std::nullopt },
        { "deleted and changed, the deletion taken, the line written",
          program(kLines),
          deleted,
          targetOnly,
          targetOnly,
          line2,
          MergeWriteBranch::Source,
          {},
          MergeWriteFindingKind::ChoiceLost },
        { "a change overridden by the ancestor's line",
          program(kLines),
          program(kLines),
          targetOnly,
          program(kLines),
          line2,
          MergeWriteBranch::None,
          {},
          std::nullopt },
        { "a change overridden, the change written",
          program(kLines),
          program(kLines),
          targetOnly,
          targetOnly,
          line2,
          MergeWriteBranch::None,
          {},
          MergeWriteFindingKind::ChoiceLost },
        // A unit's header taken leaves its lines to the merge: the target's line change stays.
        { "a unit's own content taken, its lines merged",
          base,
          unitSource,
          unitTarget,
          unitBoth,
          firstUnit,
          MergeWriteBranch::Target,
          { QStringLiteral("LogicLines") },
          MergeWriteFindingKind::ChoiceLost },
        { "a unit's own content taken, its lines merged, the target's header written",
          base,
          unitSource,
          unitTarget,
          unitTarget,
          firstUnit,
          MergeWriteBranch::Target,
          { QStringLiteral("LogicLines") },
          std::nullopt },
        { "a unit's own content taken, the target's line lost",
          base,
          unitSource,
          unitTarget,
          base,
          firstUnit,
          MergeWriteBranch::Target,
          { QStringLiteral("LogicLines") },
          MergeWriteFindingKind::ChangeLost },
        { "a whole unit taken: the target's line goes with it",
          base,
          unitSource,
          unitTarget,
          unitSource,
          firstUnit,
          MergeWriteBranch::Source,
          {},
          std::nullopt },
    };
    for (const ChoiceCase &c : cases) {
        SCOPED_TRACE(c.Name);
        pugi::xml_document docs[4];
        const std::string *texts[4] = { &c.Base, &c.Source, &c.Target, &c.Written };
        for (int i = 0; i < 4; ++i)
            ASSERT_TRUE(docs[i].load_string(texts[i]->c_str()));
        // The paths are worked out for the three inputs only, since a take names a side of the
        // merge and not the written document. Where a branch deleted the element the XPath gives a
        // null node and the path is empty, which is how the choice says that this side has none.
        MergeWriteChoice choice;
        choice.Taken = c.Taken;
        choice.OwnOnlyExcept = c.OwnOnlyExcept;
        for (int i = 0; i < 3; ++i)
            choice.Paths[i] = ElementPathOf(docs[i].select_node(c.Element).node());
        // In these cases the ancestor holds the element. An empty path here would mean that the
        // XPath no longer fits the documents, and the case would test no take at all.
        ASSERT_FALSE(choice.Paths[0].isEmpty());
        const QList<MergeWriteFinding> findings
            = CheckMergedWrite(docs[0], docs[1], docs[2], docs[3], { choice });
        if (!c.Finding) {
            EXPECT_TRUE(findings.isEmpty()) << listed(findings).toStdString();
            continue;
        }
        // The first finding decides and their number is left open. The list must not be empty
        // before its first element is read.
        ASSERT_FALSE(findings.isEmpty());
        EXPECT_EQ(findings[0].Kind, *c.Finding) << listed(findings).toStdString();
        // Without the take, the same write is judged as before: a conflict stays one.
        if (c.Source != c.Target && c.Source != base && c.Target != base
            && std::string(c.Element) == line2) {
            const QList<MergeWriteFinding> unchosen
                = CheckMergedWrite(docs[0], docs[1], docs[2], docs[3]);
            ASSERT_FALSE(unchosen.isEmpty());
            EXPECT_EQ(unchosen[0].Kind, MergeWriteFindingKind::Conflict);
        }
    }
    // The path names the element by its tag's rank, whatever stands between.
    pugi::xml_document doc;
    // XPath counts from one and the path from zero, so B[2] becomes B[1]. The comment and the C
    // between the two B elements do not count, as the rank is taken among siblings of the same
    // tag. Counting all children would give B[3].
    ASSERT_TRUE(doc.load_string("<A><B/><!-- note --><C/><B><D/></B></A>"));
    EXPECT_EQ(ElementPathOf(doc.select_node("/A/B[2]/D").node()),
              QStringLiteral("/A[0]/B[1]/D[0]"));
    // A null node gives an empty path instead of failing. The takes of a deleted line above depend
    // on it.
    EXPECT_TRUE(ElementPathOf(pugi::xml_node()).isEmpty());
}

// A person who changes their mind: the last take of an element is the one the write must hold,
// whichever side was taken first.
TEST(MergeWriteCheck, ALaterTakeOfAnElementReplacesTheEarlierOne)
{
    const std::string base = program(kLines);
    const std::string source = program(line(1) + line(2, "N") + line(3));
    const std::string target = program(line(1) + line(2, "7") + line(3));
    // The same two-value conflict is settled several times in a row. Passes is true where the
    // written text is that of the last take, and otherwise the choice must be reported as lost.
    struct TakesCase
    {
        const char *Name;
        std::vector<MergeWriteBranch> Takes; // in the order made
        // Points at one of the three texts above, which therefore have to outlive the table.
        const std::string *Written;
        bool Passes;
    };
    // Both orders of the two branches are tried, so neither a rule that the first take wins nor
    // one that prefers a fixed side could pass. The last two rows end with the ancestor's line:
    // its Y must then be written, and the target's 7 is a lost choice although the target was
    // taken first.
    const TakesCase cases[] = {
        { "source, then target: the target written",
          { MergeWriteBranch::Source, MergeWriteBranch::Target },
          &target,
          true },
        { "source, then target: the source written",
          { MergeWriteBranch::Source, MergeWriteBranch::Target },
          &source,
          false },
        { "target, then source: the source written",
          { MergeWriteBranch::Target, MergeWriteBranch::Source },
          &source,
          true },
        { "target, then source, then the ancestor: the ancestor written",
          { MergeWriteBranch::Target, MergeWriteBranch::Source, MergeWriteBranch::None },
          &base,
          true },
        { "target, then source, then the ancestor: the target written",
          { MergeWriteBranch::Target, MergeWriteBranch::Source, MergeWriteBranch::None },
          &target,
          false },
    };
    for (const TakesCase &c : cases) {
        SCOPED_TRACE(c.Name);
        pugi::xml_document docs[4];
        const std::string *texts[4] = { &base, &source, &target, c.Written };
        for (int i = 0; i < 4; ++i)
            ASSERT_TRUE(docs[i].load_string(texts[i]->c_str()));
        // The takes are handed over in the order they were made, and that order is all that tells
        // which is the latest: each names the same element by the same three paths.
        QList<MergeWriteChoice> takes;
        for (const MergeWriteBranch taken : c.Takes) {
            MergeWriteChoice choice;
            choice.Taken = taken;
            for (int i = 0; i < 3; ++i)
                choice.Paths[i]
                    = ElementPathOf(docs[i].select_node("//LogicLine[Remark/@FlowIsn='2']").node());
            takes.append(choice);
        }
        const QList<MergeWriteFinding> findings
            = CheckMergedWrite(docs[0], docs[1], docs[2], docs[3], takes);
        if (c.Passes) {
            EXPECT_TRUE(findings.isEmpty()) << listed(findings).toStdString();
        } else {
            ASSERT_FALSE(findings.isEmpty());
            // The kind must be the lost choice and not a conflict. A take, even one replaced
            // later, means that the person has dealt with this element.
            EXPECT_EQ(findings[0].Kind, MergeWriteFindingKind::ChoiceLost)
                << listed(findings).toStdString();
        }
    }
}

// An element's text is judged whole, however the file splits it into pieces (text and CDATA
// sections): the same text in other pieces is no change, a branch's change in one piece is.
TEST(MergeWriteCheck, AnElementsTextIsJudgedAsTheJoinedPieces)
{
    // A small document with one Note whose text is given as raw XML, so that CDATA sections can be
    // passed in. The header with its version is the same in each document and plays no part in the
    // result.
    const auto note = [](const std::string &aText) {
        return "<Application><Header><Version val=\"14000.00\"/></Header><Note>" + aText
            + "</Note></Application>";
    };
    // Two pieces that read abcd when joined. The source changes only the second one, which makes
    // abce.
    const std::string base = note("ab<![CDATA[cd]]>");
    const std::string changed = note("ab<![CDATA[ce]]>");
    // The pieces are joined before comparing: a, bc and e give abce, the source's text, and pass.
    // The text abcd is the ancestor's, so the source's change is lost. The source's own two pieces
    // swapped give ceab, which no input has, so comparing them as a set would miss it.
    const struct
    {
        const char *name;
        std::string written;
        std::optional<MergeWriteFindingKind> finding;
        MergeWriteBranch branch;
    } rows[] = {
        { "the change written in the same pieces", changed, std::nullopt, MergeWriteBranch::None },
        { "the change written as one piece", note("abce"), std::nullopt, MergeWriteBranch::None },
        { "the change written in other pieces", note("<![CDATA[a]]>bc<![CDATA[e]]>"), std::nullopt,
          MergeWriteBranch::None },
        { "the ancestor's text written", note("abcd"), MergeWriteFindingKind::ChangeLost,
          MergeWriteBranch::Source },
        { "the pieces of the change in another order", note("<![CDATA[ce]]>ab"),
          MergeWriteFindingKind::Invented, MergeWriteBranch::None },
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        // The ancestor also stands in as the target, so the source is the only branch with a
        // change and the only one that can lose it.
        const QList<MergeWriteFinding> findings
            = check({ row.name, base, changed, base, row.written });
        if (!row.finding) {
            EXPECT_TRUE(findings.isEmpty()) << listed(findings).toStdString();
            continue;
        }
        ASSERT_EQ(findings.size(), 1) << listed(findings).toStdString();
        EXPECT_EQ(findings[0].Kind, *row.finding);
        EXPECT_EQ(findings[0].Branch, row.branch);
        // The text has one path however many pieces it was written in, so a finding does not tell
        // which piece differs.
        EXPECT_EQ(findings[0].Path, QStringLiteral("/Application/Note/text()"));
    }
}

TEST(MergeWriteCheck, ListsWithoutIdsAreJudgedAsAWhole)
{
    // Keyless children (segments of an expression, say) are matched by their content.
    const auto doc = [](const std::string &aSegments) {
        return "<Application><Expressions><Expression id=\"1\">" + aSegments
            + "</Expression></Expressions></Application>";
    };
    const std::string a = "<Segment val=\"a\"/>";
    const std::string b = "<Segment val=\"b\"/>";
    const std::string c = "<Segment val=\"c\"/>";
    // The target adds c behind a and b, which the source left alone, so the target's list is the
    // one expected. The two cases after it use the same inputs: a, b written loses c, and b, a, c
    // holds all the content but in the wrong order.
    const Case right { "the target's segment added", doc(a + b), doc(a + b), doc(a + b + c),
                       doc(a + b + c) };
    EXPECT_TRUE(check(right).isEmpty()) << listed(check(right)).toStdString();

    const Case lost { "the target's segment lost", doc(a + b), doc(a + b), doc(a + b + c),
                      doc(a + b) };
    // Not const, because the cases below put their own results into it.
    QList<MergeWriteFinding> findings = check(lost);
    ASSERT_EQ(findings.size(), 1);
    EXPECT_EQ(findings[0].Kind, MergeWriteFindingKind::ChangeLost);
    EXPECT_EQ(findings[0].Branch, MergeWriteBranch::Target);

    const Case reordered { "segments swapped", doc(a + b), doc(a + b), doc(a + b + c),
                           doc(b + a + c) };
    findings = check(reordered);
    ASSERT_EQ(findings.size(), 1);
    EXPECT_EQ(findings[0].Kind, MergeWriteFindingKind::Order);

    // Both branches changed the list differently: only content found in no input is judged.
    const Case bothChanged { "both changed", doc(a + b), doc(a), doc(a + b + c), doc(a + c) };
    // The source took b away and the target added c, so a, c holds both changes and passes. With
    // both sides changed there is no single list to compare with, and the next case shows what is
    // still caught: the z segment, which none of the inputs has.
    EXPECT_TRUE(check(bothChanged).isEmpty());
    const Case invented { "both changed, one invented", doc(a + b), doc(a), doc(a + b + c),
                          doc(a + "<Segment val=\"z\"/>") };
    findings = check(invented);
    ASSERT_EQ(findings.size(), 1);
    EXPECT_EQ(findings[0].Kind, MergeWriteFindingKind::Invented);
}

// Keyless elements that both branches changed inside (each added an entry to one menu) have a
// content no input has: where every version holds as many of them, they are matched by their
// rank, and what is inside is judged three-way.
TEST(MergeWriteCheck, KeylessElementsBothBranchesChangedInsideAreJudgedByRank)
{
    // Two menus without any key, of which only the first varies. Both hold an entry with id 1 but
    // different values, so matching a menu with the wrong one would show as a changed entry.
    const auto doc = [](const std::string &aFirstMenu) {
        return "<Application><Menus><Menu><Entry id=\"1\" val=\"a\"/>" + aFirstMenu
            + "</Menu><Menu><Entry id=\"1\" val=\"z\"/></Menu></Menus></Application>";
    };
    const std::string source = "<Entry id=\"2\" val=\"s\"/>";
    const std::string target = "<Entry id=\"3\" val=\"t\"/>";
    struct Row
    {
        const char *name;
        std::string written;
        std::optional<MergeWriteFindingKind> kind; // none: the merge is right
        MergeWriteBranch branch;
    };
    // The merged first menu holds entries 1, 2 and 3, while the source has 1 and 2 and the target
    // 1 and 3. Its content equals that of no input, so matching by content would call a right
    // merge invented. With two menus in each version the rank pairs them, and the entries are then
    // compared by id. In the last row entry 3 has x where the target has t.
    const Row rows[] = {
        { "both entries", doc(source + target), std::nullopt, MergeWriteBranch::None },
        { "the target's entry lost", doc(source), MergeWriteFindingKind::ChangeLost,
          MergeWriteBranch::Target },
        { "the source's entry lost", doc(target), MergeWriteFindingKind::ChangeLost,
          MergeWriteBranch::Source },
        { "an entry changed by no branch", doc(source + "<Entry id=\"3\" val=\"x\"/>"),
          MergeWriteFindingKind::Invented, MergeWriteBranch::None },
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(r.name);
        const QList<MergeWriteFinding> findings
            = check({ r.name, doc(""), doc(source), doc(target), r.written });
        if (!r.kind) {
            EXPECT_TRUE(findings.isEmpty()) << listed(findings).toStdString();
            continue;
        }
        // The first finding has to be the telling one, and further ones are allowed here. The next
        // test asks for exactly one in the case of the lost entry.
        ASSERT_FALSE(findings.isEmpty());
        EXPECT_EQ(findings[0].Kind, *r.kind) << listed(findings).toStdString();
        EXPECT_EQ(findings[0].Branch, r.branch) << listed(findings).toStdString();
    }
}

// A finding names its element by how the element was matched among its siblings: by an id, by
// its rank among keyless siblings, by its content (a hash), and an order finding names the
// sibling it was written before. The paths are written only for findings, so each way is shown.
TEST(MergeWriteCheck, AFindingNamesEachStepByHowItWasMatched)
{
    const auto menus = [](const std::string &aFirstMenu) {
        return "<Application><Menus><Menu><Entry id=\"1\" val=\"a\"/>" + aFirstMenu
            + "</Menu><Menu><Entry id=\"1\" val=\"z\"/></Menu></Menus></Application>";
    };
    const std::string source = "<Entry id=\"2\" val=\"s\"/>";
    const std::string target = "<Entry id=\"3\" val=\"t\"/>";
    const auto segments = [](const std::string &aSegments) {
        return "<Application><Expressions><Expression id=\"1\">" + aSegments
            + "</Expression></Expressions></Application>";
    };
    const std::string a = "<Segment val=\"a\"/>";
    const std::string b = "<Segment val=\"b\"/>";
    const auto columns = [](const std::string &aColumns) {
        return "<Application><Columns>" + aColumns + "</Columns></Application>";
    };
    const std::string one = "<Column id=\"1\"><Name val=\"x\"/></Column>";
    const std::string two = "<Column id=\"2\"><Name val=\"y\"/></Column>";
    const std::string twoChanged = "<Column id=\"2\"><Name val=\"w\"/></Column>";
    // Path and detail are patterns, because a step matched by content carries a hash that should
    // not be fixed here.
    struct Row
    {
        Case Inputs;
        MergeWriteFindingKind Kind;
        const char *Path; // a pattern of the whole path
        const char *Detail; // a pattern of the whole detail
    };
    // The rank of a menu counts from one, so Menu[1] is the first of the two, while the ranks
    // given by ElementPathOf and those of two handlers of one event count from zero. A segment has
    // neither id nor rank in its step, only eight hexadecimal digits in braces. The pattern .*
    // leaves the detail open where the row is about the path alone.
    const Row rows[] = {
        { { "an entry lost in the first of two menus matched by rank", menus(""), menus(source),
            menus(target), menus(source) },
          MergeWriteFindingKind::ChangeLost,
          R"(/Application/Menus/Menu\[1\]/Entry\[id=3\])",
          ".*" },
        { { "a segment lost, matched by content", segments(a), segments(a), segments(a + b),
            segments(a) },
          MergeWriteFindingKind::ChangeLost,
          R"(/Application/Expressions/Expression\[id=1\]/Segment\{[0-9a-f]{8}\})",
          "element missing" },
        { { "two columns swapped", columns(one + two), columns(one + two), columns(one + two),
            columns(two + one) },
          MergeWriteFindingKind::Order,
          R"(/Application/Columns/Column\[id=1\])",
          R"(written before Column\[id=2\])" },
        { { "a value under a column lost", columns(one + two), columns(one + twoChanged),
            columns(one + two), columns(one + two) },
          MergeWriteFindingKind::ChangeLost,
          R"(/Application/Columns/Column\[id=2\]/Name@val)",
          ".*" },
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.Inputs.Name);
        const QList<MergeWriteFinding> findings = check(row.Inputs);
        ASSERT_EQ(findings.size(), 1) << listed(findings).toStdString();
        EXPECT_EQ(findings[0].Kind, row.Kind);
        // Anchoring makes the pattern cover the whole text. Without it a pattern would also match
        // inside a longer path, and a finding on something below the entry or column could pass
        // for one on the element itself.
        const auto whole = [](const char *aPattern) {
            return QRegularExpression(
                QRegularExpression::anchoredPattern(QString::fromUtf8(aPattern)));
        };
        EXPECT_TRUE(whole(row.Path).match(findings[0].Path).hasMatch())
            << findings[0].Path.toStdString();
        EXPECT_TRUE(whole(row.Detail).match(findings[0].Detail).hasMatch())
            << findings[0].Detail.toStdString();
    }
}

// A value an input chose so that a fast 64-bit mix of it (the one the check hashes with) equals
// that of another value: two full words and the length, each step of the mix undone in turn.
// Two values that hash alike must still be told apart by their bytes.
std::string valueHashingLike(const std::string &aName, const std::string &aValue)
{
    constexpr std::uint64_t k = 0x9e3779b97f4a7c15ULL;
    // An inverse exists because k is odd. For an odd number k * k ends in the bits 001, so k is
    // its own inverse in the lowest three bits. Each step doubles the number of right bits, 3, 6,
    // 12, 24, 48 and then more than 64, so five steps would do and the sixth changes nothing.
    std::uint64_t inverseK = k; // Newton's steps: k * inverseK == 1 modulo 2^64
    for (int i = 0; i < 6; ++i)
        inverseK *= 2 - k * inverseK;
    // One step of the hash. Each of its three operations can be undone, so for a given word no two
    // states lead to the same result, and that is what makes the search below possible.
    const auto mix = [&](std::uint64_t aState, std::uint64_t aWord) {
        aState ^= aWord;
        aState *= k;
        return aState ^ (aState >> 29);
    };
    // Undoes mix from the last operation to the first. The shift by 29 is reversed by adding the
    // shifts by 29 and 58, as the next one, 87, is beyond the 64 bits. State and word were joined
    // by xor, so knowing one gives the other: passing the word returns the state, and passing the
    // state returns the word.
    const auto unmix = [&](std::uint64_t aOut, std::uint64_t aWord) {
        const std::uint64_t product = aOut ^ (aOut >> 29) ^ (aOut >> 58);
        return (product * inverseK) ^ aWord;
    };
    // Hashes a text in words of eight bytes, then adds one last word made of the rest and the
    // length. The same steps in the same order as in the hash of the check are needed, or the
    // value found would not collide there and the test below would show nothing.
    const auto add = [&](std::uint64_t aState, const std::string &aText) {
        std::size_t at = 0;
        for (; aText.size() - at >= 8; at += 8) {
            std::uint64_t word;
            std::memcpy(&word, aText.data() + at, 8);
            aState = mix(aState, word);
        }
        const std::size_t left = aText.size() - at;
        std::uint64_t tail = 0;
        // Four to seven bytes are read as two words of four that may overlap. With five left they
        // cover bytes 0 to 3 and 1 to 4, so each byte counts and nothing behind the text is read.
        if (left >= 4) {
            std::uint32_t first;
            std::uint32_t last;
            std::memcpy(&first, aText.data() + at, 4);
            std::memcpy(&last, aText.data() + at + left - 4, 4);
            tail = first | (std::uint64_t(last) << 32);
        } else if (left != 0) {
            const auto byte = [&](std::size_t i) {
                return std::uint64_t(static_cast<unsigned char>(aText[at + i]));
            };
            // One to three bytes are covered by the first, the middle and the last: with one left
            // it is used three times, with two the second is used twice. For the value Y, 0x59,
            // the tail is 0x595959.
            tail = byte(0) | byte(left / 2) << 8 | byte(left - 1) << 16;
        }
        // The length goes into the top byte, so texts whose tails are equal but whose lengths
        // differ still get different last words. A text of whole words has tail 0 and takes this
        // step too, which the search relies on.
        return mix(aState, tail ^ (std::uint64_t(aText.size()) << 56) ^ 0xff);
    };
    // The name is hashed before the value, so the value found collides only under this attribute
    // name.
    const std::uint64_t named = add(14695981039346656037ULL, aName);
    const std::uint64_t wanted = add(named, aValue);
    // The value searched for has 16 bytes, two full words and an empty tail, so its last word is
    // known in advance. Undoing that step gives the state that must be reached after the second
    // word.
    const std::uint64_t beforeLength = unmix(wanted, (std::uint64_t(16) << 56) ^ 0xff);
    // Takes only letters and digits, so that the value can stand in an attribute as it is. A
    // quote, an ampersand, an angle bracket or a zero byte would break the XML or cut the text
    // short.
    const auto plain = [](std::uint64_t aWord) {
        for (int i = 0; i < 8; ++i) {
            const char c = char((aWord >> (8 * i)) & 0xff);
            if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')))
                return false;
        }
        return true;
    };
    // A fixed start, so each run finds the same value and a failure can be repeated.
    std::uint64_t seed = 1;
    // The first word is chosen freely and the second follows from it, so the hash fits by
    // construction and the loop only waits for readable bytes. A byte is a letter or digit in 62
    // of 256 cases, so if the second word behaves like a random one, all eight fit about once in
    // 85,000 tries.
    for (;;) {
        std::uint64_t first = 0;
        for (int i = 0; i < 8; ++i) {
            seed = seed * 6364136223846793005ULL + 1442695040888963407ULL;
            first |= std::uint64_t("abcdefghijklmnopqrstuvwxyz"[(seed >> 33) % 26]) << (8 * i);
        }
        // Here unmix is given a state instead of a word: the state after the first word. What
        // comes back is the one second word that leads from there to beforeLength.
        const std::uint64_t second = unmix(beforeLength, mix(named, first));
        if (!plain(second))
            continue;
        std::string value(16, '\0');
        // Copied out the way add copies words in, so the bytes read back give the same two numbers
        // whatever the byte order of the machine.
        std::memcpy(value.data(), &first, 8);
        std::memcpy(value.data() + 8, &second, 8);
        return value;
    }
}

TEST(MergeWriteCheck, ValuesThatHashAlikeAreStillToldApart)
{
    const std::string aimed = valueHashingLike("val", "Y");
    ASSERT_NE(aimed, "Y");
    const std::string changed = line(1) + line(2, aimed) + line(3);
    const auto segments = [](const std::string &aValue) {
        return "<Application><Expressions><Expression id=\"1\"><Segment val=\"" + aValue
            + "\"/></Expression></Expressions></Application>";
    };
    const char *conditionPath = "/Application/ProgramsRepository/Programs/Task/"
                                "TaskLogic/LogicUnit[handler of unit 2]/LogicLines/"
                                "LogicLine[*@FlowIsn=2]/Remark[FlowIsn=2]/Condition@val";
    // Each row would come out differently if equal hashes were taken for equal values. The
    // source's change would look like none and its loss would pass, the aimed value written
    // unasked would pass as the old one, and the line the other branch deleted would look
    // untouched in the target, so that the conflict would become a plain deletion.
    const struct
    {
        Case Merge;
        MergeWriteFindingKind Kind;
        MergeWriteBranch Branch;
        // Left empty for the segment, which is matched by its content and named by a hash of it.
        // The path is then not compared.
        std::string Path;
    } rows[] = {
        { { "the source's change to the aimed value lost", program(kLines), program(changed),
            program(kLines), program(kLines) },
          MergeWriteFindingKind::ChangeLost,
          MergeWriteBranch::Source,
          conditionPath },
        { { "the aimed value written though no branch has it", program(kLines), program(kLines),
            program(kLines), program(changed) },
          MergeWriteFindingKind::Invented,
          MergeWriteBranch::None,
          conditionPath },
        { { "a line one branch deleted and the other changed to the aimed value", program(kLines),
            program(line(1) + line(3)), program(changed), program(line(1) + line(3)) },
          MergeWriteFindingKind::Conflict,
          MergeWriteBranch::Both,
          "/Application/ProgramsRepository/Programs/Task/TaskLogic/LogicUnit[handler of unit "
          "2]/LogicLines/LogicLine[*@FlowIsn=2]" },
        { { "a segment matched by content changed to the aimed value", segments("Y"),
            segments(aimed), segments("Y"), segments("Y") },
          MergeWriteFindingKind::ChangeLost,
          MergeWriteBranch::Source,
          "" },
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.Merge.Name);
        const QList<MergeWriteFinding> findings = check(row.Merge);
        ASSERT_EQ(findings.size(), 1) << listed(findings).toStdString();
        EXPECT_EQ(findings[0].Kind, row.Kind) << listed(findings).toStdString();
        EXPECT_EQ(findings[0].Branch, row.Branch) << listed(findings).toStdString();
        if (!row.Path.empty())
            EXPECT_EQ(findings[0].Path.toStdString(), row.Path);
    }
}

// What the writer may change is told by the element and the attribute together, and by the
// whole name: a name that begins like one of the writer's, or the writer's name on another
// element, is judged as any other. Each document names them in both orders, so that whichever
// is met first, the other is still told apart.
// Where the writer took tasks whole it records them in the program's comment: that note is its
// own, and the comment is judged as it stood before it, so a branch's change to the comment under
// the note still counts, and whatever else stands in the comment is judged as written.
TEST(MergeWriteCheck, TheWritersMergeCommentIsJudgedAsTheCommentBeforeIt)
{
    // Puts the comment into the task's header, in front of its External element, the first of that
    // name in the text. An empty argument still makes an element, with an empty val, which is a
    // case apart from having no comment at all.
    const auto withComment = [](const std::string &aComment) {
        std::string text = program(kLines);
        text.insert(text.find("<External"), "<Comment val=\"" + aComment + "\"/>");
        return text;
    };
    const std::string bare = program(kLines);
    const std::string orders = withComment("Orders");
    // The inputs and the written document as they are before the note. The note itself is added by
    // the call that the writer uses, so the test does not depend on how it is laid out in the
    // comment.
    struct NoteCase
    {
        const char *name;
        Case inputs; // Written: before the note
        // What became of the written document after the note; unset: nothing.
        std::function<void(pugi::xml_node aComment)> after;
        const char *found; // the finding expected; null: none
    };
    // Rows that end early leave after and found empty: nothing is altered and no finding is
    // expected. In the row of the lost change the output reads Orders with the note behind it.
    // Judged without the note that is the ancestor's text, so the source's Open orders is missing
    // and must be reported, although the comment as a whole differs from each input.
    const NoteCase cases[] = {
        { "appended to a comment every input holds", { "", orders, orders, orders, orders } },
        { "a comment made for it", { "", bare, bare, bare, bare } },
        { "a comment without text",
          { "", withComment(""), withComment(""), withComment(""), withComment("") } },
        { "the source's change to the comment lost under it",
          { "", orders, withComment("Open orders"), orders, orders },
          {},
          "Comment@val: change of the source branch lost" },
        { "the target's change to the comment kept under it",
          { "", orders, orders, withComment("Open orders"), withComment("Open orders") } },
        { "a made comment that holds more than the note",
          { "", bare, bare, bare, bare },
          [](pugi::xml_node aComment) { aComment.append_attribute("by").set_value("x"); },
          "Comment: content found in no input" },
        { "a note changed once written",
          { "", orders, orders, orders, orders },
          [](pugi::xml_node aComment) {
              // The comment no longer holds the note as it was handed to the check, so nothing is
              // taken off it. The whole value is judged, and no input has it.
              aComment.attribute("val").set_value("Orders\r\n\r\nanother note");
          },
          "Comment@val: content found in no input" },
    };
    for (const NoteCase &c : cases) {
        SCOPED_TRACE(c.name);
        pugi::xml_document docs[4];
        const std::string *texts[4]
            = { &c.inputs.Base, &c.inputs.Source, &c.inputs.Target, &c.inputs.Written };
        for (int i = 0; i < 4; ++i)
            ASSERT_TRUE(docs[i].load_string(texts[i]->c_str()));
        // This changes the written document and returns what was added and where. It has to come
        // after parsing and before the check, and the same document must go to both, since
        // note.Element is a node of it.
        const MergeWriteNote note
            = AppendMergeComment(docs[3], QStringLiteral("17/12/2026 - Merge tool\r\nTask taken"));
        ASSERT_TRUE(note.Element);
        if (c.after)
            c.after(note.Element);
        const QList<MergeWriteFinding> findings
            = CheckMergedWrite(docs[0], docs[1], docs[2], docs[3], {}, note);
        if (!c.found) {
            EXPECT_TRUE(findings.isEmpty()) << listed(findings).toStdString();
            // Without the note the same document is refused: the note is what lets it pass.
            EXPECT_FALSE(CheckMergedWrite(docs[0], docs[1], docs[2], docs[3]).isEmpty());
            continue;
        }
        // Only a part of the line is compared, the end of the path with the kind of finding, and
        // other findings may stand beside it.
        EXPECT_TRUE(listed(findings).contains(QLatin1String(c.found)))
            << listed(findings).toStdString();
    }
}

TEST(MergeWriteCheck, TheWritersNamesAreToldByElementAndWholeName)
{
    // The values that the rows alter one at a time. They come in pairs that are easily mixed up:
    // val and valUnicode, LastIs and LastIsn, the offset of a data object and of a control, the
    // version in the root's header and one elsewhere.
    struct Values
    {
        std::string RootVersion = "14000.00";
        std::string DataOffset = "10";
        std::string ControlOffset = "3";
        std::string Val = "A";
        std::string ValUnicode = "U";
        std::string LastIs = "1";
        std::string LastIsn = "1";
        std::string NestedVersion = "2";
    };
    // The two controls name the shared attributes in opposite orders, so that a mix-up that
    // depends on which name is met first shows on one of them. Only the first control has an
    // offset, so a lost offset gives one finding where a lost valUnicode gives two.
    const auto document = [](const Values &v) {
        return "<Application><Header><Version val=\"" + v.RootVersion
            + "\"/></Header><DataObject offset=\"" + v.DataOffset
            + "\" length=\"5\"/><Control LastIs=\"" + v.LastIs + "\" LastIsn=\"" + v.LastIsn
            + "\" offset=\"" + v.ControlOffset + "\" valUnicode=\"" + v.ValUnicode + "\" val=\""
            + v.Val + "\"/><Form><Control val=\"" + v.Val + "\" valUnicode=\"" + v.ValUnicode
            + "\" LastIsn=\"" + v.LastIsn + "\" LastIs=\"" + v.LastIs
            + "\"/></Form><Nested><Version val=\"" + v.NestedVersion
            + "\"/></Nested></Application>";
    };
    const Values base;
    // Changes a copy, so the rows do not affect each other and each document differs from the base
    // in just the values its row sets.
    const auto with = [&](auto aChange) {
        Values v = base;
        aChange(v);
        return document(v);
    };
    struct Row
    {
        Case Merge;
        std::vector<std::string> Paths; // of the findings, each a lost or invented value
    };
    // In the first row the output has version 13000.00, which no input holds, and the offset 10
    // although the target has 99, and still passes: both belong to the writer. The same 9 written
    // on LastIsn passes as a counter above both branches, but on LastIs it is reported, twice, for
    // each control.
    const Row rows[] = {
        { { "the root header's version and a data object's offset, the writer's", document(base),
            with([](Values &v) { v.RootVersion = "14081.00"; }),
            with([](Values &v) { v.DataOffset = "99"; }),
            with([](Values &v) { v.RootVersion = "13000.00"; }) },
          {} },
        { { "a counter written above both branches", document(base), document(base), document(base),
            with([](Values &v) { v.LastIsn = "9"; }) },
          {} },
        { { "an offset not on a data object, changed and lost", document(base),
            with([](Values &v) { v.ControlOffset = "4"; }), document(base), document(base) },
          { "/Application/Control@offset" } },
        { { "a name that begins like another, changed and lost", document(base), document(base),
            with([](Values &v) { v.ValUnicode = "V"; }), document(base) },
          { "/Application/Control@valUnicode", "/Application/Form/Control@valUnicode" } },
        { { "a name a counter's begins with, written above both branches", document(base),
            document(base), document(base), with([](Values &v) { v.LastIs = "9"; }) },
          { "/Application/Control@LastIs", "/Application/Form/Control@LastIs" } },
        { { "a version below the root's header, changed and lost", document(base),
            with([](Values &v) { v.NestedVersion = "3"; }), document(base), document(base) },
          { "/Application/Nested/Version@val" } },
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.Merge.Name);
        const QList<MergeWriteFinding> findings = check(row.Merge);
        ASSERT_EQ(findings.size(), qsizetype(row.Paths.size())) << listed(findings).toStdString();
        for (qsizetype i = 0; i < findings.size(); ++i) {
            // The findings are compared in order, that of the elements in the document: the
            // control under the root before the one in the form.
            EXPECT_EQ(findings[i].Path.toStdString(), row.Paths[std::size_t(i)]);
            EXPECT_NE(findings[i].Kind, MergeWriteFindingKind::Conflict);
        }
    }
}

// An element may hold any number of names: past the first ones, each is still judged by its
// own value, or left to the writer where it is the writer's.
TEST(MergeWriteCheck, AnElementOfManyNamesIsJudgedForEachOfThem)
{
    // A hundred filler attributes stand between the id and the three names that matter, so those
    // are met late. The second data object has the same names apart from late and the counter,
    // which checks that names first met on one element are also known on the next.
    const auto document
        = [](const std::string &aLate, const std::string &aOffset, const std::string &aCounter) {
              std::string names;
              for (int i = 0; i < 100; ++i)
                  names += " n" + std::to_string(i) + "=\"" + std::to_string(i) + '"';
              return "<Application><Header><Version val=\"14000.00\"/></Header><DataObject id=\"1\""
                  + names + " late=\"" + aLate + "\" offset=\"" + aOffset + "\" LastIsn=\""
                  + aCounter + "\"/><DataObject id=\"2\"" + names + " offset=\"7\"/></Application>";
          };
    // The source raises the offset and the counter from 1 to 2, and the output has 9 and 5. The
    // offset is the writer's whatever it is, and the counter is allowed because 5 is above 2.
    const Case right { "an offset and a counter far down, the writer's", document("a", "1", "1"),
                       document("a", "2", "2"), document("a", "1", "1"), document("a", "9", "5") };
    EXPECT_TRUE(check(right).isEmpty()) << listed(check(right)).toStdString();
    const Case lost { "a value far down changed and lost", document("a", "1", "1"),
                      document("b", "1", "1"), document("a", "1", "1"), document("a", "1", "1") };
    const QList<MergeWriteFinding> findings = check(lost);
    ASSERT_EQ(findings.size(), 1) << listed(findings).toStdString();
    EXPECT_EQ(findings[0].Kind, MergeWriteFindingKind::ChangeLost);
    EXPECT_EQ(findings[0].Path, QStringLiteral("/Application/DataObject[id=1]@late"));
}

TEST(MergeWriteCheck, TheMessageNamesTheOutputThePathAndTheBranch)
{
    const Case lost { "lost", program(kLines), program(line(1) + line(2, "N") + line(3)),
                      program(kLines), program(kLines) };
    const QString text = MergeWriteStoppedText(QStringLiteral("/tmp/out/Prg_7.xml"), check(lost));
    EXPECT_TRUE(text.contains(QStringLiteral("/tmp/out/Prg_7.xml")));
    EXPECT_TRUE(
        text.contains(QStringLiteral("LogicLine[*@FlowIsn=2]/Remark[FlowIsn=2]/Condition@val")));
    EXPECT_TRUE(text.contains(QStringLiteral("change of the source branch lost")));
    EXPECT_TRUE(text.contains(QStringLiteral("written \"Y\"")));
}

TEST(MergeWriteCheck, AnInputThatCannotBeReadAgainStopsTheWrite)
{
    // The written document is a good one, so what is found can only come from the inputs.
    pugi::xml_document written;
    ASSERT_TRUE(written.load_string(program(kLines).c_str()));
    const QList<MergeWriteFinding> findings = CheckMergedWriteAgainstFiles(
        QStringLiteral("/nonexistent/base.xml"), QStringLiteral("/nonexistent/source.xml"),
        QStringLiteral("/nonexistent/target.xml"), written);
    // One finding for each input, in the order of the arguments: the first unreadable file does
    // not keep the others from being named. The path of such a finding is the file's and not that
    // of an element.
    ASSERT_EQ(findings.size(), 3);
    EXPECT_EQ(findings[0].Path, QStringLiteral("/nonexistent/base.xml"));
}

// The inputs read again from their files are judged as the same documents in memory are: the
// check keeps only views into the files' text (parsed in place, the parsed elements let go at
// once), whatever the file's encoding.
TEST(MergeWriteCheck, InputsReadFromTheirFilesAreJudgedAsInMemory)
{
    const auto note = [](const std::string &aText, const std::string &aAttribute = "a") {
        return "<Application><Header><Version val=\"14000.00\"/></Header><Note v=\"" + aAttribute
            + "\">" + aText + "</Note></Application>";
    };
    // Declares the encoding and converts the bytes to match. The accented letters used here have
    // the same single byte in Latin-1 and in windows-1252. Characters on which the two differ
    // would not come out right this way.
    const auto latin = [](const std::string &aUtf8) {
        return "<?xml version=\"1.0\" encoding=\"windows-1252\"?>"
            + QString::fromStdString(aUtf8).toLatin1().toStdString();
    };
    const std::string lostSource = program(line(1) + line(2, "N") + line(3));
    // The cases differ in what has to be copied or converted when a file is parsed: entities,
    // joined pieces, one-byte letters and long texts. In the case of lost pieces two changes are
    // missing, the source's ce in the text and the target's b in the attribute. The source of the
    // other encoding is plain UTF-8, so one merge reads both.
    const Case cases[] = {
        { "right merge", program(kLines), lostSource, program(kLines), lostSource },
        { "lost change", program(kLines), lostSource, program(kLines), program(kLines) },
        { "entities and pieces", note("x&amp;y<![CDATA[cd]]>"), note("x&amp;y<![CDATA[ce]]>"),
          note("x&amp;y<![CDATA[cd]]>", "b&lt;"), note("x&amp;yce", "b&lt;") },
        { "pieces lost", note("x&amp;y<![CDATA[cd]]>"), note("x&amp;y<![CDATA[ce]]>"),
          note("x&amp;y<![CDATA[cd]]>", "b"), note("x&amp;ycd", "a") },
        { "another encoding", latin(note("caf\u00e9")), note("caf\u00e9!"),
          latin(note("caf\u00e9", "\u00e9t\u00e9")), note("caf\u00e9!", "\u00e9t\u00e9") },
        // Texts of 64 KiB and more, each followed by more texts to copy.
        { "values of 64 KiB and more", note("text", std::string(65536, 'n')), note("text", "short"),
          note("text", std::string(65536, 'n')), note("text", "short") },
        { "a long text between short ones", note(std::string(200000, 't'), "b"),
          note(std::string(200000, 't'), "c"), note(std::string(70000, 'u'), "b"),
          note(std::string(70000, 'u'), "c") },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Name);
        // A new directory for each case, removed with its files at the end of the round, so no
        // case reads the files of another.
        QTemporaryDir dir;
        ASSERT_TRUE(dir.isValid());
        const std::string *texts[3] = { &c.Base, &c.Source, &c.Target };
        QString files[3];
        for (int i = 0; i < 3; ++i) {
            files[i] = dir.filePath(QString::number(i) + QStringLiteral(".xml"));
            // Local to the loop's body: its destructor closes the file and writes out what is
            // buffered before the check opens it.
            QFile file(files[i]);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(texts[i]->data(), qint64(texts[i]->size()));
        }
        pugi::xml_document written;
        ASSERT_TRUE(written.load_string(c.Written.c_str()));
        const QList<MergeWriteFinding> fromFiles
            = CheckMergedWriteAgainstFiles(files[0], files[1], files[2], written);

        // In memory, the file in another encoding is the same text in UTF-8.
        Case inMemory = c;
        // load_string takes its text as UTF-8 and would misread the one-byte letters, so the
        // document in memory gets the same content in UTF-8 instead. The ancestor and the target
        // are the only ones written in the other encoding.
        if (c.Base.find("windows-1252") != std::string::npos)
            inMemory.Base = note("caf\u00e9");
        if (c.Target.find("windows-1252") != std::string::npos)
            inMemory.Target = note("caf\u00e9", "\u00e9t\u00e9");
        // Compared as text, so kind, path, branch and the quoted values must agree and not just
        // the number of findings.
        EXPECT_EQ(listed(fromFiles), listed(check(inMemory)));
    }
    // The cases are not all alike: the lost change and the lost pieces are found from the files.
    EXPECT_EQ(listed(check(cases[0])), QString());
    // Without these two lines the comparison above would also hold if both ways of reading found
    // nothing in any case.
    EXPECT_NE(listed(check(cases[1])), QString());
    EXPECT_NE(listed(check(cases[3])), QString());
}

namespace {

// A program whose main task holds the given subtasks.
std::string programWithSubtasks(const std::string &aSubtasks)
{
    // The subtasks go in front of the closing tag of the outer task, found by its indent of four
    // spaces, which the text of a subtask does not contain. The position is looked up in a second
    // copy of the program, so both calls must keep the same arguments or the text would be cut at
    // the wrong place.
    return program(kLines, "LastIsn=\"4\"", "", column(1, "A"))
        .insert(program(kLines, "LastIsn=\"4\"", "", column(1, "A")).find("    </Task>"),
                aSubtasks);
}

// Header id, column id and line number are the same in each subtask, and only ISN_2 and the name
// of the column differ. If two of them were taken for one task, their column names would clash, so
// a wrong match cannot go unnoticed.
std::string subtask(int aIsn, const std::string &aColumn)
{
    return "<Task MainProgram=\"N\"><Header Description=\"Sub\" ISN_2=\"" + std::to_string(aIsn)
        + "\" id=\"7\"/><Resource><Columns>" + column(1, aColumn)
        + "</Columns></Resource><TaskLogic><LogicUnit id=\"2\"><Level val=\"R\"/><Type "
          "val=\"P\"/><LogicLines>"
        + line(1) + "</LogicLines></LogicUnit></TaskLogic></Task>";
}

} // namespace

// A task is its header's ISN_2 even where each version has one task under the parent: two
// branches that each add a subtask to a task that had none add two tasks, which are no
// conflict and both belong in the merge.
TEST(MergeWriteCheck, SubtasksEachBranchAddedToATaskWithoutAreTwoTasks)
{
    const std::string base = programWithSubtasks("");
    const std::string source = programWithSubtasks(subtask(2, "S"));
    const std::string target = programWithSubtasks(subtask(3, "T"));
    // Neither branch says how its own subtask stands to the other's, so both orders have to pass.
    for (const std::string &both : { programWithSubtasks(subtask(3, "T") + subtask(2, "S")),
                                     programWithSubtasks(subtask(2, "S") + subtask(3, "T")) }) {
        const QList<MergeWriteFinding> findings
            = check({ "both subtasks", base, source, target, both });
        EXPECT_TRUE(findings.isEmpty()) << listed(findings).toStdString();
    }
    // The target's document written as it is: its own subtask is there and the source's is
    // missing. If the two were matched as the only task under their parent, this would be reported
    // as something other than a lost subtask of the source.
    const QList<MergeWriteFinding> lost
        = check({ "only the target's", base, source, target, target });
    ASSERT_FALSE(lost.isEmpty());
    EXPECT_EQ(lost[0].Kind, MergeWriteFindingKind::ChangeLost) << listed(lost).toStdString();
    EXPECT_EQ(lost[0].Branch, MergeWriteBranch::Source);
    EXPECT_TRUE(lost[0].Path.endsWith(QStringLiteral("Task[*@ISN_2=2]")))
        << listed(lost).toStdString();
    // Both subtasks are present, so nothing is lost, and only the second copy of task 2 is wrong.
    // Testing merely that each expected task is found would let it pass.
    const QList<MergeWriteFinding> twice
        = check({ "the source's twice", base, source, target,
                  programWithSubtasks(subtask(3, "T") + subtask(2, "S") + subtask(2, "S")) });
    ASSERT_FALSE(twice.isEmpty());
    EXPECT_EQ(twice[0].Kind, MergeWriteFindingKind::Duplicated) << listed(twice).toStdString();
}
