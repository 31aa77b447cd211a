#include "compare_app/compare/display_columns.h"

#include "compare/catalog_comparison.h"
#include "compare_app/compare/repository_lists.h"
#include "compare_app/model/project_store.h"
#include "compare_app/readers/source_versions.h"
#include "compare_app/text/code_texts.h"
#include "compare_app/text/property_display_texts.h"
#include "compare_app/text/side_names.h"
#include "foundation/event_names.h"
#include "foundation/text_helpers.h"
#include "foundation/translation.h"
#include "model/comp_data.h"
#include "text/object_names.h"
#include "text/value_texts.h"

namespace compare_app::compare {

namespace {

// A folder field holding a number above 0 is replaced by that folder's name.
template<class Row> void nameFolders(std::vector<Row> &aRows, int aSide, int aKind)
{
    const ::model::SideRef side = compare_app::model::CompareSide(aSide);
    for (Row &row : aRows) {
        const int folder = ::text::TextToIntOrZero(row.Folder);
        if (!row.BlankLine && folder > 0)
            row.Folder = ::text::GetFolderName(side, aKind, folder);
    }
}

// The event a menu entry of type "3" raises, as the trigger of its menu and entry names it;
// the entry's type text restarts from the trigger's kind. False when the side has no trigger
// for the entry.
bool menuEventText(int aSide, const TCompareMenu &aLine, QString &aText)
{
    const ::model::TComp_Data *data = compare_app::model::CompareSide(aSide).data;
    if (data == nullptr)
        return false;
    for (const records::TMenu_Event_Trigger &trigger : data->Menu_Event_Triggers) {
        if (trigger.Main_Menu_ID != aLine.Main_Menu_ID
            || trigger.Menu_Entry_ID != aLine.Menu_Entry_ID)
            continue;
        aText = foundation::TranslateUIText(
                    foundation::GetMenuEntryTypeAndSourceName(aLine.MType, trigger.Event_Type))
            + QStringLiteral(": ");
        if (trigger.Event_Type == QLatin1String("I"))
            aText += foundation::TranslateUIText(
                foundation::GetInternalEventName(trigger.Event_Action));
        else if (trigger.Event_Type == QLatin1String("S"))
            aText += foundation::GetSystemEventName(trigger.Key_Action);
        else if (trigger.Event_Type == QLatin1String("U")) {
            if (trigger.Magic_Component_ID < 1)
                aText += compare_app::text::GetEventNameByV10ID(aSide, 1, 0, trigger.User_Event);
            else
                aText += compare_app::text::GetComponentItemName(
                    aSide, trigger.Magic_Component_ID, QStringLiteral("E"), trigger.User_Event,
                    true, false, 0);
        }
        return true;
    }
    return false;
}

void menuTexts(std::vector<TCompareMenu> &aLines, int aSide)
{
    for (TCompareMenu &line : aLines) {
        if (line.BlankLine)
            continue;
        line.AccessKeyName = foundation::GetSystemEventName(line.AccessKey);
        QString shown = foundation::TranslateUIText(
            foundation::GetMenuEntryTypeAndSourceName(line.MType, QString()));
        if (line.MType == QLatin1String("2")) {
            if (line.Prg_Magic_Component_ID < 1)
                shown += QStringLiteral(": #")
                    + compare_app::text::GetProgramNumberAndName(aSide, line.Call_Program);
            else
                shown += QStringLiteral(": ")
                    + compare_app::text::GetComponentItemName(aSide, line.Prg_Magic_Component_ID,
                                                              QStringLiteral("P"),
                                                              line.Call_Program, true, false, 0);
        } else if (line.MType == QLatin1String("3")) {
            menuEventText(aSide, line, shown);
        } else if (line.MType == QLatin1String("4")) {
            shown += QStringLiteral(": ") + line.Ext;
        }
        line.Display_Text = foundation::TranslateUIText(shown);
        if (!line.MType.isEmpty())
            line.MType_desc
                = foundation::TranslateUIText(foundation::GetMenuEntryTypeName(line.MType));
    }
}

void sideTexts(int aSide)
{
    RepositoryLists &lists = repositoryLists();
    const bool left = aSide == 0;
    if (compare_app::readers::compareVersionState().flags.IsSource1321OrLater) {
        nameFolders(left ? lists.LeftModels : lists.RightModels, aSide, ::compare::fkModels);
        nameFolders(left ? lists.LeftDataSources : lists.RightDataSources, aSide,
                    ::compare::fkTables);
        nameFolders(left ? lists.LeftHelps : lists.RightHelps, aSide, ::compare::fkHelps);
        nameFolders(left ? lists.LeftRights : lists.RightRights, aSide, ::compare::fkRights);
        std::vector<TCompareCRR> &components = left ? lists.LeftComponents : lists.RightComponents;
        for (TCompareCRR &line : components) {
            if (!line.BlankLine)
                line.ComponentType_toShow
                    = compare_app::text::DecodeServiceType(line.ComponentType);
        }
        nameFolders(components, aSide, ::compare::fkCRRs);
    }
    menuTexts(left ? lists.LeftMenus : lists.RightMenus, aSide);
}

} // namespace

void FillRepositoryDisplayColumns()
{
    sideTexts(0);
    sideTexts(1);
}

} // namespace compare_app::compare
