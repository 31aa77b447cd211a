/*
 * Turns a model, help or folder line into labelled rows and colours the rows of the two branches
 * by comparing them with the ancestor's. RepositoryLineDetails is the entry: it picks the four
 * lines from the section's working set, has the Build functions turn them into rows and passes the
 * rows to AlignRepositoryLineDetails. A row carries a key that pairs it across the sides, a text
 * to show and a stored value to compare, so translating or formatting the shown text does not
 * colour a row. References are looked up in a project slot, so the slot handed down has to be the
 * one the line's data belongs to.
 */
#include "merge_views/repository_line_details.h"

#include "foundation/app_control.h"
#include "foundation/data_unit.h"
#include "foundation/event_names.h"
#include "foundation/translation.h"
#include "merge/merge_store.h"
#include "model/interned_texts.h"
#include "model/project_store.h"
#include "records/project_slots.h"
#include "text/model_types.h"
#include "text/property_captions.h"
#include "text/property_value_texts.h"
#include "text/side_addressing.h"
#include "text/task_variables.h"
#include "text/value_texts.h"

#include <QHash>

namespace merge_views {

using namespace records;

namespace {

// "<label>: <value>", compared by the value. PropName is the row's key across the sides.
TDetailLineProp repositoryRow(const QString &aKey, const QString &aLabel, const QString &aShown,
                              const QString &aCompared)
{
    TDetailLineProp row;
    row.PropName = aKey;
    // Only the shown text is translated. The key and the compared value stay as given, so the
    // pairing of rows does not depend on the language.
    row.ToShow = foundation::TranslatePhrase(aLabel) + QStringLiteral(": ") + aShown;
    row.ToCompare = aCompared;
    return row;
}

// The untranslated label doubles as the row's key, so a label used twice for one item would be
// paired by occurrence, like a repeated property.
TDetailLineProp fixedRow(const char *aLabel, const QString &aValue)
{
    const QString label = QString::fromLatin1(aLabel);
    return repositoryRow(label, label, aValue, aValue);
}

// The match is exact and case-sensitive. A class that is not listed here has its dimension
// properties shown as they are stored.
bool isFormClass(const QString &aClass)
{
    static const char *const kFormClasses[]
        = { "FORM_GUI0",          "FORM_GUI1",        "FORM_BROWSER",
            "FORM_FRAMESET",      "FORM_RICH_CLIENT", "FORM_RC_FRAMESET",
            "FORM_GUI0_FRAMESET", "FORM_TEXT",        "FORM_MERGE" };
    for (const char *c : kFormClasses)
        if (aClass == QLatin1String(c))
            return true;
    return false;
}

// Only dates and times are told apart; other attributes, an empty one included, are formatted as
// vkOther.
text::TValueKind valueKindOfAttribute(const QString &aAttribute)
{
    if (aAttribute == QLatin1String("FIELD_DATE"))
        return text::vkDate;
    if (aAttribute == QLatin1String("FIELD_TIME"))
        return text::vkTime;
    return text::vkOther;
}

// One property of a model (or a sub-property), its value in the model's picture and, for a
// form's dimension, in the form's units.
TDetailLineProp modelPropertyRow(int aSlot, const TMrgCommon &aLine, const QString &aKey,
                                 const QString &aName, const QString &aValue, int aComponent,
                                 int aSourceTable, int aSourceTableComponent)
{
    text::TReferenceContext context;
    context.TableComponent = aSourceTableComponent;
    context.TableID = aSourceTable;
    context.ObjectComponent = aComponent;
    // The recalculation below changes its argument in place, so it works on a copy and aValue
    // stays as stored for the comparison.
    QString value = aValue;
    // Filled by TryGetDimensionPropertyCode and used only when that returns true. The class is
    // looked up second, so properties that are not dimensions skip that lookup.
    std::uint8_t dimension = 0;
    // The class and the units come from the same model of the slot, the one the line names.
    if (foundation::TryGetDimensionPropertyCode(aName, dimension)
        && isFormClass(text::GetModelClass(model::SideInSlot(aSlot), aLine.Model()->ID)))
        text::RecalcFormDimensionValue(model::SideInSlot(aSlot), dimension, aLine.Model()->ID,
                                       value);
    const text::TPropertyLineTexts texts = FormatPropertyLine(
        model::SideInSlot(aSlot), aName, value, aLine.Model()->Picture,
        valueKindOfAttribute(aLine.Model()->Attribute), context, aLine.FlowISN, 0, 0);
    TDetailLineProp row;
    row.PropName = aKey;
    row.ToShow = foundation::TranslatePhrase(texts.Caption) + QStringLiteral(": ") + texts.Value;
    // The stored value is compared, not the shown one: two sides that store the same number stay
    // uncoloured even if their units or pictures make it read differently.
    row.ToCompare = aValue;
    return row;
}

// The events a model property raises (sub-property 0: the property's own).
void appendTriggerRows(int aSlot, const TMrgCommon &aLine, const model::TComp_Data &aSide,
                       const QString &aKey, int aProperty, int aSubProperty, DetailLineProps &aRows)
{
    // Scans the triggers of the whole side, so model, property and sub-property must all match. A
    // trigger with sub-property 2 is passed over when the property's own events (0) are asked for.
    for (const TModel_Trigger &t : aSide.Model_Triggers) {
        if (t.Model_ID != aLine.Model()->ID || t.Property_ID != aProperty
            || t.SubProperty_ID != aSubProperty)
            continue;
        text::TReferenceContext context;
        context.EventKind = t.Trigger_Type;
        context.ObjectComponent = t.Magic_Component_ID;
        const text::TPropertyLineTexts texts
            = FormatPropertyLine(model::SideInSlot(aSlot), QStringLiteral("RaiseEvent"), t.Trigger,
                                 QString(), text::vkOther, context, aLine.FlowISN, 0, 0);
        TDetailLineProp row;
        // Events of the same property share this key; AlignRepositoryLineDetails then pairs them
        // by their order in Model_Triggers.
        row.PropName = aKey + QStringLiteral("/Raise event");
        row.ToShow
            = foundation::TranslatePhrase(texts.Caption) + QStringLiteral(": ") + texts.Value;
        // The component's number takes part in the comparison, so the same trigger from another
        // component counts as a change: trigger "A" of component 0 compares as "A0". The text is
        // therefore not empty even when the trigger is.
        row.ToCompare = t.Trigger + QString::number(t.Magic_Component_ID);
        aRows.push_back(row);
    }
}

bool translateCaptions()
{
    return foundation::AppCtrl().Japanese_version;
}

// Empty, non-numeric or overflowing text gives 0, because toInt reports failure that way, and the
// callers then look up number 0.
int valueNumber(const QString &aValue)
{
    return aValue.trimmed().toInt();
}

} // namespace

DetailLineProps BuildModelDetailProps(int aSlot, const TMrgCommon &aLine)
{
    if (aLine.BlankLine)
        return {};
    const TMrgModel &m = *aLine.Model();
    // These four rows are written even when their values are empty. The optional ones below appear
    // only when set, so a folder that only a branch has becomes an extra row, which is coloured.
    DetailLineProps rows { fixedRow("Name", m.Name), fixedRow("Class", m.MClass),
                           fixedRow("Attribute", m.Attribute), fixedRow("Picture", m.Picture) };
    if (!m.Folder.isEmpty())
        rows.push_back(fixedRow("Folder", m.Folder));
    if (!m.Public_Name.isEmpty())
        rows.push_back(fixedRow("Public name", m.Public_Name));
    if (!m.Comment.isEmpty()) {
        // The shown comment has its line breaks removed while the stored one is compared, so two
        // sides can read alike here and still be coloured.
        rows.push_back(repositoryRow(QStringLiteral("Comment"), QStringLiteral("Comment"),
                                     text::RemoveXMLLineBreaks(m.Comment), m.Comment));
    }
    // Without the slot's project data the rows taken from the line itself are still returned.
    const model::TComp_Data *side = model::sideData(aSlot);
    if (!side)
        return rows;
    // Picture already has its fixed row, and raised events are written from the triggers instead.
    // Skipping a property here also skips its events and sub-properties.
    for (const TModel_Property &p : side->Model_Properties) {
        if (p.Model_ID != aLine.Model()->ID || p.Name == QLatin1String("Picture")
            || !text::IsPropertyVisible(p.Name) || p.Name == QLatin1String("FormName")
            || p.Name == QLatin1String("RaiseEvent"))
            continue;
        rows.push_back(modelPropertyRow(aSlot, aLine, p.Name, p.Name, p.Value, p.Magic_Component_ID,
                                        p.SourceTable, p.SourceTable_MagicComponent));
        // Sub-property 0 selects the property's own events, which therefore stand between its
        // value and its sub-properties.
        appendTriggerRows(aSlot, aLine, *side, p.Name, p.Property_ID, 0, rows);
        for (const TSubModel_Property &s : side->SubModel_Properties) {
            if (s.Model_ID != aLine.Model()->ID || s.Property_ID != p.Property_ID)
                continue;
            // The parent's name keeps sub-properties of the same name apart: "X" under "A" and
            // under "B" become "A/X" and "B/X" and are compared separately.
            const QString key = p.Name + QLatin1Char('/') + s.Name;
            // A RaiseEvent sub-property gets no value row of its own, but the call below still
            // lists its triggers under its key.
            if (s.Name != QLatin1String("RaiseEvent")) {
                rows.push_back(modelPropertyRow(aSlot, aLine, key, s.Name, s.Value,
                                                s.Magic_Component_ID, s.SourceTable,
                                                s.SourceTable_MagicComponent));
            }
            appendTriggerRows(aSlot, aLine, *side, key, p.Property_ID, s.SubProperty_ID, rows);
        }
    }
    return rows;
}

DetailLineProps BuildHelpDetailProps(int aSlot, const TMrgCommon &aLine)
{
    if (aLine.BlankLine)
        return {};
    const TMrgHelp &h = *aLine.Help();
    DetailLineProps rows { fixedRow("Name", h.Name), fixedRow("Type", h.HType) };
    if (!h.Text.isEmpty())
        rows.push_back(fixedRow("Text", h.Text));
    if (!h.Folder.isEmpty())
        rows.push_back(fixedRow("Folder", h.Folder));
    if (!h.Public_Name.isEmpty())
        rows.push_back(fixedRow("Public name", h.Public_Name));
    // Written for 0 as well, so a help that is not blank has at least the name, type and font
    // rows.
    rows.push_back(fixedRow("Font", QString::number(h.FontID)));
    if (h.Comment > 0) {
        // The line holds only the comment's number, so its text is fetched from the slot.
        // Comparing texts keeps the row uncoloured when two sides number the same comment
        // differently.
        const QString comment = model::GetCommentText(aSlot, h.Comment);
        rows.push_back(repositoryRow(QStringLiteral("Comment"), QStringLiteral("Comment"),
                                     text::RemoveXMLLineBreaks(comment), comment));
    }
    const model::TComp_Data *side = model::sideData(aSlot);
    if (!side)
        return rows;
    for (const THelp_Property &p : side->Help_Properties) {
        // The properties are matched by the help's id in the line's extras, not by a field of the
        // help record.
        if (p.Help_ID != aLine.Extras()->HelpID)
            continue;
        TDetailLineProp row;
        row.PropName = p.Name;
        row.ToShow = text::GetPropertyDisplayName(p.Name, translateCaptions())
            + QStringLiteral(": ") + DescribeHelpPropertyValue(aSlot, p.Name, p.Value);
        // The stored reference is compared, not the number shown: id 7 may resolve to different
        // positions on two sides and still count as unchanged.
        row.ToCompare = p.Value;
        rows.push_back(row);
    }
    return rows;
}

DetailLineProps BuildFolderDetailProps(const TMrgCommon &aLine)
{
    if (aLine.BlankLine)
        return {};
    // A folder has this one row, so it is coloured when the ancestor's name differs or the
    // ancestor has no row.
    return { fixedRow("Name", aLine.Folder()->Name) };
}

QString DescribeHelpPropertyValue(int aSlot, const QString &aName, const QString &aValue)
{
    // References are first turned into the referenced item's number, and that number then goes
    // through the same display lookup as a plain value. For example, if id 7 is found at index 3,
    // the lookup receives "3".
    QString value = aValue;
    if (aName == QLatin1String("HelpScreen") || aName == QLatin1String("HelpPrompt")
        || aName == QLatin1String("Tooltip"))
        value = QString::number(
            text::FindHelpIndexByV10ID(model::SideInSlot(aSlot), valueNumber(aValue)));
    else if (aName == QLatin1String("SelectProgram"))
        value = QString::number(
            text::GetProgramIDByISN(model::SideInSlot(aSlot), valueNumber(aValue)));
    else if (aName == QLatin1String("SourceTable"))
        value = QString::number(
            text::FindTableIndexByV10ID(model::SideInSlot(aSlot), valueNumber(aValue)));
    return text::GetPropertyValueDisplayText(aName, value, translateCaptions());
}

// Unlike DescribeHelpPropertyValue, a resolved reference is returned directly; only names matched
// by no branch reach the display lookup at the end. The branches are tried in order and the first
// match wins.
QString ResolveRepositoryPropertyValue(int aSlot, const QString &aName, const QString &aValue,
                                       TSection aActiveSection)
{
    const auto is = [&](std::initializer_list<const char *> aNames) {
        for (const char *n : aNames)
            if (aName == QLatin1String(n))
                return true;
        return false;
    };
    // Must stay ahead of the help branch, which also lists Tooltip: a menu's tooltip text would
    // otherwise be read as a number, usually 0, and replaced by a help index.
    if (is({ "Tooltip" }) && (aActiveSection == sMenus || aActiveSection == sMenuProperties))
        return aValue;
    if (is({ "HelpScreen", "HelpPrompt", "Tooltip", "Help", "Prompt" }))
        return QString::number(
            text::FindHelpIndexByV10ID(model::SideInSlot(aSlot), valueNumber(aValue)));
    if (is({ "Rights", "Right" }))
        return QString::number(
            text::GetRightIDFromV10ID(model::SideInSlot(aSlot), valueNumber(aValue)));
    if (is({ "SelectProgram" }))
        return QString::number(
            text::GetProgramIDByISN(model::SideInSlot(aSlot), valueNumber(aValue)));
    if (is({ "SourceTable" }))
        return QString::number(
            text::FindTableIndexByV10ID(model::SideInSlot(aSlot), valueNumber(aValue)));
    if (is({ "_PulldownMenu", "PulldownMenu" }))
        return QString::number(
            text::FindMainMenuIndexByToolNumber(model::SideInSlot(aSlot), valueNumber(aValue)));
    if (is({ "Acc Key" }))
        return foundation::GetSystemEventName(valueNumber(aValue));
    if (is({ "Returned Context Id" }))
        return text::GetSelectVariableLetters(model::SideInSlot(aSlot), 1, 0, valueNumber(aValue));
    return text::GetPropertyValueDisplayText(aName, aValue, translateCaptions());
}

LineDetailTexts AlignRepositoryLineDetails(const RepositorySideProps &aLeft,
                                           const RepositorySideProps &aRight,
                                           const RepositorySideProps &aBase,
                                           const RepositorySideProps &aResult)
{
    // The ancestor's values by name and occurrence.
    QHash<QString, QStringList> baseValues;
    // Values of a repeated name are kept in row order: two rows "X" holding 1 and 2 give the list
    // 1, 2, which the occurrence number indexes below.
    for (const TDetailLineProp &p : aBase.Props)
        baseValues[p.PropName] << p.ToCompare;
    // Goes by the side's own rows, so a row that only the ancestor has leaves no mark in the
    // branch's pane.
    const auto coloured = [&](const RepositorySideProps &aSide) {
        std::vector<DetailText> texts;
        if (!aSide.Written)
            return texts;
        QHash<QString, int> seen;
        for (const TDetailLineProp &p : aSide.Props) {
            // Counts from 0 for each name. If the ancestor has A0, B0 under a key and the side has
            // A0, C0, D0, the first is unchanged, the second differs, and the third (occurrence 2,
            // list size 2) is a change without a value being read.
            const int occurrence = seen[p.PropName]++;
            const QStringList values = baseValues.value(p.PropName);
            // A row the ancestor lacks is a change whatever its value.
            const bool changed
                = occurrence >= values.size() || p.ToCompare != values.at(occurrence);
            texts.push_back(
                { p.ToShow, changed ? DetailTextColour::Changed : DetailTextColour::Unchanged });
        }
        return texts;
    };
    // No comparison takes place for these panes; a side that is not written gives an empty list,
    // as in the coloured panes.
    const auto plain = [](const RepositorySideProps &aSide) {
        std::vector<DetailText> texts;
        if (aSide.Written)
            for (const TDetailLineProp &p : aSide.Props)
                texts.push_back({ p.ToShow, DetailTextColour::Own });
        return texts;
    };
    LineDetailTexts texts;
    texts.of(msLeft) = coloured(aLeft);
    texts.of(msRight) = coloured(aRight);
    texts.of(msBase) = plain(aBase);
    texts.of(msResult) = plain(aResult);
    return texts;
}

namespace {

const TMrgCommon *repositoryLineAt(const MrgLines &aLines, int aIndex)
{
    return aIndex >= 0 && aIndex < int(aLines.size()) ? &aLines[std::size_t(aIndex)] : nullptr;
}

// False for no rows and also for rows whose compared values are all empty, so labels without
// values do not fill a pane.
bool hasComparedValue(const DetailLineProps &aProps)
{
    return std::any_of(aProps.begin(), aProps.end(),
                       [](const TDetailLineProp &p) { return !p.ToCompare.isEmpty(); });
}

// Takes a zero-based index. An index outside the pointers falls back to the ancestor's slot.
int slotOfPointer(const MrgPointers &aPointers, int aIndex)
{
    if (aIndex < 0 || aIndex >= int(aPointers.size()))
        return kAncestorSlot;
    return SlotOfTakenSide(aPointers[std::size_t(aIndex)].TakeLine);
}

} // namespace

LineDetailTexts RepositoryLineDetails(TSection aSection, int aLine)
{
    if (aSection != sModels && aSection != sHelps && aSection != sFolders)
        return {};
    const merge::SectionArrays *set = merge::WorkingSet(aSection);
    if (!set)
        return {};
    // Stands in for lines beyond the end of an array. The references taken below may point to it,
    // so it has to live until the function returns.
    const TMrgCommon empty;
    const auto at = [&](const MrgLines &aLines, int aIndex) -> const TMrgCommon & {
        const TMrgCommon *line = repositoryLineAt(aLines, aIndex);
        return line ? *line : empty;
    };
    const TMrgCommon *baseLine = repositoryLineAt(set->Base, aLine);
    // Left and Right may be moved apart by a connected conflict; the ancestor and the Result stay
    // at aLine.
    int leftIndex = aLine;
    int rightIndex = aLine;
    // A connected conflict shows the branches' lines at their connected positions.
    if (aSection == sModels && baseLine && baseLine->ConnectedConflict
        && (baseLine->Extras()->ConnectedConflictDtls.ConnectedConflictLeftIdx > 0
            || baseLine->Extras()->ConnectedConflictDtls.ConnectedConflictRightIdx > 0)) {
        leftIndex = baseLine->Extras()->ConnectedConflictDtls.ConnectedConflictLeftIdx;
        rightIndex = baseLine->Extras()->ConnectedConflictDtls.ConnectedConflictRightIdx;
    }
    const TMrgCommon &left = at(set->Left, leftIndex);
    const TMrgCommon &right = at(set->Right, rightIndex);
    const TMrgCommon &base = at(set->Base, aLine);
    const TMrgCommon &result = at(set->Result, aLine);
    // Without pointers the models and folders branches leave the Result's rows empty.
    const bool resultExists = !set->Pointers.empty();

    RepositorySideProps l, r, b, res;
    switch (aSection) {
    case sModels: {
        // A line beyond an array is no model: nothing to describe.
        const auto build = [](int aSlot, const TMrgCommon &aItem) -> DetailLineProps {
            if (aItem.Model()->ID == 0 && aItem.Model()->Name.isEmpty())
                return {};
            return BuildModelDetailProps(aSlot, aItem);
        };
        l.Props = build(kSourceBranchSlot, left);
        b.Props = build(kAncestorSlot, base);
        r.Props = build(kTargetBranchSlot, right);
        // IndexToData counts from 1: 3 reads Pointers[2], while 0 becomes -1, which slotOfPointer
        // answers with the ancestor's slot.
        if (resultExists)
            res.Props = build(slotOfPointer(set->Pointers, result.IndexToData - 1), result);
        l.Written = !left.BlankLine && hasComparedValue(l.Props);
        b.Written = !base.BlankLine && hasComparedValue(b.Props);
        r.Written = !right.BlankLine && hasComparedValue(r.Props);
        // A blank Result line yields no rows, so the value test is enough to leave its pane empty.
        res.Written = hasComparedValue(res.Props);
        break;
    }
    // Written keeps its default of true here and for folders: a blank line gives no rows, which
    // leaves the pane empty anyway.
    case sHelps:
        l.Props = BuildHelpDetailProps(kSourceBranchSlot, left);
        b.Props = BuildHelpDetailProps(kAncestorSlot, base);
        r.Props = BuildHelpDetailProps(kTargetBranchSlot, right);
        // The Result's properties are those of the side its line takes: the ancestor's would
        // show a taken branch's help with the ancestor's values.
        res.Props = BuildHelpDetailProps(SlotOfTakenSide(result.TakeLine), result);
        break;
    // Only folders get here, since the check at the top lets no other section through.
    default:
        l.Props = BuildFolderDetailProps(left);
        b.Props = BuildFolderDetailProps(base);
        r.Props = BuildFolderDetailProps(right);
        if (resultExists)
            res.Props = BuildFolderDetailProps(result);
        break;
    }
    return AlignRepositoryLineDetails(l, r, b, res);
}

} // namespace merge_views
