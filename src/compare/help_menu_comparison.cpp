#include "compare/help_menu_comparison.h"

#include "foundation/proper_names.h"
#include "model/interned_texts.h"
#include "model/project_store.h"

namespace compare {

namespace {

void markChanged(TCompareProperty &aRow, const foundation::MergeOptions &aOptions)
{
    aRow.vMode = QStringLiteral("C");
    aRow.LineBGColor = static_cast<RgbColor>(aOptions.ChangedColor);
}

bool anyPropertyMarked(const std::vector<TCompareProperty> &aRows)
{
    for (const TCompareProperty &row : aRows) {
        if (!row.vMode.isEmpty())
            return true;
    }
    return false;
}

bool carriesName(const std::vector<TCompareProperty> &aRows, const QString &aName)
{
    for (const TCompareProperty &row : aRows) {
        if (!row.PropName.isEmpty() && row.PropName == aName)
            return true;
    }
    return false;
}

// Right rows whose names the rebuilt right list does not carry yet follow at its end, each
// opposite an empty changed row of the left list; keep() decides which are listed at all.
template<class Keep>
void appendRightOnly(std::vector<TCompareProperty> &aLeft, std::vector<TCompareProperty> &aRebuilt,
                     const std::vector<TCompareProperty> &aRight,
                     const foundation::MergeOptions &aOptions, Keep keep)
{
    for (const TCompareProperty &row : aRight) {
        if (row.PropName.isEmpty() || carriesName(aRebuilt, row.PropName) || !keep(row))
            continue;
        aRebuilt.push_back(row);
        markChanged(aRebuilt.back(), aOptions);
        aLeft.emplace_back();
        markChanged(aLeft.back(), aOptions);
    }
}

} // namespace

void FillRights(int aSide)
{
    ComparisonStore &store = comparisonStore();
    std::vector<TCompareRight> *target = aSide == 0 ? &store.Left_Rights
        : aSide == 1                                ? &store.Right_Rights
                                                    : nullptr;
    if (!target)
        return;
    std::vector<TCompareRight> lines;
    if (const model::TComp_Data *data = model::sideData(aSide)) {
        lines.reserve(data->Rights.size());
        for (std::size_t i = 0; i < data->Rights.size(); ++i) {
            const TRight &right = data->Rights[i];
            TCompareRight line;
            line.Right_ID = right.Right_ID;
            line.Name = right.Name;
            line.Key = right.Key;
            line.Folder = right.Folder;
            line.Public_name = right.Public_Name;
            line.PublicRight = right.PublicRight ? QStringLiteral("Yes") : QStringLiteral("No");
            line.Comment = model::GetCommentText(aSide, right.Comment);
            line.FlowISN = right.v10_ID;
            line.IndexToData = static_cast<int>(i);
            line.XMLNode = right.XMLNode;
            lines.push_back(line);
        }
    }
    *target = std::move(lines);
}

bool CompareRights(const foundation::MergeOptions &aOptions, const RightItemTest &aItemsEqual)
{
    KeyedComparison<TCompareRight> how;
    const bool byIsn = aOptions.cbCompareWithISN;
    how.key = [byIsn](const TCompareRight &r) { return byIsn ? IsnKey(r.FlowISN) : r.Name; };
    how.itemsEqual = aItemsEqual;
    ComparisonStore &store = comparisonStore();
    return CompareKeyedLists(store.Left_Rights, store.Right_Rights, how, aOptions, false);
}

void SetRightBlankLineColor(int aList, int aIndex, RgbColor aColour)
{
    ComparisonStore &store = comparisonStore();
    if (aList == 1)
        SetBlankLineColor(store.Left_Rights, aIndex, aColour);
    else if (aList == 2)
        SetBlankLineColor(store.Right_Rights, aIndex, aColour);
}

bool CompareHelpProperties(const foundation::MergeOptions &aOptions)
{
    ComparisonStore &store = comparisonStore();
    std::vector<TCompareProperty> &left = store.Left_HelpProps;
    const std::vector<TCompareProperty> &right = store.Right_HelpProps;
    std::vector<TCompareProperty> rebuilt;
    for (TCompareProperty &row : left) {
        if (row.PropName.isEmpty())
            continue;
        bool found = false;
        for (const TCompareProperty &candidate : right) {
            if (candidate.PropName == row.PropName) {
                rebuilt.push_back(candidate);
                found = true;
            }
        }
        if (!found)
            rebuilt.emplace_back();
        TCompareProperty &last = rebuilt.back();
        if (row.PropName != last.PropName || row.PropValue != last.PropValue) {
            markChanged(row, aOptions);
            markChanged(last, aOptions);
        }
    }
    appendRightOnly(left, rebuilt, right, aOptions, [](const TCompareProperty &) { return true; });
    store.Right_HelpProps = std::move(rebuilt);
    return anyPropertyMarked(left) || anyPropertyMarked(store.Right_HelpProps);
}

bool CompareModelProperties(const foundation::MergeOptions &aOptions)
{
    ComparisonStore &store = comparisonStore();
    std::vector<TCompareProperty> &left = store.Left_ModelProps;
    const std::vector<TCompareProperty> &right = store.Right_ModelProps;
    std::vector<TCompareProperty> rebuilt;
    for (TCompareProperty &row : left) {
        if (row.PropName.isEmpty())
            continue;
        const TCompareProperty *match = nullptr;
        for (const TCompareProperty &candidate : right) {
            if (candidate.PropName == row.PropName) {
                match = &candidate;
                break;
            }
        }
        rebuilt.push_back(match ? *match : TCompareProperty {});
        TCompareProperty &last = rebuilt.back();
        const bool differs = row.ComparePropValueForCompare
            ? row.PropValueForCompare != last.PropValueForCompare
            : row.PropValue != last.PropValue;
        if (differs) {
            markChanged(row, aOptions);
            markChanged(last, aOptions);
        }
    }
    // A property the right side added with its default value is no change unless asked for.
    const bool markDefaults = aOptions.cbMarkChangedWhenChangedPropertyIsSameAsDefaultValue;
    appendRightOnly(left, rebuilt, right, aOptions, [markDefaults](const TCompareProperty &row) {
        return markDefaults || row.PropValue != foundation::GetProperDefaultValue(row.PropName);
    });
    store.Right_ModelProps = std::move(rebuilt);
    return anyPropertyMarked(left) || anyPropertyMarked(store.Right_ModelProps);
}

bool CompareMenuEntryProperties(const foundation::MergeOptions &aOptions)
{
    ComparisonStore &store = comparisonStore();
    std::vector<TCompareProperty> &left = store.Left_MenuEntryProps;
    std::vector<TCompareProperty> &right = store.Right_MenuEntryProps;
    if (left.empty() || right.empty())
        return false;
    bool marked = false;
    const std::size_t rows = std::min(left.size(), right.size());
    for (std::size_t i = 0; i < rows; ++i) {
        if (left[i].PropValue != right[i].PropValue) {
            markChanged(left[i], aOptions);
            markChanged(right[i], aOptions);
            marked = true;
        }
    }
    return marked;
}

int MenuLevelStack::levelOf(int aParentEntryID)
{
    if (aParentEntryID > parents_[top_]) {
        ++top_;
        if (top_ == parents_.size())
            parents_.push_back(aParentEntryID);
        else
            parents_[top_] = aParentEntryID;
    } else if (aParentEntryID < parents_[top_]) {
        for (std::size_t k = 0; k <= top_; ++k) {
            if (parents_[k] == aParentEntryID) {
                top_ = k;
                break;
            }
        }
    }
    return static_cast<int>(top_) + 1;
}

} // namespace compare
