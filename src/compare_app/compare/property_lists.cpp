/*
 * Turns the records behind one selected item of a side into a flat list of caption and value rows.
 * Records are found by id, rows keep the order in which they are pushed, and nesting exists only
 * as Level, so a row of Level 1 counts as a child of the closest Level-0 row above it. Help,
 * menu-entry and data-source lists start from the shared fills and are adjusted here, while column
 * lists are passed on unchanged. Comparing is a separate step on finished lists: rights and menu
 * entries have their own entry points, and MarkAllPropertiesChanged serves a list that has no
 * counterpart.
 */
#include "compare_app/compare/property_lists.h"

#include "compare/column_comparison.h"
#include "compare/data_source_comparison.h"
#include "compare/help_menu_comparison.h"
#include "compare/menu_comparison.h"
#include "compare_app/model/project_store.h"
#include "compare_app/model/side_index_ranges.h"
#include "foundation/control_type_names.h"
#include "foundation/interned_names.h"
#include "foundation/text_helpers.h"
#include "foundation/translation.h"
#include "text/model_types.h"
#include "text/object_names.h"
#include "text/property_captions.h"
#include "text/value_texts.h"

#include <algorithm>

namespace compare_app::compare {

using records::TCompareProperty;

namespace {

// The variable and menu fills pass a ProjectSideRef, which converts to SideRef on the call, so
// every fill can use the same null test before it touches the side's tables.
const ::model::TComp_Data *slot(::model::SideRef aSide)
{
    return aSide.data;
}

// Sets caption and value only. PropValueForCompare and its flag keep their defaults, so a row that
// must compare by a reference needs valueRow or has to set those fields itself.
TCompareProperty row(const char *aCaption, const QString &aValue)
{
    TCompareProperty property;
    property.PropName = QString::fromLatin1(aCaption);
    property.PropValue = aValue;
    return property;
}

// Properties whose values are references compared by what they name.
bool comparedByValue(const QString &aName)
{
    return aName == QLatin1String("SelectProgram") || aName == QLatin1String("HelpScreen")
        || aName == QLatin1String("Tooltip") || aName == QLatin1String("HelpPrompt");
}

// Properties that open a group of their own: the style of one kind of display.
bool isStyleFlag(const QString &aName)
{
    static const QStringList flags
        = { QStringLiteral("GuiDisplay"),     QStringLiteral("GuiDisplayTable"),
            QStringLiteral("GuiOutput"),      QStringLiteral("GuiOutputTable"),
            QStringLiteral("Browser"),        QStringLiteral("BrowserTable"),
            QStringLiteral("TextBased"),      QStringLiteral("RichClient"),
            QStringLiteral("RichClientTable") };
    return flags.contains(aName);
}

// Property and sub-property records of this name get no row of their own. The trigger records that
// belong to them supply the rows instead, under the same caption.
const QString kRaiseEvent = QStringLiteral("RaiseEvent");

// A property row that compares by its value.
TCompareProperty valueRow(int aLevel, const QString &aName, const QString &aValue, int aComponent)
{
    TCompareProperty property;
    property.Level = aLevel;
    property.PropName = aName;
    property.PropValue = aValue;
    property.PropValueForCompare = aValue;
    property.MagicComponentID = aComponent;
    // PropValueForCompare is filled for every name, but the flag is raised only for the four
    // reference properties, so the filled field alone does not say how the row compares.
    property.ComparePropValueForCompare = comparedByValue(aName);
    return property;
}

// The flag is set by hand because "RaiseEvent" is not among the names comparedByValue accepts, so
// valueRow leaves it false. Trigger_Type goes along because the value alone does not tell which
// kind of event is raised.
TCompareProperty triggerRow(int aLevel, const records::TModel_Trigger &aTrigger)
{
    TCompareProperty property
        = valueRow(aLevel, kRaiseEvent, aTrigger.Trigger, aTrigger.Magic_Component_ID);
    property.Trigger_Type = aTrigger.Trigger_Type;
    property.ComparePropValueForCompare = true;
    return property;
}

// A folder stored by name is returned as it is. A folder stored by number, such as "3", is
// converted and looked up among the folders of aKind, which the callers here give as 1 for models
// and 2 for data sources.
QString folderText(::model::SideRef aSide, const QString &aFolder, int aKind, bool aFoldersByNumber)
{
    if (!aFoldersByNumber)
        return aFolder;
    return ::text::GetFolderName(aSide, aKind, ::text::TextToIntOrZero(aFolder));
}

} // namespace

PropertyRows FillRightProperties(::model::SideRef aSide, int aRightID)
{
    PropertyRows rows;
    const ::model::TComp_Data *side = slot(aSide);
    if (side == nullptr || aRightID <= 0)
        return rows;
    for (const records::TRight &right : side->Rights) {
        // The loop does not stop at the first match, so two rights sharing the id give ten rows,
        // five for each in record order.
        if (right.Right_ID != aRightID)
            continue;
        rows.push_back(row("Name", right.Name));
        rows.push_back(row("Key", right.Key));
        rows.push_back(row("Folder", right.Folder));
        rows.push_back(row("Public name", right.Public_Name));
        rows.push_back(row("Public right", foundation::BoolToYesNo(right.PublicRight)));
    }
    return rows;
}

::compare::ComparedRows<TCompareProperty>
CompareRightProperties(PropertyRows aLeft, PropertyRows aRight,
                       const foundation::CompareOptions &aOptions)
{
    // Rights pair their rows by name exactly as help screens do.
    return ::compare::CompareHelpProperties(std::move(aLeft), std::move(aRight), aOptions);
}

PropertyRows FillComponentProperties(::model::SideRef aSide, int aComponentID)
{
    PropertyRows rows;
    const ::model::TComp_Data *side = slot(aSide);
    if (side == nullptr || aComponentID <= 0)
        return rows;
    for (const records::TMagic_Component &c : side->Magic_Components) {
        if (c.Component_ID != aComponentID)
            continue;
        rows.push_back(row("Name", c.Component_Name));
        rows.push_back(row("Description", c.Component_Description));
        rows.push_back(row("Type", c.ComponentType));
        rows.push_back(row("Folder", c.Folder));
        // Empty values get no row here, so a component yields between four and nine rows. Code
        // that reads the list has to find a row by its caption, not by a fixed index.
        const auto optional = [&rows](const char *aCaption, const QString &aValue) {
            if (!aValue.isEmpty())
                rows.push_back(row(aCaption, aValue));
        };
        optional("Mci File", c.MciFile);
        optional("Project File", c.ProjectFile);
        optional("Cabinet File", c.CabinetFile);
        optional("CRR File", c.HelpFile);
        optional("CRR Key", c.HelpKey);
    }
    return rows;
}

PropertyRows FillHelpProperties(::model::SideRef aSide, int aHelpID)
{
    PropertyRows rows = ::compare::FillHelpProperties(aSide, aHelpID);
    const ::model::TComp_Data *side = slot(aSide);
    if (side == nullptr || aHelpID <= 0)
        return rows;
    // The compare program also shows the help's font, after its text.
    for (const records::THelp &help : side->Help) {
        if (help.Help_ID != aHelpID)
            continue;
        constexpr std::size_t kOwnRows = 6;
        // The font goes in at index 6, behind the first six rows, and whatever stood there moves
        // to index 7. The size test is what makes the insert valid: with fewer than six rows,
        // begin() + 6 would lie past the end, so such a list stays without a font row.
        if (help.FontID >= 1 && rows.size() >= kOwnRows)
            rows.insert(rows.begin() + kOwnRows, row("Font", QString::number(help.FontID)));
        break;
    }
    return rows;
}

PropertyRows FillModelProperties(::model::SideRef aSide, int aModelID, bool aFoldersByNumber)
{
    PropertyRows rows;
    const ::model::TComp_Data *side = slot(aSide);
    if (side == nullptr || aModelID <= 0)
        return rows;
    for (const records::TModel &m : side->Models) {
        if (m.ID != aModelID)
            continue;
        rows.push_back(row("Name", m.Desc));
        // A blob's attribute text depends on the model itself, so it is asked for by model id;
        // other classes take theirs from the name table. A class counts as known when at least one
        // of its three translations differs from the class itself. For an unknown class both texts
        // stay empty, yet the Class and Attribute rows are still added, which keeps them in place
        // on both sides.
        QString classText;
        QString attributeText;
        if (m.Attribute == QLatin1String("FIELD_BLOB")) {
            classText = foundation::TranslateMagicName(m.MClass, 1);
            attributeText = ::text::GetModelTypeText(aSide, m.ID, m.Attribute);
        } else if (foundation::TranslateMagicName(m.MClass, 0) != m.MClass
                   || foundation::TranslateMagicName(m.MClass, 1) != m.MClass
                   || foundation::TranslateMagicName(m.MClass, 2) != m.MClass) {
            // A class the platform's name table knows; any other shows no texts.
            classText = foundation::TranslateMagicName(m.MClass, 1);
            attributeText = foundation::TranslateMagicName(m.MClass, 2);
        }
        rows.push_back(row("Class", foundation::TranslatePhrase(classText)));
        rows.push_back(row("Attribute", foundation::TranslatePhrase(attributeText)));
        if (!m.Folder.trimmed().isEmpty())
            rows.push_back(row("Folder", folderText(aSide, m.Folder, 1, aFoldersByNumber)));
        if (!m.Pub_name.trimmed().isEmpty())
            rows.push_back(row("Public name", m.Pub_name));
        if (m.Cell_Model >= 1) {
            TCompareProperty cell = row("Cell Model", QString::number(m.Cell_Model));
            // The number identifies a model only together with its component, so the component id
            // travels in its own field and PropValue holds just the number.
            cell.MagicComponentID = m.Cell_Model_Magic_Component_ID;
            cell.PropValueForCompare = cell.PropValue;
            rows.push_back(cell);
        }
        // Only the first model with this id supplies the opening rows; a repeated id adds none.
        break;
    }
    for (const records::TModel_Property &p : side->Model_Properties) {
        // Skipping a hidden property here also skips its triggers and sub-properties, since both
        // are gathered further down in the same pass.
        if (p.Model_ID != aModelID || !::text::IsPropertyVisible(p.Name))
            continue;
        if (p.Name != kRaiseEvent) {
            TCompareProperty property = valueRow(0, p.Name, p.Value, p.Magic_Component_ID);
            property.SourceTable = p.SourceTable;
            property.SourceTable_MagicComponent = p.SourceTable_MagicComponent;
            property.IsHeader = isStyleFlag(p.Name);
            rows.push_back(property);
            // The sub-model row must directly follow its header, because its Level 1 ties it to
            // the row above.
            if (property.IsHeader && p.SubModel_ID > 0)
                rows.push_back(valueRow(1, QStringLiteral("Model"), QString::number(p.SubModel_ID),
                                        p.SubModel_Magic_Component_ID));
        }
        for (const records::TModel_Trigger &t : side->Model_Triggers) {
            // SubProperty_ID 0 marks an event raised by the property itself. A trigger with
            // SubProperty_ID 4 fails this test and appears below at Level 1, after sub-property 4;
            // without the test it would be listed twice.
            if (t.Model_ID == p.Model_ID && t.Property_ID == p.Property_ID && t.SubProperty_ID == 0)
                rows.push_back(triggerRow(0, t));
        }
        for (const records::TSubModel_Property &s : side->SubModel_Properties) {
            if (s.Model_ID != p.Model_ID || s.Property_ID != p.Property_ID)
                continue;
            if (s.Name != kRaiseEvent) {
                TCompareProperty sub = valueRow(1, s.Name, s.Value, s.Magic_Component_ID);
                sub.SourceTable = s.SourceTable;
                sub.SourceTable_MagicComponent = s.SourceTable_MagicComponent;
                rows.push_back(sub);
            }
            for (const records::TModel_Trigger &t : side->Model_Triggers) {
                if (t.Model_ID == s.Model_ID && t.Property_ID == s.Property_ID
                    && t.SubProperty_ID == s.SubProperty_ID)
                    rows.push_back(triggerRow(1, t));
            }
        }
    }
    return rows;
}

PropertyRows FillVariableCompareProperties(const ProjectSideRef &aSide, int aProgramID,
                                           int aFieldID, int aTaskID)
{
    PropertyRows rows;
    const ::model::TComp_Data *side = slot(aSide);
    if (side == nullptr || aFieldID <= 0)
        return rows;
    // Visits a closed range, cut to the rows that exist. With 10 rows and a range of 7 to 12 it
    // visits 7, 8 and 9. A range of -1 to -1 starts at 0 but ends at -1, and an empty list also
    // ends at -1, so neither visits anything.
    const auto inRange = [](const auto &aRows, const ::model::IndexRange &aRange, auto aVisit) {
        const int last = std::min(aRange.Stop, static_cast<int>(aRows.size()) - 1);
        for (int i = std::max(aRange.Start, 0); i <= last; ++i)
            aVisit(aRows[static_cast<std::size_t>(i)]);
    };
    inRange(
        side->Virtual_Props,
        compare_app::model::GetVirtualPropsIndexRange_Comps(aSide.lookupSlot(), aProgramID,
                                                            aTaskID),
        [&](const records::TVirtual_Field_Property &p) {
            // The index range narrows the search to the program or task, not to the variable, so
            // the field id is still checked. A blank value drops the whole property, with its
            // sub-properties and their events.
            if (p.Field_ID != aFieldID || p.Value.text().trimmed().isEmpty())
                return;
            const QString name = foundation::GetDisplayItemPropertyName(p.PropertyNameID);
            // Raised events are listed through the triggers of the property that raises them.
            if (name != kRaiseEvent) {
                TCompareProperty property;
                property.PropName = name;
                property.PropValue = p.Value;
                property.MagicComponentID = p.Magic_Component_ID;
                // valueRow is not used here: only the reference properties fill
                // PropValueForCompare in this list. None of them is a style flag, so the header
                // test is needed just for the others.
                if (comparedByValue(name)) {
                    property.PropValueForCompare = p.Value;
                    property.ComparePropValueForCompare = true;
                } else {
                    property.IsHeader = isStyleFlag(name);
                }
                rows.push_back(property);
                if (property.IsHeader && p.SubModel_ID > 0)
                    rows.push_back(valueRow(1, QStringLiteral("Model"),
                                            QString::number(p.SubModel_ID), p.Magic_Component_ID));
            }
            // The range is taken from the property's own program and task, not from aTaskID, which
            // may stand for all tasks of the program. The test inside compares field and property
            // ids but no task, so a wider range could bring in sub-properties of another task's
            // variable.
            inRange(side->Virtual_SubProps,
                    compare_app::model::GetVirtualSubPropsIndexRange_Comps(aSide.lookupSlot(),
                                                                           p.Program_ID, p.Task_ID),
                    [&](const records::TVirtual_Field_Sub_Property &s) {
                        if (s.Field_ID != p.Field_ID || s.Property_ID != p.Property_ID)
                            return;
                        const QString subName
                            = foundation::GetDisplayItemPropertyName(s.PropertyNameID);
                        if (subName != kRaiseEvent) {
                            TCompareProperty sub
                                = valueRow(1, subName, s.Value, s.Magic_Component_ID);
                            sub.SourceTable = s.SourceTable;
                            sub.SourceTable_MagicComponent = s.SourceTable_MagicComponent;
                            rows.push_back(sub);
                        }
                        inRange(side->Virtual_Triggers,
                                compare_app::model::GetVirtualTriggersIndexRange_Comps(
                                    aSide.lookupSlot(), p.Program_ID, p.Task_ID),
                                [&](const records::TVirtual_Trigger &t) {
                                    // All three ids must agree, as one range holds the triggers of
                                    // every variable in the task. The event rows share Level 1
                                    // with the sub-property they follow.
                                    if (t.Virtual_ID != s.Field_ID || t.Property_ID != s.Property_ID
                                        || t.SubProperty_ID != s.Sub_Property_ID)
                                        return;
                                    TCompareProperty trigger
                                        = valueRow(1, kRaiseEvent, t.Trigger, t.Magic_Component_ID);
                                    trigger.Trigger_Type = t.Trigger_Type;
                                    trigger.ComparePropValueForCompare = true;
                                    rows.push_back(trigger);
                                });
                    });
        });
    return rows;
}

void FillMenuEntryProperties(PropertyRows &aRows, const ProjectSideRef &aSide, int aMenuID,
                             int aEntryID)
{
    if (aMenuID == 0 && aEntryID == 0)
        return;
    PropertyRows rows;
    // From here on aRows is always replaced. Menu 0 with entry 5, for example, empties it, whereas
    // both ids 0 returned above with the old rows still in place.
    const ::model::TComp_Data *side = slot(aSide);
    if (side == nullptr || aMenuID < 1) {
        aRows = rows;
        return;
    }
    if (aEntryID == 0) {
        for (const records::TMain_Menu &menu : side->Main_Menus) {
            if (menu.Main_Menu_ID != aMenuID)
                continue;
            rows.push_back(row("Comment",
                               ::text::RemoveXMLLineBreaks(compare_app::model::GetCommentText(
                                   aSide.lookupSlot(), menu.Comment))));
            rows.push_back(row("Entry Name", menu.Description));
        }
        aRows = rows;
        return;
    }
    // The shared fill gives each matching entry's block of rows, in the entries' order, each
    // block opening with its "Entry Type" row.
    const PropertyRows shared = ::compare::FillMenuEntryProperties(aSide, aMenuID, aEntryID);
    // Entries and blocks are walked in step. If "Entry Type" stands at indexes 0 and 7 of 12
    // shared rows, the first matching entry takes rows 0 to 6 and the second 7 to 11. The id test
    // below has to select the same entries as the shared fill, or blocks would be paired with the
    // wrong entry.
    std::size_t next = 0;
    for (const records::TMenu_Entry &entry : side->Menu_Entries) {
        if (entry.Main_Menu_ID != aMenuID || entry.Menu_Entry_ID != aEntryID)
            continue;
        // Starts one past the block's opening row, which is itself an "Entry Type" row and would
        // otherwise end the block at once.
        std::size_t end = next + 1;
        while (end < shared.size() && shared[end].PropName != QLatin1String("Entry Type"))
            ++end;
        const std::size_t begin = next;
        // Advanced before the separator test, so that a skipped separator still uses up its block
        // and the next entry gets its own.
        next = end;
        // A separator has no properties to show.
        if (entry.MType == QLatin1String("5"))
            continue;
        // The second bound covers an entry for which no block is left: begin is then at or past
        // the end of shared, while end is still begin + 1.
        for (std::size_t i = begin; i < end && i < shared.size(); ++i) {
            TCompareProperty property = shared[i];
            if (property.PropName == QLatin1String("Menu Params")) {
                // The raw parameter, with what the display texts need to name it.
                property.PropValue.clear();
                property.MType = entry.MType.toInt();
                property.MagicComponentID = entry.Prg_Magic_Component_ID;
                // MType decides where the parameter comes from: a program number for "2", the Ext
                // text for "4", an event for "3". Any other type keeps the value cleared above.
                if (entry.MType == QLatin1String("2")) {
                    property.PropValue = QString::number(entry.Call_Program);
                } else if (entry.MType == QLatin1String("4")) {
                    property.PropValue = entry.Ext;
                } else if (entry.MType == QLatin1String("3")) {
                    for (const records::TMenu_Event_Trigger &t : side->Menu_Event_Triggers) {
                        if (t.Main_Menu_ID != aMenuID || t.Menu_Entry_ID != aEntryID)
                            continue;
                        if (t.Event_Type == QLatin1String("I"))
                            property.PropValue = QString::number(t.Event_Action);
                        else if (t.Event_Type == QLatin1String("S"))
                            property.PropValue = QString::number(t.Key_Action);
                        else if (t.Event_Type == QLatin1String("U"))
                            property.PropValue = QString::number(t.User_Event);
                        property.Trigger_Type = t.Event_Type;
                        // The trigger's component replaces the entry's only when it is 1 or more;
                        // otherwise the id set from the entry stands.
                        if (t.Magic_Component_ID >= 1)
                            property.MagicComponentID = t.Magic_Component_ID;
                        // Only the first trigger record of the entry counts.
                        break;
                    }
                }
            } else if (property.PropName == QLatin1String("Rights")) {
                property.MagicComponentID = entry.Rights_Magic_Component_ID;
            } else if (property.PropName == QLatin1String("Help")) {
                property.MagicComponentID = entry.Help_Magic_Component_ID;
            } else if (property.PropName == QLatin1String("Prompt")) {
                property.MagicComponentID = entry.Prompt_Magic_Component_ID;
            }
            rows.push_back(property);
        }
    }
    aRows = rows;
}

PropertyRows FillDataSourceProperties(::model::SideRef aSide, int aTableID, bool aFoldersByNumber)
{
    PropertyRows shared = ::compare::FillDataSourceProperties(aSide, aTableID);
    // The shared list opens with the comment, which the compare program shows in its own
    // column, and goes on past the SQL settings for an XML data source.
    constexpr std::size_t kRows = 21;
    // Copying takes indexes 1 to 21, so 22 shared rows are the least that will do. A shorter list
    // gives an empty result instead of reading past its end. Both numbers depend on the row order
    // of the shared fill: a row added there before the SQL settings end would push the last one
    // out.
    if (shared.size() < kRows + 1)
        return {};
    PropertyRows rows(shared.begin() + 1, shared.begin() + 1 + kRows);
    for (TCompareProperty &property : rows) {
        property.SectionHeader = false;
        // Emptied so that no display text from the shared fill can disagree with a folder value
        // replaced below.
        property.PropName_toShow.clear();
        property.PropValue_toShow.clear();
        if (property.PropName == QLatin1String("Folder"))
            property.PropValue = folderText(aSide, property.PropValue, 2, aFoldersByNumber);
    }
    return rows;
}

::compare::ComparedRows<TCompareProperty>
FillColumnProperties(const ::compare::ComparedSides &aSides, int aLeftIndex, int aRightIndex)
{
    ::compare::ComparedRows<TCompareProperty> lists;
    // Only -1 means that the column is missing on a side; any other index is handed on unchecked.
    if (aLeftIndex != -1)
        lists.left = ::compare::FillColumnProperties(aSides.left, aLeftIndex);
    if (aRightIndex != -1)
        lists.right = ::compare::FillColumnProperties(aSides.right, aRightIndex);
    return lists;
}

void MarkAllPropertiesChanged(PropertyRows &aRows, const foundation::CompareOptions &aOptions)
{
    for (TCompareProperty &property : aRows) {
        property.vMode = QStringLiteral("C");
        property.LineBGColor = records::RgbColor(aOptions.ChangedColor);
    }
}

::compare::ComparedRows<TCompareProperty>
CompareMenuEntryProperties(PropertyRows aLeft, PropertyRows aRight,
                           const foundation::CompareOptions &aOptions)
{
    // Taken first, because both lists are moved from below and their sizes would then no longer be
    // those of the input.
    const bool lengthsDiffer = aLeft.size() != aRight.size();
    if (aLeft.empty() || aRight.empty()) {
        ::compare::ComparedRows<TCompareProperty> rows { std::move(aLeft), std::move(aRight) };
        MarkAllPropertiesChanged(rows.left, aOptions);
        MarkAllPropertiesChanged(rows.right, aOptions);
        // Two empty lists have equal lengths and so count as unchanged; 0 rows against 3 mark all
        // three and report a difference.
        rows.marked = lengthsDiffer;
        return rows;
    }
    ::compare::ComparedRows<TCompareProperty> rows
        = ::compare::CompareMenuEntryProperties(std::move(aLeft), std::move(aRight), aOptions);
    // The length test adds what a row-by-row result can miss: 5 rows against 4 equal ones still
    // count as different.
    rows.marked = rows.marked || lengthsDiffer;
    return rows;
}

} // namespace compare_app::compare
