#include "merge/section_table.h"

#include "merge/merge_lines.h"
#include "merge/same_content.h"
#include "merge/three_way_alignment.h"
#include "model/xml_read.h"

#include <array>
#include <cstring>
#include <functional>

namespace merge {

namespace {

using namespace records;

constexpr std::size_t kSectionKinds = std::size_t(sRelationshipFields) + 1;

const QString &formPropertyName(const TMrgCommon &aLine)
{
    return aLine.FormProperty()->PropName;
}

const QString &taskPropertyName(const TMrgCommon &aLine)
{
    return aLine.TaskProp()->PropName;
}

const QString &dataSourcePropertyName(const TMrgCommon &aLine)
{
    return aLine.DSProperty()->PropName;
}

const QString &menuPropertyName(const TMrgCommon &aLine)
{
    return aLine.MenuProperty()->PropName;
}

// A section of a task row or a repository object that the driver lines up and decides.
SectionRow mergedSection(TSection aSection, SectionAlignment aAlignment)
{
    SectionRow row;
    row.Section = aSection;
    row.Alignment = aAlignment;
    row.Marks = aAlignment == SectionAlignment::ByComparison ? BranchMarks::SideCompare
                                                             : BranchMarks::SideLines;
    row.WholeWhenTaskAddedOrDeleted = true;
    row.ClearsConnectedStates = true;
    row.Panes = SectionPanes::Full;
    return row;
}

// A section whose arrays a per-kind merge builds; the driver only shows them.
SectionRow shownSection(TSection aSection, SectionPanes aPanes)
{
    SectionRow row;
    row.Section = aSection;
    row.Panes = aPanes;
    return row;
}

// The details of one data source: lined up by key; a detail whose data source a branch lacks
// is no deletion.
SectionRow dataSourceDetail(TSection aSection, const char *aContainer)
{
    SectionRow row;
    row.Section = aSection;
    row.Alignment = SectionAlignment::Keyed;
    row.Marks = BranchMarks::SideLines;
    row.MarksMissingParents = true;
    row.Panes = SectionPanes::Details;
    row.Parent = sDataSources;
    row.ConflictLabel = "MrgDataSourcesDetailsConflictsNo";
    row.ContainerElement = aContainer;
    return row;
}

// A section of a task: its stops are in the programs record.
SectionRow &taskSection(SectionRow &aRow, const char *aLabel,
                        TMrgChangeDetails TMrgChangeProgramRepo::*aNavigation,
                        bool aTaskDetail = true)
{
    aRow.ConflictLabel = aLabel;
    aRow.TaskNavigation = aNavigation;
    aRow.TaskDetail = aTaskDetail;
    aRow.TakeFiledUnderShownRow = true;
    return aRow;
}

// A section of the repository: its stops are in the repository record.
SectionRow &repositorySection(SectionRow &aRow, const char *aLabel,
                              TMrgChangeDetails TMrgChangesRec::*aNavigation)
{
    aRow.ConflictLabel = aLabel;
    aRow.Navigation = aNavigation;
    return aRow;
}

using SectionTableRows = std::array<SectionRow, kSectionKinds>;

SectionTableRows buildSectionTable()
{
    SectionTableRows table;
    for (std::size_t s = 0; s < kSectionKinds; ++s)
        table[s].Section = TSection(s);
    const auto put = [&](const SectionRow &aRow) { table[std::size_t(aRow.Section)] = aRow; };
    using A = SectionAlignment;
    using P = TMrgChangeProgramRepo;
    using R = TMrgChangesRec;

    // ---- the sections of a task row
    {
        SectionRow row = mergedSection(sTasks, A::ByComparison);
        row.BothChanged = BothChangedRule::ListTakesSource;
        put(taskSection(row, "MrgTasksConflictsNo", &P::Tasks, false));
    }
    {
        SectionRow row = mergedSection(sTaskProps, A::Keyed);
        row.PropertySection = true;
        row.PropertyName = taskPropertyName;
        put(taskSection(row, "MrgTaskPropsConflictsNo", &P::Properties));
    }
    {
        SectionRow row = mergedSection(sDataView, A::Keyed);
        put(taskSection(row, "MrgDataviewConflictsNo", &P::DataView));
    }
    {
        SectionRow row = mergedSection(sLogic, A::ByComparison);
        row.BothAdded = BothAddedRule::OneLineUnlessMarkedInConflict;
        row.AfterMerge = MovedLines | ConnectedConflicts | OneSidedUnitHeaders;
        put(taskSection(row, "MrgLogicConflictsNo", &P::Logic));
    }
    {
        SectionRow row = mergedSection(sExpressions, A::Keyed);
        row.AfterMerge = ExpressionMoves;
        row.ContainerElement = "Expressions";
        put(taskSection(row, "MrgExpressionsConflictsNo", &P::Expressions));
    }
    {
        SectionRow row = mergedSection(sEvents, A::Keyed);
        put(taskSection(row, "MrgEventsConflictsNo", &P::Events));
    }
    {
        SectionRow row = mergedSection(sIODevices, A::Keyed);
        row.ContainerElement = "Resource";
        put(taskSection(row, "MrgIODevicesConflictsNo", &P::IODevices));
    }
    {
        SectionRow row = mergedSection(sDBTables, A::Keyed);
        row.ContainerElement = "Resource";
        put(taskSection(row, "MrgDBTablesConflictsNo", &P::DBTables));
    }
    {
        SectionRow row = mergedSection(sSort, A::Keyed);
        put(taskSection(row, "MrgSortConflictsNo", &P::Sort));
    }
    {
        SectionRow row = mergedSection(sSQL, A::SQLArguments);
        row.AfterMerge = SQLArgumentLevels;
        put(taskSection(row, "MrgSQLConflictsNo", &P::SQL));
    }
    {
        SectionRow row = mergedSection(sRange, A::Padded);
        put(taskSection(row, "MrgRangeConflictsNo", &P::Range));
    }
    {
        SectionRow row = mergedSection(sForms, A::Keyed);
        row.ContainerElement = "FormEntry";
        put(taskSection(row, "MrgFormsConflictsNo", &P::Forms));
    }
    {
        SectionRow row = mergedSection(sFormTags, A::Keyed);
        row.ContainerElement = "TagsTable";
        row.ConflictLabel = "MrgFormDetailsConflictsNo";
        row.TakeFiledUnderShownRow = true;
        put(row);
    }
    {
        SectionRow row = shownSection(sFormItems, SectionPanes::Details);
        row.EmptyWhenAllFillers = true;
        row.ContainerElement = "FormEntry";
        row.ConflictLabel = "MrgFormDetailsConflictsNo";
        row.TakeFiledUnderShownRow = true;
        put(row);
    }
    {
        SectionRow row = shownSection(sFormProperties, SectionPanes::Details);
        row.Marks = BranchMarks::ByName;
        row.BothChanged = BothChangedRule::OneChangeWhenAlike;
        row.Parent = sForms;
        row.PropertySection = true;
        row.PropertyName = formPropertyName;
        row.ConflictLabel = "MrgFormDetailsConflictsNo";
        row.TakeFiledUnderShownRow = true;
        put(row);
    }
    {
        // The argument list of one line of its parent section: the argument merge set each
        // ancestor line's side, the driver builds the Result from it.
        SectionRow row;
        row.Section = sArguments;
        row.Alignment = A::Padded;
        row.Panes = SectionPanes::Arguments;
        row.ConflictLabel = "MrgArgumentsConflictsNo";
        put(row);
    }

    // ---- the repository
    {
        SectionRow row = mergedSection(sModels, A::Keyed);
        row.AfterMerge = MovedLines | ConnectedConflicts | DuplicateRepositoryItems;
        row.SavesTaskRowBeforePanes = true;
        row.ContainerElement = "Models";
        put(repositorySection(row, "MrgModelsConflictsNo", &R::Models));
    }
    {
        SectionRow row = mergedSection(sDataSources, A::ByComparison);
        row.SkipsHeadingLines = true;
        row.EmptyWhenAllFillers = true;
        row.ConflictKeepsFillerBase = true;
        row.AfterMerge
            = MovedLines | ConnectedConflicts | DataSourceHeadings | DuplicateRepositoryItems;
        row.SavesTaskRow = true;
        row.SavesTaskRowBeforePanes = true;
        row.ContainerElement = "DataObjects";
        put(repositorySection(row, "MrgDataSourcesConflictsNo", &R::DataSources));
    }
    {
        SectionRow row = shownSection(sDataSourcesProperties, SectionPanes::FlatDetails);
        row.Marks = BranchMarks::ByName;
        row.BothChanged = BothChangedRule::OneChangeWhenAlike;
        row.Parent = sDataSources;
        row.PropertySection = true;
        row.PropertyName = dataSourcePropertyName;
        row.ConflictLabel = "MrgDataSourcesDetailsConflictsNo";
        put(row);
    }
    put(dataSourceDetail(sDataSourcesColumns, "Columns"));
    put(dataSourceDetail(sDataSourcesIndexes, "Indexes"));
    put(dataSourceDetail(sDataSourcesForeignKeys, "ForeignKeys"));
    {
        SectionRow row = mergedSection(sHelps, A::Keyed);
        row.AfterMerge = MovedLines | ConnectedConflicts | DuplicateRepositoryItems;
        row.ContainerElement = "HelpScreens";
        put(repositorySection(row, "MrgHelpsConflictsNo", &R::Helps));
    }
    {
        SectionRow row = mergedSection(sRights, A::Keyed);
        row.AfterMerge = MovedLines | ConnectedConflicts | DuplicateRepositoryItems;
        row.ContainerElement = "Rights";
        put(repositorySection(row, "MrgRightsConflictsNo", &R::Rights));
    }
    {
        SectionRow row = mergedSection(sMenus, A::Keyed);
        row.AfterMerge = MovedLines | ConnectedConflicts | DuplicateRepositoryItems;
        row.ContainerElement = "Menus";
        put(repositorySection(row, "MrgMenusConflictsNo", &R::Menus));
    }
    {
        SectionRow row = shownSection(sMenuProperties, SectionPanes::SidesOnly);
        row.Marks = BranchMarks::ByName;
        row.BothChanged = BothChangedRule::OneChangeWhenAlike;
        row.AddedWhenBranchHasNoLines = true;
        row.Parent = sMenus;
        row.PropertySection = true;
        row.PropertyName = menuPropertyName;
        put(repositorySection(row, "MrgMenuPropertiesConflictsNo", &R::MenuProperties));
    }
    {
        SectionRow row = mergedSection(sCRR, A::Keyed);
        row.BothChanged = BothChangedRule::SourceUnlessDetailsConflict;
        row.AfterMerge = MovedLines | ConnectedConflicts | DuplicateRepositoryItems;
        row.ContainerElement = "Components";
        put(repositorySection(row, "MrgCRRConflictsNo", &R::CRR));
    }
    {
        // Lined up and decided by the components merge, with its own test of alike items.
        SectionRow row = shownSection(sCompItems, SectionPanes::SidesOnly);
        row.Marks = BranchMarks::SideLines;
        row.BothChanged = BothChangedRule::SourceWhenItemsAlike;
        row.Parent = sCRR;
        put(repositorySection(row, "MrgCompItemsConflictsNo", &R::CompItems));
    }
    {
        SectionRow row = mergedSection(sProgs, A::Keyed);
        row.AfterMerge = ProgramsPlacedByBoth | DuplicateRepositoryItems;
        row.ContainerElement = "Programs";
        put(repositorySection(row, "MrgProgsConflictsNo", &R::Progs));
    }
    {
        SectionRow row = mergedSection(sFolders, A::Keyed);
        row.ContainerElement = "Folders";
        put(repositorySection(row, "MrgFoldersConflictsNo", &R::Folders));
    }
    {
        SectionRow row = mergedSection(sProjProps, A::ByComparison);
        row.ContainerElement = "ProjectData";
        put(repositorySection(row, "MrgProjPropsConflictsNo", &R::ProjProps));
    }
    {
        SectionRow row = mergedSection(sAliases, A::Keyed);
        row.ContainerElement = "Aliases";
        put(repositorySection(row, "MrgAliasesConflictsNo", &R::Aliases));
    }
    {
        SectionRow row = mergedSection(sRelationships, A::Keyed);
        put(repositorySection(row, "MrgDataConflictsNo", &R::Relationships));
    }
    put(mergedSection(sRelationshipFields, A::Keyed));
    return table;
}

bool rowExists(const MrgLines &aLines, int aIndex)
{
    return aIndex >= 0 && aIndex < static_cast<int>(aLines.size());
}

bool isComparisonChangeMark(const QString &aMark)
{
    return aMark == QLatin1String("A") || aMark == QLatin1String("C")
        || aMark == QLatin1String("D");
}

// The operation element of a data-view line (its line element holds it).
pugi::xml_node operationOf(const TMrgCommon &aLine)
{
    const pugi::xml_node node = aLine.XMLNode;
    return node && std::strcmp(node.name(), "LogicLine") == 0 ? model::FirstElementChild(node)
                                                              : node;
}

// The id of the task column a data-view line selects; empty for a line that selects none.
const char *selectedColumnOf(const TMrgCommon &aLine)
{
    return operationOf(aLine).child("Column").attribute("val").value();
}

// The definition of the variable a data-view line stands on: the column of the line's task that
// the line selects.
pugi::xml_node variableDefinitionOf(const TMrgCommon &aLine)
{
    pugi::xml_node task = operationOf(aLine).parent();
    while (task && std::strcmp(task.name(), "Task") != 0)
        task = task.parent();
    return task.child("Resource")
        .child("Columns")
        .find_child_by_attribute("Column", "id", selectedColumnOf(aLine));
}

// The two branches' items of a row are one: their lines read alike and their elements are
// written alike. A data-view line's element does not hold all of its item: a variable's line
// stands on its definition, while its name, picture and size are in the task's columns, which
// must be written alike too (a variable changed two ways stays a conflict).
bool branchItemsAlike(TSection aSection, const TMrgCommon &aLeft, const TMrgCommon &aRight)
{
    // A task property's line stands for an attribute or a child of the task's header and has no
    // element of its own: two branches set it alike when they give it the same value.
    if (aSection == sTaskProps && !aLeft.XMLNode && !aRight.XMLNode) {
        const records::TMrgTaskProp &l = *aLeft.TaskProp();
        const records::TMrgTaskProp &r = *aRight.TaskProp();
        return l.PropName == r.PropName && l.PropertyType == r.PropertyType
            && l.PropValue == r.PropValue && l.PropValueForCompare == r.PropValueForCompare
            && l.Expression == r.Expression;
    }
    // A group row of the project properties stands for its group's element, whose values have
    // rows of their own: two branches that add the group add one row, whatever they put in it.
    if (aSection == sProjProps && aLeft.ProjProps()->IsHeaderLine
        && aRight.ProjProps()->IsHeaderLine)
        return aLeft.ProjProps()->PropertyName == aRight.ProjProps()->PropertyName
            && aLeft.ProjProps()->Header == aRight.ProjProps()->Header;
    if (aLeft.Display_Text != aRight.Display_Text || !SameElementText(aLeft, aRight))
        return false;
    if (aSection != sDataView || !*selectedColumnOf(aLeft))
        return true;
    const pugi::xml_node left = variableDefinitionOf(aLeft);
    const pugi::xml_node right = variableDefinitionOf(aRight);
    return left && right && model::SameXmlContent(left, right);
}

// A logic unit's own content: its attributes and the children of its header, not its lines.
bool sameUnitHeader(const pugi::xml_node &aOne, const pugi::xml_node &aOther)
{
    if (std::strcmp(aOne.name(), aOther.name()) != 0)
        return false;
    pugi::xml_attribute a = aOne.first_attribute();
    pugi::xml_attribute b = aOther.first_attribute();
    for (; a && b; a = a.next_attribute(), b = b.next_attribute())
        if (std::strcmp(a.name(), b.name()) != 0 || std::strcmp(a.value(), b.value()) != 0)
            return false;
    if (a || b)
        return false;
    const auto next = [](pugi::xml_node aChild) {
        while (aChild
               && (aChild.type() != pugi::node_element
                   || std::strcmp(aChild.name(), "LogicLines") == 0))
            aChild = aChild.next_sibling();
        return aChild;
    };
    pugi::xml_node x = next(aOne.first_child());
    pugi::xml_node y = next(aOther.first_child());
    for (; x && y; x = next(x.next_sibling()), y = next(y.next_sibling()))
        if (!model::SameXmlContent(x, y))
            return false;
    return !x && !y;
}

// A row that the comparisons found unchanged on both branches, although one branch's element
// differs from the ancestor's while the other branch's is written as the ancestor's: the change
// lies in what the comparison does not look at, and is that branch's alone (or both branches'
// alike, when their two elements are written alike). Without this rule such a change was lost,
// and a merge in which only one branch changed anything did not equal that branch.
//
// Not for rows whose element holds the rows of the section's other lines or of other sections
// (a task holds its sections and subtasks). A logic line (of the logic or of the data view)
// holds nothing but its operation; a logic unit's header is judged by its own content, without
// the lines it holds, which are rows of their own.
ThreeWayCase unseenChange(TSection aSection, const MrgLines &aLeft, const MrgLines &aRight,
                          const MrgLines &aBase, int aRow)
{
    if (aSection == sTasks)
        return ThreeWayCase::Unchanged;
    if (!rowExists(aLeft, aRow) || !rowExists(aRight, aRow) || !rowExists(aBase, aRow))
        return ThreeWayCase::Unchanged;
    const TMrgCommon &l = aLeft[aRow];
    const TMrgCommon &r = aRight[aRow];
    const TMrgCommon &b = aBase[aRow];
    if (l.BlankLine || r.BlankLine || b.BlankLine || !l.XMLNode || !r.XMLNode || !b.XMLNode)
        return ThreeWayCase::Unchanged;
    const bool logic = aSection == sLogic || aSection == sDataView;
    const auto same = [logic](const pugi::xml_node &aOne, const pugi::xml_node &aOther) {
        if (!logic)
            return SameInputContent(aOne, aOther);
        return std::strcmp(aOne.name(), "LogicUnit") == 0
            ? sameUnitHeader(aOne, aOther)
            : std::strcmp(aOne.name(), "LogicLine") == 0 && SameInputContent(aOne, aOther);
    };
    if (logic && std::strcmp(b.XMLNode.name(), "LogicUnit") != 0
        && std::strcmp(b.XMLNode.name(), "LogicLine") != 0)
        return ThreeWayCase::Unchanged;
    // The record unit's row stands for its main-source line where that line comes first, else
    // for the unit: a branch that adds a line before it gives the row another kind of element,
    // which is no change of the row's own (taking it would write the unit over that line).
    if (std::strcmp(l.XMLNode.name(), b.XMLNode.name()) != 0
        || std::strcmp(r.XMLNode.name(), b.XMLNode.name()) != 0)
        return ThreeWayCase::Unchanged;
    const bool sourceAsAncestor = same(l.XMLNode, b.XMLNode);
    const bool targetAsAncestor = same(r.XMLNode, b.XMLNode);
    if (sourceAsAncestor && targetAsAncestor)
        return ThreeWayCase::Unchanged;
    // Both changed it, alike: one change.
    if (!sourceAsAncestor && !targetAsAncestor)
        return same(l.XMLNode, r.XMLNode) ? ThreeWayCase::ChangedAlikeOnBoth
                                          : ThreeWayCase::Unchanged;
    return targetAsAncestor ? ThreeWayCase::ChangedOnSourceOnly : ThreeWayCase::ChangedOnTargetOnly;
}

// The rule over the marks of the source and target lines on the row.
ThreeWayCase decideBySideLines(const SectionRow &aRule, const MrgLines &aLeft,
                               const MrgLines &aRight, const MrgLines &aBase, int aRow,
                               const CompItemDiffer &aCompItemsDiffer)
{
    const TMrgCommon *l = rowExists(aLeft, aRow) ? &aLeft[aRow] : nullptr;
    const TMrgCommon *r = rowExists(aRight, aRow) ? &aRight[aRow] : nullptr;
    if (!l && !r)
        return ThreeWayCase::Unchanged;
    const bool leftMarked = l && !l->BlankLine && !l->vMode.isEmpty();
    const bool rightMarked = r && !r->BlankLine && !r->vMode.isEmpty();
    // A filler is a deletion unless the line's parent is missing on that branch.
    const bool leftRemoved = l && l->BlankLine && !l->ParentBlankLine;
    const bool rightRemoved = r && r->BlankLine && !r->ParentBlankLine;

    const QLatin1String added("A");
    ThreeWayCase decided = ThreeWayCase::Unchanged;
    if (rightMarked && leftMarked)
        decided = ThreeWayCase::UnrelatedChangesTargetTaken;
    else if (rightMarked)
        decided = r->vMode == added ? ThreeWayCase::AddedOnTargetOnly
                                    : ThreeWayCase::ChangedOnTargetOnly;
    else if (leftMarked)
        decided = l->vMode == added ? ThreeWayCase::AddedOnSourceOnly
                                    : ThreeWayCase::ChangedOnSourceOnly;
    else if (leftRemoved)
        decided = rightRemoved ? ThreeWayCase::DeletedOnBoth : ThreeWayCase::DeletedOnSourceOnly;
    else if (rightRemoved)
        decided = ThreeWayCase::DeletedOnTargetOnly;
    if (!l || !r)
        return decided;
    if (decided == ThreeWayCase::Unchanged)
        return unseenChange(aRule.Section, aLeft, aRight, aBase, aRow);

    const QLatin1String changed("C");
    const QLatin1String conflict("CC");
    // A filler opposite a changed line is a deletion only when the item is not on another row
    // of that branch (moved there).
    const auto deletedWhereOtherChanged
        = [](const TMrgCommon &aFiller, const TMrgCommon &aChanged, const MrgLines &aFillerSide) {
              return aFiller.BlankLine && aChanged.vMode == QLatin1String("C")
                  && !HasLineWithFlowISN(aChanged.FlowISN, aFillerSide) && !aFiller.ParentBlankLine;
          };
    ThreeWayCase both;
    if (l->vMode == added && r->vMode == added)
        both = ThreeWayCase::AddedOnBoth;
    else if (l->vMode == changed && r->vMode == changed)
        both = ThreeWayCase::ChangedOnBoth;
    else if (deletedWhereOtherChanged(*l, *r, aLeft) || deletedWhereOtherChanged(*r, *l, aRight))
        both = ThreeWayCase::DeletedAndChanged;
    else if (l->vMode == conflict && r->vMode == conflict)
        both = ThreeWayCase::StillInConflict;
    else
        return decided;

    // The same change made on both branches is one change, whatever the section: the two items
    // written alike leave nothing to choose.
    if (both == ThreeWayCase::ChangedOnBoth && branchItemsAlike(aRule.Section, *l, *r))
        return ThreeWayCase::ChangedAlikeOnBoth;
    if (both == ThreeWayCase::AddedOnBoth && branchItemsAlike(aRule.Section, *l, *r))
        return ThreeWayCase::AddedAlikeOnBoth;

    switch (aRule.BothChanged) {
    case BothChangedRule::SourceWhenItemsAlike:
        // Without a way to compare the two items the row stays a conflict: a conflict shown
        // wrongly costs a click, a silent take loses a change.
        if ((l->CompItem()->Item_Type == ciProperty || l->CompItem()->Item_Type == ciEnvSetting)
            && aCompItemsDiffer && !aCompItemsDiffer(*l, *r))
            return ThreeWayCase::ChangedAlikeOnBoth;
        break;
    case BothChangedRule::SourceUnlessDetailsConflict:
        if (l->Extras()->ConflictsInDetails == 0 && r->Extras()->ConflictsInDetails == 0)
            return ThreeWayCase::ChangedAlikeOnBoth;
        break;
    case BothChangedRule::ListTakesSource:
        return ThreeWayCase::ChangedOnBothListTakesSource;
    case BothChangedRule::OneChangeWhenAlike:
    case BothChangedRule::Conflict:
        break;
    }
    return both;
}

// The rule over the ancestor line's marks of the two comparisons against it; aAlike tells
// whether the two branches' items on the row are written alike.
ThreeWayCase decideBySideCompare(const SectionRow &aRule, const TMrgCommon &aBase,
                                 const std::function<bool()> &aAlike,
                                 const std::function<ThreeWayCase()> &aUnseenChange)
{
    if (aRule.SkipsHeadingLines && aBase.DS()->HeaderLine)
        return ThreeWayCase::Undecided;
    const QString &lm = aBase.LeftSideCompare.vMode;
    const QString &rm = aBase.RightSideCompare.vMode;
    const QLatin1String added("A");
    const QLatin1String changed("C");
    const QLatin1String deleted("D");
    const bool addedOnBoth = lm == added && rm == added;
    // Lines both branches added under one key are one line when alike; the realignment marks the
    // rows "CC" where they are not.
    const bool oneLine = aRule.BothAdded == BothAddedRule::OneLineUnlessMarkedInConflict;
    if (oneLine && aBase.vMode == QLatin1String("CC") && (lm == added || rm == added))
        return ThreeWayCase::AddedOnBoth;
    // The same change made on both branches is one change.
    if (lm == changed && rm == changed)
        return aAlike() ? ThreeWayCase::ChangedAlikeOnBoth : ThreeWayCase::ChangedOnBoth;
    if (addedOnBoth)
        return oneLine || aAlike() ? ThreeWayCase::AddedAlikeOnBoth : ThreeWayCase::AddedOnBoth;
    // One branch deleted what the other changed (either way round): without a decision the row
    // would take neither side and one branch's work would vanish silently.
    if ((lm == deleted && rm == changed) || (lm == changed && rm == deleted))
        return ThreeWayCase::DeletedAndChanged;
    if (isComparisonChangeMark(lm) && rm.isEmpty())
        return lm == added  ? ThreeWayCase::AddedOnSourceOnly
            : lm == deleted ? ThreeWayCase::DeletedOnSourceOnly
                            : ThreeWayCase::ChangedOnSourceOnly;
    if (lm.isEmpty() && isComparisonChangeMark(rm))
        return rm == added  ? ThreeWayCase::AddedOnTargetOnly
            : rm == deleted ? ThreeWayCase::DeletedOnTargetOnly
                            : ThreeWayCase::ChangedOnTargetOnly;
    return lm.isEmpty() && rm.isEmpty() ? aUnseenChange() : ThreeWayCase::Undecided;
}

} // namespace

const SectionRow &SectionRowOf(TSection aSection)
{
    static const SectionTableRows table = buildSectionTable();
    static const SectionRow none;
    const std::size_t index = std::size_t(aSection);
    return index < kSectionKinds ? table[index] : none;
}

bool IsConflictCase(ThreeWayCase aCase)
{
    switch (aCase) {
    case ThreeWayCase::ChangedOnBoth:
    case ThreeWayCase::AddedOnBoth:
    case ThreeWayCase::DeletedAndChanged:
    case ThreeWayCase::StillInConflict:
        return true;
    default:
        return false;
    }
}

TChangeSide ChangeSideOf(ThreeWayCase aCase)
{
    switch (aCase) {
    case ThreeWayCase::AddedOnSourceOnly:
    case ThreeWayCase::ChangedOnSourceOnly:
    case ThreeWayCase::DeletedOnSourceOnly:
    case ThreeWayCase::DeletedOnBoth:
    case ThreeWayCase::AddedAlikeOnBoth:
    case ThreeWayCase::ChangedAlikeOnBoth:
    case ThreeWayCase::ChangedOnBothListTakesSource:
        return csLeft;
    case ThreeWayCase::AddedOnTargetOnly:
    case ThreeWayCase::ChangedOnTargetOnly:
    case ThreeWayCase::DeletedOnTargetOnly:
    case ThreeWayCase::UnrelatedChangesTargetTaken:
        return csRight;
    case ThreeWayCase::ChangedOnBoth:
    case ThreeWayCase::AddedOnBoth:
    case ThreeWayCase::DeletedAndChanged:
    case ThreeWayCase::StillInConflict:
        return csBoth;
    case ThreeWayCase::Unchanged:
    case ThreeWayCase::Undecided:
        break;
    }
    return csNone;
}

ThreeWayCase DecideThreeWayCase(const SectionRow &aRule, const MrgLines &aLeft,
                                const MrgLines &aRight, const MrgLines &aBase, int aRow,
                                const CompItemDiffer &aCompItemsDiffer)
{
    switch (aRule.Marks) {
    case BranchMarks::SideLines:
        return decideBySideLines(aRule, aLeft, aRight, aBase, aRow, aCompItemsDiffer);
    case BranchMarks::SideCompare:
        return rowExists(aBase, aRow) ? decideBySideCompare(
                   aRule, aBase[aRow],
                   [&] {
                       return rowExists(aLeft, aRow) && rowExists(aRight, aRow)
                           && branchItemsAlike(aRule.Section, aLeft[aRow], aRight[aRow]);
                   },
                   [&] { return unseenChange(aRule.Section, aLeft, aRight, aBase, aRow); })
                                      : ThreeWayCase::Unchanged;
    case BranchMarks::ByName:
    case BranchMarks::None:
        break;
    }
    return ThreeWayCase::Unchanged;
}

ThreeWayCase DecideThreeWayCase(const SectionRow &aRule, const NamedItem &aItem)
{
    const auto marked = [](const TMrgCommon *aLine) { return aLine && !aLine->vMode.isEmpty(); };
    if (aItem.Source && aItem.Target) {
        // Both branches changed it: a conflict even when they made the same change.
        if (marked(aItem.Source) && marked(aItem.Target))
            return aRule.BothChanged == BothChangedRule::OneChangeWhenAlike && aItem.BranchesAlike
                ? ThreeWayCase::ChangedAlikeOnBoth
                : ThreeWayCase::ChangedOnBoth;
        if (marked(aItem.Source))
            return ThreeWayCase::ChangedOnSourceOnly;
        return marked(aItem.Target) ? ThreeWayCase::ChangedOnTargetOnly : ThreeWayCase::Unchanged;
    }
    const bool sourceRemoved = !aItem.Source && aItem.SourceHasLines;
    const bool targetRemoved = !aItem.Target && aItem.TargetHasLines;
    if (aItem.AncestorLine && (sourceRemoved || targetRemoved)) {
        // An ancestor line a branch no longer has was removed there: the removal is taken, and
        // is a conflict only when the other branch changed the line.
        if ((sourceRemoved && marked(aItem.Target)) || (targetRemoved && marked(aItem.Source)))
            return ThreeWayCase::DeletedAndChanged;
        if (sourceRemoved)
            return targetRemoved ? ThreeWayCase::DeletedOnBoth : ThreeWayCase::DeletedOnSourceOnly;
        return ThreeWayCase::DeletedOnTargetOnly;
    }
    const bool sourceLacks = !aItem.Source && (sourceRemoved || aRule.AddedWhenBranchHasNoLines);
    const bool targetLacks = !aItem.Target && (targetRemoved || aRule.AddedWhenBranchHasNoLines);
    if (targetLacks)
        return ThreeWayCase::AddedOnSourceOnly;
    return sourceLacks ? ThreeWayCase::AddedOnTargetOnly : ThreeWayCase::Unchanged;
}

void MarkNamedItem(ThreeWayCase aCase, TMrgCommon &aBase, TMrgCommon *aSource, TMrgCommon *aTarget)
{
    const auto mark = [](TMrgCommon &aLine, const QString &aMark, TChangeSide aSide) {
        aLine.vMode = aMark;
        aLine.vMode_toShow = aMark;
        aLine.ChangeSide = aSide;
    };
    const TChangeSide side = ChangeSideOf(aCase);
    switch (aCase) {
    case ThreeWayCase::ChangedOnBoth:
    case ThreeWayCase::DeletedAndChanged: {
        const QString conflict = QStringLiteral("CC");
        mark(aBase, conflict, csBoth);
        for (TMrgCommon *line : { aSource, aTarget })
            if (line)
                mark(*line, conflict, csBoth);
        break;
    }
    case ThreeWayCase::DeletedOnSourceOnly:
    case ThreeWayCase::DeletedOnTargetOnly:
    case ThreeWayCase::DeletedOnBoth:
        mark(aBase, QStringLiteral("D"), side);
        break;
    case ThreeWayCase::AddedOnSourceOnly:
    case ThreeWayCase::AddedOnTargetOnly:
        mark(aBase, QStringLiteral("A"), side);
        break;
    default:
        break;
    }
}

} // namespace merge
