/*
 * Puts the property lines of a form in order of change and turns line arrays into pointer arrays.
 * The Result is ordered first, by its lines' vMode; it then serves as the pattern for Left, Right
 * and Base, whose own vMode plays no part. A side can end up longer than the Result, so a row
 * number valid in one array need not be valid in another.
 */
#include "merge_views/form_detail_order.h"

namespace merge_views {

using records::MrgLines;
using records::MrgPointers;
using records::TMrgCommon;

namespace {

void orderResultByChange(std::vector<TMrgCommon> &aResult)
{
    std::vector<TMrgCommon> ordered;
    ordered.reserve(aResult.size());
    // Each pass picks one group and keeps its order, so modes "", "CC", "X" come out as "CC", "X",
    // "". The conditions must cover every mode exactly once, or a line would be lost or doubled.
    const auto take = [&](auto belongs) {
        for (const TMrgCommon &line : aResult) {
            if (belongs(line.vMode))
                ordered.push_back(line);
        }
    };
    take([](const QString &mode) { return mode == QLatin1String("CC"); });
    take([](const QString &mode) { return !mode.isEmpty() && mode != QLatin1String("CC"); });
    take([](const QString &mode) { return mode.isEmpty(); });
    aResult = std::move(ordered);
}

void alignSideToResult(std::vector<TMrgCommon> &aSide, const std::vector<TMrgCommon> &aResult)
{
    const std::vector<TMrgCommon> copy = aSide;
    std::vector<bool> processed(copy.size(), false);
    std::vector<TMrgCommon> aligned;
    aligned.reserve(aResult.size() + copy.size());
    for (const TMrgCommon &resultLine : aResult) {
        // The first line of that name, taken already or not.
        const QString &name = resultLine.FormProperty()->PropName;
        // The size of the copy stands for "not found".
        std::size_t found = copy.size();
        for (std::size_t j = 0; j < copy.size(); ++j) {
            if (copy[j].FormProperty()->PropName == name) {
                found = j;
                break;
            }
        }
        if (found < copy.size()) {
            aligned.push_back(copy[found]);
            processed[found] = true;
        } else {
            TMrgCommon blank;
            blank.BlankLine = true;
            aligned.push_back(std::move(blank));
        }
    }
    // Lines no Result row matched go last. With side lines A, B, A and Result names A, A, both
    // rows get the first A, then B and the second A follow.
    for (std::size_t j = 0; j < copy.size(); ++j) {
        if (!processed[j])
            aligned.push_back(copy[j]);
    }
    aSide = std::move(aligned);
}

MrgPointers buildPointers(const MrgLines &aLines, bool aIndexToData)
{
    MrgPointers pointers;
    pointers.rows().reserve(aLines.size());
    for (std::size_t i = 0; i < aLines.size(); ++i) {
        const TMrgCommon &line = aLines[i];
        records::TMrgPointer pointer;
        pointer.TakeLine = line.ChangeSide == records::csLeft ? records::tlLeft
            : line.ChangeSide == records::csRight             ? records::tlRight
                                                              : records::tlNone;
        // A line at position 2 whose IndexToData is 7 gives 2 or 7, depending on the flag.
        pointer.IndexToArray = aIndexToData ? line.IndexToData : int(i);
        pointers.rows().push_back(pointer);
    }
    return pointers;
}

} // namespace

void SortFormDetailLinesByChange(merge::SectionArrays &aArrays)
{
    std::vector<TMrgCommon> &result = aArrays.Result.rows();
    // The Result has to be in its final order before the sides are aligned to it.
    orderResultByChange(result);
    for (MrgLines *side : { &aArrays.Left, &aArrays.Right, &aArrays.Base })
        alignSideToResult(side->rows(), result);
}

void SortFormDetailLinesByChange()
{
    // Without a working set for the form properties there is nothing to order.
    if (merge::SectionArrays *arrays = merge::WorkingSet(records::sFormProperties))
        SortFormDetailLinesByChange(*arrays);
}

MrgPointers BuildLinePointers(const MrgLines &aLines)
{
    return buildPointers(aLines, false);
}

MrgPointers BuildTakeLinePointers(const MrgLines &aLines)
{
    return buildPointers(aLines, true);
}

} // namespace merge_views
