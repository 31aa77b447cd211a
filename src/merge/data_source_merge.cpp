/*
 * Merges data sources on two levels. The list level compares the ancestor with each branch,
 * numbers the ancestor objects that the two comparisons share, and uses those numbers
 * (ChangeSectionID) to regroup Left, Right and Base into facing rows. The detail level takes one
 * such row and merges its properties, columns, indexes and foreign keys. The list has to be built
 * first, because the details look up in the sDataSources working set which sides have the row.
 * Results pass between the steps through the shared working sets and the store.
 */
#include "merge/data_source_merge.h"

#include "compare/column_comparison.h"
#include "compare/comparison_frame.h"
#include "compare/data_source_comparison.h"
#include "compare/index_comparison.h"
#include "compare/inner_data_sources.h"
#include "compare/task_logic_comparison.h"
#include "merge/merge_line_conversion.h"
#include "merge/merge_lines.h"
#include "merge/merge_store.h"
#include "merge/section_table.h"
#include "model/project_store.h"

#include <algorithm>
#include <unordered_map>
#include <vector>

namespace merge {

namespace {

using namespace records;

// Side 1 is the left branch; any other number selects the right one.
TSideCompare &sideCompare(TMrgCommon &aLine, int aSide)
{
    return aSide == 1 ? aLine.LeftSideCompare : aLine.RightSideCompare;
}

const TSideCompare &sideCompare(const TMrgCommon &aLine, int aSide)
{
    return aSide == 1 ? aLine.LeftSideCompare : aLine.RightSideCompare;
}

// True when either branch's comparison recorded the line as deleted against the ancestor, whatever
// its current vMode says.
bool anySideCompareDeleted(const TMrgCommon &aLine)
{
    return aLine.LeftSideCompare.vMode_To_Base == QLatin1String("D")
        || aLine.RightSideCompare.vMode_To_Base == QLatin1String("D");
}

// The rows of each change-section number, in row order.
std::unordered_map<int, std::vector<int>> rowsBySection(const MrgLines &aLines)
{
    std::unordered_map<int, std::vector<int>> rows;
    for (int i = 0; i < length(aLines); ++i)
        rows[aLines[i].ChangeSectionID].push_back(i);
    return rows;
}

std::unordered_map<int, int> countBySection(const MrgLines &aLines)
{
    std::unordered_map<int, int> counts;
    for (const TMrgCommon &line : aLines)
        ++counts[line.ChangeSectionID];
    return counts;
}

// A number that no row carries counts as 0, which spares callers the missing entry.
int countOf(const std::unordered_map<int, int> &aCounts, int aSection)
{
    const auto found = aCounts.find(aSection);
    return found == aCounts.end() ? 0 : found->second;
}

// Pads the first ancestor list, whose rows stand in the order of their numbers, so that every
// number has as many rows as the longer of its two groups: the fillers go right after the
// rows of their number, or where those rows would stand.
void padBaseChangeSections(MrgLines &aBase, const MrgLines &aLeft, const MrgLines &aRight,
                           int aLargest)
{
    // Counted before anything is added, so the number of missing rows refers to the original list.
    // Number 8 with one ancestor row, two left rows and one right row gets max(2, 1) - 1 = 1
    // filler.
    const auto have = countBySection(aBase);
    const auto left = countBySection(aLeft);
    const auto right = countBySection(aRight);
    MrgLines padded;
    padded.rows().reserve(std::max({ aBase.size(), aLeft.size(), aRight.size() }));
    int next = 0;
    for (int k = 1; k <= aLargest; ++k) {
        // Takes rows with a smaller number as well, so unnumbered rows (0) go in front and are not
        // lost. It relies on ascending numbers: a larger one ahead of a smaller one would hold the
        // smaller one back.
        while (next < length(aBase) && aBase[next].ChangeSectionID <= k)
            padded.rows().push_back(aBase[next++]);
        const int missing = std::max(countOf(left, k), countOf(right, k)) - countOf(have, k);
        if (missing <= 0)
            continue;
        TMrgCommon filler;
        filler.BlankLine = true;
        filler.ChangeSectionID = k;
        padded.rows().insert(padded.rows().end(), missing, filler);
    }
    // Rows numbered above aLargest are carried over without padding.
    while (next < length(aBase))
        padded.rows().push_back(aBase[next++]);
    aBase.rows() = std::move(padded.rows());
}

const QString kAdded = QStringLiteral("A");
const QString kChanged = QStringLiteral("C");
const QString kConflict = QStringLiteral("CC");
const QString kDeleted = QStringLiteral("D");

bool isHeading(const TMrgCommon &aLine)
{
    return aLine.DSProperty()->SectionHeader;
}

bool propertiesDiffer(const TMrgCommon &aA, const TMrgCommon &aB)
{
    // These two fields decide whether a branch changed a property of the ancestor. Comparing the
    // two branches with each other looks at more fields.
    return aA.DSProperty()->Expression != aB.DSProperty()->Expression
        || aA.DSProperty()->PropValue != aB.DSProperty()->PropValue;
}

// Two branches' lines of one property that carry the same value, whatever field holds it.
bool sameDSProperty(const TMrgCommon &aA, const TMrgCommon &aB)
{
    return SameDSPropertyValue(aA, aB)
        && aA.DSProperty()->Expression == aB.DSProperty()->Expression;
}

// The Result line of one property row taken from a branch; a branch without the property
// removed it, and the Result keeps the row as a filler taking that branch.
TMrgCommon takenProperty(const MrgLines &aSide, int aIndex, const TMrgCommon &aBase,
                         TChangeSide aTake)
{
    // For a missing property the ancestor's line supplies the content, so the filler still carries
    // the name by which other code finds the row.
    TMrgCommon line = exists(aSide, aIndex) ? aSide[aIndex] : aBase;
    if (!exists(aSide, aIndex))
        line.BlankLine = true;
    line.ChangeSide = aTake;
    // Set together with ChangeSide so that the two cannot name different branches.
    line.TakeLine = ChangeSideToTakeLine(aTake);
    return line;
}

// A slot's data source by its id; null when there is none.
const TTable *dataSourceOf(int aSlot, int aID)
{
    const model::TComp_Data *side = model::sideData(aSlot);
    if (side == nullptr || aID <= 0)
        return nullptr;
    for (const TTable &table : side->Tables)
        if (table.ID == aID)
            return &table;
    return nullptr;
}

} // namespace

// Gives one side's property list as merge lines, with the stored position index added as a row of
// its own.
MrgLines DataSourcePropertyLines(int aSlot, int aID)
{
    std::vector<TCompareProperty> rows
        = compare::FillDataSourceProperties(model::SideInSlot(aSlot), aID);
    // The property list shows the stored position index only as the index of a user-defined
    // position, and a negative one as 0: a branch's change of "PositionIndex" would show
    // nowhere and be lost. The merge compares it as a property of its own, under the name the
    // writer knows the element by, right after the index it stands for. Every data source has
    // the line (empty without the element), so the lists of the three sides keep their rows
    // in step, as the writer takes them.
    if (const TTable *table = dataSourceOf(aSlot, aID)) {
        TCompareProperty row;
        row.Level = 1;
        row.PropName = QString::fromLatin1(kDefaultPositionProperty);
        // In pugixml a missing child or attribute gives an empty text here, so a data source
        // without the element needs no test.
        row.PropValue
            = QString::fromUtf8(table->XMLNode.child("PositionIndex").attribute("val").value());
        row.PropName_toShow = row.PropName;
        row.PropValue_toShow = row.PropValue;
        const auto index = std::find_if(rows.begin(), rows.end(), [](const TCompareProperty &r) {
            return r.PropName == QLatin1String("Index");
        });
        // Without an "Index" row the search gives the end, and the new row is simply appended.
        rows.insert(index == rows.end() ? index : std::next(index), row);
    }
    return ConvertDataSourcePropertiesToMrgLines(rows, aID);
}

namespace {

// The two object lists of one data source, filled, emptied where the data source is missing,
// compared and converted.
template<class Row, class Fill, class Compare, class Convert>
bool compareDetailsForMerge(int aBaseSlot, int aBranchSlot, int aRow,
                            const MrgLines &aBranchDataSources, const MrgLines &aBaseDataSources,
                            MrgLines &aBranchLines, MrgLines &aBaseLines, int aBranchID,
                            int aBaseID, Fill aFill, Compare aCompare, Convert aConvert)
{
    // The ancestor goes first, so the marks are to be read as changes made by the branch.
    std::vector<Row> first = aFill(model::SideInSlot(aBaseSlot), aBaseID);
    std::vector<Row> second = aFill(model::SideInSlot(aBranchSlot), aBranchID);
    if (IsMrgBlankLine(aBaseDataSources, aRow))
        first.clear();
    if (IsMrgBlankLine(aBranchDataSources, aRow))
        second.clear();
    // After the clearing above, a data source that one side lacks is compared as an empty list
    // against the other side's objects.
    const compare::ComparedRows<Row> compared = aCompare(
        std::move(first), std::move(second),
        compare::ComparedSides { model::SideInSlot(aBaseSlot), model::SideInSlot(aBranchSlot) });
    // Converted after the comparison, so the merge lines carry its marks and fillers.
    aBaseLines = aConvert(compared.left);
    aBranchLines = aConvert(compared.right);
    return HasMarkedLines(aBaseLines) || HasMarkedLines(aBranchLines);
}

} // namespace

void ClearDataSourceDetailsData()
{
    for (TSection s : kDataSourceDetailSections)
        if (SectionArrays *set = WorkingSet(s))
            *set = SectionArrays {};
}

// Puts a line's marks against the ancestor into the record of one branch, where they survive when
// vMode is cleared and used for the next comparison. An empty vMode leaves an earlier mark in the
// record, and a blank flag once set stays set, while the data index is overwritten each time.
void StoreOwnCompareMarks(MrgLines &aLines, int aSide)
{
    for (TMrgCommon &line : aLines) {
        TSideCompare &record = sideCompare(line, aSide);
        if (!line.vMode.isEmpty()) {
            record.vMode = line.vMode;
            record.vMode_To_Base = line.vMode;
        }
        if (line.BlankLine)
            record.BlankLine = true;
        record.IndexToData = line.IndexToData;
    }
}

void CopySideCompareMarks(const MrgLines &aSource, MrgLines &aTarget, int aSide, TSection aSection)
{
    // Other sections are left alone. With sNA rows are copied purely by position; with
    // sDataSources a row is copied only if both lines have the same change-section number.
    if (aSection != sNA && aSection != sDataSources)
        return;
    // Rows beyond the shorter list are ignored.
    const int rows = std::min(length(aSource), length(aTarget));
    for (int i = 0; i < rows; ++i) {
        const TMrgCommon &source = aSource[i];
        TMrgCommon &target = aTarget[i];
        if (aSection == sDataSources && source.ChangeSectionID != target.ChangeSectionID)
            continue;
        const TSideCompare &from = sideCompare(source, aSide);
        // A source row without any mark leaves the target's record as it is, blank flag and index
        // included.
        if (source.vMode.isEmpty() && from.vMode.isEmpty())
            continue;
        TSideCompare &to = sideCompare(target, aSide);
        // The line's own mark wins over the one in its side record: "C" on the line and "A" in the
        // record give "C", while an empty mark on the line gives "A".
        to.vMode = from.vMode;
        if (!source.vMode.isEmpty())
            to.vMode = source.vMode;
        to.vMode_To_Base = to.vMode;
        to.BlankLine = from.BlankLine || source.BlankLine;
        to.IndexToData = from.IndexToData;
    }
}

// Numbers the ancestor lines of both comparisons so that equal numbers belong together. Take X, Y
// in the first list and X, filler, Y in the second. The first pass gives X 2 and Y 4. The walk
// then meets both X together and gives them 7, gives the filler 8, and gives both Y 9. The lists
// are expected to arrive with their numbers at 0.
void PairBaseLinesOfComparisons(MrgLines &aBase1, MrgLines &aBase2)
{
    // Both lists come from the same loaded ancestor: an object has the same node in both.
    std::unordered_map<const void *, int> firstInSecond;
    // Runs backwards so that, if a node occurs more than once, the lowest position is the one that
    // remains in the map.
    for (int j = length(aBase2) - 1; j >= 0; --j)
        if (aBase2[j].XMLNode)
            firstInSecond[aBase2[j].XMLNode.internal_object()] = j;
    const auto partner = [&](const TMrgCommon &aLine) {
        // Lines without a node, such as fillers, have no partner.
        if (!aLine.XMLNode)
            return -1;
        const auto found = firstInSecond.find(aLine.XMLNode.internal_object());
        return found == firstInSecond.end() ? -1 : found->second;
    };

    // Provisional numbers for paired objects. They also mark these lines as not 0, so the walk
    // below does not take them for unpaired ones. A pair that the walk does not meet side by side
    // keeps its number from here.
    int counter = 2;
    for (TMrgCommon &line : aBase1) {
        const int j = partner(line);
        if (j < 0)
            continue;
        line.ChangeSectionID = counter;
        aBase2[j].ChangeSectionID = counter;
        counter += 2;
    }

    // The walk through both lists: unpaired lines take the number of the gap they stand in,
    // paired lines met together get a number of their own. A position past its list's end is
    // done, and a step in which neither position could move on (two paired lines whose
    // partners stand elsewhere) moves the first position on, so every step advances and the
    // walk ends after at most the sum of the lengths.
    const int n1 = length(aBase1);
    const int n2 = length(aBase2);
    int i = 0;
    int j = 0;
    while (i < n1 || j < n2) {
        bool dueI = false;
        bool dueJ = false;
        // The counter does not move on here, so neighbouring unpaired lines share one number.
        // Unpaired lines in the same gap of both lists share it too, which lets additions of both
        // branches at one place be compared with each other.
        if (i < n1 && aBase1[i].ChangeSectionID == 0) {
            aBase1[i].ChangeSectionID = counter;
            dueI = true;
        }
        if (j < n2 && aBase2[j].ChangeSectionID == 0) {
            aBase2[j].ChangeSectionID = counter;
            dueJ = true;
        }
        if (i < n1 && j < n2 && aBase1[i].XMLNode && aBase1[i].XMLNode == aBase2[j].XMLNode) {
            // Steps on before and after, so the pair's number differs from that of the gap before
            // it and of the gap behind it.
            ++counter;
            aBase1[i].ChangeSectionID = counter;
            aBase2[j].ChangeSectionID = counter;
            ++counter;
            dueI = true;
            dueJ = true;
        }
        if (!dueI && !dueJ) {
            // The choice of side must respect the list ends: once the first list is done, the
            // second has to move or the loop would not end.
            if (i < n1)
                dueI = true;
            else
                dueJ = true;
        }
        i += dueI ? 1 : 0;
        j += dueJ ? 1 : 0;
    }

    // Brings the right comparison's marks over to the first ancestor list. The partner is found by
    // node, not by position, because the two lists have their fillers in different places.
    for (TMrgCommon &line : aBase1) {
        const int k = partner(line);
        if (k < 0)
            continue;
        line.RightSideCompare.vMode = aBase2[k].vMode;
        line.RightSideCompare.IndexToData = aBase2[k].IndexToData;
    }
}

// Regroups both branches by number and compares them with each other inside a group. Before the
// call, aLeft has to match aBase1 row by row and aRight has to match aBase2, and both ancestor
// lists have to be numbered. Afterwards Left, Right and aBase1 stand in the order of the numbers;
// aBase2 is read but not rebuilt.
void CombineRepositorySides(TSection aSection, MrgLines &aLeft, MrgLines &aRight, MrgLines &aBase1,
                            MrgLines &aBase2, const foundation::CompareOptions &aOptions)
{
    // Taken over all four lists, so the loop below reaches the last group of either comparison.
    int largest = 0;
    for (const MrgLines *lines : { &aLeft, &aRight, &aBase1, &aBase2 })
        for (const TMrgCommon &line : *lines)
            largest = std::max(largest, line.ChangeSectionID);

    // The rows are looked up by the ancestor's numbers and then used as positions in the branch.
    // This works because a branch line stands at the same position as its ancestor line or filler.
    const auto leftRows = rowsBySection(aBase1);
    const auto rightRows = rowsBySection(aBase2);
    MrgLines newLeft;
    MrgLines newRight;
    const std::size_t room = 2 * std::max({ aLeft.size(), aRight.size(), aBase1.size() });
    newLeft.rows().reserve(room);
    newRight.rows().reserve(room);
    const auto groupOf = [](const MrgLines &aSide, const std::vector<int> *aRows) {
        MrgLines group;
        if (aRows)
            for (int row : *aRows)
                group.rows().push_back(GetMrgLineCopy(aSide, row));
        return group;
    };
    // Starts at 1, so rows that still had number 0 would be left out. Numbers without rows are
    // normal, since the walk replaces provisional ones; they are skipped.
    for (int k = 1; k <= largest; ++k) {
        const auto l = leftRows.find(k);
        const auto r = rightRows.find(k);
        MrgLines groupLeft = groupOf(aLeft, l == leftRows.end() ? nullptr : &l->second);
        MrgLines groupRight = groupOf(aRight, r == rightRows.end() ? nullptr : &r->second);
        if (groupLeft.empty() && groupRight.empty())
            continue;
        CopySideCompareMarks(aBase2, groupRight, 2, aSection);
        // Has to come before the clearing below: the marks against the ancestor are kept in the
        // side records, and vMode is then free for the comparison of the branches with each other.
        StoreOwnCompareMarks(groupLeft, 1);
        StoreOwnCompareMarks(groupRight, 2);
        for (MrgLines *group : { &groupLeft, &groupRight }) {
            for (TMrgCommon &line : *group) {
                line.vMode.clear();
                line.vMode_toShow.clear();
            }
        }
        // One line against one line needs no comparison when either is a filler or was deleted
        // against the ancestor, as there are no two versions to compare. Larger groups are
        // compared even if they contain such lines, because their lines still have to be paired.
        const bool single = groupLeft.size() == 1 && groupRight.size() == 1;
        const bool pointless = single
            && (groupLeft[0].BlankLine || groupRight[0].BlankLine
                || anySideCompareDeleted(groupLeft[0]) || anySideCompareDeleted(groupRight[0]));
        if (!pointless)
            compare::CompareHandlerHeaders(aSection, groupLeft.rows(), groupRight.rows(), aOptions);
        // Numbered after the comparison, so that rows it put in belong to the group as well. The
        // padding of the ancestor counts rows by this number.
        for (MrgLines *group : { &groupLeft, &groupRight })
            for (TMrgCommon &line : *group)
                line.ChangeSectionID = k;
        for (TMrgCommon &line : groupLeft)
            newLeft.rows().push_back(std::move(line));
        for (TMrgCommon &line : groupRight)
            newRight.rows().push_back(std::move(line));
    }
    // The groups were appended in the order of their numbers: the rows of the first ancestor
    // list are put in that order too (they already are, unless an ancestor object stood at
    // different places in the two comparisons), so that every group faces its ancestor rows.
    std::stable_sort(aBase1.begin(), aBase1.end(), [](const TMrgCommon &a, const TMrgCommon &b) {
        return a.ChangeSectionID < b.ChangeSectionID;
    });
    // Needs the sorted ancestor list and the finished branches, as it fills the ancestor up to the
    // longer branch group.
    padBaseChangeSections(aBase1, newLeft, newRight, largest);
    aLeft = newLeft;
    aRight = newRight;
}

// Builds the sDataSources arrays from the three loaded projects. Pass 0 compares the ancestor with
// the left branch and pass 1 with the right; pairing then links the two ancestor lists, and
// combining them turns the four lists into three. Pairing must come before combining, which groups
// by the numbers it sets.
void BuildDataSourceMergeLines(foundation::MergeOptions &aOptions)
{
    const model::Sides inputs = model::MergeInputSides();
    // Asked once for all inputs, so both passes treat inner data sources in the same way.
    const bool inner = compare::AnySideHasInnerDataSources(inputs.values);
    MrgLines base[2];
    MrgLines branch[2];
    const int branchSlots[2] = { LeftProjectSlot, RightProjectSlot };
    for (int pass = 0; pass < 2; ++pass) {
        // Filled anew in each pass, because the comparison takes the list over and returns it with
        // its own marks and fillers.
        std::vector<TDataSource> ancestor
            = compare::FillDataSources(model::SideInSlot(BaseProjectSlot));
        std::vector<TDataSource> other
            = compare::FillDataSources(model::SideInSlot(branchSlots[pass]));
        if (inner)
            compare::AlignInnerDataSourceSections(ancestor, other, inputs.values);
        const compare::ComparedRows<TDataSource> compared = compare::CompareDataSources(
            std::move(ancestor), std::move(other), aOptions, false,
            { model::SideInSlot(BaseProjectSlot), model::SideInSlot(branchSlots[pass]) });
        base[pass] = ConvertDataSourcesToMrgLines(compared.left);
        branch[pass] = ConvertDataSourcesToMrgLines(compared.right);
        // pass + 1 is the side number, 1 for left and 2 for right.
        StoreOwnCompareMarks(branch[pass], pass + 1);
        StoreOwnCompareMarks(base[pass], pass + 1);
    }
    PairBaseLinesOfComparisons(base[0], base[1]);
    CombineRepositorySides(sDataSources, branch[0], branch[1], base[0], base[1], aOptions);
    // Gives Base the marks of both branches. The copy goes by position, so it has to wait until
    // the ancestor rows have been sorted and padded to face the branches.
    CopySideCompareMarks(branch[0], base[0], 1, sNA);
    CopySideCompareMarks(branch[1], base[0], 2, sNA);
    // Of the two ancestor lists only the first is stored; Result and pointers start out empty.
    StoreSectionWorkingArrays(sDataSources, branch[0], branch[1], MrgPointers {}, MrgLines {},
                              base[0]);
}

void SetLineMark(TMrgCommon &aLine, const QString &aMark, TChangeSide aSide)
{
    // Both marks are set here, so the shown one needs no later copying for these lines.
    aLine.vMode = aMark;
    aLine.vMode_toShow = aMark;
    aLine.ChangeSide = aSide;
}

// Gives the first line with exactly this name, or -1. With aSkipHeadings false a heading of that
// name is found as well.
int FindDSPropertyByName(const QString &aName, const MrgLines &aLines, bool aSkipHeadings)
{
    for (int i = 0; i < length(aLines); ++i) {
        if (aSkipHeadings && isHeading(aLines[i]))
            continue;
        if (aLines[i].DSProperty()->PropName == aName)
            return i;
    }
    return -1;
}

// Leaves out Expression, which sameDSProperty adds when it compares two branches.
bool SameDSPropertyValue(const TMrgCommon &aA, const TMrgCommon &aB)
{
    const TMrgDataSourcesProperty &a = *aA.DSProperty();
    const TMrgDataSourcesProperty &b = *aB.DSProperty();
    return a.PropValue == b.PropValue && a.ExprISN == b.ExprISN && a.SourceTable == b.SourceTable
        && a.SourceTable_MagicComponent == b.SourceTable_MagicComponent
        && a.Trigger_Type == b.Trigger_Type;
}

// True for a row changed on both sides where exactly one branch has a filler, which means that one
// branch deleted the data source and the other changed it. Two fillers, or none, give false.
bool IsDeletedAndChangedDataSource(const MrgLines &aLeft, const MrgLines &aRight,
                                   const MrgLines &aBase, int aRow)
{
    return exists(aBase, aRow) && !aBase[aRow].BlankLine && aBase[aRow].ChangeSide == csBoth
        && exists(aLeft, aRow) && exists(aRight, aRow)
        && aLeft[aRow].BlankLine != aRight[aRow].BlankLine;
}

// Marks additions and changes only: the loop runs over the branch's lines, so a property that the
// branch removed is not seen here. The return value tells whether anything was marked.
bool MarkDSPropertiesAgainstBase(MrgLines &aBranch, MrgLines &aBase, TChangeSide aSide)
{
    bool marked = false;
    for (TMrgCommon &line : aBranch) {
        if (isHeading(line))
            continue;
        const int b = FindDSPropertyByName(line.DSProperty()->PropName, aBase, true);
        if (b < 0) {
            SetLineMark(line, kAdded, aSide);
            // The property is appended to Base as well, so the call for the second branch finds it
            // there. If Left adds a property with value 1 and Right adds it with value 1 too,
            // Right's line stays unmarked in that call; with value 2 it is marked.
            TMrgCommon copy = line;
            copy.vMode = kChanged;
            copy.ChangeSide = aSide;
            aBase.rows().push_back(std::move(copy));
            marked = true;
        } else if (propertiesDiffer(line, aBase[b])) {
            // A changed property also gets "A" at first; the three-way marking turns it into "C"
            // once it knows that both branches have the property.
            SetLineMark(line, kAdded, aSide);
            SetLineMark(aBase[b], kChanged, aSide);
            marked = true;
        }
    }
    return marked;
}

// Marks the three property lists in three steps: each branch against Base, then "A" into "C" where
// both branches have the property, then a decision per Base line. Base may grow in the first step,
// so its last loop also covers properties added by a branch.
void MarkDSPropertiesThreeWay(MrgLines &aLeft, MrgLines &aRight, MrgLines &aBase, bool aLeftExists,
                              bool aRightExists)
{
    // Lines appended to the ancestor's below are additions of a branch, not ancestor lines.
    const int ancestorCount = length(aBase);
    MarkDSPropertiesAgainstBase(aLeft, aBase, csLeft);
    MarkDSPropertiesAgainstBase(aRight, aBase, csRight);
    // Both branches have the property: a line marked as added is a change of it.
    for (const TMrgCommon &base : aBase) {
        if (isHeading(base))
            continue;
        const int l = FindDSPropertyByName(base.DSProperty()->PropName, aLeft, true);
        const int r = FindDSPropertyByName(base.DSProperty()->PropName, aRight, true);
        // A property that one branch lacks keeps "A" on the other, the mark of a real addition
        // unless the decision below changes it.
        if (l < 0 || r < 0)
            continue;
        if (aLeft[l].vMode == kAdded)
            SetLineMark(aLeft[l], kChanged, csLeft);
        if (aRight[r].vMode == kAdded)
            SetLineMark(aRight[r], kChanged, csRight);
    }
    const SectionRow &rule = SectionRowOf(sDataSourcesProperties);
    for (int i = 0; i < length(aBase); ++i) {
        TMrgCommon &base = aBase[i];
        if (isHeading(base))
            continue;
        const int l = FindDSPropertyByName(base.DSProperty()->PropName, aLeft, true);
        const int r = FindDSPropertyByName(base.DSProperty()->PropName, aRight, true);
        TMrgCommon *left = l >= 0 ? &aLeft[l] : nullptr;
        TMrgCommon *right = r >= 0 ? &aRight[r] : nullptr;
        // The last value tells an ancestor property from one appended above. With 10 ancestor
        // lines, positions 0 to 9 count as the ancestor's and position 10 is an addition.
        NamedItem item { left, right, aLeftExists, aRightExists, i < ancestorCount };
        // Requires equal marks as well as equal content, so a line marked in one branch and
        // unmarked in the other does not count as alike.
        item.BranchesAlike
            = left && right && left->vMode == right->vMode && sameDSProperty(*left, *right);
        const ThreeWayCase decided = DecideThreeWayCase(rule, item);
        MarkNamedItem(decided, base, left, right);
        // The same change on both branches is one change, taken from the source branch.
        if (decided == ThreeWayCase::ChangedAlikeOnBoth)
            base.ChangeSide = ChangeSideOf(decided);
    }
}

// Walks through the marked Base lines and lets ChangeSide choose the content: a branch's line for
// a one-sided change, the ancestor's line otherwise. Properties found only in a branch follow at
// the end.
MrgLines BuildDSPropertiesResultLines(const MrgLines &aLeft, const MrgLines &aRight,
                                      const MrgLines &aBase)
{
    MrgLines result;
    // The store keeps every data source's result lines until the merge is written. A row per
    // ancestor property, and the few properties a branch added after them: room for all three
    // lists held three times the rows.
    result.rows().reserve(aBase.size());
    int seq = 0;
    for (const TMrgCommon &base : aBase) {
        const int l = FindDSPropertyByName(base.DSProperty()->PropName, aLeft, false);
        const int r = FindDSPropertyByName(base.DSProperty()->PropName, aRight, false);
        // The ancestor's line is the starting point and stays for csBoth, so a conflict shows the
        // ancestor's content until it is decided.
        TMrgCommon line = base;
        switch (base.ChangeSide) {
        case csLeft:
            line = takenProperty(aLeft, l, base, csLeft);
            break;
        case csRight:
            line = takenProperty(aRight, r, base, csRight);
            break;
        case csNone:
            // An unchanged row whose branch line is a filler becomes a filler taking that branch.
            // If both are fillers, the right branch is recorded, as it is tested last.
            if (l >= 0 && aLeft[l].BlankLine) {
                line.BlankLine = true;
                line.ChangeSide = csLeft;
                line.TakeLine = tlLeft;
            }
            if (r >= 0 && aRight[r].BlankLine) {
                line.BlankLine = true;
                line.ChangeSide = csRight;
                line.TakeLine = tlRight;
            }
            break;
        case csBoth:
            break;
        }
        // Fillers use up no number: kept, removed, kept gives 1 and 2 to the kept rows.
        if (!line.BlankLine)
            line.Seq = ++seq;
        result.rows().push_back(std::move(line));
    }
    const auto appendMissing = [&](const MrgLines &aSide, TChangeSide aTake) {
        // Searches the result as it grows, so a property appended from Left is not appended again
        // from Right. When Base is empty this step supplies the whole list: the lines of Left,
        // then those of Right whose names Left does not have.
        for (int i = 0; i < length(aSide); ++i) {
            if (FindDSPropertyByName(aSide[i].DSProperty()->PropName, result, false) >= 0)
                continue;
            TMrgCommon line = takenProperty(aSide, i, aSide[i], aTake);
            line.Seq = ++seq;
            result.rows().push_back(std::move(line));
        }
    };
    appendMissing(aLeft, csLeft);
    appendMissing(aRight, csRight);
    result.rows().shrink_to_fit();
    return result;
}

bool CompareDSColumnsForMerge(int aBaseSlot, int aBranchSlot, int aRow,
                              const MrgLines &aBranchDataSources, const MrgLines &aBaseDataSources,
                              MrgLines &aBranchLines, MrgLines &aBaseLines, int aBranchID,
                              int aBaseID, const foundation::MergeOptions &aOptions)
{
    // The three detail comparisons differ in row type, filler, comparer and converter; the shared
    // template does the rest. The lambda is needed to pass the options on to the comparer.
    return compareDetailsForMerge<TColumn>(
        aBaseSlot, aBranchSlot, aRow, aBranchDataSources, aBaseDataSources, aBranchLines,
        aBaseLines, aBranchID, aBaseID, compare::FillDataSourceColumns,
        [&](std::vector<TColumn> aLeft, std::vector<TColumn> aRight,
            compare::ComparedSides aSides) {
            return compare::CompareDataSourceColumns(std::move(aLeft), std::move(aRight), aOptions,
                                                     false, aSides);
        },
        ConvertColumnsToMrgLines);
}

bool CompareDSIndexesForMerge(int aBaseSlot, int aBranchSlot, int aRow,
                              const MrgLines &aBranchDataSources, const MrgLines &aBaseDataSources,
                              MrgLines &aBranchLines, MrgLines &aBaseLines, int aBranchID,
                              int aBaseID, const foundation::MergeOptions &aOptions)
{
    return compareDetailsForMerge<TIndex>(
        aBaseSlot, aBranchSlot, aRow, aBranchDataSources, aBaseDataSources, aBranchLines,
        aBaseLines, aBranchID, aBaseID, compare::FillDataSourceIndexes,
        [&](std::vector<TIndex> aLeft, std::vector<TIndex> aRight, compare::ComparedSides aSides) {
            return compare::CompareDataSourceIndexes(std::move(aLeft), std::move(aRight), aOptions,
                                                     false, aSides);
        },
        ConvertIndexesToMrgLines);
}

bool CompareDSForeignKeysForMerge(int aBaseSlot, int aBranchSlot, int aRow,
                                  const MrgLines &aBranchDataSources,
                                  const MrgLines &aBaseDataSources, MrgLines &aBranchLines,
                                  MrgLines &aBaseLines, int aBranchID, int aBaseID,
                                  const foundation::MergeOptions &aOptions)
{
    return compareDetailsForMerge<TForeignKey>(
        aBaseSlot, aBranchSlot, aRow, aBranchDataSources, aBaseDataSources, aBranchLines,
        aBaseLines, aBranchID, aBaseID, compare::FillDataSourceForeignKeys,
        [&](std::vector<TForeignKey> aLeft, std::vector<TForeignKey> aRight,
            compare::ComparedSides aSides) {
            return compare::CompareDataSourceForeignKeys(std::move(aLeft), std::move(aRight),
                                                         aOptions, false, aSides);
        },
        ConvertForeignKeysToMrgLines);
}

// Fills the working sets of one row's details. The properties are merged completely here, up to
// Result and pointers. For columns, indexes and foreign keys only the compared sides are stored,
// with Result and pointers empty for the section merge that follows.
void MergeDataSourceDetails(int aRow, int aLeftID, int aBaseID, int aRightID,
                            const foundation::MergeOptions &aOptions)
{
    const SectionArrays *dataSources = WorkingSet(sDataSources);
    const MrgLines dsLeft = dataSources ? dataSources->Left : MrgLines {};
    const MrgLines dsRight = dataSources ? dataSources->Right : MrgLines {};
    const MrgLines dsBase = dataSources ? dataSources->Base : MrgLines {};
    // A side whose data-source line is a filler has no such data source.
    const bool leftExists = exists(dsLeft, aRow) && !dsLeft[aRow].BlankLine;
    const bool rightExists = exists(dsRight, aRow) && !dsRight[aRow].BlankLine;
    const bool baseExists = exists(dsBase, aRow) && !dsBase[aRow].BlankLine;

    // A side without the data source contributes an empty list, so its id is not looked up.
    MrgLines base = baseExists ? DataSourcePropertyLines(BaseProjectSlot, aBaseID) : MrgLines {};
    MrgLines left = leftExists ? DataSourcePropertyLines(LeftProjectSlot, aLeftID) : MrgLines {};
    MrgLines right
        = rightExists ? DataSourcePropertyLines(RightProjectSlot, aRightID) : MrgLines {};
    // Without ancestor properties nothing is marked, and the Result is made up of the branches'
    // own lines.
    if (!base.empty()) {
        MarkDSPropertiesThreeWay(left, right, base, leftExists, rightExists);
    }
    MrgLines result = BuildDSPropertiesResultLines(left, right, base);
    MrgPointers pointers = TakePointersFromChangeSides(result, true);
    StoreSectionWorkingArrays(sDataSourcesProperties, left, right, pointers, result, base);

    struct Details
    {
        TSection section;
        // The three comparison functions have to keep this common signature to be used in the
        // table.
        bool (*compare)(int, int, int, const MrgLines &, const MrgLines &, MrgLines &, MrgLines &,
                        int, int, const foundation::MergeOptions &);
    };
    for (const Details &d :
         { Details { sDataSourcesColumns, &CompareDSColumnsForMerge },
           Details { sDataSourcesIndexes, &CompareDSIndexesForMerge },
           Details { sDataSourcesForeignKeys, &CompareDSForeignKeysForMerge } }) {
        MrgLines branchLeft;
        MrgLines branchRight;
        MrgLines baseLines;
        MrgLines dropped;
        // Compares the left branch first and keeps its ancestor lines as Base. The right
        // comparison returns an ancestor list of its own, which is dropped because a section
        // stores one Base. The returned flag is not needed, as the marks are in the lines.
        d.compare(BaseProjectSlot, LeftProjectSlot, aRow, dsLeft, dsBase, branchLeft, baseLines,
                  aLeftID, aBaseID, aOptions);
        d.compare(BaseProjectSlot, RightProjectSlot, aRow, dsRight, dsBase, branchRight, dropped,
                  aRightID, aBaseID, aOptions);
        StoreSectionWorkingArrays(d.section, branchLeft, branchRight, MrgPointers {}, MrgLines {},
                                  baseLines);
    }

    // Runs after all arrays are stored, so that the shown marks match the final ones in every
    // detail section.
    for (TSection s : kDataSourceDetailSections) {
        if (SectionArrays *set = WorkingSet(s))
            for (MrgLines *lines : { &set->Left, &set->Right, &set->Base, &set->Result })
                SyncVModeToShow(*lines);
    }
}

void MergeDataSourceRow(const SectionMergeContext &aContext, int aRow, int aLeftID, int aBaseID,
                        int aRightID, const foundation::MergeOptions &aOptions)
{
    // Comes first so that no detail lines of the row merged before remain in the working sets.
    ClearDataSourceDetailsData();
    MergeDataSourceDetails(aRow, aLeftID, aBaseID, aRightID, aOptions);
    // The section merges work on the stored arrays: the store keeps those just built.
    KeepDataSourceDetailsInStore(aRow, aLeftID, aRightID, aBaseID);
    // Runs the section driver once per detail section, after the arrays have been put in the store
    // under this row.
    for (TSection s : kDataSourceDetailSections)
        MergeSection(aContext, aRow, s, false, sNA, 0);
}

} // namespace merge
