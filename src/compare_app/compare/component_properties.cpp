/*
 * Builds the detail rows of one component per side and diffs them group by group. Rows come from
 * the component's own record and from its item records. The two lists of a group are diffed in
 * place first and then appended under a header to each side's combined list, so header lines never
 * enter a diff. Pairing and equality both ask keyedByXMLName, which keeps the key of a line and
 * the fields compared for it in step. Nothing is kept between calls.
 */
#include "compare_app/compare/component_properties.h"

#include "compare/comparison_frame.h"
#include "compare/component_settings.h"
#include "compare_app/text/code_texts.h"
#include "foundation/text_hash.h"
#include "text/object_names.h"

namespace compare_app::compare {

using records::TCompareProperty;
using records::TCompItem;

namespace {

// Scans the side's components for the id. The pointer returned leads into the side's own data, so
// it holds as long as that list is not changed. Null means either a side without data or an id
// that is not there, and the caller has to test for it.
const records::TMagic_Component *componentOf(::model::SideRef aSide, int aComponentID)
{
    const ::model::TComp_Data *data = aSide.data;
    if (data == nullptr)
        return nullptr;
    for (const records::TMagic_Component &component : data->Magic_Components) {
        if (component.Component_ID == aComponentID)
            return &component;
    }
    return nullptr;
}

// Settings and environment settings are told apart by what they set, other items by their
// public name only.
bool keyedByXMLName(TCompItem aKind)
{
    // Both lineKey and IsCompPropertyLineChanged depend on this answer, so a kind added here
    // changes how its lines are paired and how they are compared at the same time.
    return aKind == records::ciProperty || aKind == records::ciEnvSetting;
}

QString lineKey(const TCompareProperty &aLine)
{
    if (keyedByXMLName(aLine.Item_Type))
        return aLine.ItemXMLName;
    // The checksum is written as decimal text so that both sorts of key are strings. Equal keys do
    // not prove equal names, which is why IsCompPropertyLineChanged compares the names themselves
    // once a pair is found.
    return QString::number(
        foundation::CalcTextCRC32(aLine.PublicName.constData(), aLine.PublicName.size()));
}

// Header lines do not count here, since AppendCompItemGroup gives them no mark; the result rests
// on the diffed lines.
bool anyMarked(const PropertyRows &aRows)
{
    for (const TCompareProperty &row : aRows) {
        if (!row.vMode.isEmpty())
            return true;
    }
    return false;
}

} // namespace

void GetComponentItemKindCaption(TCompItem aKind, QString &aCaption)
{
    switch (aKind) {
    case records::ciProperty:
        aCaption = QStringLiteral("Properties");
        break;
    case records::ciModel:
        aCaption = QStringLiteral("Models");
        break;
    case records::ciDataSource:
        aCaption = QStringLiteral("Data Sources");
        break;
    case records::ciProgram:
        aCaption = QStringLiteral("Programs");
        break;
    case records::ciHelp:
        aCaption = QStringLiteral("Helps");
        break;
    case records::ciRight:
        aCaption = QStringLiteral("Rights");
        break;
    case records::ciEvent:
        aCaption = QStringLiteral("Events");
        break;
    case records::ciEnvSetting:
        aCaption = QStringLiteral("Environment Settings");
        break;
    case records::ciFunction:
        aCaption = QStringLiteral("Functions");
        break;
    default:
        break;
    }
}

void AddCompPropertyLine(PropertyRows &aRows, int &aCount, const QString &aCaption,
                         bool aKeepWhenEmpty, const QString &aShownValue, const QString &aValue,
                         const QString &aXMLName)
{
    // The raw value decides, not the shown one: a line with a shown text but an empty aValue is
    // still dropped unless aKeepWhenEmpty is set.
    if (aValue.isEmpty() && !aKeepWhenEmpty)
        return;
    // Grows the list by one slot when the prepared ones are used up. With 20 slots and aCount at
    // 20, the list becomes 21 long and the new line goes into slot 20.
    if (std::size_t(aCount) >= aRows.size())
        aRows.resize(std::size_t(aCount) + 1);
    TCompareProperty line;
    line.Level = 1;
    line.Item_Type = records::ciProperty;
    line.PropName = aXMLName;
    // The diff reads ItemXMLName and ItemXMLValue for settings lines. The caption and the shown
    // value play no part in it, so two lines that merely look different are not marked.
    line.ItemXMLName = aXMLName;
    line.PropValue = aValue;
    line.ItemXMLValue = aValue;
    line.ItemName_toShow = aCaption;
    line.ItemValue_toShow = aShownValue;
    aRows[std::size_t(aCount)] = line;
    ++aCount;
}

PropertyRows BuildComponentPropertyLines(::model::SideRef aSide, int aComponentID)
{
    PropertyRows rows;
    const records::TMagic_Component *c = componentOf(aSide, aComponentID);
    if (c == nullptr)
        return rows;
    // Slots are prepared here and filled by index through add, while count tracks how many hold a
    // real line.
    rows.resize(20);
    int count = 0;
    const auto add = [&](const char *aCaption, bool aKeep, const QString &aShown,
                         const QString &aValue, const char *aXMLName) {
        AddCompPropertyLine(rows, count, QString::fromLatin1(aCaption), aKeep, aShown, aValue,
                            QString::fromLatin1(aXMLName));
    };
    // Stays unset for an empty folder field, so that ComponentSettings can tell no folder from a
    // named one. Text that is not a number becomes folder 0, as toInt returns 0 on failure.
    std::optional<QString> folder;
    if (!c->Folder.isEmpty())
        folder = ::text::GetFolderName(aSide, 7, c->Folder.toInt());
    for (const ::compare::ComponentSetting &s : ::compare::ComponentSettings(
             *c, compare_app::text::DecodeServiceType(c->ComponentType), folder, true))
        add(s.Caption, s.KeepWhenEmpty, s.Shown, s.Value, s.XMLName);
    // Cuts the unused slots: with 12 settings kept, 20 slots shrink to 12. Left in place, the
    // other 8 would reach the diff as lines of their own.
    rows.resize(std::size_t(count));
    return rows;
}

PropertyRows BuildComponentItemLines(::model::SideRef aSide, int aComponentID, TCompItem aKind)
{
    PropertyRows rows;
    const ::model::TComp_Data *data = aSide.data;
    // An id of 0 is turned away before the scan; otherwise items stored with Component_ID 0 would
    // be listed for it.
    if (data == nullptr || aComponentID == 0)
        return rows;
    for (const records::TMagic_Component_Item &item : data->Magic_Component_Items) {
        if (item.Component_ID != aComponentID || item.Item_Type != aKind)
            continue;
        TCompareProperty line;
        line.Level = 1;
        line.FlowISN = item.Item_ISN_In_Project;
        line.Item_Type = aKind;
        line.ItemISN = item.v10_ID;
        line.ItemISNInProject = item.Item_ISN_In_Project;
        line.MagicComponentID = aComponentID;
        line.PublicName = item.Item_Public_Name;
        // Item lines carry no XML name: items of the kinds keyed by it pair by their order.
        line.ItemName_toShow = item.ItemName;
        line.ItemValue_toShow = item.ItemValue;
        // An environment setting is told by its value, any other item by its public name.
        line.ItemXMLValue = aKind == records::ciEnvSetting ? item.ItemValue : item.Item_Public_Name;
        line.XMLNode = item.XMLNode;
        rows.push_back(line);
    }
    return rows;
}

void AppendCompItemGroup(PropertyRows &aRows, const PropertyRows &aGroup, TCompItem aKind)
{
    // The diff leaves both lists of a group equally long, so this test drops the header on both
    // sides or on neither and the rows keep facing each other.
    if (aGroup.empty())
        return;
    TCompareProperty header;
    GetComponentItemKindCaption(aKind, header.Category);
    header.Header = true;
    aRows.push_back(header);
    aRows.insert(aRows.end(), aGroup.begin(), aGroup.end());
}

bool IsCompPropertyLineChanged(const TCompareProperty &aLeft, const TCompareProperty &aRight)
{
    // The left line alone picks the rule, so both lines must be of one kind. Item lines of these
    // kinds have an empty XML name on both sides, which leaves the value to decide: "A" against
    // "B" is a change.
    if (keyedByXMLName(aLeft.Item_Type))
        return aLeft.ItemXMLName != aRight.ItemXMLName || aLeft.ItemXMLValue != aRight.ItemXMLValue;
    return aLeft.PublicName != aRight.PublicName;
}

bool DiffCompPropertyLines(PropertyRows &aLeft, PropertyRows &aRight, bool aCheckOnly,
                           const foundation::CompareOptions &aOptions)
{
    ::compare::KeyedComparison<TCompareProperty> how;
    how.key = lineKey;
    // The comparison wants to know what is equal, hence the negation.
    how.itemsEqual = [](const TCompareProperty &aL, const TCompareProperty &aR) {
        return !IsCompPropertyLineChanged(aL, aR);
    };
    // A component's lines are never paired across a deletion, and every change is searched
    // for and shown whatever the mark boxes say: the details pane shows all of them.
    how.pairDeletedWithAdded = false;
    how.changedWhateverShown = true;
    how.showEveryMark = true;
    return ::compare::CompareKeyedLists(aLeft, aRight, how, aOptions, aCheckOnly);
}

bool DiffComponentPropertyLists(PropertyRows &aLeft, PropertyRows &aRight,
                                const foundation::CompareOptions &aOptions)
{
    return DiffCompPropertyLines(aLeft, aRight, false, aOptions);
}

::compare::ComparedRows<TCompareProperty>
BuildComparedComponentPropertyLists(const ::compare::ComparedSides &aSides, int aLeftID,
                                    int aRightID, const foundation::CompareOptions &aOptions)
{
    ::compare::ComparedRows<TCompareProperty> lists;
    PropertyRows left = BuildComponentPropertyLines(aSides.left, aLeftID);
    PropertyRows right = BuildComponentPropertyLines(aSides.right, aRightID);
    // The result can be ignored, because the marks are gathered from the finished lists at the
    // end.
    DiffComponentPropertyLists(left, right, aOptions);
    AppendCompItemGroup(lists.left, left, records::ciProperty);
    AppendCompItemGroup(lists.right, right, records::ciProperty);
    // Starts at ciProperty again, this time for item records of that kind, so a second group
    // captioned "Properties" can follow the settings. The loop needs the enumeration's values from
    // ciProperty to ciFunction to be consecutive; a kind placed after ciFunction would not be
    // listed.
    for (int kind = records::ciProperty; kind <= records::ciFunction; ++kind) {
        left = BuildComponentItemLines(aSides.left, aLeftID, TCompItem(kind));
        right = BuildComponentItemLines(aSides.right, aRightID, TCompItem(kind));
        // A kind that just one side has still goes through the diff, which gives the other side
        // rows to face it.
        if (left.empty() && right.empty())
            continue;
        DiffComponentPropertyLists(left, right, aOptions);
        AppendCompItemGroup(lists.left, left, TCompItem(kind));
        AppendCompItemGroup(lists.right, right, TCompItem(kind));
    }
    lists.marked = anyMarked(lists.left) || anyMarked(lists.right);
    return lists;
}

} // namespace compare_app::compare
