// The three-way decision of one row, for every rule a section's row can carry: what the
// decision names the row, and what the marking then leaves on the lines.

#include "fresh_state.h"
#include "merge/section_table.h"
#include "merge/three_way_alignment.h"
#include "print_qt.h"

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <ostream>
#include <string>

// Failures name the cases.
namespace merge {

namespace {

const char *caseName(ThreeWayCase aCase)
{
    switch (aCase) {
    case ThreeWayCase::Unchanged:
        return "Unchanged";
    case ThreeWayCase::Undecided:
        return "Undecided";
    case ThreeWayCase::AddedOnSourceOnly:
        return "AddedOnSourceOnly";
    case ThreeWayCase::AddedOnTargetOnly:
        return "AddedOnTargetOnly";
    case ThreeWayCase::ChangedOnSourceOnly:
        return "ChangedOnSourceOnly";
    case ThreeWayCase::ChangedOnTargetOnly:
        return "ChangedOnTargetOnly";
    case ThreeWayCase::DeletedOnSourceOnly:
        return "DeletedOnSourceOnly";
    case ThreeWayCase::DeletedOnTargetOnly:
        return "DeletedOnTargetOnly";
    case ThreeWayCase::UnrelatedChangesTargetTaken:
        return "UnrelatedChangesTargetTaken";
    case ThreeWayCase::DeletedOnBoth:
        return "DeletedOnBoth";
    case ThreeWayCase::ChangedOnBoth:
        return "ChangedOnBoth";
    case ThreeWayCase::AddedOnBoth:
        return "AddedOnBoth";
    case ThreeWayCase::DeletedAndChanged:
        return "DeletedAndChanged";
    case ThreeWayCase::StillInConflict:
        return "StillInConflict";
    case ThreeWayCase::AddedAlikeOnBoth:
        return "AddedAlikeOnBoth";
    case ThreeWayCase::ChangedAlikeOnBoth:
        return "ChangedAlikeOnBoth";
    case ThreeWayCase::ChangedOnBothListTakesSource:
        return "ChangedOnBothListTakesSource";
    }
    return "?";
}

} // namespace

void PrintTo(ThreeWayCase aCase, std::ostream *aOut)
{
    *aOut << caseName(aCase);
}

} // namespace merge

using namespace merge;
using namespace records;

namespace {

constexpr int kItem = 1;

// One branch's line on the decided row, written as a token:
//   ""      the ancestor's line, unmarked        "A", "C", "CC"  a line with that mark
//   "-"     a filler: the branch deleted it       "^"  a filler whose parent line is missing
//   "x"     no line at all
// followed by options: "/details" (the component has conflicting details), "/property=V" (a
// component property item of value V), "/moved" (a filler, the item stands on another row).
// For sections decided from the comparisons against the ancestor the token is that side's
// comparison mark instead ("", "A", "C", "D").
struct BranchToken
{
    QString mark;
    bool details = false;
    bool property = false;
    QString value;
    bool moved = false;
};

BranchToken parse(const char *aToken)
{
    const QStringList parts = QString::fromLatin1(aToken).split(QLatin1Char('/'));
    BranchToken token;
    token.mark = parts.value(0);
    for (int i = 1; i < parts.size(); ++i) {
        if (parts[i] == QLatin1String("details"))
            token.details = true;
        else if (parts[i] == QLatin1String("moved"))
            token.moved = true;
        else if (parts[i].startsWith(QLatin1String("property="))) {
            token.property = true;
            token.value = parts[i].mid(9);
        }
    }
    return token;
}

TMrgCommon lineOf(const BranchToken &aToken)
{
    TMrgCommon line;
    if (aToken.mark == QLatin1String("-") || aToken.mark == QLatin1String("^")) {
        line = MakeFillerLine();
        line.ParentBlankLine = aToken.mark == QLatin1String("^");
        return line;
    }
    line.FlowISN = kItem;
    line.vMode = aToken.mark;
    line.vMode_toShow = aToken.mark;
    line.setExtra(&records::TMrgLineExtras::ConflictsInDetails, aToken.details ? 1 : 0);
    if (aToken.property) {
        auto &item = line.CompItem().edit();
        item.Item_Type = ciProperty;
        item.ItemXMLValue = aToken.value;
    }
    return line;
}

MrgLines branchLines(const BranchToken &aToken)
{
    MrgLines lines;
    if (aToken.mark == QLatin1String("x"))
        return lines;
    lines.rows().push_back(lineOf(aToken));
    if (aToken.moved) {
        // The item the filler stands for, on another row of the same branch.
        TMrgCommon elsewhere;
        elsewhere.FlowISN = kItem;
        lines.rows().push_back(elsewhere);
    }
    return lines;
}

struct CaseRow
{
    const char *name;
    TSection section;
    // "" a plain ancestor line; "CC" one the realignment marked in conflict; "heading" a
    // data-source heading; "filler" no ancestor line (both added).
    const char *ancestor;
    const char *source;
    const char *target;
    ThreeWayCase want;
    TChangeSide side;
    // Decided from the lines' marks although the section's arrays come aligned by the
    // comparisons (the marking of directly marked lines reads the section's rule too).
    bool byLineMarks = false;
};

struct Decided
{
    ThreeWayCase decided = ThreeWayCase::Unchanged;
    bool marked = false;
    MrgLines left, right, base;
};

TMrgCommon ancestorLine(const char *aAncestor)
{
    const QLatin1String ancestor(aAncestor);
    TMrgCommon base = ancestor == QLatin1String("filler") ? MakeFillerLine() : TMrgCommon();
    base.FlowISN = kItem;
    if (ancestor == QLatin1String("CC"))
        base.vMode = base.vMode_toShow = QStringLiteral("CC");
    if (ancestor == QLatin1String("heading"))
        base.DS().edit().HeaderLine = true;
    return base;
}

// Decides the row, then runs the section's marking over the same lines.
Decided decide(const CaseRow &aCase)
{
    SectionRow row = SectionRowOf(aCase.section);
    if (aCase.byLineMarks)
        row.Marks = BranchMarks::SideLines;
    const BranchToken source = parse(aCase.source);
    const BranchToken target = parse(aCase.target);
    Decided out;
    out.base.rows().push_back(ancestorLine(aCase.ancestor));
    // Component property items differ when their values do.
    const CompItemDiffer differ = [](const TMrgCommon &a, const TMrgCommon &b) {
        return a.CompItem()->ItemXMLValue != b.CompItem()->ItemXMLValue;
    };
    if (row.Marks == BranchMarks::SideCompare) {
        TMrgCommon &base = out.base[0];
        base.LeftSideCompare.vMode = source.mark;
        base.RightSideCompare.vMode = target.mark;
        TMrgCommon left;
        TMrgCommon right;
        left.FlowISN = right.FlowISN = kItem;
        left.LeftSideCompare.vMode = source.mark;
        right.RightSideCompare.vMode = target.mark;
        out.left.rows().push_back(left);
        out.right.rows().push_back(right);
        out.decided = DecideThreeWayCase(row, out.left, out.right, out.base, 0);
        out.marked = MarkConflictsBySideCompare(out.left, out.right, out.base, aCase.section);
    } else {
        out.left = branchLines(source);
        out.right = branchLines(target);
        out.decided = DecideThreeWayCase(row, out.left, out.right, out.base, 0, differ);
        out.marked = MarkConflicts(out.left, out.right, out.base, aCase.section, differ);
    }
    return out;
}

} // namespace

class ThreeWayCases : public FreshStateTest
{
};

TEST_F(ThreeWayCases, EachSectionRuleNamesTheRowAndMarksIt)
{
    using C = ThreeWayCase;
    const CaseRow cases[] = {
        // ---- decided from the lines' marks (keyed and positional sections)
        { "untouched", sExpressions, "", "", "", C::Unchanged, csNone },
        { "source only", sExpressions, "", "C", "", C::ChangedOnSourceOnly, csLeft },
        { "target only", sExpressions, "", "", "C", C::ChangedOnTargetOnly, csRight },
        { "source deleted", sExpressions, "", "-", "", C::DeletedOnSourceOnly, csLeft },
        { "target deleted", sExpressions, "", "", "-", C::DeletedOnTargetOnly, csRight },
        { "source only, no target line", sExpressions, "", "C", "x", C::ChangedOnSourceOnly,
          csLeft },
        { "an added line beats the other's deletion", sExpressions, "", "A", "-",
          C::AddedOnSourceOnly, csLeft },
        { "target added", sEvents, "filler", "x", "A", C::AddedOnTargetOnly, csRight },
        { "both deleted: the source's deletion", sExpressions, "", "-", "-", C::DeletedOnBoth,
          csLeft },
        { "a missing parent is no deletion", sExpressions, "", "^", "", C::Unchanged, csNone },
        { "changed on one, added on the other: the target's", sExpressions, "", "C", "A",
          C::UnrelatedChangesTargetTaken, csRight },
        { "both changed", sExpressions, "", "C", "C", C::ChangedOnBoth, csBoth },
        { "both added", sEvents, "filler", "A", "A", C::AddedOnBoth, csBoth },
        { "source deleted what target changed", sExpressions, "", "-", "C", C::DeletedAndChanged,
          csBoth },
        { "target deleted what source changed", sModels, "", "C", "-", C::DeletedAndChanged,
          csBoth },
        { "a moved item is no deletion", sExpressions, "", "-/moved", "C", C::ChangedOnTargetOnly,
          csRight },
        { "a missing parent opposite a change", sDataSourcesColumns, "", "^", "C",
          C::ChangedOnTargetOnly, csRight },
        { "in conflict on both already", sForms, "", "CC", "CC", C::StillInConflict, csBoth },
        { "task list: the source's row", sTasks, "", "C", "C", C::ChangedOnBothListTakesSource,
          csLeft, true },
        { "component list without detail conflicts", sCRR, "", "C", "C", C::ChangedAlikeOnBoth,
          csLeft },
        { "component list with a detail conflict", sCRR, "", "C/details", "C", C::ChangedOnBoth,
          csBoth },
        { "component properties alike", sCompItems, "", "C/property=1", "C/property=1",
          C::ChangedAlikeOnBoth, csLeft },
        { "component properties differ", sCompItems, "", "C/property=1", "C/property=2",
          C::ChangedOnBoth, csBoth },
        { "component items other than properties", sCompItems, "", "C", "C", C::ChangedOnBoth,
          csBoth },
        { "menus keep the plain rule", sMenus, "", "C", "C", C::ChangedOnBoth, csBoth },
        { "form tags keep the plain rule", sFormTags, "", "-", "C", C::DeletedAndChanged, csBoth },

        // ---- decided from the ancestor's comparison marks (source mark, target mark)
        { "logic untouched", sLogic, "", "", "", C::Unchanged, csNone },
        { "logic: source added", sLogic, "", "A", "", C::AddedOnSourceOnly, csLeft },
        { "logic: target deleted", sLogic, "", "", "D", C::DeletedOnTargetOnly, csRight },
        { "logic: both added alike", sLogic, "", "A", "A", C::AddedAlikeOnBoth, csLeft },
        { "logic: both added, realignment says they differ", sLogic, "CC", "A", "A", C::AddedOnBoth,
          csBoth },
        { "logic: one added under a key the other added elsewhere", sLogic, "CC", "A", "",
          C::AddedOnBoth, csBoth },
        { "logic: both changed", sLogic, "", "C", "C", C::ChangedOnBoth, csBoth },
        { "logic: source deleted, target changed", sLogic, "", "D", "C", C::DeletedAndChanged,
          csBoth },
        { "logic: added on one, changed on the other", sLogic, "", "A", "C", C::Undecided, csNone },
        { "logic: both deleted", sLogic, "", "D", "D", C::Undecided, csNone },
        { "tasks: both added", sTasks, "", "A", "A", C::AddedOnBoth, csBoth },
        { "tasks: source changed, target deleted", sTasks, "", "C", "D", C::DeletedAndChanged,
          csBoth },
        { "data sources: source deleted, target changed", sDataSources, "", "D", "C",
          C::DeletedAndChanged, csBoth },
        { "data sources: a heading is not decided", sDataSources, "heading", "C", "", C::Undecided,
          csNone },
        { "project: source deleted, target changed", sProjProps, "", "D", "C", C::DeletedAndChanged,
          csBoth },
    };
    for (const CaseRow &c : cases) {
        const Decided d = decide(c);
        SCOPED_TRACE(c.name);
        EXPECT_EQ(d.decided, c.want);
        EXPECT_EQ(ChangeSideOf(d.decided), c.side);
        EXPECT_EQ(d.base[0].ChangeSide, c.side);
        EXPECT_EQ(d.marked, c.side != csNone);
        if (IsConflictCase(c.want)) {
            EXPECT_EQ(d.base[0].vMode, "CC");
            for (const MrgLines *side : { &d.left, &d.right })
                if (!side->empty())
                    EXPECT_EQ((*side)[0].vMode, "CC");
        } else {
            // Only a conflict marks the lines "CC"; a line that came marked keeps its mark.
            const BranchToken source = parse(c.source);
            if (!d.left.empty() && source.mark != QLatin1String("CC"))
                EXPECT_NE(d.left[0].vMode, "CC");
            if (QLatin1String(c.ancestor) != QLatin1String("CC"))
                EXPECT_NE(d.base[0].vMode, "CC");
        }
        if (SectionRowOf(c.section).Marks == BranchMarks::SideCompare && !c.byLineMarks) {
            EXPECT_EQ(d.left[0].Conflict && d.right[0].Conflict, IsConflictCase(c.want));
            if (c.side == csLeft || c.side == csRight)
                EXPECT_EQ(d.base[0].vMode, "C") << "a one-sided take marks the ancestor changed";
        }
    }
}

// A conflict of data sources keeps a filler ancestor line a filler (the Result builder keeps
// the filler's place); elsewhere the conflict row is a line.
TEST_F(ThreeWayCases, ConflictOnAFillerAncestorLine)
{
    for (const TSection section : { sDataSources, sLogic, sProjProps }) {
        TMrgCommon base = MakeFillerLine();
        base.LeftSideCompare.vMode = QStringLiteral("C");
        base.RightSideCompare.vMode = QStringLiteral("C");
        MrgLines left, right, ancestor;
        left.rows().push_back(TMrgCommon());
        right.rows().push_back(TMrgCommon());
        ancestor.rows().push_back(base);
        ASSERT_TRUE(MarkConflictsBySideCompare(left, right, ancestor, section));
        EXPECT_EQ(ancestor[0].ChangeSide, csBoth);
        EXPECT_EQ(ancestor[0].BlankLine, section == sDataSources) << int(section);
    }
}

// A section without a merge rule of its own still decides by the plain rule when its lines are
// marked directly; the decision never reads a row past the arrays.
TEST_F(ThreeWayCases, PlainRuleAndRowsOutsideTheArrays)
{
    MrgLines left, right, base;
    left.rows().push_back(lineOf(parse("C")));
    right.rows().push_back(lineOf(parse("C")));
    base.rows().push_back(ancestorLine(""));
    base.rows().push_back(ancestorLine(""));
    base[1].ChangeSide = csRight;
    EXPECT_TRUE(MarkConflicts(left, right, base, sNA));
    EXPECT_EQ(base[0].ChangeSide, csBoth);
    EXPECT_EQ(base[1].ChangeSide, csRight) << "a row without branch lines is left as it was";
    const SectionRow &expressions = SectionRowOf(sExpressions);
    EXPECT_EQ(DecideThreeWayCase(expressions, left, right, base, 5), ThreeWayCase::Unchanged);
    EXPECT_EQ(DecideThreeWayCase(SectionRowOf(sLogic), left, right, base, -1),
              ThreeWayCase::Unchanged);
}

namespace {

// A branch's line of the ancestor line's name: "x" the branch has no lines at all, "-" it has
// lines but none of that name, "" a line of that name, unmarked, "C" one it changed.
TMrgCommon *namedLine(const char *aToken, TMrgCommon &aStorage)
{
    const QLatin1String token(aToken);
    if (token == QLatin1String("x") || token == QLatin1String("-"))
        return nullptr;
    aStorage.vMode = aStorage.vMode_toShow = QString(token);
    return &aStorage;
}

bool hasLines(const char *aToken)
{
    return QLatin1String(aToken) != QLatin1String("x");
}

} // namespace

// Properties are matched to the ancestor's by name: a branch with lines that lacks the name
// removed it; a line appended below the ancestor's is a branch's addition.
TEST_F(ThreeWayCases, PropertiesMatchedByName)
{
    using C = ThreeWayCase;
    struct NamedRow
    {
        const char *name;
        TSection section;
        bool ancestorLine;
        const char *source;
        const char *target;
        ThreeWayCase want;
        TChangeSide side;
        const char *baseMark;
        // The two branches made the same change.
        bool alike = false;
    };
    const NamedRow cases[] = {
        { "untouched", sDataSourcesProperties, true, "", "", C::Unchanged, csNone, "" },
        { "both changed differently", sDataSourcesProperties, true, "C", "C", C::ChangedOnBoth,
          csBoth, "CC" },
        { "source changed: its comparison marked it", sMenuProperties, true, "C", "",
          C::ChangedOnSourceOnly, csLeft, "" },
        { "source removed", sDataSourcesProperties, true, "-", "", C::DeletedOnSourceOnly, csLeft,
          "D" },
        { "target removed", sMenuProperties, true, "", "-", C::DeletedOnTargetOnly, csRight, "D" },
        { "both removed", sMenuProperties, true, "-", "-", C::DeletedOnBoth, csLeft, "D" },
        { "source removed what target changed", sDataSourcesProperties, true, "-", "C",
          C::DeletedAndChanged, csBoth, "CC" },
        { "target removed what source changed", sMenuProperties, true, "C", "-",
          C::DeletedAndChanged, csBoth, "CC" },
        { "appended by the source", sDataSourcesProperties, false, "C", "-", C::AddedOnSourceOnly,
          csLeft, "A" },
        { "appended by the target", sMenuProperties, false, "-", "C", C::AddedOnTargetOnly, csRight,
          "A" },
        // A branch without any lines: data-source properties leave the line, menu properties
        // take it for the other branch's addition.
        { "data source: source has no lines", sDataSourcesProperties, true, "x", "", C::Unchanged,
          csNone, "" },
        { "menu: source has no lines", sMenuProperties, true, "x", "", C::AddedOnTargetOnly,
          csRight, "A" },
        { "menu: neither has lines", sMenuProperties, true, "x", "x", C::AddedOnSourceOnly, csLeft,
          "A" },
        // Form and data-source properties: the same change on both branches is one change, two
        // different ones a conflict.
        { "form: both changed alike", sFormProperties, true, "C", "C", C::ChangedAlikeOnBoth,
          csLeft, "", true },
        { "form: both changed differently", sFormProperties, true, "C", "C", C::ChangedOnBoth,
          csBoth, "CC" },
        { "data source: both changed alike", sDataSourcesProperties, true, "C", "C",
          C::ChangedAlikeOnBoth, csLeft, "", true },
        { "form: source removed what target changed", sFormProperties, true, "-", "C",
          C::DeletedAndChanged, csBoth, "CC" },
        { "form: appended by the target", sFormProperties, false, "-", "A", C::AddedOnTargetOnly,
          csRight, "A" },
    };
    for (const NamedRow &c : cases) {
        SCOPED_TRACE(c.name);
        TMrgCommon sourceLine, targetLine, base;
        TMrgCommon *source = namedLine(c.source, sourceLine);
        TMrgCommon *target = namedLine(c.target, targetLine);
        NamedItem item { source, target, hasLines(c.source), hasLines(c.target), c.ancestorLine };
        item.BranchesAlike = c.alike;
        const ThreeWayCase decided = DecideThreeWayCase(SectionRowOf(c.section), item);
        EXPECT_EQ(decided, c.want);
        EXPECT_EQ(ChangeSideOf(decided), c.side);
        MarkNamedItem(decided, base, source, target);
        EXPECT_EQ(base.vMode, QLatin1String(c.baseMark));
        EXPECT_EQ(base.vMode_toShow, QLatin1String(c.baseMark));
        if (*c.baseMark)
            EXPECT_EQ(base.ChangeSide, c.side);
        for (const TMrgCommon *line : { source, target })
            if (line)
                EXPECT_EQ(line->vMode == "CC", IsConflictCase(c.want));
    }
}

// A task property's line has no element of its own: both branches giving it one value is one
// change, taken from the source branch; two values, or two kinds of value, stay a conflict.
TEST_F(ThreeWayCases, TaskPropertiesSetOnBothBranches)
{
    struct Row
    {
        const char *name;
        const char *source;
        const char *target;
        const char *sourceExpression;
        const char *targetExpression;
        ThreeWayCase want;
    };
    using C = ThreeWayCase;
    const Row rows[] = {
        { "the same value", "NovoPrograma", "NovoPrograma", "", "", C::ChangedAlikeOnBoth },
        { "two values", "NovoPrograma", "Outro", "", "", C::ChangedOnBoth },
        { "one value, two expressions", "Exp 2", "Exp 2", "A+1", "A+2", C::ChangedOnBoth },
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(r.name);
        const auto propertyLine = [](const char *aValue, const char *aExpression) {
            TMrgCommon line;
            line.FlowISN = kItem;
            line.vMode = line.vMode_toShow = QStringLiteral("C");
            auto &p = line.TaskProp().edit();
            p.PropName = QStringLiteral("Task name");
            p.PropValue = QString::fromUtf8(aValue);
            p.Expression = QString::fromUtf8(aExpression);
            return line;
        };
        MrgLines left;
        MrgLines right;
        MrgLines base;
        left.rows().push_back(propertyLine(r.source, r.sourceExpression));
        right.rows().push_back(propertyLine(r.target, r.targetExpression));
        base.rows().push_back(ancestorLine(""));
        const SectionRow row = SectionRowOf(sTaskProps);
        EXPECT_EQ(DecideThreeWayCase(row, left, right, base, 0), r.want);
        MarkConflicts(left, right, base, sTaskProps, {});
        EXPECT_EQ(base[0].vMode == QLatin1String("CC"), r.want == C::ChangedOnBoth);
    }
}

// A logic line or a logic unit's header that one branch changed in a value the line texts do
// not show (a verify line's error-log flag, a unit's condition or "Expanded", a selection's
// direction in the data view): the comparisons
// see no change, the element does, and the change is that branch's. A unit's header is judged
// without its lines, which are rows of their own.
TEST_F(ThreeWayCases, LogicChangesTheLineTextsDoNotShowAreTheBranchs)
{
    const char *const line
        = R"(<LogicLine><STP ERR_LOG_DEF_CHG="N" FlowIsn="6" TXT="x"/></LogicLine>)";
    const char *const mainSource = R"(<LogicLine><DATAVIEW_SRC FlowIsn="2" Type="M"/></LogicLine>)";
    const char *const unit = R"(<LogicUnit id="3"><Level val="R"/><Condition val="N"/>
        <LogicLines><LogicLine><Remark FlowIsn="1"/></LogicLine></LogicLines></LogicUnit>)";
    struct Row
    {
        const char *name;
        const char *ancestor;
        const char *source;
        const char *target;
        ThreeWayCase want;
    };
    using C = ThreeWayCase;
    const std::string lineChanged
        = std::string(line).replace(std::string(line).find("\"N\""), 3, "\"Y\"");
    const std::string unitChanged = std::string(unit).replace(
        std::string(unit).find("Condition val=\"N\""), 17, "Condition val=\"Y\"");
    std::string unitLinesChanged = unit;
    unitLinesChanged.replace(unitLinesChanged.find("Remark"), 6, "Remark X=\"1\"");
    const Row rows[] = {
        { "a line changed on the source", line, lineChanged.c_str(), line, C::ChangedOnSourceOnly },
        { "a line changed on the target", line, line, lineChanged.c_str(), C::ChangedOnTargetOnly },
        { "a line changed alike on both", line, lineChanged.c_str(), lineChanged.c_str(),
          C::ChangedAlikeOnBoth },
        { "a line unchanged", line, line, line, C::Unchanged },
        { "a unit's condition changed on the source", unit, unitChanged.c_str(), unit,
          C::ChangedOnSourceOnly },
        { "a unit's condition changed on the target", unit, unit, unitChanged.c_str(),
          C::ChangedOnTargetOnly },
        // The unit's lines are merged as rows of their own: the header row stays unchanged.
        { "only a line inside the unit changed", unit, unitLinesChanged.c_str(), unit,
          C::Unchanged },
        // The record unit's row stands for its main-source line while that line comes first,
        // else for the unit: a line added before it (or the first line removed) changes
        // nothing of the row's own.
        { "a line added before the main source on the target", mainSource, mainSource, unit,
          C::Unchanged },
        { "a line added before the main source on the source", mainSource, unit, mainSource,
          C::Unchanged },
        { "the line before the main source removed on the target", unit, unit, mainSource,
          C::Unchanged },
    };
    // The data view's lines and its unit's header (the record unit) alike.
    for (const TSection section : { sLogic, sDataView })
        for (const Row &r : rows) {
            SCOPED_TRACE(std::string(r.name) + (section == sLogic ? " (logic)" : " (data view)"));
            pugi::xml_document documents[3];
            MrgLines sides[3];
            const char *const texts[3] = { r.ancestor, r.source, r.target };
            for (int i = 0; i < 3; ++i) {
                ASSERT_TRUE(documents[i].load_string(texts[i]));
                TMrgCommon l;
                l.FlowISN = kItem;
                l.Display_Text = QStringLiteral("the same text on every side");
                l.XMLNode = documents[i].document_element();
                sides[i].rows().push_back(l);
            }
            // Neither comparison marked the row.
            const SectionRow row = SectionRowOf(section);
            EXPECT_EQ(DecideThreeWayCase(row, sides[1], sides[2], sides[0], 0), r.want);
        }
}
