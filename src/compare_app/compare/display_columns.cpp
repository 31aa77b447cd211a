/*
 * Turns the codes and numbers in compared rows into the texts shown for them: folder, model, menu,
 * event, program and property names. PrepareDisplayColumns sets up the shared reader state and
 * loads the names; FillRepositoryDisplayColumns calls it first and then works through the left and
 * the right lists, each with its own side for the lookups. The rows are changed in place and
 * filler rows are skipped, so the lists are expected to be aligned already. The column and menu
 * property functions serve single detail lists and do not do the preparation themselves.
 */
#include "compare_app/compare/display_columns.h"

#include "compare/catalog_comparison.h"
#include "compare_app/compare/repository_lists.h"
#include "compare_app/readers/program_names.h"
#include "compare_app/readers/readers_state.h"
#include "compare_app/readers/reading_lookups.h"
#include "compare_app/readers/source_versions.h"
#include "compare_app/text/code_texts.h"
#include "compare_app/text/property_display_texts.h"
#include "compare_app/text/resolved_references.h"
#include "compare_app/text/side_names.h"
#include "foundation/event_names.h"
#include "foundation/text_helpers.h"
#include "foundation/translation.h"
#include "model/comp_data.h"
#include "model/project_store.h"
#include "text/object_names.h"
#include "text/project_property_names.h"
#include "text/property_captions.h"
#include "text/side_addressing.h"
#include "text/value_texts.h"

namespace compare_app::compare {

namespace {

// A folder field holding a number above 0 is replaced by that folder's name.
template<class Row>
void nameFolders(std::vector<Row> &aRows, const ProjectSideRef &aSide, int aKind)
{
    const ::model::SideRef side = aSide.Rows;
    for (Row &row : aRows) {
        // Text that is not a number counts as 0 and is left alone. Since the name overwrites the
        // number in the same field, each list should pass through here once: a folder whose name
        // is itself a number would be looked up again.
        const int folder = ::text::TextToIntOrZero(row.Folder);
        if (!row.BlankLine && folder > 0)
            row.Folder = ::text::GetFolderName(side, aKind, folder);
    }
}

// The event a menu entry of type "3" raises, as the trigger of its menu and entry names it;
// the entry's type text restarts from the trigger's kind. False when the side has no trigger
// for the entry.
bool menuEventText(const ProjectSideRef &aSide, const TCompareMenu &aLine, QString &aText)
{
    const ::model::TComp_Data *data = aSide.data();
    if (data == nullptr)
        return false;
    // The first trigger that matches both the menu and the entry decides; later ones are not
    // looked at.
    for (const records::TMenu_Event_Trigger &trigger : data->Menu_Event_Triggers) {
        if (trigger.Main_Menu_ID != aLine.Main_Menu_ID
            || trigger.Menu_Entry_ID != aLine.Menu_Entry_ID)
            continue;
        // Replaces what the caller had put in aText, now with the trigger's event type included. A
        // type other than the three below leaves the text ending after the colon.
        aText = foundation::TranslateUIText(
                    foundation::GetMenuEntryTypeAndSourceName(aLine.MType, trigger.Event_Type))
            + QStringLiteral(": ");
        if (trigger.Event_Type == QLatin1String("I"))
            aText += foundation::TranslateUIText(
                foundation::GetInternalEventName(trigger.Event_Action));
        else if (trigger.Event_Type == QLatin1String("S"))
            aText += foundation::GetSystemEventName(trigger.Key_Action);
        else if (trigger.Event_Type == QLatin1String("U")) {
            // An id below 1 means the event belongs to the side's own main program; otherwise it
            // is looked up among the items of that component.
            if (trigger.Magic_Component_ID < 1)
                aText += compare_app::text::GetMainProgramEventNameOfSide(aSide.lookupSlot(),
                                                                          trigger.User_Event);
            else
                aText += compare_app::text::GetComponentItemName(
                    aSide.lookupSlot(), trigger.Magic_Component_ID, QStringLiteral("E"),
                    trigger.User_Event, true, false, 0);
        }
        return true;
    }
    // aText has not been touched at this point, so the caller's plain type text remains.
    return false;
}

void menuTexts(std::vector<TCompareMenu> &aLines, const ProjectSideRef &aSide)
{
    for (TCompareMenu &line : aLines) {
        if (line.BlankLine)
            continue;
        line.AccessKeyName = foundation::GetSystemEventName(line.AccessKey);
        // The type name is the common start of the text; the branches below add what the entry
        // calls, raises or names. Any other type keeps the type name alone.
        QString shown = foundation::TranslateUIText(
            foundation::GetMenuEntryTypeAndSourceName(line.MType, QString()));
        if (line.MType == QLatin1String("2")) {
            // An own program is shown as ": #" followed by its number and name, a component's
            // program as ": " and its item name without the number sign.
            if (line.Prg_Magic_Component_ID < 1)
                shown += QStringLiteral(": #")
                    + compare_app::text::GetProgramNumberAndName(aSide.lookupSlot(),
                                                                 line.Call_Program);
            else
                shown += QStringLiteral(": ")
                    + compare_app::text::GetComponentItemName(
                             aSide.lookupSlot(), line.Prg_Magic_Component_ID, QStringLiteral("P"),
                             line.Call_Program, true, false, 0);
        } else if (line.MType == QLatin1String("3")) {
            // The result is not needed: when no trigger is found, shown still holds the type name.
            menuEventText(aSide, line, shown);
        } else if (line.MType == QLatin1String("4")) {
            shown += QStringLiteral(": ") + line.Ext;
        }
        // Runs on the finished text, after the parts have been joined, so the translation sees the
        // type and the name together.
        line.Display_Text = foundation::TranslateUIText(shown);
        if (!line.MType.isEmpty())
            line.MType_desc
                = foundation::TranslateUIText(foundation::GetMenuEntryTypeName(line.MType));
    }
}

// The shown name and value of each project property. A menu or start-up program property that
// names none keeps the value it had.
void projectPropertyTexts(std::vector<TCompareProjectProperty> &aLines, const ProjectSideRef &aSide)
{
    const ::model::SideRef side = aSide.Rows;
    for (TCompareProjectProperty &line : aLines) {
        if (line.BlankLine)
            continue;
        // A reference into the row, which stays valid because the loop writes the two shown fields
        // and never PropertyName.
        const QString &name = line.PropertyName;
        line.PropName_toShow
            = foundation::TranslateUIText(::text::GetProjectPropertyDisplayName(name));
        if (name == QLatin1String("NulArithmetic") || name == QLatin1String("WindowSortBy")) {
            line.PropValue_toShow = ::text::GetPropertyValueDisplayText(name, line.Arg_Val, true);
        } else if (name == QLatin1String("_SystemPulldownMenu")
                   || name == QLatin1String("_SystemContextMenu")) {
            // Arg_Obj holds a tool number here, not a menu's position, so the menu is found by
            // that number first and its name is then read by index.
            if (const int tool = ::text::TextToIntOrZero(line.Arg_Obj); tool > 0)
                line.PropValue_toShow = ::text::GetMainMenuName(
                    side, ::text::FindMainMenuIndexByToolNumber(side, tool));
        } else if (name == QLatin1String("StartupProgramISN")) {
            // The property holds the program's ISN in Arg_Val, whereas the menu properties above
            // use Arg_Obj.
            if (const int isn = ::text::TextToIntOrZero(line.Arg_Val); isn > 0)
                line.PropValue_toShow
                    = compare_app::text::GetProgramNameByISN(aSide.lookupSlot(), isn);
        } else {
            line.PropValue_toShow = line.Arg_Val;
        }
        // Comes after all the branches so that it covers a value from any of them. Short and long
        // forms end up alike: an Arg_Val of "N" is shown as the translation of "No".
        if (line.PropValue_toShow == QLatin1String("Yes")
            || line.PropValue_toShow == QLatin1String("Y"))
            line.PropValue_toShow = foundation::TranslateUIText(QStringLiteral("Yes"));
        else if (line.PropValue_toShow == QLatin1String("No")
                 || line.PropValue_toShow == QLatin1String("N"))
            line.PropValue_toShow = foundation::TranslateUIText(QStringLiteral("No"));
    }
}

void sideTexts(RepositoryLists &aLists, const ProjectSideRef &aSide)
{
    const bool left = aSide.Side == ProjectSide::Left;
    // Folder names and component type texts depend on this flag of the source version. When it is
    // off, the Folder fields keep what was read and ComponentType_toShow is not filled; menus and
    // project properties are handled either way.
    if (compare_app::readers::readersState().versions.flags.IsSource1321OrLater) {
        nameFolders(left ? aLists.LeftModels : aLists.RightModels, aSide, ::compare::fkModels);
        nameFolders(left ? aLists.LeftDataSources : aLists.RightDataSources, aSide,
                    ::compare::fkTables);
        nameFolders(left ? aLists.LeftHelps : aLists.RightHelps, aSide, ::compare::fkHelps);
        nameFolders(left ? aLists.LeftRights : aLists.RightRights, aSide, ::compare::fkRights);
        std::vector<TCompareCRR> &components
            = left ? aLists.LeftComponents : aLists.RightComponents;
        // The type text goes into a field of its own, so the stored ComponentType stays available,
        // unlike the folder, which is overwritten.
        for (TCompareCRR &line : components) {
            if (!line.BlankLine)
                line.ComponentType_toShow
                    = compare_app::text::DecodeServiceType(line.ComponentType);
        }
        nameFolders(components, aSide, ::compare::fkCRRs);
    }
    menuTexts(left ? aLists.LeftMenus : aLists.RightMenus, aSide);
    projectPropertyTexts(left ? aLists.LeftProjectProperties : aLists.RightProjectProperties,
                         aSide);
}

} // namespace

void FillColumnDisplayTexts(const ProjectSideRef &aSide, std::vector<records::TColumn> &aColumns)
{
    const ::model::SideRef side = aSide.Rows;
    for (records::TColumn &column : aColumns) {
        // A column without a model, or a filler row, keeps the Model_Name_toShow it came with.
        if (column.BlankLine || column.Model <= 0)
            continue;
        // A nonzero component id means that the model number counts within that component, so
        // looking it up among the side's own models would name the wrong one.
        column.Model_Name_toShow = column.Magic_Component_ID != 0
            ? compare_app::text::GetComponentModelName(
                aSide.lookupSlot(), column.Magic_Component_ID, column.Model, true)
            : ::text::GetModelNumberAndName(side, column.Model);
    }
}

void FillMenuEntryPropertyDisplayTexts(const ProjectSideRef &aSide,
                                       std::vector<records::TCompareProperty> &aRows)
{
    // The property lists of a selected item are shown untranslated, as the other detail lists.
    constexpr bool kTranslateValues = false;
    for (records::TCompareProperty &row : aRows) {
        if (row.BlankLine)
            continue;
        row.PropName_toShow = ::text::GetPropertyDisplayName(row.PropName, true);
        // A program or an event entry's parameter names what the entry runs.
        const QString typeName = row.MType == 2 ? QStringLiteral("Program")
            : row.MType == 3                    ? QStringLiteral("RaiseEvent")
                                                : row.PropName;
        // The type name picked above stands in for the property name, so a value in a row of type
        // 2 is formatted as a program whatever the property is called. MType is a number in these
        // rows, while TCompareMenu holds it as text.
        row.PropValue_toShow = compare_app::text::FormatPropertyValueText(
            aSide.lookupSlot(), typeName, row.PropValue, compare_app::text::prMenus,
            kTranslateValues, row);
    }
}

// Has to run before any text is looked up. It changes state shared with the readers and does not
// put it back: KeepISNKeys is still false on return, so work that needs the ISN keys belongs
// before this call.
void PrepareDisplayColumns()
{
    // From here on the lookups by ISN give the numbers the texts show.
    compare_app::readers::readersState().lookups.KeepISNKeys = false;
    // Objects of component projects are named from the components' own data, read once for
    // both sides; programs are named from each side's program headers.
    if (!::model::projectStore().componentDataLoaded) {
        // The usage of both sides, 0 and 1, is collected before the single load that serves them
        // both.
        compare_app::readers::CollectComponentUsage(0);
        compare_app::readers::CollectComponentUsage(1);
        compare_app::readers::LoadComponentsData();
    }
    // Outside the test above, so the program names are loaded on each call, even when the
    // component data is already there.
    compare_app::readers::LoadProgramNames(0);
    compare_app::readers::LoadProgramNames(1);
}

void FillRepositoryDisplayColumns(RepositoryLists &aLists, const ::compare::ComparedSides &aSides)
{
    // Must stay ahead of the two passes below, whose menu and property texts draw on the names it
    // loads.
    PrepareDisplayColumns();
    sideTexts(aLists, sideOf(aSides, ProjectSide::Left));
    sideTexts(aLists, sideOf(aSides, ProjectSide::Right));
}

} // namespace compare_app::compare
