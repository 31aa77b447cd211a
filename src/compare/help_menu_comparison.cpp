/*
 * Builds the lines of rights and helps from a loaded side, and compares line lists and property
 * lists of two sides. Lines of rights and helps are paired by CompareKeyedRows, by name or by ISN;
 * for helps, a nested test reads the property rows of both partners and compares those. The
 * property comparisons work on their own copies of the lists and return them marked, so a caller
 * must go on with the returned lists. Menu entry levels are worked out apart from this, by a small
 * stack of parent ids.
 */
#include "compare/help_menu_comparison.h"

#include "compare/property_alignment.h"
#include "foundation/proper_names.h"
#include "foundation/translation.h"
#include "model/interned_texts.h"
#include "model/project_store.h"
#include "text/property_decoders.h"

namespace compare {

namespace {

// Any mode that is not empty counts as a mark, so the answer depends on what MarkPropertyChanged
// leaves in vMode.
bool anyPropertyMarked(const std::vector<TCompareProperty> &aRows)
{
    for (const TCompareProperty &row : aRows) {
        if (!row.vMode.isEmpty())
            return true;
    }
    return false;
}

// Rows standing in for a missing partner have no name and must not match, hence the test for an
// empty name.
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
                     const foundation::CompareOptions &aOptions, Keep keep)
{
    // The rebuilt list is searched again for each row and grows during the loop, so once a
    // right-only name is listed, later right rows of that name are passed over.
    for (const TCompareProperty &row : aRight) {
        if (row.PropName.isEmpty() || carriesName(aRebuilt, row.PropName) || !keep(row))
            continue;
        aRebuilt.push_back(row);
        // The mark goes on the copy just added; the source list is const and stays as it was.
        MarkPropertyChanged(aRebuilt.back(), aOptions);
        aLeft.emplace_back();
        MarkPropertyChanged(aLeft.back(), aOptions);
    }
}

QString helpTypeText(const QString &aCode)
{
    return foundation::TranslatePhrase(text::DecodeHelpType(aCode));
}

// A property comparison's result: the left list as marked, the right one rebuilt in its order.
ComparedRows<TCompareProperty> rebuiltRows(std::vector<TCompareProperty> aLeft,
                                           std::vector<TCompareProperty> aRebuilt)
{
    // The parameters are emptied by the move, so the marks have to be looked up in the new pair.
    // Both lists are asked, as a change may be marked on either.
    ComparedRows<TCompareProperty> rows { std::move(aLeft), std::move(aRebuilt) };
    rows.marked = anyPropertyMarked(rows.left) || anyPropertyMarked(rows.right);
    return rows;
}

TCompareProperty propertyRow(const char *aLabel, const QString &aValue)
{
    TCompareProperty row;
    row.PropName = QString::fromLatin1(aLabel);
    row.PropValue = aValue;
    return row;
}

} // namespace

std::vector<TCompareRight> FillRights(const model::SideRef &aSide)
{
    std::vector<TCompareRight> lines;
    // A side without loaded data gives an empty list instead of an error.
    if (const model::TComp_Data *data = aSide.data) {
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
            // The comment is looked up in the right's own side, so the line carries the text
            // itself and two sides can be compared by it.
            line.Comment = model::GetCommentText(aSide, right.Comment);
            line.FlowISN = right.v10_ID;
            // Position in the side's Rights, kept so that a line can be traced back to its record
            // even after the lines are reordered.
            line.IndexToData = static_cast<int>(i);
            line.XMLNode = right.XMLNode;
            lines.push_back(line);
        }
    }
    return lines;
}

ComparedRows<TCompareRight> CompareRights(std::vector<TCompareRight> aLeft,
                                          std::vector<TCompareRight> aRight,
                                          const foundation::CompareOptions &aOptions,
                                          const RightItemTest &aItemsEqual)
{
    KeyedComparison<TCompareRight> how;
    const bool byIsn = aOptions.cbCompareWithISN;
    // One key serves both sides. By ISN, a renamed right still finds its partner; by name, a right
    // with another ISN does.
    how.key = [byIsn](const TCompareRight &r) { return byIsn ? IsnKey(r.FlowISN) : r.Name; };
    how.itemsEqual = aItemsEqual;
    return CompareKeyedRows(std::move(aLeft), std::move(aRight), how, aOptions, false);
}

ComparedRows<TCompareProperty> CompareHelpProperties(std::vector<TCompareProperty> aLeft,
                                                     std::vector<TCompareProperty> aRight,
                                                     const foundation::CompareOptions &aOptions)
{
    std::vector<TCompareProperty> &left = aLeft;
    const std::vector<TCompareProperty> &right = aRight;
    std::vector<TCompareProperty> rebuilt;
    // The loop holds references into the left list, so that list may only grow after the loop,
    // when appendRightOnly adds its empty rows.
    for (TCompareProperty &row : left) {
        if (row.PropName.isEmpty())
            continue;
        bool found = false;
        // The search goes on after a hit, so every right row of the name is taken over. The row
        // compared below is the last one taken: with right values A and then B, the left value is
        // held against B.
        for (const TCompareProperty &candidate : right) {
            if (candidate.PropName == row.PropName) {
                rebuilt.push_back(candidate);
                found = true;
            }
        }
        // The empty row keeps a place opposite the left row and makes sure that back() has an
        // element to return.
        if (!found)
            rebuilt.emplace_back();
        TCompareProperty &last = rebuilt.back();
        if (row.PropName != last.PropName || row.PropValue != last.PropValue) {
            MarkPropertyChanged(row, aOptions);
            MarkPropertyChanged(last, aOptions);
        }
    }
    appendRightOnly(left, rebuilt, right, aOptions, [](const TCompareProperty &) { return true; });
    return rebuiltRows(std::move(aLeft), std::move(rebuilt));
}

// ModelPropertiesDiffer in the header answers the same question without building lists. Its
// pairing, value choice and default rule mirror the ones here, so a change to one needs the same
// change in the other.
ComparedRows<TCompareProperty> CompareModelProperties(std::vector<TCompareProperty> aLeft,
                                                      std::vector<TCompareProperty> aRight,
                                                      const foundation::CompareOptions &aOptions)
{
    std::vector<TCompareProperty> &left = aLeft;
    const std::vector<TCompareProperty> &right = aRight;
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
        // The partner is copied, which allows marking it while the right list stays const. Without
        // a partner an empty row takes its place.
        rebuilt.push_back(match ? *match : TCompareProperty {});
        TCompareProperty &last = rebuilt.back();
        // The left row alone decides which pair of texts is compared. Names are not compared here,
        // so a left row with an empty value and no partner stays unmarked, unlike in
        // CompareHelpProperties.
        const bool differs = row.ComparePropValueForCompare
            ? row.PropValueForCompare != last.PropValueForCompare
            : row.PropValue != last.PropValue;
        if (differs) {
            MarkPropertyChanged(row, aOptions);
            MarkPropertyChanged(last, aOptions);
        }
    }
    // A property the right side added with its default value is no change unless asked for.
    const bool markDefaults = aOptions.cbMarkChangedWhenChangedPropertyIsSameAsDefaultValue;
    // With the option off, a right-only row holding its default value is left out of both lists,
    // not merely unmarked. With the option on, it is listed and marked whatever its value.
    appendRightOnly(left, rebuilt, right, aOptions, [markDefaults](const TCompareProperty &row) {
        return markDefaults || row.PropValue != foundation::GetProperDefaultValue(row.PropName);
    });
    return rebuiltRows(std::move(aLeft), std::move(rebuilt));
}

ComparedRows<TCompareProperty>
CompareMenuEntryProperties(std::vector<TCompareProperty> aLeft,
                           std::vector<TCompareProperty> aRight,
                           const foundation::CompareOptions &aOptions)
{
    // The lists are moved first and the references below point into the result, so marks land in
    // what is returned.
    ComparedRows<TCompareProperty> rows { std::move(aLeft), std::move(aRight) };
    std::vector<TCompareProperty> &left = rows.left;
    std::vector<TCompareProperty> &right = rows.right;
    if (left.empty() || right.empty())
        return rows;
    bool &marked = rows.marked;
    // Rows are paired by position alone and names are not looked at, so both lists must name their
    // properties in the same order. With 5 and 3 rows, the first 3 pairs are compared and the
    // other 2 rows stay unmarked.
    const std::size_t common = std::min(left.size(), right.size());
    for (std::size_t i = 0; i < common; ++i) {
        if (left[i].PropValue != right[i].PropValue) {
            MarkPropertyChanged(left[i], aOptions);
            MarkPropertyChanged(right[i], aOptions);
            marked = true;
        }
    }
    return rows;
}

std::vector<TCompareHelp> FillHelps(const model::SideRef &aSide)
{
    std::vector<TCompareHelp> lines;
    if (const model::TComp_Data *data = aSide.data) {
        // Element 0 holds no help.
        for (std::size_t i = 1; i < data->Help.size(); ++i) {
            const THelp &help = data->Help[i];
            TCompareHelp line;
            line.ID = help.Help_ID;
            line.Name = help.Desc;
            line.HType = helpTypeText(help.HType);
            line.Folder = help.Folder;
            line.Public_Name = help.Public_Name;
            line.Text = help.Text;
            line.Model_ID = help.Model_ID;
            line.Magic_Component_ID = help.Magic_Component_ID;
            line.Comment = help.Comment;
            line.FontID = help.FontID;
            line.Right_Create = help.Right_Create;
            line.Right_Query = help.Right_Query;
            line.Right_Modify = help.Right_Modify;
            line.Right_Delete = help.Right_Delete;
            line.FlowISN = help.v10_ID;
            // Counts from the start of the side's Help, so the first line carries 1 and not 0.
            line.IndexToData = static_cast<int>(i);
            line.XMLNode = help.XMLNode;
            lines.push_back(line);
        }
    }
    return lines;
}

// The fixed rows come first and are listed even when blank; the stored properties follow. Only the
// first help with the id is used, and an id of 0 or less gives no rows.
std::vector<TCompareProperty> FillHelpProperties(const model::SideRef &aSide, int aHelpID)
{
    std::vector<TCompareProperty> rows;
    const model::TComp_Data *data = aSide.data;
    if (data && aHelpID > 0) {
        for (const THelp &help : data->Help) {
            if (help.Help_ID != aHelpID)
                continue;
            rows.push_back(propertyRow("Model", QString::number(help.Model_ID)));
            rows.push_back(propertyRow("Name", help.Desc));
            rows.push_back(propertyRow("Type", helpTypeText(help.HType)));
            rows.push_back(propertyRow("Folder", help.Folder));
            rows.push_back(propertyRow("Public name", help.Public_Name));
            rows.push_back(propertyRow("Text", help.Text));
            break;
        }
        for (const THelp_Property &property : data->Help_Properties) {
            // Blankness is judged on the trimmed value, but the row keeps the value as stored, so
            // leading or trailing blanks still count as a difference.
            if (property.Help_ID != aHelpID || property.Name == QLatin1String("Picture")
                || property.Value.trimmed().isEmpty())
                continue;
            TCompareProperty row;
            row.PropName = property.Name;
            row.PropValue = property.Value;
            rows.push_back(row);
        }
    }
    return rows;
}

ComparedRows<TCompareHelp> CompareHelps(std::vector<TCompareHelp> aLeft,
                                        std::vector<TCompareHelp> aRight,
                                        const foundation::CompareOptions &aOptions,
                                        const HelpItemTest &aItemsEqual, ComparedSides aSides)
{
    KeyedComparison<TCompareHelp> how;
    const bool byIsn = aOptions.cbCompareWithISN;
    how.key = [byIsn](const TCompareHelp &r) { return byIsn ? IsnKey(r.FlowISN) : r.Name; };
    how.itemsEqual = aItemsEqual;
    // Property rows are read afresh for the pair, each help by its own id in its own side, as
    // partners may have different ids. Only the verdict is kept; the marked property lists are
    // dropped.
    how.nestedDiffer = [&aOptions, aSides](TCompareHelp &l, TCompareHelp &r) {
        return CompareHelpProperties(FillHelpProperties(aSides.left, l.ID),
                                     FillHelpProperties(aSides.right, r.ID), aOptions)
            .marked;
    };
    return CompareKeyedRows(std::move(aLeft), std::move(aRight), how, aOptions, false);
}

// Parents 0, 5, 9, 5, 7 in turn give levels 1, 2, 3, 2, 3. The stack carries over from call to
// call and has no reset, so each menu needs its own object and its entries must come in menu
// order.
int MenuLevelStack::levelOf(int aParentEntryID)
{
    if (aParentEntryID > m_parents[m_top]) {
        // Slots above the top are left over from deeper levels and are reused: in the example, 7
        // overwrites the 9. A parent is put on the stack only when it exceeds the top one, so ids
        // rise from bottom to top.
        ++m_top;
        if (m_top == m_parents.size())
            m_parents.push_back(aParentEntryID);
        else
            m_parents[m_top] = aParentEntryID;
    } else if (aParentEntryID < m_parents[m_top]) {
        // The search stops at the current top, otherwise a leftover id from a closed level could
        // be found. When nothing matches, the top stays: after 0, 5, 7, a parent of 6 still gives
        // level 3.
        for (std::size_t k = 0; k <= m_top; ++k) {
            if (m_parents[k] == aParentEntryID) {
                m_top = k;
                break;
            }
        }
    }
    return static_cast<int>(m_top) + 1;
}

} // namespace compare
